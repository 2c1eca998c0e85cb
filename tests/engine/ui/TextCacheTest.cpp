// The shared cache of rendered text pictures: what makes two pictures the same, and that a picture
// a label holds never changes under it however the cache is squeezed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/TextCache.h"

namespace rr {
namespace {

// Renders short texts through the one shared TextCache and compares the pictures by address,
// version, pixels and the cache's own counters. The cache outlives a test, so SetUp opens a face
// and empties it, and TearDown puts the limits back for whoever uses it next. A TextPicture kept
// in a variable pins its entry, and the tests turn on that: what is held must stay as it was,
// while what was let go may be dropped under the limits. A failed ASSERT in SetUp keeps the test
// body from running.
struct TextCacheTest : ::testing::Test {
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(FontLibrary::Init(&err)) << err;
        TextCache::Shared().Clear();
    }
    void TearDown() override {
        TextCache::Shared().SetLimits(256, size_t{12} << 20);
        TextCache::Shared().Clear();
    }
};

// The outline is needed by the key cases: with an effect drawn, a change to its colour or size
// reaches the pixels.
TextStyle Base() {
    TextStyle st;
    st.pixelSize = 28;
    st.effect = TextStyle::Outline;
    return st;
}

// Each case changes one thing that decides the pixels: the cache must not hand out the base
// text's picture for it.
struct KeyCase {
    const char* what;
    const char* text;
    // Edits a copy of Base(). The text and markup cases leave it empty because their text already
    // differs.
    std::function<void(TextStyle&)> change;
};
class TextCacheKeyTest : public TextCacheTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(TextCacheKeyTest, AnythingThatDecidesThePixelsGivesAnotherPicture) {
    const KeyCase& c = GetParam();
    TextCache& cache = TextCache::Shared();
    TextPicture base = cache.Get("Summit84", Base());
    ASSERT_TRUE(base);
    TextPicture same = cache.Get("Summit84", Base());
    EXPECT_EQ(&same.image(), &base.image()) << "an equal text is the picture already rendered";
    EXPECT_EQ(same.version(), base.version());
    TextStyle st = Base();
    c.change(st);
    TextPicture other = cache.Get(c.text, st);
    ASSERT_TRUE(other);
    // base is still held here, so a different address means a second live picture and not reused
    // memory.
    EXPECT_NE(&other.image(), &base.image()) << c.what;
    Image direct;
    ASSERT_TRUE(FontLibrary::Render(c.text, st, direct));
    EXPECT_EQ(other.image().pixels, direct.pixels) << c.what << ": the picture Render makes";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TextCacheKeyTest,
    ::testing::Values(KeyCase{"text", "Summit85", [](TextStyle&) {}},
                      KeyCase{"markup", "[b]Summit84", [](TextStyle&) {}},
                      KeyCase{"size", "Summit84", [](TextStyle& s) { s.pixelSize = 25; }},
                      KeyCase{"wrap width", "Summit84", [](TextStyle& s) { s.maxWidth = 198; }},
                      KeyCase{"alignment", "Summit84",
                              [](TextStyle& s) {
                                  s.maxWidth = 198;
                                  s.align = 2;
                              }},
                      KeyCase{"line spacing", "Summit84", [](TextStyle& s) { s.lineSpacing = 3; }},
                      KeyCase{"effect", "Summit84", [](TextStyle& s) { s.effect = TextStyle::Shadow; }},
                      KeyCase{"effect colour", "Summit84", [](TextStyle& s) { s.effectColor.g = 0.5f; }},
                      KeyCase{"effect size", "Summit84", [](TextStyle& s) { s.effectSize = 3; }}),
    [](const ::testing::TestParamInfo<KeyCase>& i) {
        // gtest allows no spaces in a parameterised test's name, so "wrap width" becomes
        // "wrap_width".
        std::string n = i.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(TextCacheTest, APinnedPictureStaysWhileNewTextsPushEverythingElseOut) {
    TextCache& cache = TextCache::Shared();
    // Two entries at most, with a byte limit of 1 GiB that these small pictures cannot reach, so
    // only the entry count pushes anything out.
    cache.SetLimits(2, size_t{1} << 30);
    TextPicture held = cache.Get("1200", Base());
    ASSERT_TRUE(held);
    const Image* at = &held.image();
    const std::vector<uint8_t> pixels = held.image().pixels;
    const uint32_t version = held.version();
    // Seen (address, version) pairs and the text each stood for: the renderer's key must never
    // come back for another text.
    std::vector<std::pair<std::pair<const Image*, uint32_t>, std::string>> seen;
    for (int i = 0; i < 40; ++i) {
        const std::string text = "row " + std::to_string(i);
        // p lets go at the end of each round, so a later Get may drop that picture and take its
        // memory for another text.
        TextPicture p = cache.Get(text, Base());
        ASSERT_TRUE(p);
        for (const auto& [key, itsText] : seen)
            if (key == std::make_pair(&p.image(), p.version())) {
                // The 40 texts all differ, so a key that comes back at all fails here.
                EXPECT_EQ(itsText, text);
            }
        seen.push_back({{&p.image(), p.version()}, text});
    }
    EXPECT_EQ(&held.image(), at);
    EXPECT_EQ(held.version(), version);
    EXPECT_EQ(held.image().pixels, pixels) << "a held picture is never rendered over";
    // The held picture counts as an entry too, which leaves room for one other.
    EXPECT_LE(cache.stats().entries, 2u) << "unpinned pictures past the limit went";
    const auto before = cache.stats().hits;
    TextPicture again = cache.Get("1200", Base());
    EXPECT_EQ(cache.stats().hits, before + 1) << "the held text is still found";
    EXPECT_EQ(&again.image(), at);
}

TEST_F(TextCacheTest, TheByteLimitLetsUnpinnedPicturesGoAndKeepsPinnedOnes) {
    TextCache& cache = TextCache::Shared();
    TextPicture held = cache.Get("WORLD RANKING", Base());
    { TextPicture gone = cache.Get("LEAGUE", Base()); }
    // LEAGUE was let go when its block closed. No Get comes between this call and the counts
    // below, so SetLimits itself has to drop what is over the limit.
    cache.SetLimits(256, 1);  // nothing fits: only what is pinned stays
    EXPECT_EQ(cache.stats().entries, 1u);
    // Bytes are counted by the pixel vector's capacity, which can be more than its size.
    EXPECT_EQ(cache.stats().bytes, held.image().pixels.capacity());
    const auto misses = cache.stats().misses;
    TextPicture back = cache.Get("LEAGUE", Base());
    EXPECT_EQ(cache.stats().misses, misses + 1) << "rendered again";
}

TEST_F(TextCacheTest, AFaceOpenedAgainRendersAfreshAndWithoutOneThereIsNoPicture) {
    TextCache& cache = TextCache::Shared();
    TextPicture before = cache.Get("Shop", Base());
    ASSERT_TRUE(before);
    FontLibrary::Shutdown();
    // "Shop" was rendered and is still held, yet the lookup must come back empty while no face is
    // open.
    EXPECT_FALSE(cache.Get("Shop", Base())) << "no face, no picture";
    std::string err;
    ASSERT_TRUE(FontLibrary::Init(&err)) << err;
    // Read after the lookup without a face, so whether that one counted as a miss does not matter
    // below.
    const auto misses = cache.stats().misses;
    TextPicture after = cache.Get("Shop", Base());
    ASSERT_TRUE(after);
    EXPECT_EQ(cache.stats().misses, misses + 1) << "a picture of the old face is not taken";
    EXPECT_NE(&after.image(), &before.image());
    EXPECT_FALSE(before.image().Empty()) << "the old one stays with whoever holds it";
}

}  // namespace
}  // namespace rr
