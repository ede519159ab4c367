// Converting QL fonts of any range: the ranges, the round trips, the
// editor's own save as the reference for full fonts, and bad inputs that
// leave no output.
#include <gtest/gtest.h>

#include "dialogs/file_menu.h"
#include "font/editor_font.h"
#include "fonttool/tests/fonttool_test_support.h"
#include "qlscreen/tests/support/reference_files.h"
#include "testing/c_program.h"
#include "testing/screen_reader.h"

namespace {

using namespace fonttool_test;

class QlConvert : public ::testing::Test {
protected:
    TemporaryDirectory dir_{"fonttool", MakeCurrent::yes};
};

std::string ql_bytes(unsigned first, unsigned last) {
    return bytes_text(font::ql_font_bytes(lopsided_font(first, last)));
}

TEST_F(QlConvert, APartialFontBecomesTheFullFontAndComesBack) {
    write_file("font_fnt", ql_bytes(32, 127));
    const ToolRun in = run_tool({"convert", "font_fnt", "font.qls"});
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(in.err, "");
    const std::string full = read_file("font.qls");
    ASSERT_EQ(full.size(), 2306u);
    EXPECT_EQ(full.substr(0, 2), std::string("\x00\xFF", 2));
    EXPECT_EQ(full.substr(2 + 9 * 31, 9), std::string(9, '\0'));
    EXPECT_EQ(full.substr(2 + 9 * 32, 9 * 96), ql_bytes(32, 127).substr(2));
    EXPECT_EQ(full.substr(2 + 9 * 128), std::string(9 * 128, '\0'));

    const ToolRun back = run_tool({"convert", "font.qls", "back_fnt", "--range", "32-127"});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(read_file("back_fnt"), ql_bytes(32, 127));
}

TEST_F(QlConvert, EveryRangeEdgeRoundTripsWithItsOwnRange) {
    struct Case {
        unsigned first, last;
    };
    for (const Case c : {Case{0, 255}, Case{255, 255}, Case{0, 0}, Case{128, 191}}) {
        SCOPED_TRACE(testing::Message() << c.first << "-" << c.last);
        write_file("in_fnt", ql_bytes(c.first, c.last));
        const std::string range = std::to_string(c.first) + "-" + std::to_string(c.last);
        const ToolRun run = run_tool({"convert", "--range", range, "in_fnt", "out_fnt"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(read_file("out_fnt"), ql_bytes(c.first, c.last));
    }
}

// The QL's own fonts whose range runs past 255 on to 0 come back byte for
// byte through every format, the range given in the QL's order.
TEST_F(QlConvert, WrappedRangesRoundTripThroughEveryFormat) {
    struct Font {
        const char* name;
        const char* range;
    };
    const std::vector<std::vector<std::string>> chains = {
        {"ql"}, {"c", "ql"}, {"bdf", "ql"}, {"psf", "ql"}, {"c", "bdf", "psf", "ql"}};
    for (const Font font : {Font{"W200.qls", "200-39"}, Font{"W240.qls", "240-15"}}) {
        const std::string original = read_file(qlscreen_tests::reference_directory() / font.name);
        write_file("start_fnt", original);
        for (const auto& chain : chains) {
            std::string from = "start_fnt", shown = font.name;
            for (const std::string& format : chain) {
                shown += " -> " + format;
                SCOPED_TRACE(shown);
                const std::string to = "step_" + format + "_fnt";
                const ToolRun run =
                    run_tool({"convert", from, to, "--to", format, "--range", font.range});
                ASSERT_EQ(run.status, 0) << run.err;
                from = to;
            }
            EXPECT_EQ(read_file(from), original) << shown;
        }
        // The whole table of 256 codes and back; BDF keeps the font's own range.
        ASSERT_EQ(run_tool({"convert", "start_fnt", "all.qls"}).status, 0);
        EXPECT_EQ(read_file("all.qls").size(), 2306u);
        ASSERT_EQ(run_tool({"convert", "all.qls", "back_fnt", "--range", font.range}).status, 0);
        EXPECT_EQ(read_file("back_fnt"), original);
        ASSERT_EQ(run_tool({"convert", "start_fnt", "own.bdf"}).status, 0);
        EXPECT_NE(read_file("own.bdf").find("\nCHARS " + std::to_string((original.size() - 2) / 9) +
                                            "\n"),
                  std::string::npos);
    }
}

// A range written in the QL's order, wrapped or not, is the QL font of
// that header: every edge of the wrap.
TEST_F(QlConvert, RangesPastTheLastCodeGoOnAtZero) {
    struct Case {
        const char* range;
        unsigned first, last;
        std::size_t count;
    };
    const Case cases[] = {
        {"200-39", 200, 39, 96},    {"255-0", 255, 0, 2},   {"1-0", 1, 0, 256},
        {"128-127", 128, 127, 256}, {"0-255", 0, 255, 256}, {"7-7", 7, 7, 1},
    };
    write_file("full.qls", ql_bytes(0, 255));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        ASSERT_EQ(run_tool({"convert", "full.qls", "out_fnt", "--range", c.range}).status, 0);
        const std::string written = read_file("out_fnt");
        EXPECT_EQ(written.size(), 2 + 9 * c.count);
        EXPECT_EQ(written, ql_bytes(c.first, c.last));
        const std::string header = {static_cast<char>(c.first), static_cast<char>(c.count - 1)};
        EXPECT_EQ(written.substr(0, 2), header);
    }
}

// The editor's own save of the same font is the reference for every full
// font the tool writes, native and C text alike.
TEST_F(QlConvert, FullOutputsAreTheEditorsSaveByteForByte) {
    const std::string font = ql_bytes(0, 255);
    font::font_image =
        font::parse_editor_font(std::vector<std::uint8_t>(font.begin(), font.end())).value();
    {
        // Each save ends with a notice that waits for a key.
        testing_support::HeadlessSession session("<Space><Space>");
        ASSERT_TRUE(testing_support::runs_to_its_end(
            [] { dialogs::write_font("", "EDITOR", "qls", dialogs::FontFormat::native); }));
        ASSERT_TRUE(testing_support::runs_to_its_end(
            [] { dialogs::write_font("", "EDITOR", "qls", dialogs::FontFormat::c_source); }));
    }
    font::font_image = font::blank_editor_font();
    write_file("partial_fnt", ql_bytes(0, 255));
    ASSERT_EQ(run_tool({"convert", "partial_fnt", "tool.qls"}).status, 0);
    ASSERT_EQ(run_tool({"convert", "partial_fnt", "tool.c"}).status, 0);
    EXPECT_EQ(read_file("tool.qls"), read_file("EDITOR.qls"));
    EXPECT_EQ(read_file("tool.c"), read_file("EDITOR.c"));
    EXPECT_EQ(read_file("tool.c").size(), 17441u);
}

TEST_F(QlConvert, BadQlInputsAreRefusedAndWriteNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    std::string long_one = ql_bytes(32, 127) + "x";
    const Case cases[] = {
        {"empty", "", "not a QL font: 0 bytes, too short for the 2-byte header"},
        {"one short", ql_bytes(32, 127).substr(0, 865),
         "not a QL font: header 20 5F (codes 32-127) needs 866 bytes, the file has 865"},
        {"one long", long_one,
         "not a QL font: header 20 5F (codes 32-127) needs 866 bytes, the file has 867"},
        {"wrapped one short", std::string("\xC8\x63") + std::string(899, '\0'),
         "not a QL font: header C8 63 (codes 200-43) needs 902 bytes, the file has 901"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file("bad_fnt", c.bytes);
        const ToolRun run = run_tool({"convert", "bad_fnt", "out.qls"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, std::string("marbeta-font: bad_fnt: ") + c.error + "\n");
        EXPECT_FALSE(std::filesystem::exists("out.qls"));
    }
}

TEST_F(QlConvert, AFailedInputLeavesAnExistingOutputAsItWas) {
    write_file("out.qls", "old contents");
    write_file("bad_fnt", "xyz");
    EXPECT_EQ(run_tool({"convert", "bad_fnt", "out.qls"}).status, 1);
    EXPECT_EQ(read_file("out.qls"), "old contents");
    EXPECT_EQ(run_tool({"convert", "missing_fnt", "out.qls"}).err,
              "marbeta-font: missing_fnt: no such file\n");
    EXPECT_EQ(read_file("out.qls"), "old contents");
}

// The input is read whole before the output replaces it, so a font can be
// converted in place.
TEST_F(QlConvert, AFileConvertsOntoItself) {
    write_file("font.qls", ql_bytes(0, 255));
    const ToolRun run = run_tool({"convert", "font.qls", "font.qls", "--range", "32-127"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file("font.qls"), ql_bytes(32, 127));
}

// A name that begins with a dot is an ordinary (hidden) file name, its
// format taken from the extension after the base.
TEST_F(QlConvert, AHiddenFileIsWrittenAndReadAsAnyOther) {
    write_file("font_fnt", ql_bytes(32, 127));
    const ToolRun run = run_tool({"convert", "font_fnt", ".hidden.qls"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(read_file(".hidden.qls").size(), 2306u);
    const ToolRun back = run_tool({"convert", ".hidden.qls", ".back_fnt", "--range", "32-127"});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(read_file(".back_fnt"), ql_bytes(32, 127));
}

TEST_F(QlConvert, StandardInputAndOutput) {
    const ToolRun run =
        run_tool({"convert", "-", "-", "--to", "ql", "--range", "65-66"}, ql_bytes(0, 255));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, bytes_text(font::ql_font_bytes(lopsided_font(65, 66))));
    const ToolRun bad = run_tool({"convert", "-", "out.qls"}, "ab");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err.rfind("marbeta-font: standard input: not a QL font", 0), 0u) << bad.err;
}

TEST_F(QlConvert, AnOutputThatCannotBeWrittenIsReported) {
    write_file("in.qls", ql_bytes(0, 255));
    std::filesystem::create_directory("adir.qls");
    const ToolRun to_directory = run_tool({"convert", "in.qls", "adir.qls"});
    EXPECT_EQ(to_directory.status, 1);
    EXPECT_EQ(to_directory.err, "marbeta-font: adir.qls: is a directory\n");
    const ToolRun no_directory = run_tool({"convert", "in.qls", "nowhere/out.qls"});
    EXPECT_EQ(no_directory.status, 1);
    EXPECT_EQ(no_directory.err,
              "marbeta-font: nowhere/out.qls: cannot be written: no such directory\n");
}

// The C text's real consumer: a C compiler, with a declaration in front;
// the program it builds writes the array, which is the QL font itself. A
// partial font's text and the text read back are checked the same way.
TEST_F(QlConvert, TheCTextCompilesAndReadsBack) {
    write_file("p32_fnt", ql_bytes(32, 127));
    ASSERT_EQ(run_tool({"convert", "p32_fnt", "font.c", "--range", "32-127"}).status, 0);
    EXPECT_EQ(testing_support::c_array_bytes("unsigned char f[] = " + read_file("font.c")),
              ql_bytes(32, 127));
    // The program's whole source, declaration and all, reads back as the font.
    const ToolRun back = run_tool({"convert", "program.c", "back_fnt", "--range", "32-127"});
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(read_file("back_fnt"), ql_bytes(32, 127));
}

}  // namespace
