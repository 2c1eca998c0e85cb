// The progress road: which node is current for a level at the start, middle and end of a loop and
// several loops on; every node keeping its level, score, reward and path state however far the
// road is dragged either way; the level-up after a win; the current node's tap.
#include <gtest/gtest.h>

#include <map>

#include "engine/render/Camera.h"
#include "game/data/CsvUtils.h"
#include "game/presentation/GameCamera.h"
#include "game/ui/RoadFixture.h"
#include "game/ui/base/ControlStateController.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/menus/StartNewMenu.h"

namespace rr {
namespace {

using test::RoadTest;

struct EnterCase {
    int saved;     // the saved level
    int shown;     // the level the road takes as current
    bool start;    // the start gate shows
    float pivotZ;  // where the road stands (NAN: anywhere that shows the current node)
};

class RoadEnterTest : public RoadTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(RoadEnterTest, ShowsTheCurrentNodeGlowingInViewAndEveryOtherNodeInItsPlace) {
    const EnterCase c = GetParam();
    Enter(c.saved);
    const int level = c.shown;
    EXPECT_EQ(road->level, level);
    EXPECT_EQ(Inconsistencies(level), "");
    EXPECT_EQ(CurrentCount(), 1);
    NewRoadItem* now = ItemOf(level);
    ASSERT_NE(now, nullptr) << "no node shows level " << level;
    EXPECT_TRUE(now->isNow);
    EXPECT_TRUE(now->inSight());
    const Vec3 vp = Camera::main()->WorldToViewportPoint(now->roadObj->transform()->position());
    EXPECT_GT(vp.y, 0.2f) << "the current node is on screen, above the buttons";
    EXPECT_LT(vp.y, 0.8f);
    GameObject* glow = road->fxObj.Get();
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->activeInHierarchy());
    EXPECT_EQ(glow->transform()->parent(), now->roadObj->transform())
        << "the glow stands on the current node";
    EXPECT_EQ(BgManager::Instance->startObj->activeSelf(), c.start);
    if (!std::isnan(c.pivotZ)) {
        EXPECT_FLOAT_EQ(PivotZ(), c.pivotZ);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, RoadEnterTest,
    ::testing::Values(EnterCase{1, 1, true, 0.f},                       // a new player: no scroll
                      EnterCase{3, 3, true, 0.f},                       // levels up to 3 do not scroll
                      EnterCase{4, 4, true, NAN},                       //
                      EnterCase{24, 24, true, NAN},                     // the middle of the first loop
                      EnterCase{47, 47, false, NAN},                    // segment 0 has gone round already
                      EnterCase{48, 48, false, 10.f},                   // the end of a loop: a fixed place
                      EnterCase{49, 49, false, NAN},                    // the second loop, one segment ahead
                      EnterCase{96, 96, false, 10.f},                   //
                      EnterCase{97, 97, false, NAN},                    // the third
                      EnterCase{48 * 7 + 30, 48 * 7 + 30, false, NAN},  // several loops on
                      EnterCase{0, 1, true, 0.f},                       // a damaged save: the first level
                      EnterCase{-40, 1, true, 0.f}));

class RoadDragTest : public RoadTest, public ::testing::WithParamInterface<int> {
protected:
    // Drags in steps of `dy` layout units for `frames` frames (by default far enough to cross
    // the whole range), checking every node each frame, then lets go and lets the road spring back.
    void DragAndCheck(float dy, int level, int frames = 0) {
        if (frames == 0)
            frames =
                static_cast<int>((road->UpperLimit() - road->LowerLimit() + 30.f) / std::fabs(dy * 0.035f)) +
                2;
        road->OnPress(true);
        for (int f = 0; f < frames; ++f) {
            road->OnDrag({0, dy});
            Step();
            EXPECT_GE(PivotZ(), road->LowerLimit() - 10.f - 1e-3f);
            EXPECT_LE(PivotZ(), road->UpperLimit() + 5.f + 1e-3f);
            const std::string bad = Inconsistencies(level);
            ASSERT_EQ(bad, "") << "after " << f + 1 << " frames of dragging by " << dy;
            Record();
        }
        road->OnPress(false);
        Step(240);
        EXPECT_GE(PivotZ(), road->LowerLimit() - 0.2f) << "springs back inside the limits";
        EXPECT_LE(PivotZ(), road->UpperLimit() + 0.2f);
        ASSERT_EQ(Inconsistencies(level), "");
    }
    // A level's reward must look the same whichever segment and loop shows it.
    void Record() {
        for (const auto& h : road->roadItem) {
            auto [it, fresh] = rewards.try_emplace(h->index(), h->reward());
            if (!fresh) {
                EXPECT_EQ(it->second, h->reward()) << "level " << h->index() << " changed its reward";
            }
        }
    }
    std::map<int, NewRoadItem::Reward> rewards;
};

TEST_P(RoadDragTest, DraggingFarBothWaysKeepsEveryNodesLevelScoreRewardAndPath) {
    const int level = GetParam();
    Enter(level);
    // Toward the road's start (as far as it goes), to the far end, and back again twice: the
    // segments recycle many times over in both directions.
    for (int round = 0; round < 2; ++round) {
        DragAndCheck(+240.f, level);
        EXPECT_NEAR(PivotZ(), road->UpperLimit(), 0.2f);
        DragAndCheck(-240.f, level);
        EXPECT_NEAR(PivotZ(), road->LowerLimit(), 0.2f);
    }
    DragAndCheck(+30.f, level, 200);
    EXPECT_EQ(rewards.count(1), 1u) << "the drags reached the road's start";
    EXPECT_GT(rewards.rbegin()->first, level + 12) << "and went well ahead";
}

INSTANTIATE_TEST_SUITE_P(Levels, RoadDragTest, ::testing::Values(2, 30, 60, 100, 48 * 3 + 44));

class RoadLevelUpTest : public RoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(RoadLevelUpTest, EndsWithTheNewCurrentNodeAndThePathToItWalked) {
    const int level = GetParam();
    GameObject* box = GameObject::Create("Box", shell->transform());
    shell->boxObj = box;
    box->SetActive(false);
    Enter(level, true);
    EXPECT_FALSE(gm->isShowTaskLevel) << "the road takes the news";
    EXPECT_TRUE(road->isInChange);
    EXPECT_TRUE(box->activeSelf()) << "nothing is pressed meanwhile";
    // Until the camera gets there the level just won still looks current.
    NewRoadItem* won = ItemOf(level - 1);
    NewRoadItem* next = ItemOf(level);
    ASSERT_NE(won, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(won->isNow);
    EXPECT_FALSE(next->isNow);
    EXPECT_FALSE(road->PathDone(road->flagX, road->flagY));

    // The camera visits the node won, then the new one.
    bool sawWon = false, sawNext = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            const Vec3 p = GameCamera::Instance->nowPoint;
            sawWon |= (p - won->roadObj->transform()->position()).Magnitude() < 0.01f;
            sawNext |= (p - next->roadObj->transform()->position()).Magnitude() < 0.01f;
            return !road->isInChange;
        },
        8.f));
    EXPECT_TRUE(sawWon);
    EXPECT_TRUE(sawNext);
    EXPECT_EQ(Inconsistencies(level), "");
    EXPECT_TRUE(next->isNow);
    EXPECT_EQ(won->labelScore->text(), std::to_string(ScoreOf(level - 1)) + ":0");
    EXPECT_EQ(road->fxObj->transform()->parent(), next->roadObj->transform());
    EXPECT_FALSE(box->activeSelf());
    EXPECT_TRUE(road->touchCollider->gameObject()->activeSelf());
    EXPECT_EQ(main.cameraBehaviour->StateType(), CameraBehaviour::E_State::ReadyNew)
        << "back on the ready view";
}

