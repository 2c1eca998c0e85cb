/*
 * Checks sprite atlases from the packing of cells to the PNG files written out. Cells are painted
 * by cairo callbacks given to an AtlasBuilder: Build returns pages already painted, while Layout
 * returns pages that run the callbacks when GetImage is first called. The tests look a cell up by
 * name and read pixels relative to its rectangle, so most checks hold wherever the packer puts it.
 * Finished pages are moved into an AtlasRegistry, which owns them and serves lookups by name, both
 * directly and for UISprite widgets.
 */
#include "engine/ui/Atlas.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/ui/AtlasBuilder.h"
#include "engine/ui/CairoImage.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISprite.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

struct Rgba {
    int r, g, b, a;
};

// Reads the four bytes as red, green, blue, alpha. It does no range check of its own, so the
// caller keeps x and y inside the image.
Rgba PixelAt(const Image& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// The colour is captured by value because the painter runs after this function has returned,
// during Build or at the first GetImage. Channels go from 0 to 1, and the colour is not
// premultiplied.
CellPainter Solid(double r, double g, double b, double a = 1.0) {
    return [=](cairo_t* cr, double, double) {
        cairo_set_source_rgba(cr, r, g, b, a);
        cairo_paint(cr);
    };
}

// --- Packing ---------------------------------------------------------------------------------------

bool Overlap(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
    // Rectangles that only share an edge do not overlap: with ax = 0, aw = 10 and bx = 10, the
    // test 10 < 0 + 10 is false.
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

TEST(AtlasPackTest, CellsWithTheirPaddingNeverOverlapAndStayInsideTheirPage) {
    std::vector<PackSize> cells;
    // A fixed mix of sizes, the same in every run: widths from 8 to 127 and heights from 8 to 97.
    // As 37 and 120 have no common factor, each width turns up exactly once.
    for (int i = 0; i < 120; ++i) cells.push_back({8 + (i * 37) % 120, 8 + (i * 53) % 90});
    const int pad = 2;
    PackResult r = PackCells(cells, 512, pad);
    ASSERT_EQ(r.placements.size(), cells.size());
    ASSERT_GT(r.pageSizes.size(), 1u);  // more than one 512 page of content: it must spill over
    for (size_t i = 0; i < cells.size(); ++i) {
        const PackPlacement& a = r.placements[i];
        ASSERT_GE(a.page, 0);
        int side = r.pageSizes[a.page];
        // A placement gives the corner of the content, with the padding outside it, so the box
        // tested is larger by pad on every side.
        EXPECT_GE(a.x - pad, 0);
        EXPECT_GE(a.y - pad, 0);
        EXPECT_LE(a.x + cells[i].w + pad, side);
        EXPECT_LE(a.y + cells[i].h + pad, side);
        for (size_t j = i + 1; j < cells.size(); ++j) {
            const PackPlacement& b = r.placements[j];
            // Coordinates count from the corner of their own page, so cells on different pages may
            // have the same ones.
            if (a.page != b.page) continue;
            EXPECT_FALSE(Overlap(a.x - pad, a.y - pad, cells[i].w + 2 * pad, cells[i].h + 2 * pad, b.x - pad,
                                 b.y - pad, cells[j].w + 2 * pad, cells[j].h + 2 * pad))
                << "cells " << i << " and " << j;
        }
    }
}

TEST(AtlasPackTest, PagesArePowersOfTwoAsSmallAsTheContentAllows) {
    // Both cells would fit a far smaller page, so the 256 here comes from the minimum size used
    // when no fourth argument is given.
    PackResult small = PackCells({{10, 10}, {20, 5}}, 2048, 2);
    ASSERT_EQ(small.pageSizes, std::vector<int>{256});
    PackResult mid = PackCells(std::vector<PackSize>(30, {100, 100}), 2048, 2);  // 30 x 104^2 > 512^2
    ASSERT_EQ(mid.pageSizes, std::vector<int>{1024});
    // Sizes that are not powers of two are rounded to one: the minimum up, the maximum down.
    ASSERT_EQ(PackCells({{10, 10}}, 2048, 2, 100).pageSizes, std::vector<int>{128});
    // With padding the cell is 604 wide, too much for 512, and the maximum of 1500 goes down to
    // 1024, which still holds it.
    PackResult odd = PackCells({{600, 600}}, 1500, 2);
    ASSERT_EQ(odd.pageSizes, std::vector<int>{1024});
}

TEST(AtlasPackTest, ACellLargerThanAPageIsNotPlacedAndTheOthersAre) {
    // Placements keep the order of the input, and a cell that cannot be placed keeps its slot with
    // page -1. Callers can therefore match results to cells by index.
    PackResult r = PackCells({{30, 30}, {255, 10}, {0, 10}, {40, 40}}, 256, 2, 64);
    EXPECT_GE(r.placements[0].page, 0);
    EXPECT_EQ(r.placements[1].page, -1);  // 255 + 2 * 2 padding > 256
    EXPECT_EQ(r.placements[2].page, -1);  // no size
    EXPECT_GE(r.placements[3].page, 0);
}

// --- Building ----------------------------------------------------------------------------------------

TEST(AtlasBuildTest, StoresStraightAlphaInRgbaOrder) {
    AtlasBuilder b("a");
    b.Add("half", 4, 4, Solid(1.0, 0.5, 0.0, 0.5));
    std::vector<Atlas> pages = b.Build();
    ASSERT_EQ(pages.size(), 1u);
    const SpriteRect* r = pages[0].Find("half");
    ASSERT_NE(r, nullptr);
    Rgba p = PixelAt(pages[0].GetImage(), r->x + 1, r->y + 1);
    // Premultiplied would be (128, 64, 0, 128); cairo's native BGRA order would swap red and blue.
    EXPECT_NEAR(p.r, 255, 2);
    // Half of 255 is 127.5, and turning cairo's premultiplied bytes back into straight alpha
    // rounds once more, hence the tolerance of 2.
    EXPECT_NEAR(p.g, 128, 2);
    EXPECT_EQ(p.b, 0);
    EXPECT_NEAR(p.a, 128, 1);
}

TEST(AtlasBuildTest, PaddingRepeatsTheEdgeAndNeighboursDoNotBleedIntoEachOther) {
    AtlasBuilder b("a", 256, 2);
    // Left half red, right half blue, so each edge has its own colour.
    b.Add("split", 8, 6, [](cairo_t* cr, double w, double h) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 0, 0, w / 2, h);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_rectangle(cr, w / 2, 0, w / 2, h);
        cairo_fill(cr);
    });
    b.Add("green", 8, 6, Solid(0, 1, 0));
    std::vector<Atlas> pages = b.Build();
    ASSERT_EQ(pages.size(), 1u);
    const Image& img = pages[0].GetImage();
    const SpriteRect* s = pages[0].Find("split");
    const SpriteRect* g = pages[0].Find("green");
    ASSERT_TRUE(s && g);
    // k steps through both padding pixels on each side. The last column of the cell is x + w - 1,
    // so adding k gives the k-th pixel beyond it.
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(PixelAt(img, s->x - k, s->y + 2).r, 255) << "left padding repeats the red edge";
        EXPECT_EQ(PixelAt(img, s->x + s->w - 1 + k, s->y + 2).b, 255)
            << "right padding repeats the blue edge";
        EXPECT_EQ(PixelAt(img, s->x - k, s->y - k).r, 255) << "corner";
        EXPECT_EQ(PixelAt(img, s->x + s->w - 1 + k, s->y + s->h - 1 + k).b, 255) << "corner";
        EXPECT_EQ(PixelAt(img, s->x + 1, s->y - k).a, 255) << "top padding is opaque like the edge";
    }
    // Every pixel is compared exactly, edges included, since colour from the neighbour's padding
    // would show there first.
    for (int y = g->y; y < g->y + g->h; ++y)
        for (int x = g->x; x < g->x + g->w; ++x) {
            Rgba p = PixelAt(img, x, y);
            ASSERT_TRUE(p.r == 0 && p.g == 255 && p.b == 0 && p.a == 255) << x << "," << y;
        }
}

