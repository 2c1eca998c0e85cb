// Text: markup, rendering through the system font, and the message when there is none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/scene/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

TEST(Markup, SplitsRunsByStyleAndKeepsUnknownBrackets) {
    auto runs = FontLibrary::ParseMarkup("300 [s]500[/s] [FFD34D]gold[-] [x] [b]bold");
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "300 ");
    EXPECT_TRUE(runs[1].strike);
    EXPECT_EQ(runs[1].text, "500");
    EXPECT_FALSE(runs[2].strike);
    EXPECT_EQ(runs[3].text, "gold");
    EXPECT_NEAR(runs[3].color.r, 1.f, 1e-3);
    EXPECT_NEAR(runs[3].color.b, 0x4D / 255.f, 1e-3);
    EXPECT_EQ(runs[4].text, " [x] ");
    EXPECT_EQ(runs[4].color, Color4::White());
    EXPECT_TRUE(runs[5].bold);
}

TEST(Fonts, TheSettingWinsAndWithoutAnyFontTheMessageNamesIt) {
    std::string err;
    EXPECT_EQ(FontLibrary::FindFace(nullptr, {"/no/such.ttf"}, &err), "");
    EXPECT_NE(err.find("RR_FONT"), std::string::npos) << err;
    const std::string real = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    EXPECT_EQ(FontLibrary::FindFace(real.c_str(), {"/no/such.ttf"}, &err), real);
    EXPECT_EQ(FontLibrary::FindFace("/bad/setting.ttf", {real}, &err), real) << "a bad setting falls back";
}

using LabelTest = test::SceneTest;

TEST_F(LabelTest, RendersTextAndStrikeThroughChangesThePicture) {
    std::string err;
    ASSERT_TRUE(FontLibrary::Init(&err)) << err;
    auto* a = GameObject::Create("a")->AddComponent<UILabel>();
    auto* b = GameObject::Create("b")->AddComponent<UILabel>();
    a->effect = b->effect = TextStyle::None;
    a->SetText("1200");
    b->SetText("[s]1200[/s]");
    Vec2 sa = a->printedSize(), sb = b->printedSize();
    EXPECT_GT(sa.x, 20);
    EXPECT_EQ(sa, sb) << "markup adds no width";
    EXPECT_EQ(a->width, sa.x) << "resize-freely labels take their text's size";
    // The strike line fills pixels across the middle row that plain digits leave partly empty.
    auto opaqueInRow = [](const Image& img, int y) {
        int n = 0;
        for (int x = 0; x < img.width; ++x) n += img.At(x, y)[3] > 128;
        return n;
    };
    const Image& ia = a->image();
    const Image& ib = b->image();
    int best = 0;
    for (int y = 0; y < ib.height; ++y) best = std::max(best, opaqueInRow(ib, y) - opaqueInRow(ia, y));
    EXPECT_GT(best, ib.width / 3);
}

TEST_F(LabelTest, WrapsToItsWidth) {
    std::string err;
    ASSERT_TRUE(FontLibrary::Init(&err)) << err;
    auto* l = GameObject::Create("l")->AddComponent<UILabel>();
    l->overflow = UILabel::Overflow::ResizeHeight;
    l->width = 200;
    l->SetText("Win the league match to climb the ranks");
    Vec2 s = l->printedSize();
    EXPECT_LE(s.x, 210);
    EXPECT_GT(s.y, 2.5f * l->fontSize) << "several lines";
}