// Within a segment, across segments, across the loop (48 to 49) and the first win.
INSTANTIATE_TEST_SUITE_P(Levels, RoadLevelUpTest, ::testing::Values(2, 8, 13, 49, 97));

TEST_F(RoadTest, OnlyTheCurrentNodesTapPlays) {
    Enter(6);
    NewRoadItem* now = ItemOf(6);
    NewRoadItem* won = ItemOf(5);
    NewRoadItem* ahead = ItemOf(7);
    for (NewRoadItem* item : {won, ahead}) {
        ASSERT_TRUE(item->inSight());
        input->Tap(input->frame() + 1, ScreenPoint(item));
        Step(3);
    }
    EXPECT_EQ(plays, 0);
    input->Tap(input->frame() + 1, ScreenPoint(now));
    Step(3);
    EXPECT_EQ(plays, 1);
}

TEST_F(RoadTest, TheFingerDragsTheRoadFromANodeAndFromOpenGround) {
    Enter(30);
    const float before = PivotZ();
    // From open ground low on the screen, then from the current node, upward.
    for (Vec2 from : {Vec2{100, 300}, ScreenPoint(ItemOf(30))}) {
        const float z = PivotZ();
        input->Drag(input->frame() + 1, from, from + Vec2{0, 200}, 10);
        Step(14);
        EXPECT_GT(PivotZ(), z + 1.f);
    }
    EXPECT_EQ(plays, 0) << "a drag that starts on the current node is not a tap";
    EXPECT_GT(PivotZ(), before);
}