TEST(AtlasBuildTest, TransparentPixelsNextToVisibleOnesCarryTheirColour) {
    AtlasBuilder b("a");
    b.Add("edge", 8, 8, [](cairo_t* cr, double, double) {
        cairo_set_source_rgb(cr, 0.2, 0.6, 1.0);
        // Only columns 0 to 3 are painted, which makes column 4 the first transparent one.
        cairo_rectangle(cr, 0, 0, 4, 8);
        cairo_fill(cr);
    });
    std::vector<Atlas> pages = b.Build();
    const SpriteRect* r = pages.at(0).Find("edge");
    ASSERT_NE(r, nullptr);
    const Image& img = pages[0].GetImage();
    // The pixel is invisible but has the colour of its neighbour: 0.2 * 255 = 51 and 0.6 * 255 =
    // 153. With black there, linear filtering between columns 3 and 4 would darken the edge of the
    // sprite.
    Rgba next = PixelAt(img, r->x + 4, r->y + 3);
    EXPECT_EQ(next.a, 0);
    EXPECT_NEAR(next.r, 51, 1);
    EXPECT_NEAR(next.g, 153, 1);
    EXPECT_NEAR(next.b, 255, 1);
    Rgba far = PixelAt(img, r->x + 7, r->y + 3);
    EXPECT_EQ(far.a, 0);
}