TEST_F(LabelTest, AnOutlineRingsTheGlyphsInItsColourWithTheGlyphsOnTop) {
    std::string err;
    ASSERT_TRUE(FontLibrary::Init(&err)) << err;
    TextStyle plain;
    plain.pixelSize = 48;
    TextStyle ringed = plain;
    ringed.effect = TextStyle::Outline;
    ringed.effectSize = 3;
    ringed.effectColor = {1, 0, 0, 1};
    Image a, b;
    ASSERT_TRUE(FontLibrary::Render("I", plain, a));
    ASSERT_TRUE(FontLibrary::Render("I", ringed, b));
    EXPECT_EQ(b.width, a.width + 6) << "room for the ring on both sides";
    EXPECT_EQ(b.height, a.height + 6);
    // Across the middle of the bar: clear, then the red ring, then the white glyph, then red, clear.
    const int y = b.height / 2;
    std::string seen;
    for (int x = 0; x < b.width; ++x) {
        const uint8_t* p = b.At(x, y);
        const char c = p[3] < 40 ? '.' : (p[0] > 200 && p[1] < 60 ? 'r' : (p[1] > 200 ? 'w' : '?'));
        if (c != '?' && (seen.empty() || seen.back() != c)) seen += c;
    }
    EXPECT_EQ(seen, ".rwr.") << "row " << y;
}

// Each piece of a text lays its effect straight onto the clear picture unless another piece's
// effect is there already: where two outlines meet they blend (more opaque than either), where
// one lies alone it keeps its own alpha.
TEST_F(LabelTest, OutlinesOfNeighbouringPiecesBlendWhereTheyMeet) {
    std::string err;
    ASSERT_TRUE(FontLibrary::Init(&err)) << err;
    TextStyle st;
    st.pixelSize = 48;
    st.effect = TextStyle::Outline;
    st.effectSize = 4;
    st.effectColor = {0, 0, 1, 0.6f};  // alpha 153
    auto mostOpaqueOutline = [&](const char* text) {
        Image img;
        EXPECT_TRUE(FontLibrary::Render(text, st, img));
        int most = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (const uint8_t* p = img.At(x, y); p[0] == 0 && p[1] == 0) most = std::max<int>(most, p[3]);
        return most;
    };
    EXPECT_EQ(mostOpaqueOutline("WW"), 153) << "one piece: one layer";
    EXPECT_GT(mostOpaqueOutline("W[FFFFFE]W[-]"), 153) << "two pieces: their layers blend where they meet";
}

// Widths are remembered per face: a face opened after another measures with its own glyphs.
TEST(Fonts, AnotherFaceMeasuresWithItsOwnGlyphs) {
    const char* regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const char* bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (!std::filesystem::exists(regular) || !std::filesystem::exists(bold)) GTEST_SKIP() << "needs both DejaVu faces";
    const char* before = std::getenv("RR_FONT");
    const std::string kept = before ? before : "";
    auto open = [](const char* face) {
        FontLibrary::Shutdown();
        setenv("RR_FONT", face, 1);
        std::string err;
        EXPECT_TRUE(FontLibrary::Init(&err)) << err;
    };
    TextStyle st;
    st.pixelSize = 40;
    TextStyle wrapped = st;
    wrapped.maxWidth = 400;
    open(bold);
    const Vec2 b = FontLibrary::Measure("WWWW", st), bw = FontLibrary::Measure("WWWW", wrapped);
    open(regular);
    EXPECT_LT(FontLibrary::Measure("WWWW", st).x, b.x);
    EXPECT_LT(FontLibrary::Measure("WWWW", wrapped).x, bw.x);
    FontLibrary::Shutdown();
    if (before) setenv("RR_FONT", kept.c_str(), 1);
    else unsetenv("RR_FONT");
}

