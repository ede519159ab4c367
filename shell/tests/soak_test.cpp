// A soak: thousands of random keys through the whole program on the headless
// host, in a folder of good and bad font files with every option turned on
// (sound, the whole font shown, sorted names). The test build runs under
// AddressSanitizer and UndefinedBehaviorSanitizer, so any report ends the
// test; beyond that a run must keep the font's header 0, 255, every native
// font it saved must be a correct font, and no temporary file of a save may
// be left behind. A run that quits early is started again with fresh keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "console/display.h"
#include "console/keyboard.h"
#include "font/editor_font.h"
#include "platform/host_factory.h"
#include "shell/driver.h"
#include "testing/temporary_directory.h"
#include "text/utf8.h"

namespace {

namespace fs = std::filesystem;

struct ScriptEnded {};

constexpr int runs_per_seed = 12;
constexpr int keys_per_run = 1000;

// A random key script that explores the editor rather than leave it: mostly
// moves, Enter and the hot keys, few Esc keys, and a No for a question often
// enough that many quit questions are declined. Typed text never holds a
// separator or a dot, so saves stay in the folder and no name of the user's
// can look like a save's temporary file.
std::string random_keys(std::mt19937& random, int count) {
    static const std::vector<std::string> moves = {"<Up>",   "<Down>", "<Left>", "<Right>",
                                                   "<PgUp>", "<PgDn>", "<Home>", "<End>"};
    static const std::vector<std::string> edits = {
        "<Backspace>", "<Del>", "<Ins>",      "<Tab>",      "<F1>",        "<F3>",
        "<F4>",        "<F5>",  "<CapsLock>", "<Alt-Left>", "<Ctrl-Right>"};
    // No "S": it is the main bar's quit and the questions' yes.
    static const std::string hot_keys = "XFEOLGDMCPABTxfeolgdmcpabt";
    static const std::string typed = "qwrtyuizQWRTYUIZ0123456789*?-_ñáÑ";
    const std::vector<std::string> typed_chars = [] {
        // Split the UTF-8 text into characters.
        std::vector<std::string> chars;
        for (std::size_t i = 0, next = 0; i < typed.size(); i = next) {
            platform::decode_utf8(typed, next);
            chars.push_back(typed.substr(i, next - i));
        }
        return chars;
    }();
    // No close request (<0xFFFF>): its yes ends the process itself, which
    // would end this test too.
    std::discrete_distribution<int> kind({44, 10, 9, 2, 14, 8, 6, 6});
    auto pick = [&random](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
    };
    std::string script;
    for (int i = 0; i < count; ++i) {
        switch (kind(random)) {
            case 0:
                script += moves[pick(moves.size())];
                break;
            case 1:
                script += "<Enter>";
                break;
            case 2:
                script += "<Space>";
                break;
            case 3:
                script += "<Esc>";
                break;
            case 4:
                script += hot_keys[pick(hot_keys.size())];
                break;
            case 5:
                script += typed_chars[pick(typed_chars.size())];
                break;
            case 6:
                script += edits[pick(edits.size())];
                break;
            default:
                script += random() % 2 ? "n" : "N";
                break;  // No to a question
        }
        script += '\n';
    }
    return script;
}

std::string font_bytes(std::mt19937& random, std::uint8_t first, std::uint8_t last,
                       std::size_t size) {
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(random());
    if (size > 0) bytes[0] = static_cast<char>(first);
    if (size > 1) bytes[1] = static_cast<char>(last);
    return bytes;
}

using testing_support::read_file;
using testing_support::write_file;

// A save's temporary file is ".TARGET.XXXXXX" beside its target, and no
// save makes any other name that begins with a dot.
bool is_save_temporary(const std::string& name) {
    return name.front() == '.';
}

class Soak : public ::testing::TestWithParam<unsigned> {
protected:
    void SetUp() override {
        std::mt19937 random(GetParam());
        write_file("UNO.qls", font_bytes(random, 0, 255, 2306));
        write_file("dos.QLS", font_bytes(random, 0, 255, 2306));
        write_file("CORTA.qls", font_bytes(random, 0, 255, 2305));
        write_file("LARGA.qls", font_bytes(random, 0, 255, 2307));
        write_file("CABEZA.qls", font_bytes(random, 1, 255, 2306));
        write_file("VACIA.qls", "");
        write_file("TEXTO.c", "{ 0, 255 };\n");
        fs::create_directory(directory_ / "CARPETA.qls");
        write_file("Mbta.cnf", "Sonido S\nMostrar S\nOrdenar S\n");
        for (const auto& entry : fs::directory_iterator(directory_))
            seeded_.insert(entry.path().filename().string());
    }

    // One run of the program; true when it ended through the quit question.
    bool run(const std::string& keys) {
        platform::HostOptions options;
        options.kind = platform::HostOptions::Kind::headless;
        options.key_script_text = keys;
        options.script_end_hook = [] { throw ScriptEnded{}; };
        if (const auto started = platform::start_host(options); !started) {
            ADD_FAILURE() << started.error().message;
            return false;
        }
        bool quit = false;
        try {
            quit = shell::run_program(std::optional<std::string>("Mbta.cnf")) == 0;
        } catch (const ScriptEnded&) {
            console::display_stop();
        }
        platform::stop_host();
        return quit;
    }

    testing_support::TemporaryDirectory directory_{"soak", testing_support::MakeCurrent::yes};
    std::set<std::string> seeded_;
};

TEST_P(Soak, RandomKeysKeepTheFontAndLeaveNoTemporaryFile) {
    std::mt19937 random(GetParam() * 7919u);
    int quits = 0;
    for (int r = 0; r < runs_per_seed; ++r) {
        if (run(random_keys(random, keys_per_run))) ++quits;
        ASSERT_TRUE(font::is_editor_font(font::font_image)) << "run " << r;
    }
    int saved = 0;
    for (const auto& entry : fs::recursive_directory_iterator(directory_)) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(is_save_temporary(name)) << "temporary file left: " << entry.path();
        if (seeded_.count(name) != 0 || !entry.is_regular_file()) continue;
        ++saved;
        // A font saved natively (whatever extension was typed) is a correct font.
        const std::string bytes = read_file(entry.path());
        if (bytes.size() == font::editor_font_size) {
            EXPECT_EQ(bytes[0], 0) << name;
            EXPECT_EQ(static_cast<std::uint8_t>(bytes[1]), 255) << name;
        }
    }
    RecordProperty("quits", quits);
    std::printf("seed %u: %d of %d runs quit before their keys ran out; %d files saved\n",
                GetParam(), quits, runs_per_seed, saved);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
