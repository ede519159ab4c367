// The headless host as the layers above and the tests use it: keys in the
// order of the script, Caps Lock seen by a polling field, the end of the
// script, screenshots that decode back to the surface, and the sound log.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "files/files.h"
#include "images/png_image.h"
#include "platform/host_factory.h"
#include "testing/temporary_directory.h"

namespace platform {
namespace {

// Thrown by the script_end_hook of options(), so that a test can expect the end of the script as
// an exception and carry on after it.
struct ScriptOver : std::runtime_error {
    ScriptOver() : std::runtime_error("script over") {}
};

// Starts a headless host for each test from a script given as text, with its files in a temporary
// directory. TearDown stops the host even when an assertion has cut the test short, so the next
// test can start its own. Some tests stop the host themselves first, so stop_host must bear being
// called again.
class HeadlessHost : public ::testing::Test {
protected:
    void TearDown() override { stop_host(); }
    HostOptions options(const std::string& script) const {
        HostOptions o;
        o.kind = HostOptions::Kind::headless;
        o.key_script_text = script;
        o.script_end_hook = [] { throw ScriptOver(); };
        return o;
    }
    void start(const HostOptions& o) {
        const auto started = start_host(o);
        // A failed ASSERT leaves only this helper: the test is marked as failed, but its body goes
        // on after start().
        ASSERT_TRUE(started) << started.error().message;
    }
    std::string path(const char* name) const { return (directory_ / name).string(); }

    testing_support::TemporaryDirectory directory_{"host"};
};

// A PNG read back with libpng, expanded to 8-bit RGB.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    std::uint32_t at(int x, int y) const {
        // Three bytes a pixel, rows top first: in a picture 640 wide, (639, 479) begins at byte
        // (479 * 640 + 639) * 3 = 921597. The result is packed as 0xRRGGBB, to compare with
        // palette_rgb.
        const std::size_t i = static_cast<std::size_t>((y * width + x) * 3);
        return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
    }
};

// The size is filled in last, so a file that cannot be opened or decoded gives width and height 0.
// Check the width before calling at(), which does not check its index.
Image decode_png_rgb(const std::string& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Image result;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return result;
    image.format = PNG_FORMAT_RGB;
    result.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.rgb.data(), 0, nullptr)) return result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    return result;
}

TEST_F(HeadlessHost, DeliversTheScriptInOrderThenEndsTheRun) {
    start(options("a<F3>\n<Enter>é"));
    // Polling leaves the key in the script: the read that follows still gets the a.
    EXPECT_TRUE(keys().key_waiting());
    EXPECT_EQ(keys().wait_input().key, 'a');
    EXPECT_EQ(keys().wait_input().key, 0x13D);
    EXPECT_EQ(keys().wait_input().key, 13);
    // The é is two bytes in the script but one key, its code in page 437.
    EXPECT_EQ(keys().wait_input().key, 0x82);
    EXPECT_THROW(keys().wait_input().key, ScriptOver);
    // The end is reached anew on each call, by a poll as well as by a read.
    EXPECT_THROW(keys().key_waiting(), ScriptOver);
}

TEST_F(HeadlessHost, CapsLockTogglesWhileNoKeyIsPressed) {
    start(options("<CapsLock>x<CapsLock><CapsLock>y"));
    EXPECT_FALSE(keys().caps_lock());
    // A polling field sees the lock change with no key waiting.
    EXPECT_FALSE(keys().key_waiting());
    // The poll above used up the first <CapsLock> and answered false; only the next one reaches
    // the x.
    EXPECT_TRUE(keys().caps_lock());
    EXPECT_TRUE(keys().key_waiting());
    EXPECT_EQ(keys().wait_input().key, 'x');
    // A blocking read carries out the toggles before the key.
    EXPECT_EQ(keys().wait_input().key, 'y');
    // Three toggles in all leave the lock on: on before the x, then off and on again before the y.
    EXPECT_TRUE(keys().caps_lock());
}

