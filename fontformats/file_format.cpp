/*
 * Maps between font formats and their names, and guesses a file's format from its path or its
 * first bytes. Two constant tables drive the name side, one for command-line names and one for
 * extensions, each searched linearly. The guesses are independent and keep no state; decode_font's
 * input_format tries the extension first, then the content, and falls back to a QL font when both
 * give nullopt.
 */
#include "fontformats/file_format.h"

#include <array>
#include <cctype>
#include <string>

#include "files/file_names.h"

namespace fontformats {

namespace {

struct NamedFormat {
    std::string_view name;
    FileFormat format;
};

constexpr std::array<NamedFormat, 6> format_names{{
    {"ql", FileFormat::ql},
    {"c", FileFormat::c},
    {"bdf", FileFormat::bdf},
    {"psf", FileFormat::psf},
    {"png", FileFormat::png},
    {"scr", FileFormat::scr},
}};

// Separate from format_names because the spellings differ: a QL font is "qls" here, and PSF has
// two entries. Keys must be lower case, since extension_of lowers what is compared with them.
constexpr std::array<NamedFormat, 7> extensions{{
    {"qls", FileFormat::ql},
    {"c", FileFormat::c},
    {"bdf", FileFormat::bdf},
    {"psf", FileFormat::psf},
    {"psfu", FileFormat::psf},
    {"png", FileFormat::png},
    {"scr", FileFormat::scr},
}};

std::string lower(std::string_view text) {
    std::string result(text);
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // byte above 0x7F can be as a plain char.
    for (char& ch : result) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return result;
}

// The last name of a path, after its last '/'.
std::string_view base_name(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The extension in lower case, or empty; a leading dot (a hidden file's
// name) starts no extension.
std::string extension_of(std::string_view name) {
    return lower(platform::split_extension(name).extension);
}

}  // namespace

// The view points at a string literal, so it stays valid for the whole run.
std::string_view format_name(FileFormat format) {
    for (const NamedFormat& named : format_names)
        if (named.format == format) return named.name;
    return {};
}

// Matches exact case, unlike the extensions: "QL" gives nullopt.
std::optional<FileFormat> format_named(std::string_view name) {
    for (const NamedFormat& named : format_names)
        if (named.name == name) return named.format;
    return std::nullopt;
}

std::string format_list(std::span<const FileFormat> formats, std::string_view prefix) {
    std::string text;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        // With three formats, i = 1 adds ", " and i = 2 adds " or "; a single format gets no
        // separator.
        if (i > 0) text += i + 1 == formats.size() ? " or " : ", ";
        text += std::string(prefix) + std::string(format_name(formats[i]));
    }
    return text;
}

bool has_extension(std::string_view path) {
    return !extension_of(base_name(path)).empty();
}

std::optional<FileFormat> format_from_extension(std::string_view path) {
    std::string_view name = base_name(path);
    std::string extension = extension_of(name);
    if (extension == "gz") {
        // Drops ".gz" and looks once more: "a.psf.gz" becomes "a.psf", so psf, while "a.gz" leaves
        // "a" and gives nullopt. Only one such suffix is removed.
        name.remove_suffix(3);
        extension = extension_of(name);
    }
    for (const NamedFormat& named : extensions)
        if (named.name == extension) return named.format;
    return std::nullopt;
}

std::optional<FileFormat> format_from_content(std::span<const std::uint8_t> bytes) {
    auto starts_with = [&](std::initializer_list<std::uint8_t> magic) {
        return bytes.size() >= magic.size() &&
               std::equal(magic.begin(), magic.end(), bytes.begin());
    };
    if (starts_with({0x36, 0x04}) || starts_with({0x72, 0xB5, 0x4A, 0x86})) return FileFormat::psf;
    if (starts_with({'S', 'T', 'A', 'R', 'T', 'F', 'O', 'N', 'T'})) return FileFormat::bdf;
    // A C text opens, after blanks and perhaps a declaration, with a brace
    // or a comment; QL font bytes could look like that only by chance, so
    // the whole start must be printable text.
    std::size_t i = 0;
    while (i < bytes.size() && std::isspace(bytes[i])) ++i;
    if (i < bytes.size() && (bytes[i] == '{' || bytes[i] == '/' || std::isalpha(bytes[i]))) {
        // The window counts from byte 0, leading blanks included, so a brace after 64 blanks is
        // not found.
        const std::size_t end = std::min<std::size_t>(bytes.size(), 64);
        for (std::size_t j = 0; j < end; ++j)
            if (bytes[j] < 0x20 && !std::isspace(bytes[j])) return std::nullopt;
        const std::string start(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end));
        if (start.find('{') != std::string::npos || start.find("/*") != std::string::npos ||
            start.find("char") != std::string::npos)
            return FileFormat::c;
    }
    return std::nullopt;
}

}  // namespace fontformats
