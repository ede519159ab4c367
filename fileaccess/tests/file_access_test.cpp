// The file access helpers with real files and the messages as the screen
// shows them.
#include "fileaccess/file_access.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fileaccess/tests/file_test_support.h"
#include "testing/child_process.h"
#include "text/cp437.h"

namespace {

using namespace file_test_support;
using fileaccess::FileMode;

// Gives each file access test a fresh fixture: a temporary directory holding the files, and a
// clean state for simulated write failures. The tests run one helper at a time through
// run_with_keys, then compare the screen message, the returned result and what is left on the
// disk. A key script that runs out stops the helper at its prompt, so the message can be read
// while it is still shown; a longer script lets the helper return.
class FileAccessTest : public ::testing::Test {
protected:
    // The write budget is one variable for the whole process, so a test that stopped early with it
    // set would make writes fail in the tests after it.
    void TearDown() override { platform::set_write_failure_after(std::nullopt); }
    TemporaryDirectory dir_{"fileaccess", MakeCurrent::yes};
};

TEST(NameWithExtension, JoinsWithADotUnlessTheExtensionIsEmpty) {
    EXPECT_EQ(fileaccess::name_with_extension("FUENTE", "qls"), "FUENTE.qls");
    EXPECT_EQ(fileaccess::name_with_extension("FUENTE", ""), "FUENTE");
    // The extension is appended even when the name already contains a dot; nothing is replaced.
    EXPECT_EQ(fileaccess::name_with_extension("A.B", "c"), "A.B.c");
}

TEST_F(FileAccessTest, AFileThatCannotBeReadIsReportedWithItsWholeName) {
    // With no keys to read, the run stops where the helper waits, so the message row still holds
    // the text.
    const auto shown = run_with_keys("", [] {
        static_cast<void>(fileaccess::open_for_reading("FUENTES\\nada.qls", FileMode::binary));
    });
    EXPECT_TRUE(shown.waiting);
    EXPECT_EQ(shown.message, "El fichero \"FUENTES\\nada.qls\" no se puede leer");
    std::string error;
    // The Space acknowledges the message, so this time the call returns and its error can be
    // copied out.
    run_with_keys("<Space>", [&] {
        const auto file = fileaccess::open_for_reading("FUENTES\\nada.qls", FileMode::binary);
        if (!file) error = file.error().message;
    });
    // The text comes from the first run, because acknowledging a message clears its row.
    EXPECT_EQ(error, shown.message) << "the error is the message shown";
    std::optional<fileaccess::OpenFile> file;
    const auto acknowledged = run_with_keys("<Space>", [&] {
        file = opened(fileaccess::open_for_reading("nada.qls", FileMode::text));
    });
    EXPECT_FALSE(acknowledged.waiting);
    EXPECT_FALSE(file);
    EXPECT_EQ(acknowledged.message, "");
}

TEST_F(FileAccessTest, FileExistsOnlyForFilesThatCanBeRead) {
    write_file("f.qls", "x");
    std::filesystem::create_directory("sub");
    EXPECT_TRUE(fileaccess::file_exists("f.qls"));
    // Only "f.qls" is on the disk, so this name can be found only by ignoring case.
    EXPECT_TRUE(fileaccess::file_exists("F.QLS"));
    EXPECT_FALSE(fileaccess::file_exists("sub"));
    EXPECT_FALSE(fileaccess::file_exists("g.qls"));
}

TEST_F(FileAccessTest, WritingANewFileAsksNothing) {
    std::optional<fileaccess::OpenFile> file;
    const auto shown = run_with_keys(
        "", [&] { file = opened(fileaccess::open_for_writing("new.c", FileMode::text)); });
    // Checked before the file is used: an unexpected question would have stopped the run before
    // the assignment, leaving the optional empty.
    ASSERT_FALSE(shown.waiting);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->name, "new.c");
    const auto written =
        run_with_keys("", [&] { EXPECT_TRUE(fileaccess::write_line(*file, "};")); });
    EXPECT_FALSE(written.waiting);
    // Until the close succeeds, the bytes are in a separate new file beside the target, so new.c
    // must not be read earlier.
    EXPECT_TRUE(fileaccess::close_file(std::move(*file)));
    // The caller passes no line ending: write_line adds the line feed, and the text stream stores
    // it as CR LF.
    EXPECT_EQ(read_file("new.c"), "};\r\n");
}

