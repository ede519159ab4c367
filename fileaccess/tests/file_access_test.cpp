// The file access helpers with real files and the messages as the screen
// shows them.
#include "fileaccess/file_access.h"

#include <gtest/gtest.h>

#include "fileaccess/tests/file_test_support.h"
#include "platform/cp437.h"

namespace {

using namespace file_test_support;
using fileaccess::FileMode;

class FileAccessTest : public ::testing::Test {
protected:
    void TearDown() override { platform::set_write_failure_after(std::nullopt); }
    TemporaryDirectory dir_{"fontfiles", MakeCurrent::yes};
};

TEST(NameWithExtension, JoinsWithADotUnlessTheExtensionIsEmpty) {
    EXPECT_EQ(fileaccess::name_with_extension("FUENTE", "qls"), "FUENTE.qls");
    EXPECT_EQ(fileaccess::name_with_extension("FUENTE", ""), "FUENTE");
    EXPECT_EQ(fileaccess::name_with_extension("A.B", "c"), "A.B.c");
}

TEST_F(FileAccessTest, AFileThatCannotBeReadIsReportedWithItsWholeName) {
    const auto shown = run_with_keys(
        "", [] { fileaccess::open_for_reading("FUENTES\\nada.qls", FileMode::binary); });
    EXPECT_TRUE(shown.waiting);
    EXPECT_EQ(shown.message, "El fichero \"FUENTES\\nada.qls\" no se puede leer");
    std::unique_ptr<fileaccess::OpenFile> file;
    const auto acknowledged = run_with_keys(
        "<Space>", [&] { file = fileaccess::open_for_reading("nada.qls", FileMode::text); });
    EXPECT_FALSE(acknowledged.waiting);
    EXPECT_FALSE(file);
    EXPECT_EQ(acknowledged.message, "");
}

TEST_F(FileAccessTest, FileExistsOnlyForFilesThatCanBeRead) {
    write_file("f.qls", "x");
    std::filesystem::create_directory("sub");
    EXPECT_TRUE(fileaccess::file_exists("f.qls"));
    EXPECT_TRUE(fileaccess::file_exists("F.QLS"));
    EXPECT_FALSE(fileaccess::file_exists("sub"));
    EXPECT_FALSE(fileaccess::file_exists("g.qls"));
}

TEST_F(FileAccessTest, WritingANewFileAsksNothing) {
    std::unique_ptr<fileaccess::OpenFile> file;
    const auto shown =
        run_with_keys("", [&] { file = fileaccess::open_for_writing("new.c", FileMode::text); });
    ASSERT_FALSE(shown.waiting);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->name, "new.c");
    const auto written =
        run_with_keys("", [&] { EXPECT_TRUE(fileaccess::write_line(*file, "};")); });
    EXPECT_FALSE(written.waiting);
    EXPECT_TRUE(fileaccess::close_file(std::move(file)));
    EXPECT_EQ(read_file("new.c"), "};\r\n");
}

TEST_F(FileAccessTest, ReplacingAFileAsksFirstAndNoKeepsItsContents) {
    write_file("f.qls", "old");
    const auto asked =
        run_with_keys("", [] { fileaccess::open_for_writing("F.qls", FileMode::binary); });
    EXPECT_TRUE(asked.waiting);
    EXPECT_EQ(asked.message, "El fichero \"F.qls\" ya existe. ¿Grabo sobre él?");
    std::unique_ptr<fileaccess::OpenFile> file;
    const auto declined =
        run_with_keys("n", [&] { file = fileaccess::open_for_writing("F.qls", FileMode::binary); });
    EXPECT_FALSE(declined.waiting) << "no further message after No";
    EXPECT_FALSE(file);
    EXPECT_EQ(declined.message, "");
    EXPECT_EQ(read_file("f.qls"), "old");
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"f.qls"});
}

TEST_F(FileAccessTest, FilesThatCannotBeCreatedAreReported) {
    std::filesystem::create_directory("sub");
    write_file("plain", "p");
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"sub", "En el fichero \"sub\" no se puede grabar"},
        {"plain\\f.qls", "En el fichero \"plain\\f.qls\" no se puede grabar"},
        {"nodir/f.qls", "En el fichero \"nodir/f.qls\" no se puede grabar"},
    };
    for (const auto& c : cases) {
        const auto shown =
            run_with_keys("", [&] { fileaccess::open_for_writing(c.name, FileMode::binary); });
        EXPECT_TRUE(shown.waiting) << c.name;
        EXPECT_EQ(shown.message, c.message);
    }
    EXPECT_EQ(entries(dir_.path()), (std::vector<std::string>{"plain", "sub"}));
    EXPECT_EQ(read_file("plain"), "p");
}

TEST_F(FileAccessTest, AFailedLineIsReportedAndTheStreamStaysOpen) {
    std::unique_ptr<fileaccess::OpenFile> file;
    run_with_keys("", [&] { file = fileaccess::open_for_writing("f.c", FileMode::text); });
    ASSERT_TRUE(file);
    platform::set_write_failure_after(3);
    const auto shown = run_with_keys("", [&] { fileaccess::write_line(*file, "abcdef"); });
    EXPECT_TRUE(shown.waiting);
    EXPECT_EQ(shown.message, "Error escribiendo en \"f.c\"");
    bool written = true;
    const auto acknowledged =
        run_with_keys("<Space>", [&] { written = fileaccess::write_line(*file, "x"); });
    EXPECT_FALSE(acknowledged.waiting);
    EXPECT_FALSE(written);
    // A save that met a failed write never replaces anything.
    EXPECT_FALSE(fileaccess::close_file(std::move(file)));
    EXPECT_TRUE(entries(dir_.path()).empty());
}

TEST_F(FileAccessTest, TextModeReadingEndsAtCtrlZ) {
    write_file("t.txt", std::string("ab\r\ncd\x1a"
                                    "ef",
                                    9));
    auto file = fileaccess::open_file("t.txt", "r");
    ASSERT_TRUE(file);
    std::array<std::uint8_t, 16> buffer{};
    const std::size_t count = file->stream->read(buffer);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count)),
              "ab\ncd");
    EXPECT_TRUE(fileaccess::close_file(std::move(file)));
}

}  // namespace
