// The cost of one key in each kind of interaction on the headless host. The
// real code runs twice per iteration on hosts made outside the timing (so
// the key script is parsed outside it too): once with a long run of the same
// keys and once with none, each with the same start and end. The difference
// divided by the keys is "per_key_us": the start-up, the first drawing and
// the way out are left out alike for every interaction.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "bench/bench_support.h"
#include "console/text.h"
#include "dialogs/file_chooser.h"
#include "editing/bitmap_buffer.h"
#include "editing/bitmap_editor.h"
#include "editing/edit_menu.h"
#include "editing/viewport.h"
#include "font/editor_font.h"
#include "menus/list_runner.h"
#include "menus/option_list.h"
#include "messages/text_field.h"
#include "qlstrip/ql_strip.h"
#include "shell/driver.h"
#include "testing/headless_session.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t key_count = 20000;

// Seconds that `body` takes on a headless host fed with the script; the
// host is made and released outside the time. The script's end may end the
// body (the main bar has no other way out).
template <class Body>
double timed_on_host(const std::string& script, Body& body) {
    testing_support::HeadlessSession host(script);
    const auto start = Clock::now();
    try {
        body();
    } catch (const testing_support::ScriptEnded&) {
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// `count` times `key` between `before` and `after`, against the same
// script without them.
template <class Body>
void measure_keys(benchmark::State& state, std::string_view key, std::size_t count,
                  const std::string& before, const std::string& after, Body body) {
    const std::string with_keys = before + testing_support::repeated(key, count) + after;
    const std::string without = before + after;
    double total = 0;
    for (auto _ : state) {
        const double full = timed_on_host(with_keys, body);
        const double bare = timed_on_host(without, body);
        const double keys = std::max(full - bare, 1e-9);
        state.SetIterationTime(keys);
        total += keys;
    }
    const double keys_timed =
        static_cast<double>(state.iterations()) * static_cast<double>(count * bench::keys_in(key));
    state.counters["per_key_us"] = total / keys_timed * 1e6;
}

// The whole program: its main bar starts on ">Fichero"; Right moves along
// the bar (wrapping; two items of some 20 glyphs redrawn) until the keys
// run out.
void BM_MainBarRight(benchmark::State& state) {
    auto body = [] { shell::run_program(std::nullopt); };
    measure_keys(state, "<Right>", key_count, "", "", body);
}
BENCHMARK(BM_MainBarRight)->UseManualTime()->Unit(benchmark::kMillisecond);

const console::NameList& hundred_thousand_names() {
    static const console::NameList names = [] {
        console::NameList list;
        for (std::size_t i = 0; i < bench::name_count; ++i)
            console::name_list_append(list, "FONT" + std::to_string(i) + ".QLS");
        return list;
    }();
    return names;
}

// The file chooser's scrolling list over 100,000 names, from the middle:
// Down (each scrolls one row), or PgDn and PgUp by turns (each redraws the
// page), then Esc.
void BM_ScrollingList(benchmark::State& state, std::string_view key) {
    const menus::OptionList list = menus::option_list_create(
        menus::ListKind::column, dialogs::chooser_frame.inner(), hundred_thousand_names());
    const std::int32_t middle = static_cast<std::int32_t>(bench::name_count / 2);
    auto body = [&] {
        benchmark::DoNotOptimize(
            menus::choose_from_list(list, middle, "Elige uno de los ficheros"));
    };
    measure_keys(state, key, key_count / bench::keys_in(key), "", "<Esc>", body);
}
BENCHMARK_CAPTURE(BM_ScrollingList, Down, "<Down>")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScrollingList, PgDnPgUp, "<PgDn><PgUp>")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The bitmap editor of one glyph in the edit menu's editing area: the mark
// going round a square of cells, or F3 (invert), F4 (back to the entry
// state) or F5 (clear), each of which repaints every zoomed cell; then Esc.
void BM_BitmapEditor(benchmark::State& state, std::string_view key) {
    auto bitmap = editing::bitmap_new(8, 9);
    // Half the pixels set, so that F4 and F3 change the picture.
    for (std::size_t i = 0; i < bitmap->bits.size(); ++i)
        bitmap->bits[i] = static_cast<std::uint8_t>(i % 2 ? 0x55 : 0xAA);
    auto view = editing::viewport_new(editing::editor_frame.inner());
    const auto entry = bitmap->bits;
    auto body = [&] {
        bitmap->bits = entry;
        benchmark::DoNotOptimize(editing::edit_bitmap(*bitmap, view));
    };
    measure_keys(state, key, key_count / bench::keys_in(key), "", "<Esc>", body);
}
BENCHMARK_CAPTURE(BM_BitmapEditor, Move, "<Right><Down><Left><Up>")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BitmapEditor, F3, "<F3>")->UseManualTime()->Unit(benchmark::kMillisecond);
// After a change, so that F4 has something to restore each time.
BENCHMARK_CAPTURE(BM_BitmapEditor, F4, "<F3><F4>")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BitmapEditor, F5, "<F5>")->UseManualTime()->Unit(benchmark::kMillisecond);

