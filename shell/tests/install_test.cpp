// The installation as a packager or a user makes it: `cmake --install` into
// a prefix puts the program, its manual page, its desktop entry, its icon
// and the QL font file type where the desktop and man look for them; the
// manual and --help agree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "testing/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

using testing_support::read_file;

bool have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// The long options that --help lists: the first word of each line that
// begins with two blanks and "--".
std::set<std::string> options_in_help(const std::string& help) {
    std::set<std::string> options;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("  --")) continue;
        options.insert(line.substr(2, line.find(' ', 2) - 2));
    }
    return options;
}

// The options that the manual page's OPTIONS section describes: the first
// word of each .B or .BI line that names one ("\-\-keys" is --keys).
std::set<std::string> options_in_manual(const std::string& manual) {
    std::set<std::string> options;
    std::istringstream lines(manual);
    bool in_options = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(".SH")) in_options = line == ".SH OPTIONS";
        if (!in_options || !(line.starts_with(".B ") || line.starts_with(".BI "))) continue;
        std::string word = line.substr(line.find(' ') + 1);
        word = word.substr(0, word.find(' '));
        std::string option;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (!(word[i] == '\\' && i + 1 < word.size() && word[i + 1] == '-')) option += word[i];
        if (option.starts_with("--")) options.insert(option);
    }
    return options;
}

class Installation : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("MARBETA_BINARY");
        ASSERT_NE(binary, nullptr) << "MARBETA_BINARY is not set";
        binary_ = binary;
        const fs::path log = directory_ / "install.log";
        const std::string command = "cmake --install '" + binary_.parent_path().string() +
                                    "' --prefix '" + prefix_.string() + "' >'" + log.string() +
                                    "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << read_file(log);
    }

    // Runs a shell command and returns what it wrote on both outputs.
    std::string output_of(const std::string& command) const {
        const fs::path out = directory_ / "output.txt";
        std::system((command + " >'" + out.string() + "' 2>&1").c_str());
        std::string text = read_file(out);
        fs::remove(out);
        return text;
    }

    fs::path binary_;
    // The prefix and, beside it, what the commands wrote.
    testing_support::TemporaryDirectory directory_{"install"};
    fs::path prefix_ = directory_ / "prefix";
};

TEST_F(Installation, PutsTheProgramManualDesktopEntryAndIconInTheirPlaces) {
    const fs::path program = prefix_ / "bin/marbeta";
    ASSERT_TRUE(fs::exists(program));
    EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_TRUE(fs::exists(prefix_ / "share/man/man1/marbeta.1"));
    const fs::path desktop = prefix_ / "share/applications/marbeta.desktop";
    ASSERT_TRUE(fs::exists(desktop));
    const fs::path icon = prefix_ / "share/icons/hicolor/scalable/apps/marbeta.svg";
    ASSERT_TRUE(fs::exists(icon));
    EXPECT_NE(read_file(icon).find("<svg"), std::string::npos);

    // The entry starts the program by its name, with the icon of that name.
    const std::string entry = read_file(desktop);
    EXPECT_NE(entry.find("\nExec=marbeta"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=marbeta\n"), std::string::npos) << entry;
    if (have("desktop-file-validate")) {
        EXPECT_EQ(output_of("desktop-file-validate '" + desktop.string() + "'"), "");
    }

    // The installed program runs.
    EXPECT_EQ(output_of("'" + program.string() + "' --version"), "marbeta 1.1\n");
}

TEST_F(Installation, TheDesktopKnowsQlFontsAndOpensThemWithTheEditor) {
    const fs::path mime = prefix_ / "share/mime";
    ASSERT_TRUE(fs::exists(mime / "packages/marbeta.xml"));
    const std::string entry = read_file(prefix_ / "share/applications/marbeta.desktop");
    EXPECT_NE(entry.find("\nExec=marbeta --font %f\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nMimeType=application/x-ql-font;\n"), std::string::npos) << entry;
    if (!have("update-mime-database") || !have("xdg-mime") || !have("gio"))
        GTEST_SKIP() << "shared-mime-info, xdg-utils or gio is missing";
    // Installed into a prefix, the program brought the desktop's caches up
    // to date itself, as a package's triggers do.
    EXPECT_TRUE(fs::exists(mime / "mime.cache"));
    if (have("update-desktop-database")) {
        EXPECT_NE(read_file(prefix_ / "share/applications/mimeinfo.cache")
                      .find("application/x-ql-font=marbeta.desktop;"),
                  std::string::npos);
    }

    const fs::path files = directory_ / "files";
    const fs::path home = directory_ / "home";
    fs::create_directories(files);
    fs::create_directories(home);
    std::string font(2306, '\0');
    font[1] = '\xFF';
    testing_support::write_file(files / "Negrita.qls", font);
    testing_support::write_file(files / "SIN-EXTENSION", font);       // known by its first bytes
    testing_support::write_file(files / "MAYUSCULAS.QLS", "texto");  // known by its name
    testing_support::write_file(files / "notas.txt", "hola\n");
    // As a GNOME session asks (through gio), with the prefix's data first.
    const std::string environment = "XDG_DATA_DIRS='" + (prefix_ / "share").string() +
                                    ":/usr/share' XDG_DATA_HOME='" + home.string() +
                                    "' XDG_CONFIG_HOME='" + home.string() +
                                    "' XDG_CURRENT_DESKTOP=GNOME ";
    const auto type_of = [&](const char* name) {
        return output_of(environment + "xdg-mime query filetype '" + (files / name).string() +
                         "'");
    };
    EXPECT_EQ(type_of("Negrita.qls"), "application/x-ql-font\n");
    EXPECT_EQ(type_of("SIN-EXTENSION"), "application/x-ql-font\n");
    EXPECT_EQ(type_of("MAYUSCULAS.QLS"), "application/x-ql-font\n");
    EXPECT_EQ(type_of("notas.txt"), "text/plain\n");
    if (have("update-desktop-database")) {
        EXPECT_EQ(output_of(environment + "xdg-mime query default application/x-ql-font"),
                  "marbeta.desktop\n");
    }
}

TEST_F(Installation, ManualPageDescribesEveryOptionOfTheHelpAndNoOther) {
    const std::string manual = read_file(prefix_ / "share/man/man1/marbeta.1");
    const std::string help = output_of("'" + binary_.string() + "' --help");
    const std::set<std::string> in_help = options_in_help(help);
    ASSERT_GE(in_help.size(), 10u) << help;
    EXPECT_EQ(options_in_manual(manual), in_help);

    // The heading carries the program's version.
    EXPECT_EQ(manual.rfind(".TH MARBETA 1 \"2026\" \"Marbeta 1.1\" ", 0), 0u)
        << manual.substr(0, 80);
    // The sections a user looks for.
    for (const char* section : {".SH SYNOPSIS", ".SH OPTIONS", ".SH KEY SCRIPT",
                                ".SH CONFIGURATION FILE", ".SH FILES", ".SH EXIT STATUS"})
        EXPECT_NE(manual.find(std::string("\n") + section + "\n"), std::string::npos) << section;
    // Every exit status that --help names is in the manual too.
    for (const char* status : {"\n.B 0\n", "\n.B 1\n", "\n.B 3\n", "\n.B 64\n"})
        EXPECT_NE(manual.find(status), std::string::npos) << status;

    // man formats it without a warning.
    if (have("groff")) {
        EXPECT_EQ(output_of("groff -man -ww -z -K utf8 '" +
                            (prefix_ / "share/man/man1/marbeta.1").string() + "'"),
                  "");
    }
}

}  // namespace
