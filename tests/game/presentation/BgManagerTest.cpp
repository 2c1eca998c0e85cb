// The courts: which root a court id shows (and what that tells the match), the road background,
// the zone tints from the role table, the basket reactions and the see-through board of the
// courts that have one, and the extras and shadows each quality level gets.
#include "game/presentation/BgManager.h"

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/scene/GameObject.h"
#include "game/content/scene/CourtRoots.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/HelpUtil.h"
#include "tests/game/presentation/PresentationFixture.h"

namespace rr {
namespace {

// Each test builds the full set of courts with Make(), drives the BgManager found on their root,
// and then reads the resulting scene objects and materials. The two match callbacks are replaced
// by recorders, so a test can see both what was reported and how often. Court ids are not array
// positions: Slot() converts an id to a slot s, bg and playerBasket have one entry per slot, and
// basket and zone have two, at 2s and 2s + 1. Make() must run before any helper that reads bm, and
// the quality level must be set before Make().
class BgManagerTest : public test::PresentationTest {
protected:
    BgManager* Make() {
        BgManager::MatchLinks links;
        links.showPoints = [this](int slot) { pointSlots.push_back(slot); };
        links.chooseDirObj = [this](bool dir1) { dirObj1.push_back(dir1); };
        root = BuildCourtRoots(nullptr, links);
        bm = root->GetComponent<BgManager>();
        return bm;
    }
    static bool Active(const ObjectHandle& h) { return h && h->activeSelf(); }
    // The role must exist in the table, since the looked-up row is dereferenced without a check.
    static Color4 RoleColor(int role) {
        const BasicRole* r = CsvUtils::GetRole(role);
        return HelpUtil::GetColor(r->colorValue[0], r->colorValue[1], r->colorValue[2]);
    }
    Color4 ZoneColor(int entry) const {
        return bm->zone[static_cast<size_t>(entry)]->sharedMaterial()->color();
    }
    float BoardAlpha(int slot) const {
        return bm->playerBasket[static_cast<size_t>(slot)]->sharedMaterial()->GetFloat("_Alpha");
    }

