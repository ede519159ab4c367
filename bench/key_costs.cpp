// The cost of one key in each kind of interaction on the headless host: a
// long key script of the same moves is fed to the real code and the whole
// run is divided by the number of keys ("per_key" is seconds per key).
#include <benchmark/benchmark.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "bench/bench_support.h"
#include "console/text.h"
#include "editing/bitmap_buffer.h"
#include "editing/bitmap_editor.h"
#include "editing/edit_menu.h"
#include "editing/viewport.h"
#include "fontfiles/font_image.h"
#include "menus/list_runner.h"
#include "menus/option_list.h"
#include "messages/text_field.h"
#include "shell/driver.h"
#include "testing/headless_session.h"

namespace {

constexpr std::size_t key_count = 20000;

void report_per_key(benchmark::State& state, std::size_t keys) {
    state.counters["per_key"] = benchmark::Counter(
        static_cast<double>(keys),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The whole program: its main bar starts on ">Fichero"; Right moves along
// the bar (wrapping) until the keys run out.
void BM_MainBarMove(benchmark::State& state) {
    const std::string script = testing_support::repeated("<Right>", key_count);
    for (auto _ : state) {
        testing_support::HeadlessSession host(script);
        try {
            shell::run_program(std::nullopt);
        } catch (const testing_support::ScriptEnded&) {
        }
    }
    report_per_key(state, key_count);
}
BENCHMARK(BM_MainBarMove)->Unit(benchmark::kMillisecond);

// The file chooser's scrolling list over 100,000 names: Down through the
// middle of the list (each scrolls one row), then Esc.
void BM_ScrollingListMove(benchmark::State& state) {
    console::NameList names;
    for (std::size_t i = 0; i < bench::name_count; ++i)
        console::name_list_append(names, "FONT" + std::to_string(i) + ".QLS");
    const std::string script = testing_support::repeated("<Down>", key_count) + "<Esc>";
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<testing_support::HeadlessSession>(script);
        std::optional list =
            menus::option_list_create(menus::ListKind::column, {12, 31, 20, 49}, names);
        state.ResumeTiming();
        benchmark::DoNotOptimize(menus::choose_from_list(*list, 1, "Elige uno de los ficheros"));
        state.PauseTiming();
        list.reset();
        host.reset();
        state.ResumeTiming();
    }
    report_per_key(state, key_count + 1);
}
BENCHMARK(BM_ScrollingListMove)->Unit(benchmark::kMillisecond);

// The bitmap editor of one glyph in the edit menu's editing area: the mark
// goes round a square of cells, then Esc.
void BM_BitmapEditorMove(benchmark::State& state) {
    const std::string script =
        testing_support::repeated("<Right><Down><Left><Up>", key_count / 4) + "<Esc>";
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<testing_support::HeadlessSession>(script);
        auto bitmap = editing::bitmap_new(8, 9);
        auto view = editing::viewport_new({6, 1, 20, 30});
        state.ResumeTiming();
        benchmark::DoNotOptimize(editing::edit_bitmap(*bitmap, view));
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
    report_per_key(state, key_count + 1);
}
BENCHMARK(BM_BitmapEditorMove)->Unit(benchmark::kMillisecond);

// The text entry field of the name prompt: a letter typed and rubbed out
// again, over and over, then Enter.
void BM_TextFieldKeystroke(benchmark::State& state) {
    const std::string script = testing_support::repeated("a<Backspace>", key_count / 2) + "<Enter>";
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<testing_support::HeadlessSession>(script);
        state.ResumeTiming();
        benchmark::DoNotOptimize(messages::edit_text("FUENTE", 8, 15, 41, 4, 7));
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
    report_per_key(state, key_count + 1);
}
BENCHMARK(BM_TextFieldKeystroke)->Unit(benchmark::kMillisecond);

// The whole-font display of the edit menu, all 256 glyphs, a random font.
void BM_ShowFont(benchmark::State& state) {
    std::mt19937 generator(7);
    for (std::size_t i = fontfiles::font_header_size; i < fontfiles::font_image_size; ++i)
        fontfiles::font_image.bytes[i] = static_cast<std::uint8_t>(generator());
    testing_support::HeadlessSession host("");
    auto bitmap = editing::bitmap_new(8, 9);
    auto view = editing::viewport_new({3, 33, 20, 78});
    for (auto _ : state) editing::show_font(view, *bitmap);
    fontfiles::font_image = {};
}
BENCHMARK(BM_ShowFont)->Unit(benchmark::kMicrosecond);

}  // namespace
