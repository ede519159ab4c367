// The command line of marbeta-font: verbs, help, version, usage errors and
// their statuses, through the library and through the executable itself.
#include <gtest/gtest.h>

#include <cstdio>

#include "fonttool/tests/fonttool_test_support.h"
#include "fonttool/verbs.h"

namespace {

using namespace fonttool_test;

// The expected names come from the verb table, so a verb added there must also show up in the
// general help and answer --help itself.
TEST(FontToolCommandLine, HelpAndVersion) {
    const ToolRun help = run_tool({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const auto& verb : fonttool::verb_table())
        EXPECT_NE(help.out.find("  " + std::string(verb.name) + " "), std::string::npos)
            << verb.name;
    const ToolRun version = run_tool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "marbeta-font 1.1\n");
    // Every verb has its own help, also reached as "help VERB".
    for (const auto& verb : fonttool::verb_table()) {
        SCOPED_TRACE(verb.name);
        const ToolRun own = run_tool({std::string(verb.name), "--help"});
        EXPECT_EQ(own.status, 0);
        // A search from the end that may only start at position 0 tells whether the text begins
        // with the usage line.
        EXPECT_EQ(own.out.rfind("Usage: marbeta-font " + std::string(verb.name), 0), 0u);
        // For convert, info, preview and check, run_tool calls the verb's own function in the
        // --help run, while "help VERB" goes through the general entry. Equal output shows that
        // both ways reach the same text.
        EXPECT_EQ(run_tool({"help", std::string(verb.name)}).out, own.out);
    }
}

// None of the named files is created here. A missing input gives status 1, so 64 also shows that
// the bad command line is reported in preference to the absent file.
TEST(FontToolCommandLine, BadCommandLinesGiveStatus64) {
    struct Case {
        std::vector<std::string> args;
        const char* first_line;
    };
    // The range cases pin how strict the parser is: 256 is one past the last code, and a missing
    // end, a lone number, a third number, a sign, a hexadecimal prefix and a leading space are all
    // refused. A message quotes the value as it was typed, the space included.
    const Case cases[] = {
        {{}, "marbeta-font: no verb given"},
        {{"frobnicate"}, "marbeta-font: unknown verb 'frobnicate'"},
        {{"--frob"}, "marbeta-font: unknown option --frob"},
        {{"info"}, "marbeta-font: no font file given"},
        {{"info", "--bogus", "x"}, "marbeta-font: unknown option --bogus"},
        {{"convert", "a.qls"}, "marbeta-font: convert needs IN and OUT"},
        {{"convert", "a.qls", "b.qls", "c.qls"}, "marbeta-font: convert takes one IN and one OUT"},
        {{"convert", "a.qls", "b.xyz"},
         "marbeta-font: cannot tell the format of 'b.xyz' from its extension; give --to"},
        {{"convert", "a.qls", "-"}, "marbeta-font: writing to standard output needs --to FORMAT"},
        {{"convert", "a.qls", "b.psf.gz"},
         "marbeta-font: 'b.psf.gz': compressed output is not written; name it without .gz"},
        {{"convert", "a.qls", "b.qls", "--range", "0-256"},
         "marbeta-font: option --range needs FIRST-LAST, two codes from 0 to 255, not '0-256'"},
        {{"convert", "a.qls", "b.qls", "--range", "200-"},
         "marbeta-font: option --range needs FIRST-LAST, two codes from 0 to 255, not '200-'"},
        {{"convert", "a.qls", "b.qls", "--range", "5"},
         "marbeta-font: option --range needs FIRST-LAST, two codes from 0 to 255, not '5'"},
        {{"convert", "a.qls", "b.qls", "--range", "1-2-3"},
         "marbeta-font: option --range needs FIRST-LAST, two codes from 0 to 255, not '1-2-3'"},
        {{"convert", "a.qls", "b.qls", "--range", "-1-5"},
         "marbeta-font: option --range needs FIRST-LAST, two codes from 0 to 255, not '-1-5'"},
        {{"convert", "a.qls", "b.qls", "--range", "+1-5"},
         "marbeta-font: option --range needs FIRST-LAST, two codes from 0 to 255, not '+1-5'"},
        {{"convert", "a.qls", "b.qls", "--range", "0x10-20"},
         "marbeta-font: option --range needs FIRST-LAST, two codes from 0 to 255, not '0x10-20'"},
        {{"convert", "a.qls", "b.qls", "--range", " 1-2"},
         "marbeta-font: option --range needs FIRST-LAST, two codes from 0 to 255, not ' 1-2'"},
        {{"convert", "a.qls", "b.qls", "--range"}, "marbeta-font: option --range needs a value"},
        {{"convert", "a.qls", "b.qls", "--to", "gif"},
         "marbeta-font: option --to needs ql, c, bdf, psf or png, not 'gif'"},
        {{"convert", "a.qls", "b.qls", "--from", "png"},
         "marbeta-font: option --from needs ql, c, bdf or psf, not 'png'"},
        {{"convert", "a.qls", "b.png", "--scale", "0"},
         "marbeta-font: option --scale needs a whole number from 1 to 16, not '0'"},
        {{"convert", "a.qls", "b.qls", "--crop=yes"}, "marbeta-font: option --crop takes no value"},
        {{"convert", "a.qls", "b.qls", "--range", "1-2", "--range", "3-4"},
         "marbeta-font: option --range given twice"},
        {{"help", "nothing"}, "marbeta-font: unknown verb 'nothing'"},
        {{"preview", "a.qls", "b.png", "--ink", "+1"},
         "marbeta-font: option --ink needs a colour from 0 to 7, not '+1'"},
        {{"preview", "a.qls", "b.png", "--csize", "1, 0"},
         "marbeta-font: option --csize needs W,H with W from 0 to 3 and H 0 or 1, not '1, 0'"},
        {{"info", "a.qls", "--rows", "9-0"},
         "marbeta-font: option --rows needs FIRST-LAST, at most 9 rows, not '9-0'"},
        {{"info", "a.qls", "--offset", "1.5"},
         "marbeta-font: option --offset needs a number of rows from 0 to 8, not '1.5'"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The arguments are joined into the trace because many cases differ only in one value, and
        // a failure would otherwise not tell which it was.
        for (const auto& arg : c.args) shown += arg + " ";
        SCOPED_TRACE(shown);
        const ToolRun run = run_tool(c.args);
        EXPECT_EQ(run.status, 64);
        // A usage error leaves standard output empty, so a pipe reading from the tool gets no
        // stray text.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.first_line);
        // The end of the pointer to --help is searched for, without the words before it, so the
        // check fits the general message and a verb's own.
        EXPECT_NE(run.err.find("--help' for more information."), std::string::npos);
    }
}

TEST(FontToolInfo, TellsEachFileAndGoesOnPastBadOnes) {
    TemporaryDirectory dir("fonttool", MakeCurrent::yes);
    write_file("p32_fnt", bytes_text(font::ql_font_bytes(lopsided_font(32, 127))));
    // Widening a font of the single code 65 to all 256 codes leaves one glyph with pixels, hence
    // "1 not blank" below.
    font::QlFont sparse = font::font_with_range(lopsided_font(65, 65), 0, 255);
    write_file("full.qls", bytes_text(font::ql_font_bytes(sparse)));
    // The length 2 is given because the literal starts with a zero byte, which would otherwise end
    // it at once. With 2303 bytes after the header the file has 2305, one less than the 2 + 256 *
    // 9 = 2306 it needs.
    write_file("short.qls", std::string("\x00\xFF", 2) + std::string(2303, '\0'));
    // Codes 200 to 255 are 56 and codes 0 to 39 are 40, so this font has 96 characters and the
    // same 866 bytes as codes 32-127.
    write_file("w200_fnt", bytes_text(font::ql_font_bytes(lopsided_font(200, 39))));
    // The bad file stands second, so the lines for the two after it show that the run went on. Its
    // message goes to the error stream, and it alone makes the status 1.
    const ToolRun run = run_tool({"info", "p32_fnt", "short.qls", "full.qls", "w200_fnt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "p32_fnt: QL font, codes 32-127 (96 characters), 866 bytes, 96 not blank, header "
              "and length agree\n"
              "full.qls: QL font, codes 0-255 (256 characters), 2306 bytes, 1 not blank, header "
              "and length agree\n"
              "w200_fnt: QL font, codes 200-39 (96 characters, on past 255 to 0), 866 bytes, 96 "
              "not blank, header and length agree\n");
    EXPECT_EQ(run.err,
              "marbeta-font: short.qls: not a QL font: header 00 FF (codes 0-255) needs 2306 "
              "bytes, the file has 2305\n");
}

// Both writing verbs tell an output's format by one rule: the extension in
// any case, or --to.
TEST(FontToolCommandLine, OutputExtensionsInAnyCase) {
    TemporaryDirectory dir("fonttool", MakeCurrent::yes);
    write_file("FULL.qls", bytes_text(font::ql_font_bytes(lopsided_font(0, 255))));
    // The first four bytes of the PNG signature. The escape ends by itself at the P, which is not
    // a hexadecimal digit.
    const std::string png_magic = "\x89PNG";
    struct Case {
        std::vector<std::string> args;
        const char* output;
        std::size_t size;  // 0: a PNG picture
    };
    // Out.Qls takes a range so that its size tells that the options still apply: 96 characters
    // give 2 + 96 * 9 = 866 bytes, where the whole font would give 2306.
    const Case cases[] = {
        {{"convert", "FULL.qls", "OUT.PNG"}, "OUT.PNG", 0},
        {{"convert", "FULL.qls", "Out.Qls", "--range", "32-127"}, "Out.Qls", 866},
        {{"convert", "FULL.qls", "OUT.BDF"}, "OUT.BDF", 0},
        {{"preview", "FULL.qls", "SHOT.PNG"}, "SHOT.PNG", 0},
        {{"preview", "FULL.qls", "Shot.Scr"}, "Shot.Scr", 32768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        const ToolRun run = run_tool(c.args);
        // Stops at a failed run, since the output read next might not exist.
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string written = read_file(c.output);
        // OUT.BDF also has size 0, so it is picked out by name before the size is looked at; the
        // next branch would look for a PNG signature in it.
        if (std::string(c.output) == "OUT.BDF")
            EXPECT_EQ(written.rfind("STARTFONT 2.1\n", 0), 0u);
        else if (c.size == 0)
            EXPECT_EQ(written.substr(0, 4), png_magic);
        else
            EXPECT_EQ(written.size(), c.size);
    }
    // Each verb refuses the other's formats, by name and by --to.
    const auto first_line = [](const std::vector<std::string>& args) {
        const ToolRun run = run_tool(args);
        // The status is checked in here, so each call below tests both the message and the 64.
        EXPECT_EQ(run.status, 64);
        return run.err.substr(0, run.err.find('\n'));
    };
    // The extension .scr belongs to preview alone, so to convert it is as unknown as .xyz.
    EXPECT_EQ(first_line({"convert", "FULL.qls", "OUT.SCR"}),
              "marbeta-font: cannot tell the format of 'OUT.SCR' from its extension; give --to");
    EXPECT_EQ(first_line({"convert", "FULL.qls", "out", "--to", "scr"}),
              "marbeta-font: option --to needs ql, c, bdf, psf or png, not 'scr'");
    EXPECT_EQ(first_line({"preview", "FULL.qls", "OUT.QLS"}),
              "marbeta-font: OUT must end in .scr or .png, not 'OUT.QLS'; or give --to");
    EXPECT_EQ(first_line({"preview", "FULL.qls", "-", "--to", "ql"}),
              "marbeta-font: option --to needs scr or png, not 'ql'");
    // A dash has no extension to go by, so the format must come from --to.
    EXPECT_EQ(first_line({"preview", "FULL.qls", "-"}),
              "marbeta-font: writing to standard output needs --to scr or --to png");
}

// The executable's own exit statuses and streams, as a shell sees them.
TEST(FontToolExecutable, StatusesAndStreams) {
    TemporaryDirectory dir("fonttool", MakeCurrent::yes);
    // The path is a macro that has to be defined when the test is built. It goes into the shell
    // command without quotes, so it must hold no spaces.
    const std::string tool = MARBETA_FONT_BINARY;
    write_file("p32_fnt", bytes_text(font::ql_font_bytes(lopsided_font(32, 127))));
    EXPECT_EQ(shell(tool + " --version > version.txt"), 0);
    EXPECT_EQ(read_file("version.txt"), "marbeta-font 1.1\n");
    // Reading the font and writing it again over the same range must give back the same bytes,
    // which also shows that nothing else is printed to standard output along with the font.
    EXPECT_EQ(shell(tool + " convert p32_fnt - --to ql --range 32-127 > out.bin"), 0);
    EXPECT_EQ(read_file("out.bin"), read_file("p32_fnt"));
    EXPECT_EQ(shell(tool + " convert - piped.qls < p32_fnt"), 0);
    // Without --range the output covers all 256 codes, so the 96 characters of the input become 2
    // + 256 * 9 = 2306 bytes.
    EXPECT_EQ(read_file("piped.qls").size(), 2306u);
    EXPECT_EQ(shell(tool + " convert missing_fnt x.qls 2> err.txt"), 1);
    EXPECT_EQ(read_file("err.txt"), "marbeta-font: missing_fnt: no such file\n");
    // Status 64 is for a wrong command line, and 1, as just above, for a file that fails.
    EXPECT_EQ(shell(tool + " convert 2> err.txt"), 64);
    EXPECT_EQ(shell(tool + " > /dev/null 2>&1"), 64);
    // Output that cannot arrive is a failure with its message.
    EXPECT_EQ(shell(tool + " info p32_fnt > /dev/full 2> err.txt"), 1);
    // Each write to /dev/full fails as if the disk were full, so the tool has to notice the failed
    // output and not exit with 0. The convert below repeats this for font bytes in place of text.
    EXPECT_EQ(read_file("err.txt"), "marbeta-font: standard output: cannot be written\n");
    EXPECT_EQ(shell(tool + " convert p32_fnt - --to psf > /dev/full 2> err.txt"), 1);
    EXPECT_EQ(read_file("err.txt"), "marbeta-font: standard output: cannot be written\n");
}

}  // namespace