TEST_F(RoadTest, AFutureNodeShowsTheCourtItBringsBeforeACharacterAndNothingOnceOwned) {
    // Find a level ahead with a character offered and make it also grant a court.
    int level = 0;
    for (int n = 3; n < 500 && !level; ++n)
        if (CsvUtils::GetLevelVideoRole(n) != 0) level = n;
    ASSERT_NE(level, 0) << "the tables offer a character on some level";
    gm->sceneRewardMap = {{level, 3}};
    Enter(level - 2);
    NewRoadItem* item = ItemOf(level);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->reward(), NewRoadItem::Reward::Scene);
    EXPECT_EQ(item->spriteScene->spriteName(), "UI_main_level_award_changjing3");
    LocalDataManager::SetInventoryFlag(E_InventoryType::Scene, 3, false);
    road->Init();
    EXPECT_EQ(ItemOf(level)->reward(), NewRoadItem::Reward::Role) << "an owned court is not offered";
    LocalDataManager::SetInventoryFlag(E_InventoryType::Role, CsvUtils::GetLevelVideoRole(level), false);
    road->Init();
    EXPECT_NE(ItemOf(level)->reward(), NewRoadItem::Reward::Role);
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// The road as the start screen has it: made with the screen, refilled on every entry, and its
// current node playing like the play button.
class StartScreenRoadTest : public test::ScreenTest {
protected:
    NewRoadBgItem* Road() const {
        auto* menu = shell->GetMenu<StartNewMenu>(E_MenuType::StartNewMenu);
        return menu ? menu->roadBgItem.Get() : nullptr;
    }
};

TEST_F(StartScreenRoadTest, EnteringShowsTheSavedLevelAndTheCurrentNodePlays) {
    LocalDataManager::SetLocalData(LocalDataType::TaskLevel, 5);
    Step();
    ASSERT_TRUE(StepUntil([&] {
        return shell->activeMenu && shell->activeMenu->IsInteractive() &&
               shell->activeMenu->Controller()->state == ControlState::Active;
    }));
    NewRoadBgItem* road = Road();
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->level, 5);
    Press(NewRoadItem::kNowButton);
    EXPECT_TRUE(StepUntil([&] { return shell->activeMenu == shell->GetMenu(E_MenuType::GameMenu); }, 5.f))
        << "the current node starts the next match";
}

}  // namespace
}  // namespace rr