    GameObject* root = nullptr;
    BgManager* bm = nullptr;
    std::vector<int> pointSlots;
    std::vector<bool> dirObj1;
};

TEST_F(BgManagerTest, TheSceneSetsUpEveryCourtInItsSlotHiddenBehindTheRoad) {
    Make();
    ASSERT_EQ(BgManager::Instance.Get(), bm);
    for (int id = 1; id <= 4; ++id) {
        const int s = BgManager::Slot(id);
        ASSERT_TRUE(bm->bg[static_cast<size_t>(s)]) << id;
        EXPECT_EQ(bm->bg[static_cast<size_t>(s)]->name(), "Court" + std::to_string(id));
        EXPECT_FALSE(Active(bm->bg[static_cast<size_t>(s)]));
        // The pair of entries belonging to one court: slot 2 owns 4 and 5.
        for (int e = 2 * s; e < 2 * s + 2; ++e) {
            EXPECT_TRUE(bm->basket[static_cast<size_t>(e)]) << id;
            EXPECT_TRUE(bm->zone[static_cast<size_t>(e)]) << id;
        }
        EXPECT_TRUE(bm->playerBasket[static_cast<size_t>(s)]);
    }
    EXPECT_TRUE(Active(bm->bgRoot));
    // -1 stands for no court shown, which keeps it distinct from slot 0, a real court.
    EXPECT_EQ(bm->ShownSlot(), -1);
}

struct ShowCase {
    int court, slot;
    bool dirObj1;
    // GoogleTest finds this friend by argument-dependent lookup and uses it to print the parameter
    // in its output.
    friend void PrintTo(const ShowCase& c, std::ostream* os) { *os << "court " << c.court; }
};

class BgShow : public BgManagerTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(BgShow, ActivatesTheCourtsSlotAloneAndTellsTheMatch) {
    const ShowCase& c = GetParam();
    Make();
    bm->Show(c.court);
    for (int s = 0; s < BgManager::kSlots; ++s) {
        EXPECT_EQ(Active(bm->bg[static_cast<size_t>(s)]), s == c.slot) << "slot " << s;
        // The baskets are checked through the hierarchy, because hiding a court hides its children
        // without changing their own active flags.
        for (int e = 2 * s; e < 2 * s + 2; ++e)
            EXPECT_EQ(bm->basket[static_cast<size_t>(e)]->gameObject()->activeInHierarchy(), s == c.slot);
    }
    EXPECT_FALSE(Active(bm->bgRoot));
    EXPECT_EQ(bm->ShownSlot(), c.slot);
    // Comparing whole vectors also proves that each callback ran exactly once, and that the match
    // receives the slot, not the court id.
    EXPECT_EQ(pointSlots, std::vector<int>{c.slot});
    EXPECT_EQ(dirObj1, std::vector<bool>{c.dirObj1});
}

// Ids 1 and 2 swap places (court 1 is slot 1, court 2 is slot 0), so code that used id - 1 would
// fail on the first two rows.
INSTANTIATE_TEST_SUITE_P(Courts, BgShow,
                         ::testing::Values(ShowCase{1, 1, false}, ShowCase{2, 0, false},
                                           ShowCase{3, 2, false}, ShowCase{4, 3, true}));

TEST_F(BgManagerTest, HideAllLeavesTheRoadBackgroundAlone) {
    Make();
    bm->Show(3);
    bm->HideAll();
    for (const ObjectHandle& court : bm->bg) EXPECT_FALSE(Active(court));
    // Show(3) had switched the road off, so this also proves that HideAll brings it back.
    EXPECT_TRUE(Active(bm->bgRoot));
    // A court the table does not have stops there: what is shown stays shown.
    bm->Show(2);
    bm->Show(9);
    EXPECT_EQ(bm->ShownSlot(), 0);
    // One report came from Show(3) and one from Show(2); neither HideAll nor the unknown court 9
    // added another.
    EXPECT_EQ(pointSlots.size(), 2u);
}

TEST_F(BgManagerTest, ChangeColorTintsTheTwoZonesOfThatCourtInTheRolesColours) {
    Make();
    // Court 1 is sampled as a control: if courts shared a zone material, tinting court 3 would
    // change this colour too.
    const Color4 before = ZoneColor(2 * BgManager::Slot(1));
    bm->ChangeColor(3, 4, 9);
    const int s = BgManager::Slot(3);
    EXPECT_EQ(ZoneColor(2 * s), RoleColor(4));
    EXPECT_EQ(ZoneColor(2 * s + 1), RoleColor(9));
    EXPECT_EQ(ZoneColor(2 * BgManager::Slot(1)), before);
    // An unknown role leaves its zone as it was and still tints the other.
    bm->ChangeColor(3, 99, 2);
    // Role 4 is left over from the first ChangeColor call, so the two calls must stay in this
    // order.
    EXPECT_EQ(ZoneColor(2 * s), RoleColor(4));
    EXPECT_EQ(ZoneColor(2 * s + 1), RoleColor(2));
}

TEST_F(BgManagerTest, InitColorTintsTheSavedCourtForTheSavedRoleAndItsOpponent) {
    Make();
    LocalDataManager::SetInventoryId(E_InventoryType::Scene, 4);
    LocalDataManager::SetInventoryId(E_InventoryType::Role, 6);
    // The opponent is drawn at random. Seeding with the same value before the expected draw and
    // again before InitColor makes both draw the same one, as long as InitColor takes no other
    // random number first.
    Random::Seed(11);
    const int enemy = CsvUtils::GetEnmeyNum(6, -10000);
    Random::Seed(11);
    bm->InitColor();
    const int s = BgManager::Slot(4);
    EXPECT_EQ(ZoneColor(2 * s), RoleColor(6));
    EXPECT_EQ(ZoneColor(2 * s + 1), RoleColor(enemy));
}

TEST_F(BgManagerTest, InitColorWithSavedIdsTheTablesLackUsesTheFirstLaunchChoice) {
    Make();
    LocalDataManager::SetInventoryId(E_InventoryType::Scene, 77);
    LocalDataManager::SetInventoryId(E_InventoryType::Role, 0);
    bm->InitColor();
    const Global& g = GlobalCsv::Get();
    // Only the player's zone is compared, as no seed is set here to make the opponent predictable.
    EXPECT_EQ(ZoneColor(2 * BgManager::Slot(g.baseSceneID)), RoleColor(g.baseRoleID));
    // The saved values are the inventory's to repair, not the court's.
    EXPECT_EQ(LocalDataManager::GetInventoryId(E_InventoryType::Scene), 77);
}

struct AlphaCase {
    int court;
    bool isAlpha;
    int fadedSlot;  // -1: no board changes
    friend void PrintTo(const AlphaCase& c, std::ostream* os) {
        *os << "court " << c.court << (c.isAlpha ? " see-through" : " opaque");
    }
};

class BgBasketAlpha : public BgManagerTest, public ::testing::WithParamInterface<AlphaCase> {};

// Courts 1 and 3 occupy the slots whose boards fade to an alpha of 0.5; for courts 2 and 4 the
// request changes nothing. Every slot is checked, so a fade that reached a neighbouring court
// would fail as well.
TEST_P(BgBasketAlpha, FadesOnlyTheBoardsOfSlotsOneAndTwo) {
    const AlphaCase& c = GetParam();
    Make();
    bm->SetBasketAlpha(c.court, c.isAlpha);
    for (int s = 0; s < BgManager::kSlots; ++s)
        EXPECT_FLOAT_EQ(BoardAlpha(s), s == c.fadedSlot ? 0.5f : 1.f) << "slot " << s;
    // Turning the effect off must restore full opacity, and must do no harm where nothing had
    // faded.
    bm->SetBasketAlpha(c.court, false);
    for (int s = 0; s < BgManager::kSlots; ++s) EXPECT_FLOAT_EQ(BoardAlpha(s), 1.f) << "slot " << s;
}

INSTANTIATE_TEST_SUITE_P(Courts, BgBasketAlpha,
                         ::testing::Values(AlphaCase{2, true, -1}, AlphaCase{1, true, 1},
                                           AlphaCase{3, true, 2}, AlphaCase{4, true, -1},
                                           AlphaCase{3, false, -1}));

TEST_F(BgManagerTest, PlayAnimStartsTheReactionOnTheBasketTheTeamAttacks) {
    // The scene needs an animation system for Step(90) to carry the reaction through to its end.
    scene->Own<AnimationSystem>();
    Make();
    bm->Show(1);
    const int s = BgManager::Slot(1);
    Animator* attacked = bm->basket[static_cast<size_t>(2 * s)].Get();
    Animator* other = bm->basket[static_cast<size_t>(2 * s + 1)].Get();
    // The first argument selects the state, 3 giving "Anim03", and the flag selects the basket:
    // true is entry 2s, false is entry 2s + 1.
    bm->PlayAnim(3, 1, true);
    EXPECT_EQ(attacked->currentStateName(), "Anim03");
    EXPECT_TRUE(other->currentStateName().empty());
    Step(90);  // the reaction has finished and holds its last pose
    EXPECT_TRUE(attacked->IsFinished());
    bm->PlayAnim(3, 1, true);  // the same reaction at the next dunk plays again
    EXPECT_FALSE(attacked->IsFinished());
    // Checked before any further step, so a time of exactly zero means the state restarted and did
    // not just resume.
    EXPECT_FLOAT_EQ(attacked->stateTime(), 0.f);
    bm->PlayAnim(1, 1, false);
    EXPECT_EQ(other->currentStateName(), "Anim01");
}

struct QualityCase {
    Quality quality;
    bool small, big, shadows;
    friend void PrintTo(const QualityCase& c, std::ostream* os) { *os << QualityName(c.quality); }
};

class BgQuality : public BgManagerTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(BgQuality, AddsTheExtrasAndShadowsOfTheLevel) {
    const QualityCase& c = GetParam();
    // The level has to be in place before the courts are built, because the extras are looked for
    // straight after Make() with no later refresh.
    SetQuality(c.quality);
    Make();
    for (int s = 0; s < BgManager::kSlots; ++s) {
        Transform* court = bm->bg[static_cast<size_t>(s)]->transform();
        const std::string n = std::to_string(s);
        // Object names end in the slot number, not the court id, so court 1 is searched for
        // "SceneExtraSamll1" and court 2 for "SceneExtraSamll0". Comparing against the flag also
        // checks that the extras are absent at the lower levels.
        EXPECT_EQ(court->FindDeep("SceneExtraSamll" + n) != nullptr, c.small) << "slot " << s;
        EXPECT_EQ(court->FindDeep("SceneExtraBig" + n) != nullptr, c.big) << "slot " << s;
    }
    EXPECT_EQ(QualitySettings::shadowDistance > 0.f, c.shadows);
}

// Low is the only level that separates the two kinds of extras: it gets the small ones but neither
// the big ones nor shadows.
INSTANTIATE_TEST_SUITE_P(Levels, BgQuality,
                         ::testing::Values(QualityCase{Quality::Worst, false, false, false},
                                           QualityCase{Quality::Low, true, false, false},
                                           QualityCase{Quality::Medium, true, true, true},
                                           QualityCase{Quality::High, true, true, true}));

}  // namespace
}  // namespace rr
