// The host's file layer on real files in a temporary directory: DOS names
// (case, both separators, code page 437), text mode, and saves that never
// destroy the file they replace.
#include "files/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "files/file_names.h"
#include "testing/child_process.h"
#include "testing/temporary_directory.h"
#include "text/cp437.h"

namespace fs = std::filesystem;

namespace {

using testing_support::entries;
using testing_support::read_file;
using testing_support::run_in_child;
using testing_support::write_file;

std::string cp437(std::string_view utf8) {
    return *platform::utf8_to_cp437(utf8);
}

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Absolute ASCII prefix, so the name is valid code page 437 as it is.
        prefix_ = dir_.path().string() + "/";
    }
    void TearDown() override { platform::set_write_failure_after(std::nullopt); }
    std::string name(std::string_view cp437_tail) const {
        return prefix_ + std::string(cp437_tail);
    }

    // Writes `bytes` through a save stream and closes it; the close's result.
    bool save(std::string_view cp437_name, std::string_view bytes, std::string_view mode = "wb+") {
        auto stream = platform::open_stream(cp437_name, mode);
        if (!stream) return false;
        stream->write(bytes);
        return stream->close();
    }

    testing_support::TemporaryDirectory dir_{"files"};
    std::string prefix_;
};

TEST_F(FilesTest, TextModeStoresLineFeedsAsCrLfAndReadsThemBack) {
    ASSERT_TRUE(save(name("t.txt"), "ab\n};\n", "w+"));
    EXPECT_EQ(read_file(dir_ / "t.txt"), "ab\r\n};\r\n");
    auto stream = platform::open_stream(name("t.txt"), "r");
    ASSERT_TRUE(stream);
    std::string line;
    ASSERT_TRUE(stream->read_line(line, 511));
    EXPECT_EQ(line, "ab\n");
}

TEST_F(FilesTest, TextModeReadingDropsCarriageReturnsAndEndsAtCtrlZ) {
    write_file(dir_ / "t.txt", std::string("ab\r\ncd\x1a"
                                           "ef",
                                           9));
    auto stream = platform::open_stream(name("t.txt"), "r");
    ASSERT_TRUE(stream);
    std::array<std::uint8_t, 16> buffer{};
    ASSERT_EQ(stream->read(buffer), 5u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 5), "ab\ncd");
    EXPECT_EQ(stream->read(buffer), 0u);
    // Binary mode sees the bytes as they are.
    auto binary = platform::open_stream(name("t.txt"), "rb");
    ASSERT_EQ(binary->read(buffer), 9u);
}

TEST_F(FilesTest, ReadLineTakesPiecesOfAtMostTheRoomGiven) {
    write_file(dir_ / "l.txt", std::string(7, 'x') + "\nab");
    auto stream = platform::open_stream(name("l.txt"), "rb");
    std::string line;
    ASSERT_TRUE(stream->read_line(line, 5));
    EXPECT_EQ(line, "xxxxx");
    ASSERT_TRUE(stream->read_line(line, 5));
    EXPECT_EQ(line, "xx\n");
    ASSERT_TRUE(stream->read_line(line, 5));
    EXPECT_EQ(line, "ab");
    EXPECT_FALSE(stream->read_line(line, 5));
}

TEST_F(FilesTest, SeekAndPositionMeasureTheFile) {
    write_file(dir_ / "f", std::string(2306, 'q'));
    auto stream = platform::open_stream(name("f"), "rb");
    ASSERT_TRUE(stream->seek_to_end());
    EXPECT_EQ(stream->position(), 2306);
    ASSERT_TRUE(stream->seek_to_start());
    EXPECT_EQ(stream->position(), 0);
}