TEST(AtlasBuildTest, KeepsNamesBordersAndPivotsAndDropsRepeatsAndOversizedCells) {
    AtlasBuilder b("ui", 256, 2);
    // The four border values and both pivot values differ from each other, so a swapped pair would
    // be noticed.
    b.Add("button", 40, 30, Solid(1, 1, 1), {10, 11, 12, 13}, {0.25f, 1.0f});
    b.Add("button", 20, 20, Solid(1, 0, 0));
    // Neither this cell nor the one with a null painter yields a sprite: 300 is wider than the 256
    // page, and the other has nothing to draw it.
    b.Add("huge", 300, 10, Solid(1, 0, 0));
    b.Add("none", 10, 10, nullptr);
    std::vector<Atlas> pages = b.Build();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Name(), "ui");
    ASSERT_EQ(pages[0].Sprites().size(), 1u);
    const SpriteRect* r = pages[0].Find("button");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->w, 40);
    EXPECT_EQ(r->h, 30);
    EXPECT_EQ(r->border, (SpriteBorder{10, 11, 12, 13}));
    EXPECT_EQ(r->pivot, (Vec2{0.25f, 1.0f}));
    EXPECT_EQ(PixelAt(pages[0].GetImage(), r->x, r->y).g, 255) << "the first 'button' (white) won";
}

TEST(AtlasBuildTest, ContentBeyondOnePageGoesOnNumberedPages) {
    AtlasBuilder b("big", 256, 2);
    // Appended rather than "c" + ...: GCC 12 at -O3 reports a false -Wrestrict inside the
    // operator+ that prepends to a temporary string.
    for (int i = 0; i < 6; ++i) b.Add(std::string("c").append(std::to_string(i)), 120, 120, Solid(0, 0, 1));
    std::vector<Atlas> pages = b.Build();
    // With padding, two cells take 248 of 256 pixels in each direction, so four go on the first
    // page and the other two on the second.
    ASSERT_EQ(pages.size(), 2u);  // four 124-pixel cells fill a 256 page
    EXPECT_EQ(pages[0].Name(), "big");
    EXPECT_EQ(pages[1].Name(), "big_1");
    EXPECT_EQ(pages[0].Sprites().size() + pages[1].Sprites().size(), 6u);
}

TEST(AtlasBuildTest, APainterCannotDrawOutsideItsCell) {
    AtlasBuilder b("a", 256, 2);
    b.Add("wild", 10, 10, [](cairo_t* cr, double, double) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        // Measured from its cell, the rectangle runs from -50 to 450 both ways, enough to cover
        // the whole 256 page if the drawing were not clipped.
        cairo_rectangle(cr, -50, -50, 500, 500);
        cairo_fill(cr);
    });
    b.Add("blue", 10, 10, Solid(0, 0, 1));
    std::vector<Atlas> pages = b.Build();
    const SpriteRect* blue = pages.at(0).Find("blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(PixelAt(pages[0].GetImage(), blue->x + 5, blue->y + 5).r, 0);
    // The far corner lies away from both small cells, so it stays transparent unless the painter
    // got out.
    EXPECT_EQ(PixelAt(pages[0].GetImage(), 255, 255).a, 0);
}