TEST_F(HeadlessHost, ScreenshotsDecodeToTheSurfaceInTheStandardPalette) {
    const std::string shot = path("shot.png");
    const std::string final_shot = path("final.png");
    HostOptions o = options("<shot:" + shot + ">q");
    o.screenshot_path = final_shot;
    start(o);
    Surface* surface = open_graphics_screen();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(current_surface(), surface);
    // One pixel of each colour, three columns apart (0 to 45), so that the pixels between them
    // stay black; (1, 5) is checked for that below.
    for (int c = 0; c < 16; ++c) surface->at(c * 3, 5) = static_cast<std::uint8_t>(c);
    surface->at(639, 479) = 12;

    // The screenshot is taken during this read, on the way to the q, so all the drawing has to
    // come before it.
    EXPECT_EQ(keys().wait_input().key, 'q');
    const Image image = decode_png_rgb(shot);
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(image.at(c * 3, 5), palette_rgb[static_cast<std::size_t>(c)]) << c;
    EXPECT_EQ(image.at(639, 479), 0xFF5555u);
    EXPECT_EQ(image.at(1, 5), 0u);

    // The end-of-run screenshot shows the screen as it stands at the close.
    surface->at(0, 0) = 15;
    EXPECT_FALSE(std::filesystem::exists(final_shot));
    close_screen();
    EXPECT_EQ(current_surface(), nullptr);
    EXPECT_EQ(decode_png_rgb(final_shot).at(0, 0), 0xFFFFFFu);
}

// No key follows the screenshot, so the poll itself has to carry it out before it finds the end of
// the script.
TEST_F(HeadlessHost, ScreenshotPendingAtTheEndIsWrittenBeforeTheRunEnds) {
    const std::string shot = path("last.png");
    start(options("<shot:" + shot + ">"));
    ASSERT_NE(open_graphics_screen(), nullptr);
    EXPECT_THROW(keys().key_waiting(), ScriptOver);
    EXPECT_EQ(decode_png_rgb(shot).width, 640);
}

// A screenshot or sound log that fails half-way (the disk full) leaves the
// file it would have replaced as it was, says so, and turns the run's
// status 0 or 3 into 1; any other status stays.
TEST_F(HeadlessHost, AFailedScreenshotOrSoundLogLeavesTheOldFileAndEndsWithStatus1) {
    const std::string shot = path("shot.png");
    const std::string log = path("tones.log");
    // The first round fails the screenshot and lets the log through, the second does the reverse.
    // Each round starts from old files, so a file that was left alone can be told from one that
    // was replaced.
    for (const bool fail_the_shot : {true, false}) {
        std::ofstream(shot) << "old shot";
        std::ofstream(log) << "old log";
        HostOptions o = options("<shot:" + shot + ">x");
        o.sound_log_path = log;
        start(o);
        ASSERT_NE(open_graphics_screen(), nullptr);
        if (fail_the_shot) set_write_failure_after(0);
        // The key still arrives when the screenshot before it fails; the failure shows later, in
        // final_status.
        EXPECT_EQ(keys().wait_input().key, 'x');
        // The log is written by stop_host, so the failure is armed for it only now, after the
        // second round's screenshot has been written. In the first round this call lifts the
        // failure again.
        set_write_failure_after(fail_the_shot ? std::nullopt : std::optional<std::uint64_t>(0));
        tones().play(50, 100);
        stop_host();
        set_write_failure_after(std::nullopt);
        EXPECT_EQ(final_status(0), 1) << fail_the_shot;
        EXPECT_EQ(final_status(3), 1) << fail_the_shot;
        EXPECT_EQ(final_status(64), 64) << fail_the_shot;
        EXPECT_EQ(testing_support::read_file(fail_the_shot ? shot : log),
                  fail_the_shot ? "old shot" : "old log");
        // The other file must be the new one: a log beginning with the tone of 50 Hz, or the first
        // four bytes of the PNG signature.
        EXPECT_EQ(testing_support::read_file(fail_the_shot ? log : shot).substr(0, 4),
                  fail_the_shot ? "50 H" : "\x89PNG");
    }
    // Exactly these two names: the failed writes have left no unfinished file beside them.
    EXPECT_EQ(testing_support::entries(directory_),
              (std::vector<std::string>{"shot.png", "tones.log"}));
    // A new run forgets the failure of the one before, so its status 0 stays 0.
    start(options(""));
    stop_host();
    EXPECT_EQ(final_status(0), 0);
}