TEST_F(FileAccessTest, ReplacingAFileAsksFirstAndNoKeepsItsContents) {
    write_file("f.qls", "old");
    const auto asked = run_with_keys(
        "", [] { static_cast<void>(fileaccess::open_for_writing("F.qls", FileMode::binary)); });
    EXPECT_TRUE(asked.waiting);
    // The question names the file as it is on the disk.
    EXPECT_EQ(asked.message, "El fichero \"f.qls\" ya existe. ¿Grabo sobre él?");
    std::optional<fileaccess::OpenFile> file;
    const auto declined = run_with_keys(
        "n", [&] { file = opened(fileaccess::open_for_writing("F.qls", FileMode::binary)); });
    EXPECT_FALSE(declined.waiting) << "no further message after No";
    EXPECT_FALSE(file);
    EXPECT_EQ(declined.message, "");
    EXPECT_EQ(read_file("f.qls"), "old");
    // The whole listing is compared, so a leftover temporary file or a second "F.qls" would also
    // fail the test.
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"f.qls"});
}

// With A.qls and a.QLS both there, saving a.qls replaces one of them; the
// question names that one, as it is spelled on the disk.
TEST_F(FileAccessTest, TheQuestionNamesTheFileThatWillBeReplaced) {
    // The typed "a.qls" matches neither spelling exactly but both without regard to case.
    // find_entry then takes the smallest name in byte order, and "A" (0x41) comes before "a"
    // (0x61), so A.qls is chosen.
    write_file("A.qls", "capital");
    write_file("a.QLS", "small");
    std::optional<fileaccess::OpenFile> file;
    const auto asked = run_with_keys(
        "", [&] { static_cast<void>(fileaccess::open_for_writing("a.qls", FileMode::binary)); });
    EXPECT_EQ(asked.message, "El fichero \"A.qls\" ya existe. ¿Grabo sobre él?");
    run_with_keys("s",
                  [&] { file = opened(fileaccess::open_for_writing("a.qls", FileMode::binary)); });
    ASSERT_TRUE(file);
    // The count returned here needs no check: a short write marks the stream as failed, and the
    // close asserted below then returns false.
    file->stream->write(std::string_view("new"));
    ASSERT_TRUE(fileaccess::close_file(std::move(*file)));
    EXPECT_EQ(read_file("A.qls"), "new");
    EXPECT_EQ(read_file("a.QLS"), "small");
    // The directory part stays as it was typed.
    std::filesystem::create_directory("fonts");
    // The directory and the file both differ in case from the typed name. existing_entry_name
    // keeps the typed text up to the last separator, "FONTS\", and adds the name from the disk,
    // "F.QLS".
    write_file("fonts/F.QLS", "f");
    const auto in_directory = run_with_keys("", [&] {
        static_cast<void>(fileaccess::open_for_writing("FONTS\\f.qls", FileMode::binary));
    });
    EXPECT_EQ(in_directory.message, "El fichero \"FONTS\\F.QLS\" ya existe. ¿Grabo sobre él?");
}

// Existence is not readability: a file the user may write but not read
// (mode 0200) is there all the same, and replacing it is asked first.
TEST_F(FileAccessTest, AFileThatCannotBeReadIsStillAskedAbout) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to drop to a user that cannot read the file";
    write_file("f.qls", "old");
    // Looking up a name needs search permission on the directory, and making the new file of a
    // save needs write permission, so both are opened to the unprivileged user.
    ASSERT_EQ(chmod(".", 0777), 0);
    ASSERT_EQ(chown("f.qls", 65534, 65534), 0);
    // Finding the entry uses stat, which needs no read permission on the file itself, so the
    // question can still be asked.
    ASSERT_EQ(chmod("f.qls", 0200), 0);
    // Root is given up only in the child; the parent keeps the rights it needs for the steps
    // below. The child reports its findings through its exit status.
    const auto end = testing_support::run_in_child([] {
        if (!testing_support::become_unprivileged_user()) return 2;
        const auto asked = run_with_keys("", [&] {
            static_cast<void>(fileaccess::open_for_writing("f.qls", FileMode::binary));
        });
        return asked.waiting && asked.message == "El fichero \"f.qls\" ya existe. ¿Grabo sobre él?"
                   ? 0
                   : 3;
    });
    EXPECT_EQ(end.status, 0) << "2: root could not be dropped, 3: no question was asked";
    chmod("f.qls", 0600);
    EXPECT_EQ(read_file("f.qls"), "old");
}

