// Saves under hostile conditions, on real files: links planted in shared
// directories, dangling links and loops, files of other users with their
// owners, attributes and ACLs, saves killed half-way, the file size limit
// and names near the length limit.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "files/files.h"
#include "testing/child_process.h"
#include "testing/temporary_directory.h"

namespace fs = std::filesystem;

namespace {

using testing_support::entries;
using testing_support::read_file;
using testing_support::run_in_child;
using testing_support::write_file;

constexpr uid_t nobody = 65534;

bool save(const fs::path& path, std::string_view bytes) {
    auto stream = platform::open_stream(path.string(), "wb+");
    if (!stream) return false;
    stream->write(bytes);
    return stream->close();
}

std::optional<std::string> attribute(const fs::path& path, const char* name) {
    std::string value(256, '\0');
    const ssize_t size = lgetxattr(path.c_str(), name, value.data(), value.size());
    if (size < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(size));
    return value;
}

struct stat status_of(const fs::path& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info;
}

class SafeSave : public ::testing::Test {
protected:
    void TearDown() override { platform::set_named_temporary_files_only(false); }
    testing_support::TemporaryDirectory dir_{"save"};
};

// A sticky world-writable directory such as /tmp, where another user can
// plant FONT.qls as a link to a file of the user who saves.
TEST_F(SafeSave, LinksInASharedStickyDirectoryAreFollowedOnlyAsTheKernelWould) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to own links as another user";
    const fs::path shared = dir_ / "shared";
    fs::create_directory(shared);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    write_file(dir_ / "victim", "precious");
    struct Case {
        const char* name;
        uid_t link_owner;
        uid_t directory_owner;
        bool followed;
    };
    const Case cases[] = {
        {"planted.qls", nobody, 0, false},     // another user's link: refused
        {"own.qls", 0, 0, true},               // the saving user's own link
        {"owners.qls", nobody, nobody, true},  // the directory owner's link
    };
    for (const auto& c : cases) {
        write_file(dir_ / "victim", "precious");
        ASSERT_EQ(chown(shared.c_str(), c.directory_owner, 0), 0);
        const fs::path link = shared / c.name;
        fs::create_symlink(dir_ / "victim", link);
        ASSERT_EQ(lchown(link.c_str(), c.link_owner, c.link_owner), 0);
        EXPECT_EQ(save(link, "font"), c.followed) << c.name;
        EXPECT_EQ(read_file(dir_ / "victim"), c.followed ? "font" : "precious") << c.name;
        EXPECT_TRUE(fs::is_symlink(link)) << c.name << ": the link stays a link";
        EXPECT_EQ(entries(shared).size(), 1u) << c.name;
        fs::remove(link);
    }
}

