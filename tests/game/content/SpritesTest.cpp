/*
 * Draws the game's atlases once for the suite, with a small role table put in place of the data
 * file, and then checks them by name and by pixel. The tests look sprites up in the shared
 * registry and read the atlas image inside each sprite's rectangle, so they judge what was drawn
 * and not just that a name exists. The last test builds into an atlas builder of its own, but it
 * changes the global asset root, overrides and log hook, and has to put them back for the rest of
 * the suite.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/content/sprites/GameAtlases.h"
#include "game/content/sprites/SpriteSets.h"

namespace rr {
namespace {

// Three header lines, CR LF line ends, colours as r$g$b. Two rows the reader must skip.
const char* kRoleTable =
    "id,resource,modelType,unlockType,levelUnlock,videoUnlock,chestUnlock,cheerAct,dunkAct,standAct,"
    "colorGroup,"
    "colorValue\r\n"
    "int,string,int,int[],int,int,int,int[],int[],int,int,int[]\r\n"
    "role,model,size,unlock,level,video,chest,cheer,dunk,stand,group,colour\r\n"
    "1,BM_Boy01,0,none,0,0,0,1$2,1,1,1,255$0$0\r\n"
    "2,BM_GirlBM_02,1,none,0,0,0,1,1,1,1,0$128$255\r\n"
    "3,Kid03,0,none,0,0,0,1,1,1,1,20$200$60\r\n"
    "4,BM_Broken,0,none,0,0,0,1,1,1,1,none\r\n"
    "5,BM_Short,0\r\n";

class SpritesTest : public ::testing::Test {
protected:
    // The override has to come before the build, since the score backgrounds take their names and
    // colours from the role table at that moment.
    static void SetUpTestSuite() {
        Assets::Override("data/BasicRole", kRoleTable);
        registry_ = new AtlasRegistry;
        BuildGameAtlases(*registry_);
    }
    static void TearDownTestSuite() {
        delete registry_;
        registry_ = nullptr;
        Assets::ClearOverrides();
    }

    static const Image& ImageOf(const SpriteRef& s) { return s.atlas->GetImage(); }
    // An unknown name is recorded as a failure but does not stop the test: the caller gets an
    // empty SpriteRef, so it must check rect before reading pixels.
    static SpriteRef Get(const std::string& name) {
        auto s = registry_->Find(name);
        EXPECT_TRUE(s.has_value()) << name;
        return s.value_or(SpriteRef{});
    }

    static AtlasRegistry* registry_;
};
AtlasRegistry* SpritesTest::registry_ = nullptr;

std::vector<std::string> NamesTheGameUses() {
    std::vector<std::string> n;
    for (int i = 0; i < 20; ++i) {
        n.push_back("UI_flag_" + std::to_string(i));
        n.push_back("UI_main_country_" + std::to_string(i));
    }
    // This run starts at 1, unlike the two above, so touxiang0 is not asked for.
    for (int i = 1; i < 20; ++i) n.push_back("touxiang" + std::to_string(i));
    n.push_back("gongongtouxiang");
    for (const char* tier : {"qingtongduanwei", "baiyinduanwei", "huangjinduanwei", "baijinduanwei",
                             "zuanshiduanwei", "dashiduanwei", "wangzheduanwei", "duanweilanqiu"}) {
        // Each of these names is wanted twice, bare and with the UI_rank_ prefix.
        n.push_back(tier);
        n.push_back(std::string("UI_rank_") + tier);
    }
    for (const char* s : {"zhandou qiu", "lvqiu", "hongqiu"}) n.push_back(s);
    for (int i = 1; i <= 4; ++i) n.push_back("UI_main_level_award_changjing" + std::to_string(i));
    for (const char* s : {"ui_btn_orange",
                          "ui_btn_teal",
                          "ui_btn_gold",
                          "ui_btn_grey",
                          "ui_btn_red",
                          "ui_btn_green",
                          "ui_panel",
                          "ui_panel_light",
                          "ui_panel_inset",
                          "ui_row",
                          "ui_row_player",
                          "ui_dim",
                          "ui_bar_back",
                          "ui_bar_fill",
                          "ui_bar_fill_teal",
                          "ui_bar_fill_gold",
                          "ui_white",
                          "ui_white_circle",
                          "ui_soft_circle",
                          "ui_key",
                          "ui_chest_closed",
                          "ui_chest_open",
                          "ui_coin",
                          "ui_diamond",
                          "ui_diamond_pile",
                          "ui_star",
                          "ui_star_empty",
                          "ui_lock",
                          "ui_check",
                          "ui_cross",
                          "ui_close",
                          "ui_arrow_left",
                          "ui_arrow_right",
                          "ui_arrow_up",
                          "ui_arrow_down",
                          "ui_pointer",
                          "ui_video",
                          "ui_red_point",
                          "ui_plus",
                          "ui_hand",
                          "ui_joystick_ring",
                          "ui_joystick_knob",
                          "ui_shot_bar",
                          "ui_shot_zone_good",
                          "ui_shot_zone_perfect",
                          "ui_shot_needle",
                          "ui_shot_tap"})
        n.push_back(s);
    return n;
}

TEST_F(SpritesTest, EveryNameTheScreensUseIsDrawn) {
    // Gathered first and asserted once, so a single run lists all the absent names.
    std::vector<std::string> missing;
    for (const std::string& name : NamesTheGameUses())
        if (!registry_->Find(name)) missing.push_back(name);
    EXPECT_TRUE(missing.empty()) << "missing: " << ::testing::PrintToString(missing);
    EXPECT_NE(registry_->FindAtlas(kAtlasRank), nullptr);
    // The bare name must resolve to the rank atlas, not merely to some atlas that has it.
    EXPECT_EQ(registry_->Find("qingtongduanwei")->atlas->Name(), kAtlasRank);
}

TEST_F(SpritesTest, EverySpriteIsVisibleAndItsSlicesFit) {
    for (const Atlas& atlas : registry_->Atlases())
        for (const SpriteRect& r : atlas.Sprites()) {
            // Counts pixels with any alpha at all. At least a tenth must have some: a 40 by 40
            // sprite has 1600 pixels and needs 160.
            int visible = 0;
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) visible += atlas.GetImage().At(x, y)[3] > 0;
            EXPECT_GE(visible * 10, r.w * r.h) << r.name << " is (nearly) transparent";
            // Strictly less, so that at least one column, and below one row, is left between the
            // borders to stretch. A width of 20 passes with borders 9 and 10 and fails with 10 and
            // 10.
            EXPECT_LT(r.border.left + r.border.right, r.w) << r.name;
            EXPECT_LT(r.border.top + r.border.bottom, r.h) << r.name;
        }
}

// Quantised colours of the flag's inside (the rim and outline left out), most common first.
std::vector<int> ColourShares(const Image& img, const SpriteRect& r) {
    std::map<int, int> counts;
    for (int y = r.y + 6; y < r.y + r.h - 6; ++y)
        for (int x = r.x + 6; x < r.x + r.w - 6; ++x) {
            const uint8_t* p = img.At(x, y);
            // Keeps the top three bits of each channel and packs them into one key of nine bits,
            // so slight shading falls into the same bin. For example 255, 128, 0 becomes 7, 4, 0
            // and the key 448 + 32 + 0 = 480.
            counts[(p[0] >> 5) << 6 | (p[1] >> 5) << 3 | (p[2] >> 5)]++;
        }
    std::vector<int> shares;
    for (auto& [colour, count] : counts) shares.push_back(count);
    std::sort(shares.rbegin(), shares.rend());
    return shares;
}

// Mean absolute difference per colour channel, from 0 for equal pictures to 255; alpha is ignored.
// The loops use the size of a for both, so b must be at least as large.
double MeanDifference(const SpriteRef& a, const SpriteRef& b) {
    double sum = 0;
    for (int y = 0; y < a.rect->h; ++y)
        for (int x = 0; x < a.rect->w; ++x) {
            const uint8_t* p = a.atlas->GetImage().At(a.rect->x + x, a.rect->y + y);
            const uint8_t* q = b.atlas->GetImage().At(b.rect->x + x, b.rect->y + y);
            for (int c = 0; c < 3; ++c) sum += std::abs(p[c] - q[c]);
        }
    return sum / (3.0 * a.rect->w * a.rect->h);
}

TEST_F(SpritesTest, FlagsHaveSeveralColoursAndNoTwoLookAlike) {
    std::vector<SpriteRef> flags;
    for (int i = 0; i < 20; ++i) flags.push_back(Get("UI_flag_" + std::to_string(i)));
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(flags[i].rect, nullptr);
        std::vector<int> shares = ColourShares(ImageOf(flags[i]), *flags[i].rect);
        // The 12 is the margin of 6 that ColourShares leaves out on both sides; the two must
        // change together or the share below is wrong.
        int inside = (flags[i].rect->w - 12) * (flags[i].rect->h - 12);
        // Has to stop the test here, because shares[1] is read next.
        ASSERT_GE(shares.size(), 2u) << "UI_flag_" << i;
        // With 64 by 40 pixels inside, 2560 in all, the second colour needs at least 128.
        EXPECT_GE(shares[1] * 20, inside) << "UI_flag_" << i << ": its second colour covers under 5%";
        // Comparing only with earlier flags covers each pair once, 190 pairs for 20 flags.
        for (int j = 0; j < i; ++j)
            EXPECT_GT(MeanDifference(flags[i], flags[j]), 25.0) << "UI_flag_" << i << " vs UI_flag_" << j;
    }
}

TEST_F(SpritesTest, TeamMarkersDifferInShapeNotOnlyInColour) {
    SpriteRef own = Get("lvqiu"), other = Get("hongqiu");
    ASSERT_TRUE(own.rect && other.rect);
    // One pair of loop bounds serves both sprites below, so their sizes must be equal.
    ASSERT_EQ(own.rect->w, other.rect->w);
    ASSERT_EQ(own.rect->h, other.rect->h);
    int differ = 0;
    for (int y = 0; y < own.rect->h; ++y)
        for (int x = 0; x < own.rect->w; ++x) {
            int a = ImageOf(own).At(own.rect->x + x, own.rect->y + y)[3];
            int b = ImageOf(other).At(other.rect->x + x, other.rect->y + y)[3];
            // Only alpha is compared, so the same shape in another colour would count 0. More than
            // 3% of the pixels must change clearly between see-through and solid.
            differ += std::abs(a - b) > 128;
        }
    EXPECT_GT(differ * 100, 3 * own.rect->w * own.rect->h);
}

TEST_F(SpritesTest, ScoreBackgroundsFollowTheRoleTable) {
    // The sprite name is the resource with each BM_ taken out, also in the middle: BM_GirlBM_02
    // gives Girl02, while Kid03 stays as it is.
    for (const char* name :
         {"UI_zhanDou_deFen_di_Boy01", "UI_zhanDou_deFen_di_Girl02", "UI_zhanDou_deFen_di_Kid03"})
        EXPECT_TRUE(registry_->Find(name).has_value()) << name;
    // Row 4 has no colour and row 5 ends after its third field; neither may yield a sprite. The
    // third name checks that the prefix is not kept.
    EXPECT_FALSE(registry_->Find("UI_zhanDou_deFen_di_Broken").has_value());
    EXPECT_FALSE(registry_->Find("UI_zhanDou_deFen_di_Short").has_value());
    EXPECT_FALSE(registry_->Find("UI_zhanDou_deFen_di_BM_Boy01").has_value());

    struct Case {
        const char* name;
        int r, g, b;
    };
    for (const Case& c :
         {Case{"UI_zhanDou_deFen_di_Boy01", 255, 0, 0}, Case{"UI_zhanDou_deFen_di_Girl02", 0, 128, 255},
          Case{"UI_zhanDou_deFen_di_Kid03", 20, 200, 60}}) {
        SpriteRef s = Get(c.name);
        ASSERT_NE(s.rect, nullptr);
        EXPECT_TRUE(s.rect->border.IsSliced()) << c.name;
        // Below the gloss, the face is the role's colour give or take the gentle gradient.
        const uint8_t* p = ImageOf(s).At(s.rect->x + s.rect->w / 2, s.rect->y + s.rect->h * 3 / 4);
        // With a tolerance of 45, a green of 128 may come out from 83 to 173.
        EXPECT_NEAR(p[0], c.r, 45) << c.name;
        EXPECT_NEAR(p[1], c.g, 45) << c.name;
        EXPECT_NEAR(p[2], c.b, 45) << c.name;
    }
}

// The user pointer is the int given to SetHook; messages of other levels are not counted.
void CountWarnings(LogLevel level, std::string_view, void* user) {
    if (level == LogLevel::Warn) ++*static_cast<int*>(user);
}

TEST_F(SpritesTest, WithoutTheRoleTableNoScoreBackgroundIsDrawnAndAWarningIsLogged) {
    const std::string root = Assets::Root();
    // The process id keeps test processes running at the same time out of each other's folder.
    std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("rr_sprites_no_assets_" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty / "data");
    // The suite's override would otherwise still supply the table, whatever the root is.
    Assets::ClearOverrides();
    Assets::SetRoot(empty.string());
    int warnings = 0;
    Log::SetHook(CountWarnings, &warnings);
    AtlasBuilder b("scores");
    int added = AddScoreBackgroundSprites(b);
    // The hook holds the address of a local, so it must be gone before the test returns.
    Log::SetHook(nullptr, nullptr);
    Assets::SetRoot(root);
    // The other tests share this override, and they may run after this one.
    Assets::Override("data/BasicRole", kRoleTable);
    std::filesystem::remove_all(empty);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(b.CellCount(), 0u);
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace rr