TEST_F(FilesTest, NamesMatchWithoutRegardToCaseInEveryPart) {
    fs::create_directory(dir_ / "Fuentes");
    write_file(dir_ / "Fuentes" / "FONT.QLS", "old");
    auto stream = platform::open_stream(name("FUENTES\\font.qls"), "rb");
    ASSERT_TRUE(stream) << "FUENTES\\font.qls should open Fuentes/FONT.QLS";
    std::array<std::uint8_t, 8> buffer{};
    EXPECT_EQ(stream->read(buffer), 3u);
    // Replacing the file replaces that entry instead of adding another.
    ASSERT_TRUE(save(name("fuentes/Font.Qls"), "new"));
    EXPECT_EQ(entries(dir_ / "Fuentes"), std::vector<std::string>{"FONT.QLS"});
    EXPECT_EQ(read_file(dir_ / "Fuentes" / "FONT.QLS"), "new");
    EXPECT_FALSE(platform::open_stream(name("FUENTES\\other.qls"), "rb"));
}

TEST_F(FilesTest, AnExactSpellingWinsAndTheChoiceAmongSeveralIsStable) {
    write_file(dir_ / "a.qls", "small");
    write_file(dir_ / "A.QLS", "capital");
    write_file(dir_ / "A.qls", "mixed");
    EXPECT_EQ(platform::host_path(name("a.qls")), (dir_ / "a.qls").string());
    // No exact spelling: the smallest on-disk name in byte order.
    EXPECT_EQ(platform::host_path(name("a.QLS")), (dir_ / "A.QLS").string());
}

TEST_F(FilesTest, CodePage437NamesAreUtf8OnDisk) {
    const std::string nandu = cp437("ÑANDú.qls");
    ASSERT_TRUE(save(name(nandu), "x"));
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"ÑANDú.qls"});
    // Accented letters match their other case where code page 437 has both:
    // é É, ñ Ñ.
    write_file(dir_ / "ÉCOLE.QLS", "e");
    EXPECT_TRUE(platform::open_stream(name(cp437("école.qls")), "rb"));
    EXPECT_TRUE(platform::open_stream(name(cp437("ñandú.QLS")), "rb"));
    // Á is no capital of á there (the code page has no Á): a name spelt so
    // by another program is not the one typed, as the chooser never lists it.
    write_file(dir_ / "Á.qls", "a");
    EXPECT_FALSE(platform::open_stream(name(cp437("á.qls")), "rb"));
    EXPECT_EQ(platform::host_path(name(cp437("á.qls"))), (dir_ / "á.qls").string());
    // A different letter is a different name.
    EXPECT_FALSE(platform::open_stream(name(cp437("a.qls")), "rb"));
}

TEST_F(FilesTest, SameNameIgnoringCaseTable) {
    struct Case {
        const char* cp437_utf8;
        const char* disk;
        bool same;
    };
    const Case cases[] = {
        {"FONT.QLS", "font.qls", true},
        {"Ç", "ç", true},
        {"ä", "Ä", true},
        {"Æ", "æ", true},
        {"ü", "Ü", true},
        {"Ñ", "ñ", true},
        {"ÿ", "Ÿ", false},  // Ÿ and Á are not in code page 437
        {"á", "Á", false},
        {"a", "á", false},
        {"ab", "a", false},
        {"a", "ab", false},
        {"σ", "Σ", false},  // only Latin letters have two cases here
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::same_name_ignoring_case(cp437(c.cp437_utf8), c.disk), c.same)
            << c.cp437_utf8 << " vs " << c.disk;
}

TEST_F(FilesTest, DirectoriesAndMissingFilesDoNotOpen) {
    fs::create_directory(dir_ / "sub");
    write_file(dir_ / "plain", "p");
    EXPECT_FALSE(platform::open_stream(name("missing"), "r"));
    EXPECT_FALSE(platform::open_stream(name("sub"), "r"));
    EXPECT_FALSE(platform::open_stream(name("sub"), "wb+"));
    // A parent that is a regular file cannot hold a file, even for root.
    EXPECT_FALSE(platform::open_stream(name("plain/new"), "wb+"));
    EXPECT_FALSE(platform::open_stream(name("plain"), "a"));
    // A name without a base (an empty name with its extension) is no file
    // name; saved, it would be a hidden file no listing shows.
    EXPECT_FALSE(platform::open_stream(name(".qls"), "wb+"));
    EXPECT_FALSE(platform::open_stream(name("sub/.c"), "w+"));
    EXPECT_EQ(entries(dir_), (std::vector<std::string>{"plain", "sub"}));
}

