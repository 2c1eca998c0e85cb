// Textures painted by code on first need: the picture is made once, only when something needs
// its pixels, also when a warm-up thread and the main thread ask for it at the same moment, and a
// painter that breaks its promised size leaves the texture blank instead of mis-sized.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/render/Texture.h"

namespace rr {
namespace {

Image Filled(int w, int h, uint8_t red) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) img.At(0, y)[0] = red;
    return img;
}

TEST(PaintedTexture, PaintsOnceAndOnlyWhenThePixelsAreNeeded) {
    int calls = 0;
    auto tex = Texture::Painted("T", 8, 4, [&] {
        ++calls;
        return Filled(8, 4, 200);
    });
    // Its size is known at once (layouts read it); nothing is painted for that.
    EXPECT_EQ(tex->width(), 8);
    EXPECT_EQ(tex->height(), 4);
    EXPECT_FALSE(tex->painted());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tex->image().At(0, 3)[0], 200);
    tex->Paint();
    (void)tex->image();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(tex->painted());
}

TEST(PaintedTexture, AWarmUpThreadAndTheMainThreadShareOnePainting) {
    std::atomic<int> calls{0};
    auto tex = Texture::Painted("T", 64, 64, [&] {
        ++calls;
        return Filled(64, 64, 7);
    });
    std::vector<std::thread> warm;
    for (int i = 0; i < 4; ++i) warm.emplace_back([&] { tex->Paint(); });
    const uint8_t seen = tex->image().At(0, 63)[0];  // waits for a painting under way
    for (auto& t : warm) t.join();
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(calls.load(), 1);
}

TEST(PaintedTexture, AWrongSizeLeavesItBlankAndAReplacedPictureStays) {
    auto wrong = Texture::Painted("T", 8, 8, [] { return Filled(4, 4, 9); });
    EXPECT_TRUE(wrong->image().Empty());
    EXPECT_EQ(wrong->width(), 8);

    // A picture set before the painter ran is not overwritten by it afterwards.
    int calls = 0;
    auto replaced = Texture::Painted("T", 2, 2, [&] {
        ++calls;
        return Filled(2, 2, 1);
    });
    replaced->SetImage(Filled(2, 2, 99));
    EXPECT_EQ(replaced->image().At(0, 0)[0], 99);
    replaced->Paint();
    EXPECT_EQ(replaced->image().At(0, 0)[0], 99);
    EXPECT_LE(calls, 1);
}

}  // namespace
}  // namespace rr