// --- Drawing later ------------------------------------------------------------------------------------

// A solid painter that counts the cells it has painted.
CellPainter Counted(std::atomic<int>* painted, double r, double g, double b) {
    // The painter keeps the pointer, so the counter must outlive every page that may still be
    // drawn. It is atomic because the first GetImage can come from any thread.
    return [=](cairo_t* cr, double, double) {
        ++*painted;
        cairo_set_source_rgb(cr, r, g, b);
        cairo_paint(cr);
    };
}

TEST(AtlasLayoutTest, LaidOutPagesHoldWhatBuildDrawsAndDrawWhenTheirPixelsAreFirstAskedFor) {
    std::atomic<int> painted{0};
    AtlasBuilder b("later", 256, 2);
    for (int i = 0; i < 6; ++i)
        b.Add(std::string("c").append(std::to_string(i)), 120, 60 + i, Counted(&painted, 0.1 * i, 0.5, 1.0),
              {i, 0, 0, 0}, {0.25f, 0.75f});
    const std::vector<Atlas> drawn = b.Build();
    // Reads the count and resets it in one step, so that from here on it covers only the laid-out
    // pages.
    const int perBuild = painted.exchange(0);
    ASSERT_EQ(perBuild, 6);
    std::vector<Atlas> later = b.Layout();
    ASSERT_EQ(later.size(), drawn.size());
    EXPECT_EQ(painted, 0);
    for (size_t page = 0; page < later.size(); ++page) {
        const Atlas& a = later[page];
        EXPECT_FALSE(a.IsDrawn());
        EXPECT_EQ(a.Name(), drawn[page].Name());
        EXPECT_EQ(a.Width(), drawn[page].Width());
        EXPECT_EQ(a.Height(), drawn[page].Height());
        ASSERT_EQ(a.Sprites().size(), drawn[page].Sprites().size());
        for (size_t i = 0; i < a.Sprites().size(); ++i) {
            // Sprites are compared by index, so Layout must give not only the same rectangles as
            // Build but also the same order.
            const SpriteRect &x = a.Sprites()[i], &y = drawn[page].Sprites()[i];
            EXPECT_EQ(x.name, y.name);
            EXPECT_EQ(std::tie(x.x, x.y, x.w, x.h), std::tie(y.x, y.y, y.w, y.h)) << x.name;
            EXPECT_EQ(x.border, y.border);
            EXPECT_EQ(x.pivot, y.pivot);
        }
    }
    // Moved (into a registry), then drawn: the same pixels as drawn at once, painted once.
    AtlasRegistry reg;
    // The move has to take the pending painting along with the page, as nothing has been drawn
    // yet. After this loop the pages are read only through the registry.
    for (Atlas& a : later) reg.Add(std::move(a));
    for (size_t page = 0; page < drawn.size(); ++page) {
        const Atlas& a = reg.Atlases()[page];
        EXPECT_EQ(a.GetImage().pixels, drawn[page].GetImage().pixels) << a.Name();
        EXPECT_TRUE(a.IsDrawn());
        // Asking again must return the finished image. A second painting would push the count
        // checked below past the six of one build.
        a.GetImage();
    }
    EXPECT_EQ(painted, perBuild);
}

TEST(AtlasLayoutTest, ALaidOutPageIsDrawnOnceHoweverManyThreadsAskAtOnce) {
    std::atomic<int> painted{0};
    AtlasBuilder b("shared", 256, 2);
    b.Add("only", 64, 64, Counted(&painted, 1, 0, 0));
    const std::vector<Atlas> pages = b.Layout();
    const Atlas& a = pages.at(0);
    std::vector<const Image*> seen(8);
    std::vector<std::thread> threads;
    // Each thread writes only its own slot, so the vector needs no lock, and the slots are read
    // only after all the threads have been joined.
    for (size_t t = 0; t < seen.size(); ++t) threads.emplace_back([&, t] { seen[t] = &a.GetImage(); });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(painted, 1);
    // Equal addresses show that the threads share one image and did not each get a copy.
    for (const Image* img : seen) EXPECT_EQ(img, seen[0]);
    EXPECT_EQ(PixelAt(*seen[0], a.Find("only")->x + 3, a.Find("only")->y + 3).r, 255);
}

