#include "pictures/pictures.hpp"

#include <gtest/gtest.h>

#include <set>

#include "ice_pack.hpp"
#include "pictures/palette_reduction.hpp"

namespace zog::pictures {
namespace {

// Every opening picture is a full-screen picture the program can show: indices
// within the 217 colours that the fades send, 6-bit colours, and a packed block
// that fits the format's 16-bit lengths.
TEST(OpeningPictures, AreShowablePaintedPicturesThatPack) {
    for (size_t n = 0; n < kPictures.size(); ++n) {
        SCOPED_TRACE("picture " + std::to_string(n + 1));
        const IndexedPicture picture =
            reduce_colours(kPictures[n].paint(GameArt{}), kPictures[n].dither);
        ASSERT_EQ(picture.pixels.size(), size_t(kWidth) * kHeight);
        std::set<uint8_t> used;
        for (uint8_t index : picture.pixels) {
            ASSERT_LT(index, kPictureColours);
            used.insert(index);
        }
        // A painted picture, not a blank or a flat fill.
        EXPECT_GT(used.size(), 64u);
        for (size_t i = 0; i < picture.palette.size(); ++i) {
            ASSERT_LE(picture.palette[i], 63) << "palette byte " << i;
            if (i >= size_t(kPictureColours) * 3) {
                ASSERT_EQ(picture.palette[i], 0) << "palette byte " << i;
            }
        }
        const std::vector<uint8_t> bytes = picture_bytes(picture);
        ASSERT_EQ(bytes.size(), kPictureBytes);
        EXPECT_LE(ice_pack(bytes).size(), 65535u);
    }
}

// A canvas of a few colours keeps them exactly, each pixel on its own colour.
TEST(OpeningPictures, ReductionKeepsAFewColoursExactly) {
    Canvas canvas;
    const Rgb colours[] = {{0, 0, 0}, {1, 0, 0}, {20 / 63.0f, 40 / 63.0f, 60 / 63.0f}, {1, 1, 1}};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) canvas.at(x, y) = colours[(x / 80 + y / 50) % 4];
    const IndexedPicture picture = reduce_colours(canvas, 0);
    const uint8_t expected[][3] = {{0, 0, 0}, {63, 0, 0}, {20, 40, 60}, {63, 63, 63}};
    for (int y = 0; y < kHeight; y += 7)
        for (int x = 0; x < kWidth; x += 11) {
            const uint8_t index = picture.pixels[size_t(y) * kWidth + size_t(x)];
            const uint8_t* want = expected[(x / 80 + y / 50) % 4];
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(picture.palette[size_t(index) * 3 + size_t(k)], want[k]) << x << "," << y;
        }
}

// With the game's art, a painted scene takes the game palette's scenery colours:
// the nearest of them, never a figure's own colour however near.
TEST(OpeningPictures, ScenesWearTheGamesSceneryColours) {
    GameArt art;
    art.present = true;
    art.palette.fill({0.5f, 0.5f, 0.5f});
    art.palette[0] = {0, 0, 0};
    art.palette[20] = {1, 1, 1};
    art.palette[39] = {1, 0, 0};           // a player's red: a figure's colour
    art.palette[56] = {0.9f, 0.2f, 0.1f};  // fruit red: scenery
    Canvas canvas;
    canvas.at(0, 0) = {0.95f, 0.95f, 0.9f};
    canvas.at(1, 0) = {1, 0.02f, 0};
    canvas.at(2, 0) = {0.05f, 0, 0.05f};
    in_game_colours(canvas, art);
    const auto same = [](Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    EXPECT_TRUE(same(canvas.at(0, 0), art.palette[20]));
    EXPECT_TRUE(same(canvas.at(1, 0), art.palette[56]));
    EXPECT_TRUE(same(canvas.at(2, 0), art.palette[0]));

    Canvas untouched;
    untouched.at(1, 0) = {1, 0.02f, 0};
    in_game_colours(untouched, GameArt{});
    EXPECT_TRUE(same(untouched.at(1, 0), Rgb{1, 0.02f, 0})) << "no art, no change";
}

}  // namespace
}  // namespace zog::pictures
