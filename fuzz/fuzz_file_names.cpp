// Any bytes through the name layer: UTF-8 <-> code page 437, wildcard
// matching and case-insensitive resolution. Nothing may crash, and:
//   - a name that converts either way converts back to the same bytes (no
//     overlong form, surrogate or code point past U+10FFFF slips through,
//     so no two spellings on the disk stand for one name);
//   - a mask matches the same names whatever the case of their letters,
//     a name without wildcards matches itself, and "*" matches everything;
//   - a name that resolves to an entry of another spelling resolves to one
//     that matches it without regard to case.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "files/directory_search.h"
#include "files/file_names.h"
#include "text/cp437.h"

namespace {

std::string swap_ascii_case(std::string_view text) {
    std::string swapped(text);
    for (char& ch : swapped)
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) ch = static_cast<char>(ch ^ 0x20);
    return swapped;
}

// A directory of a few entries for the resolution, made once and removed
// when the fuzzer ends.
struct ScratchDirectory {
    std::string path;
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::string& scratch_directory() {
    static const ScratchDirectory directory{[] {
        const auto path = std::filesystem::temp_directory_path() /
                          ("marbeta-fuzz-names-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        for (const char* name : {"FONT.QLS", "font.qls", "Ñandú.qls", "a.b", "ÉCOLE"})
            std::ofstream(path / name) << "x";
        return path.string() + "/";
    }()};
    return directory.path;
}

void check_conversions(std::string_view bytes) {
    if (const auto cp437 = platform::utf8_to_cp437(bytes)) {
        if (platform::cp437_to_utf8(*cp437) != bytes) std::abort();
    }
    if (platform::utf8_to_cp437(platform::cp437_to_utf8(bytes)) != std::string(bytes)) std::abort();
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t start = pos;
        const char32_t code = platform::decode_utf8(bytes, pos);
        if (pos <= start || pos > bytes.size()) std::abort();
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) std::abort();
        std::string encoded;
        platform::append_utf8(encoded, code);
        // Only the shortest form decodes (a malformed byte gives U+FFFD).
        if (encoded != bytes.substr(start, pos - start) && !(code == 0xFFFD && pos == start + 1))
            std::abort();
    }
}

void check_matching(std::string_view mask, std::string_view name) {
    const bool matched = platform::wildcard_match(mask, name);
    if (platform::wildcard_match(mask, swap_ascii_case(name)) != matched) std::abort();
    if (!platform::wildcard_match("*", name)) std::abort();
    if (name.find_first_of("*?") == std::string_view::npos && !platform::wildcard_match(name, name))
        std::abort();
    if (!platform::same_name_ignoring_case(name, platform::cp437_to_utf8(name))) std::abort();
    if (!platform::same_name_ignoring_case(name, platform::cp437_to_utf8(swap_ascii_case(name))))
        std::abort();
}

void check_resolution(std::string_view name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return;
    const std::string& directory = scratch_directory();
    const std::string resolved = platform::host_path(directory + std::string(name));
    if (resolved.compare(0, directory.size(), directory) != 0) std::abort();
    const std::string entry = resolved.substr(directory.size());
    if (entry == platform::cp437_to_utf8(name)) return;  // as typed
    struct stat info {};
    if (lstat(resolved.c_str(), &info) != 0 || !platform::same_name_ignoring_case(name, entry))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check_conversions(bytes);
    // Before the first NUL the mask, after it the name.
    const std::size_t split = bytes.find('\0');
    const std::string_view mask = bytes.substr(0, split);
    const std::string_view name = split == std::string_view::npos ? bytes : bytes.substr(split + 1);
    check_matching(mask, name);
    check_resolution(name);
    return 0;
}