class AtlasSpriteTest : public test::SceneTest {
protected:
    void TearDown() override {
        // The registry is a local of the test body and is already destroyed by now. Without this
        // reset the widgets of a later test would look sprites up through a dangling pointer.
        UISprite::SetAtlases(nullptr);
        SceneTest::TearDown();
    }
};

TEST_F(AtlasSpriteTest, SpriteWidgetsSizeAndFillFromAnUndrawnAtlasWithoutDrawingIt) {
    std::atomic<int> painted{0};
    AtlasBuilder b("ui", 256, 2);
    b.Add("panel", 40, 30, Counted(&painted, 0, 0, 1), {8, 8, 8, 8});
    b.Add("dot", 10, 12, Counted(&painted, 1, 1, 1));
    AtlasRegistry reg;
    for (Atlas& a : b.Layout()) reg.Add(std::move(a));
    UISprite::SetAtlases(&reg);
    const Atlas* atlas = reg.FindAtlas("ui");
    ASSERT_NE(atlas, nullptr);

    auto* dot = GameObject::Create("dot")->AddComponent<UISprite>();
    dot->SetSpriteName("dot");
    EXPECT_TRUE(dot->HasSprite());
    // The size comes from the sprite's rectangle, 10 by 12, which is known from the layout before
    // any pixel exists.
    dot->MakePixelPerfect();
    EXPECT_FLOAT_EQ(dot->width, 10.f);
    EXPECT_FLOAT_EQ(dot->height, 12.f);
    auto* panel = GameObject::Create("panel")->AddComponent<UISprite>();
    panel->SetSpriteName("panel");
    panel->type = UISprite::Type::Sliced;
    panel->SetSize(200, 100);
    UIDrawList list;
    dot->Fill(list, 1.f, UIRect::Infinite());
    panel->Fill(list, 1.f, UIRect::Infinite());
    ASSERT_EQ(list.quads.size(), 10u);  // one simple quad, nine slices
    for (const UIQuad& q : list.quads) EXPECT_EQ(q.texture.atlas, atlas);
    // The sliced corners keep their pixels: 8 of the atlas's 256 across.
    const UIQuad& corner = list.quads[1];
    // The dot was filled first and is quad 0, so quad 1 is the first slice of the panel. The
    // difference in u times the page width of 256 gives texels, which must equal the border of 8
    // even though the panel is stretched to 200.
    EXPECT_NEAR((corner.v[1].uv.x - corner.v[0].uv.x) * 256.f, 8.f, 1e-3f);
    EXPECT_FALSE(atlas->IsDrawn());
    EXPECT_EQ(painted, 0);
}

// --- Lookup ------------------------------------------------------------------------------------------

TEST(AtlasRegistryTest, FindsSpritesAcrossAtlasesAndFirstRegisteredNameWins) {
    AtlasBuilder one("one"), two("two");
    one.Add("shared", 4, 4, Solid(1, 0, 0));
    one.Add("a", 4, 4, Solid(1, 0, 0));
    two.Add("shared", 4, 4, Solid(0, 0, 1));
    two.Add("b", 4, 4, Solid(0, 0, 1));
    AtlasRegistry reg;
    ASSERT_NE(reg.Add(std::move(one.Build().at(0))), nullptr);
    ASSERT_NE(reg.Add(std::move(two.Build().at(0))), nullptr);
    // Four sprites were added, but "shared" is in both atlases and counts once.
    EXPECT_EQ(reg.SpriteCount(), 3u);

    auto b = reg.Find("b");
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->atlas->Name(), "two");
    EXPECT_EQ(b->rect->name, "b");
    auto shared = reg.Find("shared");
    ASSERT_TRUE(shared.has_value());
    EXPECT_EQ(shared->atlas->Name(), "one");
    EXPECT_FALSE(reg.Find("missing").has_value());
    EXPECT_FALSE(reg.Find("").has_value());

    Atlas again("one", Image(4, 4));
    // An atlas whose name is taken is refused as a whole with null. The pointers handed out
    // earlier must still hold, as the FindAtlas comparison below shows.
    EXPECT_EQ(reg.Add(std::move(again)), nullptr);
    EXPECT_EQ(reg.Atlases().size(), 2u);
    EXPECT_EQ(reg.FindAtlas("two"), b->atlas);

    // The results found above point into the registry, so none of them may be used after this
    // call.
    reg.Clear();
    EXPECT_FALSE(reg.Find("a").has_value());
    EXPECT_EQ(reg.FindAtlas("one"), nullptr);
}

