/*
 * Wraps the definition in a C program, builds and runs it through the shell and reads back its
 * output file; the names are relative, so callers running at once need separate directories.
 */
#include "testing/c_program.h"

#include <cstdlib>
#include <string>

#include "testing/temporary_directory.h"

namespace testing_support {

std::optional<std::string> c_array_bytes(std::string_view array_definition) {
    write_file("program.c",
               "#include <stdio.h>\n" + std::string(array_definition) +
                   "int main(int argc, char** argv) {\n"
                   "    FILE* out = argc > 1 ? fopen(argv[1], \"wb\") : NULL;\n"
                   "    if (!out || fwrite(f, 1, sizeof f, out) != sizeof f) return 1;\n"
                   "    return fclose(out) != 0;\n"
                   "}\n");
    if (std::system("cc -std=c99 -pedantic -Wall -Werror -o program program.c") != 0)
        return std::nullopt;
    // Returning here keeps an array.bin left by an earlier call from being read as this one's.
    if (std::system("./program array.bin") != 0) return std::nullopt;
    return read_file("array.bin");
}

}  // namespace testing_support