// Headless labels take their size from PictureSize instead of a rendered picture: a size that
// strays from Render's would move widgets and hit-tests between the window and a headless run.
struct PictureCase {
    const char* text;
    int pixelSize, maxWidth, align, lineSpacing;
    TextStyle::Effect effect;
    int effectSize;
};
class PictureSizeTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureSizeTest, IsTheSizeOfTheRenderedPicture) {
    std::string err;
    ASSERT_TRUE(FontLibrary::Init(&err)) << err;
    const PictureCase& c = GetParam();
    TextStyle st;
    st.pixelSize = c.pixelSize;
    st.maxWidth = c.maxWidth;
    st.align = c.align;
    st.lineSpacing = c.lineSpacing;
    st.effect = c.effect;
    st.effectSize = c.effectSize;
    Image img;
    ASSERT_TRUE(FontLibrary::Render(c.text, st, img));
    EXPECT_EQ(FontLibrary::PictureSize(c.text, st),
              Vec2(static_cast<float>(img.width), static_cast<float>(img.height)));
    // Measure is the picture without its wrapping box (one-line plain text takes a short cut).
    if (c.maxWidth == 0) {
        EXPECT_EQ(FontLibrary::Measure(c.text, st), FontLibrary::PictureSize(c.text, st));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PictureSizeTest,
    ::testing::Values(PictureCase{"0:59", 40, 0, 1, 0, TextStyle::Outline, 2},
                      PictureCase{"[s]1200[/s] [FFD34D]gold[-] [b]bold", 28, 0, 0, 0, TextStyle::Shadow, 3},
                      PictureCase{"Win the league match to climb the ranks", 30, 200, 1, 4,
                                  TextStyle::Outline, 2},
                      PictureCase{"two\nlines\n", 24, 0, 2, 0, TextStyle::None, 2},
                      PictureCase{"averyveryverylongwordthatcannotwrap", 32, 120, 0, 0, TextStyle::None, 2},
                      PictureCase{" ", 18, 0, 1, 0, TextStyle::Outline, 1}));

TEST_F(LabelTest, WithoutPicturesALabelTakesTheSizeItsPictureWouldHave) {
    std::string err;
    ASSERT_TRUE(FontLibrary::Init(&err)) << err;
    struct Restore {
        ~Restore() { UILabel::SetRenderPictures(true); }
    } restore;
    auto make = [](const char* name, UILabel::Overflow o) {
        auto* l = GameObject::Create(name)->AddComponent<UILabel>();
        l->overflow = o;
        l->width = 180;
        l->height = 60;
        l->SetText("Score 12 [FFD34D]x5[-] and a few more words");
        return l;
    };
    for (UILabel::Overflow o : {UILabel::Overflow::ResizeFreely, UILabel::Overflow::ResizeHeight,
                                UILabel::Overflow::ShrinkContent, UILabel::Overflow::ClampContent}) {
        UILabel* drawn = make("drawn", o);
        const Vec2 drawnSize = drawn->printedSize();
        ASSERT_FALSE(drawn->image().Empty());
        UILabel::SetRenderPictures(false);
        UILabel* measured = make("measured", o);
        EXPECT_EQ(measured->printedSize(), drawnSize) << static_cast<int>(o);
        EXPECT_TRUE(measured->image().Empty()) << "nothing rendered";
        EXPECT_EQ(measured->width, drawn->width);
        EXPECT_EQ(measured->height, drawn->height);
        UILabel::SetRenderPictures(true);
        measured->printedSize();
        EXPECT_FALSE(measured->image().Empty()) << "the picture comes once it is wanted again";
    }
}

TEST_F(LabelTest, AnUndrawnInterfaceSizesItsShownLabelsAndListsNothing) {
    std::string err;
    ASSERT_TRUE(FontLibrary::Init(&err)) << err;
    Input::SetScreenSize(720, 1280);
    GameObject* rootObj = GameObject::Create("UI Root");
    auto* root = rootObj->AddComponent<UIRoot>();
    auto* shown = GameObject::Create("shown", rootObj->transform())->AddComponent<UILabel>();
    auto* faded = GameObject::Create("faded", rootObj->transform())->AddComponent<UILabel>();
    faded->alpha = 0.f;
    shown->SetText("0:59");
    faded->SetText("0:59");
    UILabel::SetRenderPictures(false);
    Step();
    EXPECT_TRUE(root->drawList().quads.empty());
    EXPECT_GT(shown->width, 20.f) << "a shown label takes its text's size as when drawn";
    EXPECT_EQ(faded->width, 100.f) << "one the list would leave out is left alone, as when drawn";
    UILabel::SetRenderPictures(true);
    Step();
    EXPECT_EQ(root->drawList().quads.size(), 1u);
}

// An undrawn frame looks at the scene's live labels, not the tree: what changes a label's size
// must still reach it by the next frame, and a hidden one must not be sized before it shows.
struct UndrawnRoot {
    UndrawnRoot() {
        Input::SetScreenSize(720, 1280);
        obj = GameObject::Create("UI Root");
        root = obj->AddComponent<UIRoot>();
        UILabel::SetRenderPictures(false);
    }
    ~UndrawnRoot() { UILabel::SetRenderPictures(true); }
    UILabel* Label(Transform* parent, UILabel::Overflow o = UILabel::Overflow::ResizeFreely) {
        auto* l = GameObject::Create("label", parent)->AddComponent<UILabel>();
        l->overflow = o;
        l->SetText("Score 12 and a few more words");
        return l;
    }
    GameObject* obj;
    UIRoot* root;
};

enum class Change { Text, FontSize, Width };

class UndrawnLabelChange : public LabelTest, public ::testing::WithParamInterface<Change> {};

TEST_P(UndrawnLabelChange, TakesItsNewSizeTheNextFrame) {
    std::string err;
    ASSERT_TRUE(FontLibrary::Init(&err)) << err;
    UndrawnRoot ui;
    // A wrapping label: a narrower box gives more lines, so the width shows in its height too.
    UILabel* l = ui.Label(ui.obj->transform(), UILabel::Overflow::ResizeHeight);
    l->width = 600;
    Step(2);
    const float before = l->height;
    ASSERT_GT(before, 10.f);
    auto change = [](UILabel* x) {
        switch (GetParam()) {
            case Change::Text:
                x->SetText("Score 12 and a few more words\nand a second line");
                break;
            case Change::FontSize:
                x->fontSize = 48;
                break;
            case Change::Width:
                x->width = 150;
                break;
        }
    };
    change(l);
    Step();
    // What a fresh label of the new settings measures, taken outside any tree.
    UILabel* fresh = GameObject::Create("fresh")->AddComponent<UILabel>();
    fresh->overflow = UILabel::Overflow::ResizeHeight;
    fresh->width = 600;
    fresh->SetText("Score 12 and a few more words");
    change(fresh);
    fresh->printedSize();
    EXPECT_EQ(l->height, fresh->height);
    EXPECT_GT(l->height, before);
    EXPECT_TRUE(ui.root->drawList().quads.empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, UndrawnLabelChange,
                         ::testing::Values(Change::Text, Change::FontSize, Change::Width));

enum class Hidden { InactiveParent, FadedPanel, ClippedAway, LabelDisabled, SecondWidget, OutsideTheRoot };

class UndrawnHiddenLabel : public LabelTest, public ::testing::WithParamInterface<Hidden> {};

TEST_P(UndrawnHiddenLabel, IsLeftAloneUntilItShowsThenLaidOutAtOnce) {
    std::string err;
    ASSERT_TRUE(FontLibrary::Init(&err)) << err;
    UndrawnRoot ui;
    GameObject* group = GameObject::Create("group", ui.obj->transform());
    auto* panel = group->AddComponent<UIPanel>();
    UILabel* l = ui.Label(group->transform());
    UISprite* ahead = nullptr;
    switch (GetParam()) {
        case Hidden::InactiveParent:
            group->SetActive(false);
            break;
        case Hidden::FadedPanel:
            panel->alpha = 0.f;
            break;
        case Hidden::ClippedAway:
            panel->clipping = UIPanel::Clipping::Clip;
            panel->clipSize = {0, 0};
            break;
        case Hidden::LabelDisabled:
            l->SetEnabled(false);
            break;
        case Hidden::SecondWidget: {
            // The walk lays out the first widget of an object only.
            GameObject* o = GameObject::Create("both", group->transform());
            ahead = o->AddComponent<UISprite>();
            l = o->AddComponent<UILabel>();
            l->SetText("Score 12 and a few more words");
            break;
        }
        case Hidden::OutsideTheRoot:
            group->transform()->SetParent(nullptr);
            break;
    }
    Step(3);
    EXPECT_EQ(l->width, 100.f) << "not laid out while hidden";
    switch (GetParam()) {
        case Hidden::InactiveParent:
            group->SetActive(true);
            break;
        case Hidden::FadedPanel:
            panel->alpha = 1.f;
            break;
        case Hidden::ClippedAway:
            panel->clipSize = {720, 1280};
            break;
        case Hidden::LabelDisabled:
            l->SetEnabled(true);
            break;
        case Hidden::SecondWidget:
            ahead->SetEnabled(false);
            break;
        case Hidden::OutsideTheRoot:
            group->transform()->SetParent(ui.obj->transform());
            break;
    }
    Step();
    EXPECT_GT(l->width, 100.f) << "laid out the frame it shows";
}

INSTANTIATE_TEST_SUITE_P(Ways, UndrawnHiddenLabel,
                         ::testing::Values(Hidden::InactiveParent, Hidden::FadedPanel, Hidden::ClippedAway,
                                           Hidden::LabelDisabled, Hidden::SecondWidget,
                                           Hidden::OutsideTheRoot));

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// The renderer keeps a label's texture by the picture's address and version: a label made where
// a destroyed one lived (a dialog opened after another closed) must not be taken for it, or the
// old text shows on the new label. Labels of one text may share a picture (the text cache): the
// same texture then stands for the same pixels.
TEST_F(LabelTest, APictureAddressAndVersionNeverStandForAnotherText) {
    std::string err;
    ASSERT_TRUE(FontLibrary::Init(&err)) << err;
    auto drawn = [](UILabel* l) {
        UIDrawList list;
        l->Fill(list, 1.f, UIRect{-1e6f, -1e6f, 1e6f, 1e6f});
        EXPECT_EQ(list.quads.size(), 1u);
        return list.quads.empty() ? UITextureRef{} : list.quads[0].texture;
    };
    std::vector<std::pair<UITextureRef, std::string>> seen;
    for (const char* text : {"Leave", "6", "Continue", "6"}) {
        GameObject* o = GameObject::Create("label");
        auto* l = o->AddComponent<UILabel>();
        l->SetText(text);
        const UITextureRef ref = drawn(l);
        for (const auto& [before, itsText] : seen)
            if (ref == before) {
                EXPECT_EQ(itsText, text) << "one texture for two texts";
            }
        seen.emplace_back(ref, text);
        GameObject::Destroy(o);
        Step();  // gone: the next label may take its place in memory
    }
}

// Two labels of one text draw one picture; one of them taking another text leaves the other's
// picture as it was, and its own draws under a key the renderer has not seen for other pixels.
TEST_F(LabelTest, LabelsOfOneTextShareAPictureThatStaysWhileOneMovesOn) {
    std::string err;
    ASSERT_TRUE(FontLibrary::Init(&err)) << err;
    auto quad = [](UILabel* l) {
        UIDrawList list;
        l->Fill(list, 1.f, UIRect{-1e6f, -1e6f, 1e6f, 1e6f});
        EXPECT_EQ(list.quads.size(), 1u);
        return list.quads.empty() ? UITextureRef{} : list.quads[0].texture;
    };
    auto* a = GameObject::Create("a")->AddComponent<UILabel>();
    auto* b = GameObject::Create("b")->AddComponent<UILabel>();
    a->SetText("1200");
    b->SetText("1200");
    const UITextureRef shared = quad(a);
    EXPECT_EQ(quad(b), shared);
    const std::vector<uint8_t> pixels = b->image().pixels;
    a->SetText("1300");
    const UITextureRef moved = quad(a);
    EXPECT_FALSE(moved == shared);
    EXPECT_EQ(quad(b), shared) << "the other label keeps its picture";
    EXPECT_EQ(b->image().pixels, pixels);
    EXPECT_NE(a->image().pixels, pixels);
}

}  // namespace
}  // namespace rr