TEST_F(SafeSave, ADanglingLinkIsSavedThroughAndALoopIsRefused) {
    fs::create_directory(dir_ / "fonts");
    fs::create_symlink("fonts/new.qls", dir_ / "dangling.qls");
    ASSERT_TRUE(save(dir_ / "dangling.qls", "font"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.qls"));
    EXPECT_EQ(read_file(dir_ / "fonts" / "new.qls"), "font");
    // No directory for the target: nothing can be created.
    fs::create_symlink("nowhere/new.qls", dir_ / "lost.qls");
    EXPECT_FALSE(save(dir_ / "lost.qls", "font"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "lost.qls"));
    // Loops, of one link and of two.
    fs::create_symlink("self.qls", dir_ / "self.qls");
    fs::create_symlink("b.qls", dir_ / "a.qls");
    fs::create_symlink("a.qls", dir_ / "b.qls");
    for (const char* name : {"self.qls", "a.qls", "b.qls"}) {
        EXPECT_FALSE(save(dir_ / name, "font")) << name;
        EXPECT_TRUE(fs::is_symlink(dir_ / name)) << name;
    }
    EXPECT_EQ(entries(dir_), (std::vector<std::string>{"a.qls", "b.qls", "dangling.qls", "fonts",
                                                       "lost.qls", "self.qls"}));
}

// Root saving over a user's font: the user still owns it afterwards.
TEST_F(SafeSave, TheReplacedFileKeepsOwnerGroupBitsAndAttributesButNoSetIdBits) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file another owner";
    const fs::path font = dir_ / "f.qls";
    write_file(font, "old");
    ASSERT_EQ(chown(font.c_str(), nobody, nobody), 0);
    ASSERT_EQ(chmod(font.c_str(), 06640), 0);
    const bool has_attribute = setxattr(font.c_str(), "user.origin", "ql", 2, 0) == 0;
    // An ACL granting one more user read access, in the kernel's xattr form:
    // version 2, then (tag, permissions, id) for user::rw-, user:nobody:r--,
    // group::r--, mask::r--, other::---.
    const std::uint8_t acl[] = {
        2,    0, 0, 0,                                                              //
        1,    0, 6, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2,    0, 4, 0, 0xFE, 0xFF, 0,    0,  //
        4,    0, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF,
        0x20, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    const bool has_acl = setxattr(font.c_str(), "system.posix_acl_access", acl, sizeof acl, 0) == 0;
    const auto acl_before = attribute(font, "system.posix_acl_access");
    // A file capability (struct vfs_cap_data, revision 2: CAP_NET_RAW
    // permitted) is a power like the set-id bits: never copied either.
    const std::uint8_t capability[20] = {0, 0, 0, 2, 0, 0x20, 0, 0};
    const bool has_capability =
        setxattr(font.c_str(), "security.capability", capability, sizeof capability, 0) == 0;

    ASSERT_TRUE(save(font, "new"));
    EXPECT_EQ(read_file(font), "new");
    const struct stat after = status_of(font);
    EXPECT_EQ(after.st_uid, nobody);
    EXPECT_EQ(after.st_gid, nobody);
    EXPECT_EQ(after.st_mode & 07777, 0640u) << std::oct << (after.st_mode & 07777);
    if (has_attribute) {
        EXPECT_EQ(attribute(font, "user.origin"), "ql");
    }
    if (has_acl) {
        EXPECT_EQ(attribute(font, "system.posix_acl_access"), acl_before);
    }
    EXPECT_FALSE(attribute(font, "security.capability"));
    EXPECT_TRUE(has_capability) << "the capability could not be set, so its check proved nothing";
    if (!has_attribute || !has_acl)
        GTEST_SKIP()
            << "the file system holds no user attributes or no ACLs; owner and bits checked";
}

// Whatever ends the program while a save is open, the directory holds the
// old font and nothing else; with an unnamed temporary file even SIGKILL
// leaves nothing, and a named one is removed by the signal handlers.
TEST_F(SafeSave, ASaveEndedBySignalLeavesOnlyTheOldFile) {
    struct Case {
        int signal;
        bool named;
    };
    const Case cases[] = {{SIGKILL, false}, {SIGTERM, false}, {SIGTERM, true},
                          {SIGINT, true},   {SIGHUP, true},   {SIGQUIT, true}};
    const fs::path font = dir_ / "f.qls";
    for (const auto& c : cases) {
        write_file(font, "old");
        const auto end = run_in_child([&] {
            const rlimit no_core{0, 0};
            setrlimit(RLIMIT_CORE, &no_core);
            platform::set_named_temporary_files_only(c.named);
            auto stream = platform::open_stream(font.string(), "wb+");
            if (!stream) return 2;
            stream->write(std::string(5000, 'n'));
            raise(c.signal);
            return 3;
        });
        EXPECT_EQ(end.signal, c.signal) << strsignal(c.signal) << " named " << c.named;
        EXPECT_EQ(entries(dir_), std::vector<std::string>{"f.qls"})
            << strsignal(c.signal) << " named " << c.named;
        EXPECT_EQ(read_file(font), "old");
    }
}

// A save killed while its new file has a name (as on a file system without
// unnamed files, or between the link and the rename) leaves that one file,
// named for what it is: the target's name and an unfinished save.
TEST_F(SafeSave, AKilledSaveLeavesOneFileThatSaysWhatItIs) {
    const fs::path font = dir_ / "f.qls";
    write_file(font, "old");
    const auto end = run_in_child([&] {
        platform::set_named_temporary_files_only(true);
        auto stream = platform::open_stream(font.string(), "wb+");
        if (!stream) return 2;
        stream->write(std::string(5000, 'n'));
        raise(SIGKILL);
        return 3;
    });
    EXPECT_EQ(end.signal, SIGKILL);
    EXPECT_EQ(read_file(font), "old");
    const auto left = entries(dir_);
    ASSERT_EQ(left.size(), 2u);
    const std::string temporary = left[0] == "f.qls" ? left[1] : left[0];
    EXPECT_TRUE(temporary.starts_with(".f.qls.marbeta-save-")) << temporary;
    EXPECT_EQ(temporary.size(), std::string(".f.qls.marbeta-save-").size() + 6) << temporary;
}

// SIGXFSZ would end the program in the middle of a write; ignored, the
// write fails and the save is reported as failed.
TEST_F(SafeSave, AWritePastTheFileSizeLimitFailsTheSave) {
    const std::string old(3000, 'o');
    const fs::path font = dir_ / "f.qls";
    write_file(font, old);
    const auto end = run_in_child([&] {
        const rlimit limit{1024, 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        return save(font, std::string(2306, 'n')) ? 3 : 0;
    });
    EXPECT_EQ(end.signal, 0) << strsignal(end.signal);
    EXPECT_EQ(end.status, 0) << "2: no limit, 3: the save succeeded";
    EXPECT_EQ(read_file(font), old);
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"f.qls"});
}

TEST_F(SafeSave, NamesNearTheLengthLimitCanBeSaved) {
    for (const bool named : {false, true}) {
        platform::set_named_temporary_files_only(named);
        const std::string name = std::string(255 - 4, named ? 'n' : 'u') + ".qls";
        write_file(dir_ / name, "old");
        EXPECT_TRUE(save(dir_ / name, "new")) << "named " << named;
        EXPECT_EQ(read_file(dir_ / name), "new");
    }
    EXPECT_EQ(entries(dir_).size(), 2u);
}

}  // namespace