TEST_F(HeadlessHost, ScreenOpensClearedAndMarkedChanged) {
    start(options(""));
    Surface* surface = open_graphics_screen();
    ASSERT_NE(surface, nullptr);
    // A mark that would still be there if reopening the screen kept the old pixels.
    surface->at(10, 10) = 9;
    close_screen();
    surface = open_graphics_screen();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->at(10, 10), 0);
    EXPECT_TRUE(surface->any_changed());
    EXPECT_TRUE(surface->changed_blocks(29).all());
}

TEST_F(HeadlessHost, LogsEveryToneAsOneLine) {
    HostOptions o = options("");
    o.sound_log_path = path("tones.log");
    start(o);
    tones().play(50, 100);
    tones().play(100, 1000);
    // The tones can be read back during the run, before there is a file.
    EXPECT_EQ(logged_tones(), "50 Hz 100 ms\n100 Hz 1000 ms\n");
    // The log is put in place when the run ends.
    EXPECT_FALSE(std::filesystem::exists(o.sound_log_path));
    stop_host();
    std::ifstream log(o.sound_log_path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"50 Hz 100 ms", "100 Hz 1000 ms"}));
}

TEST_F(HeadlessHost, WithoutGraphicsThereIsNoGraphicsScreen) {
    HostOptions o = options("");
    o.no_graphics = true;
    start(o);
    // The host itself starts without graphics; only the screen is refused, with a null pointer
    // that callers must expect.
    EXPECT_EQ(open_graphics_screen(), nullptr);
    EXPECT_EQ(current_surface(), nullptr);
}

TEST_F(HeadlessHost, RefusesToStartOnABadScriptOrLog) {
    // The message of the start's failure, empty when it started.
    const auto failure = [](const HostOptions& o) {
        const auto started = start_host(o);
        return started ? std::string() : started.error().message;
    };
    std::string error = failure(options("ok\n  <Nope>"));
    EXPECT_NE(error.find("line 2, column 3"), std::string::npos) << error;
    EXPECT_NE(error.find("<Nope>"), std::string::npos) << error;

    HostOptions missing = options("");
    missing.key_script_path = path("no-such-script");
    error = failure(missing);
    EXPECT_NE(error.find("no-such-script"), std::string::npos) << error;

    HostOptions bad_log = options("");
    // The log is put in place only at the end of a run, yet a directory that does not exist is
    // already reported at the start.
    bad_log.sound_log_path = path("no-such-dir/tones.log");
    error = failure(bad_log);
    EXPECT_NE(error.find("tones.log"), std::string::npos) << error;
}

TEST_F(HeadlessHost, ReadsTheScriptFromItsFile) {
    const std::string script = path("keys.txt");
    std::ofstream(script) << "# keys\n<Esc>S\n";
    HostOptions o = options("ignored when a file is named");
    // The text would give an i as the first key; reading 27 shows that the file was used and its #
    // line skipped.
    o.key_script_path = script;
    start(o);
    EXPECT_EQ(keys().wait_input().key, 27);
    EXPECT_EQ(keys().wait_input().key, 'S');
    EXPECT_THROW(keys().wait_input().key, ScriptOver);
}

}  // namespace
}  // namespace platform
