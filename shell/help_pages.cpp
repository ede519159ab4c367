// The help pages: fixed texts in light grey on black, one page per topic of
// the help menu. After a page and any key the menu comes back on the next
// topic, so the pages can be read in turn with ENTER and a key.
#include "shell/help_pages.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "console/display.h"
#include "console/layout.h"
#include "menus/vertical_menu.h"
#include "messages/message_line.h"
#include "shell/work_area.h"
#include "text/cp437.h"

namespace shell {
namespace {

// One line of a page; blank lines are simply left out.
struct PageLine {
    // A row of the page itself, not counted from the first line; a jump such as 8 to 10 makes the
    // gap.
    int row;
    // Already in code page 437, one byte per character: a literal with accented letters needs the
    // _cp437 suffix, plain ASCII does not.
    std::string_view text;
};

struct HelpPage {
    // The left edge shared by all lines; deeper indents are blanks inside the texts.
    int column;
    // Only a view: the lines must outlive the page, as the constant arrays below do.
    std::span<const PageLine> lines;
};

constexpr auto introduction = std::to_array<PageLine>({
    {6, "Puedes pedir explicación sobre diferentes aspectos"_cp437},
    {7, "de este programa. Elige el que desees y pulsa ESC"},
    {8, "cuando hayas terminado."},
});
// The longest introduction line has 50 characters, so the text spans columns 15 to 64.
constexpr int introduction_column = 15;

// The order must match the pages array in help_menu, since the chosen position alone selects the
// page.
constexpr std::array<std::string_view, 4> topic_texts = {
    ">Objetivo del programa", ">Manejo de las opciones", ">Contactar con el autor",
    ">Teclas PC y teclas QL"};
// Sizes the pages array, bounds the choice and sets where it wraps, so it must change together
// with topic_texts.
constexpr std::int32_t topic_count = 4;
// Rows 11 to 14 give each of the four topics one row, below the introduction that ends on row 8.
constexpr base::CellRect topic_menu = {11, 29, 14, 52};

constexpr auto purpose_page = std::to_array<PageLine>({
    {6, "Este programa permite editar fuentes de letras para usar con un QL."},
    {7, "Las fuentes deben contener los 256 caracteres, aunque el QL admite"},
    {8, "el uso de fuentes parciales."},
    {10, "Para usar una fuente en formato nativo creada con este programa"},
    {11, "se pueden usar estas líneas en SuperBASIC:"_cp437},
    {13, "100 Base = RESPR (2306)"},
    {14, "110 LBYTES FLP1_Fuente_qls, Base"},
    {15, "120 CHAR_USE #1, Base, 0"},
    {17, "Naturalmente, adaptando los nombres a cada necesidad."},
    {19, "Y para usar la fuente en formato C hay que usar la función del"_cp437},
    {20, "compilador C68 sd_fount()."},
});

// The widest lines have 72 characters; from this page's column 4 they end at column 75, so there
// is little room for longer ones.
constexpr auto options_page = std::to_array<PageLine>({
    {5, "La opción Fichero admite leer una fuente y grabarla con dos formatos"_cp437},
    {6, "distintos: el nativo del QL y en forma de texto válido para usarlo"_cp437},
    {7, "en un programa en C."},
    {9, "La opción Edición permite modificar la fuente. Con Carácter se accede"_cp437},
    {10, "a la forma de un carácter. Con Fuente se pueden ver todos los caracteres"_cp437},
    {11, "que forman la fuente. Con Copiar se copia un carácter sobre otro. Con"_cp437},
    {12, "Añadir se añaden los puntos de un caracter sobre los de otro. Con Borrar"_cp437},
    {13, "se borra la fuente en memoria completa. Al terminar de hacer cambios en"},
    {14, "en una fuente, hay que grabarla."},
    {16, "En Opciones se pueden definir tres cosas: si el sonido está encendido"_cp437},
    {17, "o apagado, si el juego completo de caracteres debe estar siempre"},
    {18, "visible y actualizado y si se desea ver por orden alfabético los"_cp437},
    {19, "ficheros cuando se va a leer uno."},
});

// How to reach the project and report a problem.
constexpr auto contact_page = std::to_array<PageLine>({
    {5, "Marbeta es un proyecto abierto. Para hacer una consulta, proponer una"},
    {6, "mejora o avisar de un fallo, abre una incidencia en el gestor de"},
    {7, "incidencias (issues) del repositorio del proyecto Marbeta."},
    {9, "Para que un fallo se pueda reproducir, incluye en el aviso:"},
    {11, "  - la versión que muestra la línea del título, arriba del todo;"_cp437},
    {12, "  - los pasos que llevan al fallo, mejor como guion de teclas: un"},
    {13, "    fichero para la opción --keys, con teclas como <Enter> o <Esc>;"_cp437},
    {14, "  - el fichero de fuente (.qls) con el que ocurre, si hay alguno;"},
    {15, "  - el fichero de configuración Mbta.cnf, si lo usas;"_cp437},
    {16, "  - lo que esperabas ver y lo que has visto (una captura hecha con"},
    {17, "    la opción --screenshot ayuda mucho)."_cp437},
    {19, "Antes de abrir una incidencia nueva, mira si ya existe otra igual."},
    {20, "Gracias por ayudar a mejorar el programa."},
});

// The second column is lined up with blanks, 25 characters into each table line; a changed key
// name needs its blanks adjusted.
constexpr auto keys_page = std::to_array<PageLine>({
    {5, "El QL y el PC tienen distintos teclados y algunas teclas"},
    {6, "no tienen correspondiente directo."},
    {8, "Este programa asigna a ciertas combinaciones de teclas del QL"},
    {9, "la función de algunas teclas del PC. Ésta es la relación:"_cp437},
    {11, "         Tecla PC        Equivalente QL"},
    {12, "         --------        --------------"},
    {14, "         Inicio          Alt-Izquierda"},
    {15, "         Fin             Alt-Derecha"},
    {16, "         RePag           Alt-Arriba"},
    {17, "         AvPag           Alt-Abajo"},
    {18, "         Insert          Mayúsculas-Fijamayúsculas"_cp437},
    {19, "         Supr            Ctrl-Derecha"},
    {20, "         Retroceso       Ctrl-Izquierda"},
});

// Sets both colours itself, so the result does not depend on what was drawn before. It erases
// nothing: the caller clears the work area first.
void draw_lines(int column, std::span<const PageLine> lines) {
    console::set_background(console::Colour::black);
    console::set_foreground(console::Colour::light_grey);
    for (const PageLine& line : lines) {
        console::move_to(line.row, column);
        console::put_text(line.text);
    }
}

}  // namespace

// Alternates between menu and page until the menu returns something that is no topic. Both are
// drawn in the same work area, hence a clearing before each.
void help_menu() {
    const std::array<HelpPage, topic_count> pages = {{
        {6, purpose_page},
        {4, options_page},
        {5, contact_page},
        {9, keys_page},
    }};
    // Choices count from 1, as the menu returns them; the value also tells the menu which entry to
    // start on.
    std::int32_t choice = 1;
    for (;;) {
        clear_work_area();
        draw_lines(introduction_column, introduction);
        choice = menus::vertical_menu(topic_menu, topic_texts, choice);
        // Done before the choice is tested, so leaving the help also leaves the work area empty.
        clear_work_area();
        // Anything outside 1 to 4 leaves the help, which also keeps the index below within the
        // array.
        if (choice < 1 || choice > topic_count) return;
        const HelpPage& page = pages[static_cast<std::size_t>(choice - 1)];
        draw_lines(page.column, page.lines);
        // Holds the page until a key is pressed; without this wait the next turn of the loop would
        // wipe it at once.
        messages::show_notice("");
        // Moves to the next topic and wraps at the end: 1 gives 2, and 4 gives 4 % 4 + 1 = 1.
        choice = choice % topic_count + 1;
    }
}

}  // namespace shell