// A pixel flipped (Space) in the bitmap editor, glyph 65 of a random font
// being edited: with the QL strip on the screen, which redraws at every
// flip the sample's cells of the glyph and its 8 x 9 pixels, and without
// it, in the same run.
void BM_PixelFlip(benchmark::State& state) {
    const bool with_strip = state.range(0) != 0;
    std::mt19937 generator(11);
    for (font::QlGlyph& glyph : font::font_image.glyphs)
        for (std::uint8_t& row : glyph) row = static_cast<std::uint8_t>(generator());
    font::mark_font_read({});
    // A change not yet saved elsewhere in the font, as while a user edits
    // it: the flips back and forth do not switch the strip's mark.
    font::editor_glyph(200)[0] ^= 0x80;
    auto bitmap = editing::bitmap_new(8, 9);
    const auto rows = font::editor_glyph(65);
    std::copy(rows.begin(), rows.end(), bitmap->bits.begin());
    auto view = editing::viewport_new({6, 1, 20, 30});
    const auto entry = bitmap->bits;
    auto body = [&] {
        bitmap->bits = entry;
        std::optional<qlstrip::StripOnScreen> strip;
        if (with_strip) strip.emplace();
        const qlstrip::EditedGlyph edited(65, bitmap->bits);
        benchmark::DoNotOptimize(editing::edit_bitmap(*bitmap, view));
    };
    measure_keys(state, "<Space>", key_count, "", "<Esc>", body);
    font::font_image = font::blank_editor_font();
    font::mark_font_read({});
}
BENCHMARK(BM_PixelFlip)
    ->ArgName("strip")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The text entry field of the name prompt: a letter typed and rubbed out
// again, over and over, then Enter.
void BM_TextFieldKeystroke(benchmark::State& state) {
    auto body = [] {
        benchmark::DoNotOptimize(
            messages::edit_text("FUENTE", {.at = {15, 41},
                                           .capacity = 8,
                                           .paper = console::Colour::red,
                                           .ink = console::Colour::light_grey}));
    };
    measure_keys(state, "a<Backspace>", key_count / 2, "", "<Enter>", body);
}
BENCHMARK(BM_TextFieldKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole-font display of the edit menu, all 256 glyphs, a random font.
void BM_ShowFont(benchmark::State& state) {
    std::mt19937 generator(7);
    for (font::QlGlyph& glyph : font::font_image.glyphs)
        for (std::uint8_t& row : glyph) row = static_cast<std::uint8_t>(generator());
    testing_support::HeadlessSession host("");
    auto bitmap = editing::bitmap_new(8, 9);
    auto view = editing::viewport_new(editing::font_frame.inner());
    for (auto _ : state) editing::show_font(view, *bitmap);
    font::font_image = font::blank_editor_font();
}
BENCHMARK(BM_ShowFont)->Unit(benchmark::kMicrosecond);

}  // namespace