// A FIFO never makes the editor wait: it is no file to read, and as a save
// target it is asked about and then refused.
TEST_F(FileAccessTest, AFifoIsNeitherWaitedForNorReplaced) {
    ASSERT_EQ(mkfifo("X.qls", 0600), 0);
    // The child is run under a time limit, so a blocking open of the FIFO, which has no writer,
    // ends as a timeout instead of hanging the test program.
    const auto end = testing_support::run_in_child(
        [] {
            if (fileaccess::file_exists("X.qls")) return 2;
            const auto read = run_with_keys("<Space>", [] {
                static_cast<void>(fileaccess::open_for_reading("X.qls", FileMode::binary));
            });
            if (read.waiting) return 3;
            // The one key answers the question with yes. The script then runs out at the refusal,
            // so the row read is the refusal and not the question.
            const auto save = run_with_keys("s", [] {
                static_cast<void>(fileaccess::open_for_writing("X.qls", FileMode::binary));
            });
            if (save.message != "En el fichero \"X.qls\" no se puede grabar") return 4;
            // A character device is refused by its type before anything is read; /dev/zero has no
            // end that a reader could reach.
            const auto zero = run_with_keys("", [] {
                static_cast<void>(fileaccess::open_for_reading("/dev/zero", FileMode::binary));
            });
            return zero.message == "El fichero \"/dev/zero\" no se puede leer" ? 0 : 5;
        },
        2);
    EXPECT_FALSE(end.timed_out()) << "the FIFO was waited for";
    EXPECT_EQ(end.status, 0) << "2: counted as a file, 3: not refused, 4: not refused as a save "
                                "target, 5: /dev/zero not refused";
    struct stat info {};
    // lstat looks at the entry itself, so this shows that the FIFO was not swapped for a regular
    // file.
    ASSERT_EQ(lstat("X.qls", &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST_F(FileAccessTest, FilesThatCannotBeCreatedAreReported) {
    std::filesystem::create_directory("sub");
    write_file("plain", "p");
    struct Case {
        const char* name;
        const char* message;
    };
    // The three targets are a directory, a path that runs through an ordinary file, and a path in
    // a directory that does not exist. Each message repeats the name as typed, with its own kind
    // of separator.
    const Case cases[] = {
        {"sub", "En el fichero \"sub\" no se puede grabar"},
        {"plain\\f.qls", "En el fichero \"plain\\f.qls\" no se puede grabar"},
        {"nodir/f.qls", "En el fichero \"nodir/f.qls\" no se puede grabar"},
    };
    for (const auto& c : cases) {
        // An empty script stops at the first prompt, so this also shows that no question about
        // replacing comes before the refusal, not even for "sub", which exists as a directory.
        const auto shown = run_with_keys(
            "", [&] { static_cast<void>(fileaccess::open_for_writing(c.name, FileMode::binary)); });
        EXPECT_TRUE(shown.waiting) << c.name;
        EXPECT_EQ(shown.message, c.message);
        std::string error;
        run_with_keys("<Space>", [&] {
            const auto file = fileaccess::open_for_writing(c.name, FileMode::binary);
            if (!file) error = file.error().message;
        });
        EXPECT_EQ(error, c.message) << "the error is the message shown";
    }
    // No temporary file is left behind, and "nodir" was not created on the way.
    EXPECT_EQ(entries(dir_.path()), (std::vector<std::string>{"plain", "sub"}));
    EXPECT_EQ(read_file("plain"), "p");
}

TEST_F(FileAccessTest, AFailedLineIsReportedAndTheStreamStaysOpen) {
    std::optional<fileaccess::OpenFile> file;
    run_with_keys("", [&] { file = opened(fileaccess::open_for_writing("f.c", FileMode::text)); });
    ASSERT_TRUE(file);
    // The budget counts bytes: of "abcdef" the stream stores "abc", the budget falls to 0 and the
    // write comes back short. The later "x" then finds no budget at all.
    platform::set_write_failure_after(3);
    const auto shown =
        run_with_keys("", [&] { static_cast<void>(fileaccess::write_line(*file, "abcdef")); });
    EXPECT_TRUE(shown.waiting);
    EXPECT_EQ(shown.message, "Error escribiendo en \"f.c\"");
    // Starts as true so that the check below passes only if write_line really returned and
    // reported a failure.
    bool written = true;
    const auto acknowledged =
        run_with_keys("<Space>", [&] { written = fileaccess::write_line(*file, "x").has_value(); });
    EXPECT_FALSE(acknowledged.waiting);
    EXPECT_FALSE(written);
    // A save that met a failed write never replaces anything.
    EXPECT_FALSE(fileaccess::close_file(std::move(*file)));
    EXPECT_TRUE(entries(dir_.path()).empty());
}

TEST_F(FileAccessTest, TextModeReadingEndsAtCtrlZ) {
    // The literal is split because "e" and "f" are hex digits and would otherwise be taken into
    // the \x1a escape. The 9 bytes are "ab", CR, LF, "cd", byte 26 and "ef".
    write_file("t.txt", std::string("ab\r\ncd\x1a"
                                    "ef",
                                    9));
    auto file = fileaccess::open_file("t.txt", "r");
    ASSERT_TRUE(file);
    // The buffer is larger than the file, so the read ends at byte 26 and not because the buffer
    // is full. The carriage return is dropped, which leaves 5 bytes.
    std::array<std::uint8_t, 16> buffer{};
    const std::size_t count = file->stream->read(buffer);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count)),
              "ab\ncd");
    EXPECT_TRUE(fileaccess::close_file(std::move(*file)));
}

}  // namespace
