// marbeta-font preview: the reference grids of the QL through the command,
// its settings and texts against the screen model, and bad command lines
// and inputs that must leave no output behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "fonttool/tests/fonttool_test_support.h"
#include "images/png_image.h"
#include "qlscreen/ql_picture.h"
#include "qlscreen/ql_screen.h"
#include "qlscreen/tests/support/reference_files.h"
#include "qlscreen/tests/support/scene_compare.h"

namespace {

namespace fs = std::filesystem;
using namespace fonttool_test;
using qlscreen_tests::reference_bytes;
using qlscreen_tests::reference_directory;
using testing_support::MakeCurrent;
using testing_support::read_file;
using testing_support::TemporaryDirectory;
using testing_support::write_file;

// Reads a file as unsigned bytes, the form that the PNG decoder and the screen dump comparison are
// given.
std::vector<std::uint8_t> file_bytes(const fs::path& path) {
    const std::string text = read_file(path);
    return {text.begin(), text.end()};
}

// Gives a font's path in the reference directory, so that tests working in a temporary directory
// can name it without copying it there.
std::string reference_font_path(const std::string& name) {
    return (reference_directory() / name).string();
}

// One parameter of PreviewGrid. The name serves twice: as the stem of the reference files and as
// the gtest parameter name, so it must be unique and hold only letters, digits and underscores.
struct GridScene {
    std::string name;
    // OUT is not among them; the test appends it, once for each output format.
    std::vector<std::string> args;  // after "preview": the fonts and the options
};

// The full_*, fallback_* and wrap* grid scenes as preview command lines; the default
// settings are left out where they apply, and one font stands for
// CHAR_USE f,f.
std::vector<GridScene> grid_scenes() {
    // Gives 39 scenes: two kinds x two modes x four widths x two heights make 32, and seven single
    // ones follow.
    std::vector<GridScene> scenes;
    for (const char* kind : {"full", "fallback"})
        for (const int mode : {4, 8})
            for (int width = 0; width < 4; ++width)
                for (int height = 0; height < 2; ++height) {
                    GridScene scene;
                    // For example, "fallback", mode 8, width 3 and height 1 give
                    // fallback_m8_w3_h1, run as P32.qls P128.qls --chart --mode 8 --csize=3,1.
                    scene.name = std::string(kind) + "_m" + std::to_string(mode) + "_w" +
                                 std::to_string(width) + "_h" + std::to_string(height);
                    // The kind is made a string so that the text is compared, not the pointer. The
                    // "full" scenes give neither a text nor --chart and so also check that the
                    // chart is the default; the others ask for it by name.
                    if (std::string(kind) == "full") {
                        scene.args = {reference_font_path("FULL.qls")};
                    } else {
                        scene.args = {reference_font_path("P32.qls"),
                                      reference_font_path("P128.qls"), "--chart"};
                    }
                    if (mode == 8) scene.args.insert(scene.args.end(), {"--mode", "8"});
                    // The size is joined to the option with "=" here and given as a separate
                    // argument in the scenes below, so both spellings are exercised.
                    if (width != 0 || height != 0)
                        scene.args.push_back("--csize=" + std::to_string(width) + "," +
                                             std::to_string(height));
                    scenes.push_back(scene);
                }
    // The same two fonts in reverse order have a reference of their own, so a preview that mixed
    // up first and second font would fail here.
    scenes.push_back(
        {"fallback_swap_m4_w1_h0",
         {reference_font_path("P128.qls"), reference_font_path("P32.qls"), "--csize", "1,0"}});
    // Here the options come before the font, which the command line must accept as well.
    scenes.push_back(
        {"fallback_single_m4_w1_h0", {"--csize", "1,0", reference_font_path("P32.qls")}});
    // Fonts whose range runs past 255 on to 0, as the first and as the second font.
    const std::string w200 = reference_font_path("W200.qls"),
                      w240 = reference_font_path("W240.qls"), p32 = reference_font_path("P32.qls");
    scenes.push_back({"wrap200_m4_w1_h0", {w200, p32, "--csize", "1,0"}});
    scenes.push_back({"wrap200_swap_m4_w1_h0", {p32, w200, "--csize", "1,0"}});
    scenes.push_back({"wrap240_m4_w1_h0", {w240, p32, "--csize", "1,0"}});
    scenes.push_back({"wrap240_swap_m4_w1_h0", {p32, w240, "--csize", "1,0"}});
    // The one wrapped scene outside MODE 4 and size 1,0: it joins the wrapped range with the
    // largest characters in MODE 8.
    scenes.push_back({"wrap200_m8_w3_h1", {w200, p32, "--mode", "8", "--csize", "3,1"}});
    return scenes;
}

// Adds nothing to the gtest base; it exists to carry the GridScene parameter.
class PreviewGrid : public ::testing::TestWithParam<GridScene> {};

TEST_P(PreviewGrid, ChartIsTheQlsScreen) {
    TemporaryDirectory dir("preview", MakeCurrent::yes);
    // Each scene is run twice, with the output's ending alone choosing between the memory dump and
    // the picture.
    for (const char* output : {"shot.scr", "shot.png"}) {
        std::vector<std::string> args = {"preview"};
        args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
        args.push_back(output);
        const ToolRun run = run_tool(args);
        ASSERT_EQ(run.status, 0) << run.err;
        // A successful preview must be silent on both streams, so a stray warning fails the test
        // even when the image is right.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
    }
    EXPECT_TRUE(qlscreen_tests::same_dump(reference_bytes(GetParam().name + ".scr"),
                                          file_bytes(dir / "shot.scr")));
    // The decoded picture is asserted before it is dereferenced, so a file that is not a readable
    // PNG gives a test failure rather than a crash.
    const auto picture = platform::decode_png(file_bytes(dir / "shot.png"));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(
        qlscreen_tests::same_picture(qlscreen_tests::reference_picture(GetParam().name), *picture));
}

// The scene's name replaces gtest's running number, so a failing test says which reference grid
// differs.
INSTANTIATE_TEST_SUITE_P(ReferenceGrids, PreviewGrid, ::testing::ValuesIn(grid_scenes()),
                         [](const auto& test) { return test.param.name; });

// The screen the model gives for the settings, for the command's output to
// be compared with.
qlscreen::QlScreen model_screen(qlscreen::ScreenMode mode, qlscreen::CharSize size, int ink,
                                int paper, int strip, const std::vector<std::uint8_t>& codes) {
    // The paper is set before clear(), so that the empty screen takes that colour, and all
    // settings come before print(), which draws with them. The colours are cast without a check,
    // so callers must pass 0 to 7.
    qlscreen::QlScreen screen(mode);
    screen.set_paper(static_cast<qlscreen::QlColour>(paper));
    screen.set_ink(static_cast<qlscreen::QlColour>(ink));
    screen.clear();
    screen.set_strip(static_cast<qlscreen::QlColour>(strip));
    const auto font = qlscreen_tests::reference_font("FULL.qls");
    // One font fills both places, to match a command line that names a single font.
    screen.use_fonts(font, font);
    screen.set_char_size(size);
    screen.print(codes);
    return screen;
}

TEST(Preview, TextsAndSettingsAreThoseOfTheModel) {
    // Pairs a command line with the settings the model needs for the same screen. The model is
    // given every setting, including those the options leave out, so the cases also pin the
    // defaults: MODE 4, size 0,0, ink 7, paper 0, and a strip that follows the paper, as with
    // --paper 1 in the second case.
    struct Case {
        std::vector<std::string> options;
        qlscreen::ScreenMode mode;
        qlscreen::CharSize size;
        int ink, paper, strip;
        std::vector<std::uint8_t> codes;
    };
    // "El veloz murciélago hindú comía", then a second line.
    const std::vector<std::uint8_t> spanish = {'E', 'l', ' ',  'v', 'e', 'l',  'o',  'z', ' ',
                                               'm', 'u', 'r',  'c', 'i', 0x83, 'l',  'a', 'g',
                                               'o', ' ', 'h',  'i', 'n', 'd',  0x99, ' ', 'c',
                                               'o', 'm', 0x93, 'a', 10,  0x60, '1',  ' ', 0x7F};
    // The same text as the command receives it: two UTF-8 bytes such as C3 A9 must become the
    // single code 0x83. The literal is split after \xAD and \xA3 because a hex escape runs on
    // through any hex digits, and would otherwise swallow the "a" or the "1" that follows.
    const std::string spanish_utf8 =
        "El veloz murci\xC3\xA9lago hind\xC3\xBA com\xC3\xAD"
        "a\n\xC2\xA3"
        "1 \xC2\xA9";
    const Case cases[] = {
        {{"--text", spanish_utf8}, qlscreen::ScreenMode::mode4, {0, 0}, 7, 0, 0, spanish},
        {{"--text", spanish_utf8, "--mode", "8", "--csize", "3,1", "--ink", "3", "--paper", "1"},
         qlscreen::ScreenMode::mode8,
         {3, 1},
         3,
         1,
         1,
         spanish},
        {{"--text", spanish_utf8, "--ink", "0", "--paper", "6", "--strip", "4", "--csize", "2,0"},
         qlscreen::ScreenMode::mode4,
         {2, 0},
         0,
         6,
         4,
         spanish},
        // The file's bytes are the codes, those without a character included.
        {{"--text-file", "codes.bin", "--mode=8", "--strip=2"},
         qlscreen::ScreenMode::mode8,
         {0, 0},
         7,
         0,
         2,
         {0, 1, 'x', 10, 10, 0xB5, 0xC0, 0xFF, 10, 9}},
    };
    TemporaryDirectory dir("preview", MakeCurrent::yes);
    // The length is given because the first byte is zero, and a string made from the bare literal
    // would end there and be empty.
    write_file("codes.bin", std::string("\x00\x01x\n\n\xB5\xC0\xFF\n\t", 10));
    for (const Case& c : cases) {
        // OUT stands before the options here, whereas the grid scenes put it last.
        std::vector<std::string> args = {"preview", reference_font_path("FULL.qls"), "shot.scr"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        SCOPED_TRACE(args.back());
        const ToolRun run = run_tool(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto expected = model_screen(c.mode, c.size, c.ink, c.paper, c.strip, c.codes);
        // Compares the whole screen memory, so pixels outside the text, such as the paper around
        // it, have to agree too.
        EXPECT_TRUE(qlscreen_tests::same_dump(expected.memory(), file_bytes(dir / "shot.scr")));
    }
}

// A text printed with a font whose range runs past 255: the codes on both
// sides of 255/0 and of the range's ends, as the model (checked against the
// QL's wrap_text_m4 screen) draws them.
TEST(Preview, TextWithAWrappedFontIsThatOfTheModel) {
    TemporaryDirectory dir("preview", MakeCurrent::yes);
    // The explicit length keeps the zero byte in the middle. The font holds 200 to 39, so 0x27
    // (39) and 0xC8 (200) are its last and first codes, while 0x28 (40) and 0xC7 (199) lie just
    // outside. Of these two, the second font's range of 32 to 127 holds 40 but not 199.
    const std::string codes = std::string("\xFE\xFF\x00\x01\n\x27\x28\xC7\xC8 ", 10);
    write_file("codes.bin", codes);
    // The upper-case ending checks that the output format is recognised whatever the case of the
    // letters, and that the file is written under the name as given.
    const ToolRun run =
        run_tool({"preview", reference_font_path("W200.qls"), reference_font_path("P32.qls"),
                  "--text-file", "codes.bin", "--csize", "3,1", "SHOT.SCR"});
    ASSERT_EQ(run.status, 0) << run.err;
    qlscreen::QlScreen screen(qlscreen::ScreenMode::mode4);
    screen.use_fonts(qlscreen_tests::reference_font("W200.qls"),
                     qlscreen_tests::reference_font("P32.qls"));
    ASSERT_TRUE(screen.set_char_size({3, 1}));
    screen.print(std::vector<std::uint8_t>(codes.begin(), codes.end()));
    EXPECT_TRUE(qlscreen_tests::same_dump(screen.memory(), file_bytes(dir / "SHOT.SCR")));
}

TEST(Preview, StandardInputAndOutput) {
    TemporaryDirectory dir("preview", MakeCurrent::yes);
    write_file("full.qls", read_file(reference_directory() / "FULL.qls"));
    // std::system returns a wait status, not an exit code, so it is unpacked here. A command ended
    // by a signal gives -1, which matches no expected status.
    const auto status_of = [](const std::string& command) {
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    const std::string tool = MARBETA_FONT_BINARY;
    // The first "-" is the font from standard input, the second the output to standard output.
    // With no file name to take an ending from, --to names the format. No text is given, so the
    // result is the default chart.
    EXPECT_EQ(status_of(tool + " preview - - --to scr < full.qls > shot.scr"), 0);
    EXPECT_TRUE(qlscreen_tests::same_dump(reference_bytes("full_m4_w0_h0.scr"),
                                          file_bytes(dir / "shot.scr")));
    // Here the pipe carries the text and the font comes from a file. printf adds no newline, so
    // the codes are just A and B. The shell reports the status of the pipeline's last command,
    // which is the tool.
    EXPECT_EQ(status_of("printf 'AB' | " + tool + " preview full.qls out.png --text-file -"), 0);
    const auto picture = platform::decode_png(file_bytes(dir / "out.png"));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(
        qlscreen_tests::same_picture(qlscreen::screen_picture(model_screen(
                                         qlscreen::ScreenMode::mode4, {0, 0}, 7, 0, 0, {'A', 'B'})),
                                     *picture));
}

TEST(Preview, BadInputLeavesNoOutput) {
    struct Case {
        std::vector<std::string> args;  // after "preview full.qls"
        // 64 stands for a command line that is refused, 1 for a file that cannot be read,
        // understood or written.
        int status;
        // Only the beginning of the error output, so a case may leave out details that follow, as
        // the one for bad.qls does.
        const char* first_line;
    };
    // The numeric cases sit just past each limit: width 4, height 2, colours 8 and -1. The last
    // also shows that "-1" is taken as the value of --paper and not as another option.
    const Case cases[] = {
        {{"out.png", "--csize", "4,0"},
         64,
         "marbeta-font: option --csize needs W,H with W from 0 to 3 and H 0 or 1, not '4,0'"},
        {{"out.png", "--csize", "0,2"},
         64,
         "marbeta-font: option --csize needs W,H with W from 0 to 3 and H 0 or 1, not '0,2'"},
        {{"out.png", "--csize", "1"},
         64,
         "marbeta-font: option --csize needs W,H with W from 0 to 3 and H 0 or 1, not '1'"},
        {{"out.png", "--ink", "8"},
         64,
         "marbeta-font: option --ink needs a colour from 0 to 7, not '8'"},
        {{"out.png", "--paper", "-1"},
         64,
         "marbeta-font: option --paper needs a colour from 0 to 7, not '-1'"},
        {{"out.png", "--strip", "red"},
         64,
         "marbeta-font: option --strip needs a colour from 0 to 7, not 'red'"},
        {{"out.png", "--mode", "6"}, 64, "marbeta-font: option --mode needs 4 or 8, not '6'"},
        {{"out.png", "--text", "5 \xE2\x82\xAC"},
         64,
         "marbeta-font: option --text: character \"\xE2\x82\xAC\" (U+20AC) is not in the QL "
         "character set"},
        {{"out.png", "--text", "x", "--chart"},
         64,
         "marbeta-font: give only one of --chart, --text and --text-file"},
        {{"out.gif"},
         64,
         "marbeta-font: OUT must end in .scr or .png, not 'out.gif'; or give --to"},
        {{"out.png", "--to", "gif"}, 64, "marbeta-font: option --to needs scr or png, not 'gif'"},
        {{}, 64, "marbeta-font: preview needs FONT and OUT"},
        {{"full.qls", "full.qls", "out.png"},
         64,
         "marbeta-font: preview takes at most two fonts and one OUT"},
        {{"missing.qls", "out.png"}, 1, "marbeta-font: missing.qls: no such file"},
        {{"bad.qls", "out.png"}, 1, "marbeta-font: bad.qls: not a QL font: "},
        {{"out.scr", "--text-file", "missing.txt"}, 1, "marbeta-font: missing.txt: no such file"},
        {{"directory/out.png"}, 1, "marbeta-font: directory/out.png: is a directory"},
    };
    TemporaryDirectory dir("preview", MakeCurrent::yes);
    // A good font under the name every case starts with, so that a failure comes from the
    // arguments being tested.
    write_file("full.qls", read_file(reference_directory() / "FULL.qls"));
    write_file("bad.qls", "not a font at all");
    // Makes a directory with the name of an output file, for the case where OUT cannot be written.
    fs::create_directories("directory/out.png");
    for (const Case& c : cases) {
        std::vector<std::string> args = {"preview", "full.qls"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::string shown;
        for (const auto& arg : args) shown += arg + " ";
        SCOPED_TRACE(shown);
        const ToolRun run = run_tool(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        // Compares just as many characters as the expected text has; if the real output is
        // shorter, the comparison fails without reading past its end.
        EXPECT_EQ(run.err.substr(0, std::string(c.first_line).size()), c.first_line);
        // Checked after each case, so a file left behind is blamed on the case that made it.
        EXPECT_FALSE(fs::exists("out.png"));
        EXPECT_FALSE(fs::exists("out.scr"));
        EXPECT_FALSE(fs::exists("out.gif"));
    }
    // Nor does a failing preview touch an output that is already there.
    write_file("out.scr", "keep me");
    EXPECT_EQ(run_tool({"preview", "bad.qls", "out.scr"}).status, 1);
    EXPECT_EQ(read_file("out.scr"), "keep me");
    // Counts the entries of the temporary directory, which is the current one: full.qls, bad.qls,
    // directory and out.scr. A fifth would be a leftover, such as a partly written file under
    // another name, which the checks by name above would miss.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 4);
}

}  // namespace