// A host path, as a command line gives it, names a hidden file as any other.
TEST_F(FilesTest, AHostPathMaySaveAHiddenFile) {
    auto stream = platform::open_host_stream((dir_ / ".hidden.qls").string(), "wb");
    ASSERT_TRUE(stream);
    ASSERT_EQ(stream->write(std::string_view("new")), 3u);
    ASSERT_TRUE(stream->close());
    EXPECT_EQ(read_file(dir_ / ".hidden.qls"), "new");
    EXPECT_EQ(entries(dir_), std::vector<std::string>{".hidden.qls"});
}

// A host path refused for reading or saving says why, in the words of the
// programs' messages: a loop or a name too long is no missing file, and a
// FIFO or a device no mere failure.
TEST_F(FilesTest, AnUnreadableOrUnwritablePathSaysWhy) {
    fs::create_directory(dir_ / "sub");
    ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_symlink("loop", dir_ / "loop");
    write_file(dir_ / "plain", "p");
    write_file(dir_ / "locked", "l");
    fs::permissions(dir_ / "locked", fs::perms::none);
    const std::string too_long = (dir_ / std::string(300, 'n')).string();
    struct Case {
        std::string path;
        const char* unreadable;
        const char* unwritable;
    };
    const Case cases[] = {
        {(dir_ / "missing").string(), "no such file", nullptr},
        {(dir_ / "sub").string(), "is a directory", "is a directory"},
        {(dir_ / "fifo").string(), "not a regular file", "not a regular file"},
        {"/dev/null", "not a regular file", "not a regular file"},
        {(dir_ / "loop").string(), "too many levels of symbolic links",
         "too many levels of symbolic links"},
        {too_long, "file name too long", "file name too long"},
        {(dir_ / "plain/new").string(), "no such directory", "no such directory"},
        {(dir_ / "none/new").string(), "no such file", "no such directory"},
        {(dir_ / "locked").string(), geteuid() == 0 ? nullptr : "permission denied",
         geteuid() == 0 ? nullptr : "permission denied"},
    };
    for (const Case& c : cases) {
        if (c.unreadable != nullptr) {
            EXPECT_FALSE(platform::open_host_stream(c.path, "rb")) << c.path;
            EXPECT_EQ(platform::unreadable_reason(c.path), c.unreadable) << c.path;
        }
        if (c.unwritable != nullptr) {
            EXPECT_FALSE(platform::open_host_stream(c.path, "wb")) << c.path;
            EXPECT_EQ(platform::unwritable_reason(c.path), c.unwritable) << c.path;
        }
    }
    EXPECT_EQ(entries(dir_), (std::vector<std::string>{"fifo", "locked", "loop", "plain", "sub"}));
    if (geteuid() != 0) return;
    // Root reads anything: the file that may not be read is tried as a user.
    const std::string locked = (dir_ / "locked").string();
    const auto end = run_in_child([&] {
        if (!testing_support::become_unprivileged_user()) return 2;
        return platform::unreadable_reason(locked) == "permission denied" &&
                       platform::unwritable_reason(locked) == "permission denied"
                   ? 0
                   : 1;
    });
    EXPECT_EQ(end.status, 0) << "2: could not become a user";
}

TEST_F(FilesTest, TheTargetChangesOnlyWhenTheSaveCloses) {
    write_file(dir_ / "f.qls", "old contents");
    fs::permissions(dir_ / "f.qls",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    auto stream = platform::open_stream(name("f.qls"), "wb+");
    ASSERT_TRUE(stream);
    ASSERT_EQ(stream->write(std::string_view("new")), 3u);
    EXPECT_EQ(read_file(dir_ / "f.qls"), "old contents");
    ASSERT_TRUE(stream->close());
    EXPECT_EQ(read_file(dir_ / "f.qls"), "new");
    EXPECT_EQ(fs::status(dir_ / "f.qls").permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"f.qls"});
    EXPECT_FALSE(stream->close());
}

