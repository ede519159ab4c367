// Every reference screen of the QL rebuilt through the model from its fonts
// and its codes: the dump byte for byte and the picture pixel for pixel.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "images/png_image.h"
#include "qlscreen/ql_chart.h"
#include "qlscreen/ql_picture.h"
#include "qlscreen/ql_screen.h"
#include "qlscreen/tests/support/reference_files.h"
#include "qlscreen/tests/support/scene_compare.h"
#include "testing/temporary_directory.h"

namespace {

using nlohmann::json;
using qlscreen::QlColour;
using qlscreen::QlScreen;
using qlscreen::ScreenMode;
using namespace qlscreen_tests;

// The loops give 32 names, from full_m4_w0_h0 to fallback_m8_w3_h1. Each name is looked up in
// scenes.json, is the stem of a .scr and a .png file, and becomes the name of a test, so it must
// be unique and hold only letters, digits and underscores.
std::vector<std::string> scene_names() {
    std::vector<std::string> names;
    for (const char* kind : {"full", "fallback"})
        for (const char* mode : {"m4", "m8"})
            for (int width = 0; width < 4; ++width)
                for (int height = 0; height < 2; ++height)
                    names.push_back(std::string(kind) + "_" + mode + "_w" + std::to_string(width) +
                                    "_h" + std::to_string(height));
    for (const char* name : {"fallback_swap_m4_w1_h0", "fallback_single_m4_w1_h0", "text_m4",
                             "text_m8", "cells_m4", "cells_m8", "colours_m4", "colours_m8",
                             // Fonts whose range runs past 255 on to 0, as font 1 and as font 2.
                             "wrap200_m4_w1_h0", "wrap200_swap_m4_w1_h0", "wrap240_m4_w1_h0",
                             "wrap240_swap_m4_w1_h0", "wrap200_m8_w3_h1", "wrap_text_m4"})
        names.push_back(name);
    return names;
}

json scene_settings(const std::string& name) {
    const std::string text = testing_support::read_file(reference_directory() / "scenes.json");
    const json scenes = json::parse(text);
    // The scene is returned as a copy, because the parsed document ends with this call.
    for (const json& scene : scenes["scenes"])
        if (scene["name"] == name) return scene;
    ADD_FAILURE() << "no scene " << name << " in scenes.json";
    return json::object();
}

// The file's number is taken as the enum's value, with no check of its range.
QlColour colour(const json& number) {
    return static_cast<QlColour>(number.get<int>());
}

// The scene's BOOT program played on the model.
QlScreen play_scene(const json& scene) {
    QlScreen screen(scene["mode"] == 8 ? ScreenMode::mode8 : ScreenMode::mode4);
    screen.set_paper(colour(scene["paper"]));
    screen.set_ink(colour(scene["ink"]));
    // clear fills the screen with the paper, so the paper must be set first. The strip must come
    // after set_paper, which sets the strip too and would overwrite the scene's own.
    screen.clear();
    screen.set_strip(colour(scene["strip"]));
    if (scene.contains("char_use") && scene["char_use"].is_object())
        screen.use_fonts(reference_font(scene["char_use"]["font1"]),
                         reference_font(scene["char_use"]["font2"]));
    if (scene["kind"] == "codes") {
        EXPECT_TRUE(screen.set_char_size({scene["csize"][0], scene["csize"][1]}));
        // The cell follows from the size just set; checking it here shows a wrong cell size by
        // itself, before it spoils the whole chart.
        EXPECT_EQ(screen.cell_width(), scene["cell"][0]);
        EXPECT_EQ(screen.cell_height(), scene["cell"][1]);
        qlscreen::print_chart(screen);
    } else if (scene["kind"] == "text") {
        // A null csize or cursor leaves the size or position as the print before it left them, so
        // the prints must be played in order.
        for (const json& print : scene["prints"]) {
            if (!print["csize"].is_null()) {
                EXPECT_TRUE(screen.set_char_size({print["csize"][0], print["csize"][1]}));
            }
            // The size is set before the cursor because the rows allowed depend on the cell's
            // height: with 20 rows to a cell, 236 is the last row taken. The file gives the cursor
            // as x, y, hence the swapped indices.
            if (!print["cursor"].is_null()) {
                EXPECT_TRUE(screen.set_cursor({.row = print["cursor"][1], .col = print["cursor"][0]}));
            }
            screen.print(print["codes"].get<std::vector<std::uint8_t>>());
        }
    } else {
        // Any other kind is drawn as blocks, in the file's order, so that a later block covers an
        // earlier one. sized takes y before x and height before width.
        for (const json& block : scene["blocks"])
            screen.fill_block(base::PixelRect::sized(block["y"], block["x"], block["height"], block["width"]),
                              colour(block["colour"]));
    }
    return screen;
}

class ReferenceScene : public ::testing::TestWithParam<std::string> {};

TEST_P(ReferenceScene, DumpAndPictureAreTheQlsOwn) {
    const QlScreen screen = play_scene(scene_settings(GetParam()));
    // An expectation, not an assertion, so that the picture is still compared when the dump
    // differs.
    EXPECT_TRUE(same_dump(reference_bytes(GetParam() + ".scr"), screen.memory()));
    // Through the PNG file's bytes, as the picture is saved.
    const auto png = platform::encode_png(qlscreen::screen_picture(screen));
    ASSERT_TRUE(png) << png.error().message;
    const auto decoded = platform::decode_png(*png);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(same_picture(reference_picture(GetParam()), *decoded));
}

// Each test is named after its scene, so a single one can be picked with a gtest filter.
INSTANTIATE_TEST_SUITE_P(AllScenes, ReferenceScene, ::testing::ValuesIn(scene_names()),
                         [](const auto& test) { return test.param; });

}  // namespace