SpriteRect Rect(const char* name, int x, int y, int w, int h) {
    SpriteRect r;
    r.name = name;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    return r;
}

TEST(AtlasTest, RejectsRectanglesOutsideTheImageAndRepeatedNames) {
    // The image is not square, so mixing up width and height in the UV calculation would give
    // wrong numbers below.
    Atlas a("x", Image(64, 32));
    EXPECT_TRUE(a.Add(Rect("ok", 0, 0, 64, 32)));
    EXPECT_FALSE(a.Add(Rect("ok", 0, 0, 8, 8)));
    // 60 + 8 = 68 goes past the width of 64, whereas "ok" above touches both far edges and is
    // accepted.
    EXPECT_FALSE(a.Add(Rect("wide", 60, 0, 8, 8)));
    EXPECT_FALSE(a.Add(Rect("neg", -1, 0, 8, 8)));
    EXPECT_FALSE(a.Add(Rect("", 0, 0, 8, 8)));
    EXPECT_FALSE(a.Add(Rect("flat", 0, 0, 8, 0)));
    UvRect uv = a.Uv(*a.Find("ok"));
    EXPECT_FLOAT_EQ(uv.u1, 1.0f);
    EXPECT_FLOAT_EQ(uv.v1, 1.0f);
    // This lies inside "ok" and is still accepted: Add checks bounds and names, not overlap. The
    // UVs are 16/64 and 8/32 for the near corner, 32/64 and 16/32 for the far one.
    ASSERT_TRUE(a.Add(Rect("q", 16, 8, 16, 8)));
    uv = a.Uv(*a.Find("q"));
    EXPECT_FLOAT_EQ(uv.u0, 0.25f);
    EXPECT_FLOAT_EQ(uv.v0, 0.25f);
    EXPECT_FLOAT_EQ(uv.u1, 0.5f);
    EXPECT_FLOAT_EQ(uv.v1, 0.5f);
}

// --- PNG -----------------------------------------------------------------------------------------------

TEST(AtlasPngTest, WrittenPngsReadBackWithTheSamePixels) {
    AtlasBuilder b("dump");
    b.Add("px", 6, 6, Solid(0.2, 0.4, 0.8, 1.0));
    // The half-transparent cell is the harder one: cairo holds premultiplied colour, so its red
    // has to be divided by alpha again when the file is read back. That is why colours get a
    // tolerance while alpha must match exactly.
    b.Add("soft", 6, 6, Solid(1.0, 0.0, 0.0, 0.5));
    AtlasRegistry reg;
    reg.Add(std::move(b.Build().at(0)));
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rr_atlas_png_" + std::to_string(::getpid()));
    // The result is the number of atlases written. The test does not create the folder itself, so
    // the call has to.
    ASSERT_EQ(WriteAtlasPngs(reg, dir.string()), 1);
    ASSERT_TRUE(std::filesystem::exists(dir / "dump.txt"));

    cairo_surface_t* s = cairo_image_surface_create_from_png((dir / "dump.png").c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    Image back = ImageFromCairoSurface(s);
    // The image is compared after the surface is gone, so it must hold its own copy of the pixels.
    cairo_surface_destroy(s);
    const Image& orig = reg.FindAtlas("dump")->GetImage();
    ASSERT_EQ(back.width, orig.width);
    ASSERT_EQ(back.height, orig.height);
    for (const char* name : {"px", "soft"}) {
        const SpriteRect* r = reg.FindAtlas("dump")->Find(name);
        Rgba want = PixelAt(orig, r->x + 2, r->y + 2), got = PixelAt(back, r->x + 2, r->y + 2);
        EXPECT_NEAR(got.r, want.r, 2) << name;
        EXPECT_NEAR(got.g, want.g, 2) << name;
        EXPECT_NEAR(got.b, want.b, 2) << name;
        EXPECT_EQ(got.a, want.a) << name;
    }
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(WritePng(Image{}, (dir / "empty.png").string()));
}

}  // namespace
}  // namespace rr