TEST_F(FilesTest, ASaveThroughASymbolicLinkKeepsTheLink) {
    write_file(dir_ / "real.qls", "old");
    fs::create_symlink("real.qls", dir_ / "link.qls");
    ASSERT_TRUE(save(name("link.qls"), "new"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.qls"));
    EXPECT_EQ(read_file(dir_ / "real.qls"), "new");
}

TEST_F(FilesTest, FailedWritesKeepTheOldFileAndLeaveNoTemporaryFile) {
    write_file(dir_ / "f.qls", "old contents");
    platform::set_write_failure_after(100);
    auto stream = platform::open_stream(name("f.qls"), "wb+");
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->write(std::string(2306, 'n')), 100u);
    // Even a later write that succeeds cannot make the save good.
    platform::set_write_failure_after(std::nullopt);
    EXPECT_EQ(stream->write(std::string_view("more")), 4u);
    EXPECT_FALSE(stream->close());
    EXPECT_EQ(read_file(dir_ / "f.qls"), "old contents");
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"f.qls"});
}

TEST_F(FilesTest, AFailedRenameLeavesNoTemporaryFile) {
    auto stream = platform::open_stream(name("f.qls"), "wb+");
    ASSERT_TRUE(stream);
    stream->write(std::string_view("new"));
    // The target turns into a directory that is not empty before the close.
    fs::create_directories(dir_ / "f.qls" / "inside");
    EXPECT_FALSE(stream->close());
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"f.qls"});
    EXPECT_TRUE(fs::is_directory(dir_ / "f.qls"));
}

TEST_F(FilesTest, UnfinishedSavesAreDiscarded) {
    for (const bool named : {false, true}) {
        platform::set_named_temporary_files_only(named);
        write_file(dir_ / "f.qls", "old");
        {
            auto stream = platform::open_stream(name("f.qls"), "wb+");
            stream->write(std::string_view("new"));
            // The target, and the temporary file where it has a name.
            EXPECT_EQ(entries(dir_).size(), named ? 2u : 1u);
        }
        EXPECT_EQ(entries(dir_), std::vector<std::string>{"f.qls"});
        auto stream = platform::open_stream(name("f.qls"), "wb+");
        stream->write(std::string_view("new"));
        platform::remove_unfinished_files();
        EXPECT_EQ(entries(dir_), std::vector<std::string>{"f.qls"});
        EXPECT_FALSE(stream->close());
        EXPECT_EQ(read_file(dir_ / "f.qls"), "old");
    }
    platform::set_named_temporary_files_only(false);
}

TEST_F(FilesTest, TheProgramsEndRemovesUnfinishedSaves) {
    write_file(dir_ / "f.qls", "old");
    const std::string target = name("f.qls");
    const auto end = run_in_child([&] {
        auto stream = platform::open_stream(target, "wb+");
        stream->write(std::string_view("half"));
        std::exit(stream ? 0 : 2);  // the stream is never closed nor destroyed
        return 3;
    });
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"f.qls"});
    EXPECT_EQ(read_file(dir_ / "f.qls"), "old");
}

TEST_F(FilesTest, AFullFileSystemFailsTheCloseAndKeepsTheOldFile) {
    const std::string old(3000, 'o');
    write_file(dir_ / "f.qls", old);
    const std::string target = name("f.qls");
    // A file size limit plays the full disk: the buffered write succeeds and
    // the failure shows only when the buffer is flushed at the close.
    const auto end = run_in_child([&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        auto stream = platform::open_stream(target, "wb+");
        if (!stream) return 3;
        if (stream->write(std::string(2306, 'n')) != 2306) return 4;
        return stream->close() ? 5 : 0;
    });
    EXPECT_EQ(end.status, 0)
        << "2: no limit, 3: no open, 4: the write failed early, 5: the close succeeded";
    EXPECT_EQ(read_file(dir_ / "f.qls"), old);
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"f.qls"});
}

}  // namespace
