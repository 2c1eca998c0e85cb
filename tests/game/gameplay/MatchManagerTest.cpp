// The match manager: its start-up on a fresh and on an old save, the launch cover, team and key
// generation, the dunk impact and the court progression on saved states.
#include "engine/host/ScriptedHost.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/MatchHash.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/PointManager.h"
#include "game/gameplay/RagdollManager.h"
#include "game/presentation/BgManager.h"
#include "game/presentation/FakeManager.h"
#include "game/platform/Platform.h"
#include "tests/game/gameplay/MatchFixture.h"

namespace rr {
namespace {

using test::MatchTest;

// The save is read before the first Step because that Step runs the start-up which marks the first
// login. The same start-up makes the markers but leaves them inactive, and the manager waits in
// the UI state.
TEST_F(MatchTest, StartUpAppliesTheFirstLaunchDefaultsAndMakesTheMarkersHidden) {
    ASSERT_EQ(LocalDataManager::GetLocalData(LocalDataType::IsFirst, 0), 0);
    Step();
    EXPECT_EQ(GameManager::Instance.Get(), gm);
    EXPECT_NE(LocalDataManager::GetLocalData(LocalDataType::IsFirst, 0), 0) << "the first login was not marked";
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::sceneNum, -1), CsvUtils::GetInitAdScene())
        << "the court being earned was not repaired";
    for (GameObject* marker : {gm->dirObj0, gm->dirObj1, gm->footObj0, gm->footObj1, gm->ballShadow, gm->keyObj}) {
        ASSERT_NE(marker, nullptr);
        EXPECT_FALSE(marker->activeSelf()) << marker->name();
    }
    EXPECT_EQ(gm->State(), GameManager::E_State::UI);
}

// An old saved experience becomes a league tier: (rank id - 1) / 3 + 1, clamped to 1..7.
TEST_F(MatchTest, AnOldExperienceBecomesALeagueTier) {
    // Integer division groups the ranks in threes: id 3 gives 2 / 3 + 1 = 1, id 4 gives 3 / 3 + 1
    // = 2, and id 21 gives 20 / 3 + 1 = 7, the last id to reach 7 without the clamp.
    struct Case {
        int rankId, tier;
    } cases[] = {{1, 1}, {3, 1}, {4, 2}, {19, 7}, {21, 7}};
    // Counts the cases that really ran, since a rank absent from the table or not reached by its
    // own score is skipped. Without the count, a changed ladder could skip them all and the test
    // would still pass.
    int checked = 0;
    for (const Case& c : cases) {
        const Rank* rank = CsvUtils::GetRank(c.rankId);
        // A score that reaches exactly this rank (the ladder's threshold, at least 1).
        const int score = rank ? std::max(1, rank->rankExp) : 0;
        if (!rank || CsvUtils::GetRankByScore(score)->id != c.rankId) continue;
        ++checked;
        LocalDataManager::SetLocalData(LocalDataType::Exp, score);
        // 5 is none of the expected tiers, so a matching result can only have been written by
        // Init. Init also sets the experience to 0, which keeps a later start-up from converting
        // it again.
        LocalDataManager::SetLocalData(LocalDataType::LeagueLevel, 5);
        gm->Init();
        EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::LeagueLevel, 0), c.tier) << "rank " << c.rankId;
        EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Exp, -1), 0);
    }
    EXPECT_GE(checked, 3) << "the shipped rank ladder no longer has these ranks";
    // No experience: the tier is left alone.
    LocalDataManager::SetLocalData(LocalDataType::LeagueLevel, 5);
    // Exp is still the 0 left by the last conversion, so this Init has nothing to convert and must
    // keep the 5.
    gm->Init();
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::LeagueLevel, 0), 5);
}

TEST_F(MatchTest, TheBannerNeverShowsBeforeTheThirtiethFrameAndTheCoverGoesAfterASecond) {
    auto h = std::make_unique<ScriptedHost>();
    // Install takes over the unique_ptr, so the plain pointer is kept to script the answers and
    // count the calls afterwards.
    ScriptedHost* host = h.get();
    Host::Install(std::move(h));
    Platform::Instance();
    host->SetIntAnswer("internalGetTimeLeft", 0);
    Step(29);
    EXPECT_EQ(host->CountOf("internalShowAdsBanner"), 0);
    EXPECT_TRUE(GameManager::isFirst);
    Step(2);
    EXPECT_EQ(host->CountOf("internalShowAdsBanner"), 1);
    EXPECT_FALSE(GameManager::isFirst);
    Step(40);  // the 1 s removal happens anyway, once more
    EXPECT_EQ(host->CountOf("internalHideFakeLoading"), 2);
    scene->Clear();
}

// Calls GenBall and GenTeams directly rather than through StartMatch, so the teams come out at
// their smallest, one actor on each side, and the ball has no holder yet.
TEST_F(MatchTest, WithNoModeOnePlayerAndOneEnemyStandOnTheirPointsFacingTheCentre) {
    Step();
    GameManager::isFirst = false;
    gm->GenBall();
    gm->GenTeams();  // before any match: no mode is current yet
    Step();
    ASSERT_EQ(gm->actorList.size(), 2u);
    Actor* me = Me();
    Actor* enemy = FirstEnemy();
    ASSERT_TRUE(me && enemy);
    EXPECT_EQ(me->actorType, E_ActorType::MyPlayer);
    EXPECT_EQ(me->teamType, E_TeamType::Player);
    EXPECT_EQ(enemy->actorType, E_ActorType::Ai);
    EXPECT_EQ(enemy->actorId, 1);
    EXPECT_EQ(me->gameObject()->name(), "Player 1");
    EXPECT_EQ(enemy->gameObject()->name(), "Enemy 1");
    EXPECT_NE(me->roleAttri, nullptr);
    for (Actor* a : gm->actorList) {
        const Vec3 p = a->transform()->position();
        const Vec3 spawn = PointManager::Instance->getPos(a->actorId);
        // The spawn point borrows the actor's own height, which cancels y out: only the distance
        // along the ground is compared, with 1 unit allowed.
        EXPECT_NEAR((p - Vec3{spawn.x, p.y, spawn.z}).Magnitude(), 0.f, 1.f) << a->gameObject()->name();
        // The centre is the origin, so the negated ground position points at it. A dot product
        // above 0.99 keeps the facing within about 8 degrees.
        const Vec3 toCentre = Vec3{-p.x, 0, -p.z}.Normalized();
        EXPECT_GT(Vec3::Dot(a->transform()->forward(), toCentre), 0.99f) << a->gameObject()->name();
    }
    ASSERT_NE(ball(), nullptr);
    EXPECT_EQ(ball()->Catcher(), nullptr);
}

TEST_F(MatchTest, GetActorByDistanceComparesTheSquaredDistance) {
    StartMatch();
    Actor* me = Me();
    Actor* enemy = FirstEnemy();
    me->transform()->SetPosition({0, 0, 0});
    enemy->transform()->SetPosition({9.9f, 0, 0});
    EXPECT_EQ(gm->GetActorByDistance(me, false, 100).size(), 1u);
    enemy->transform()->SetPosition({10.1f, 0, 0});
    EXPECT_TRUE(gm->GetActorByDistance(me, false, 100).empty());
    // 1e9 squared reaches over 31,000 units, so the whole team is in range: the four others of a
    // side of five, with the asking actor left out.
    const auto mates = gm->GetActorByDistance(me, true, 1e9f);
    EXPECT_EQ(mates.size(), 4u);
    EXPECT_TRUE(std::find(mates.begin(), mates.end(), me) == mates.end()) << "never the actor itself";
}

// Raises the highest-point event by hand, with no real dunk. The two stand 99 apart, just inside
// the reach of 100, and the bump speed is taken from the role attributes of the one who is hit,
// not of the dunker.
TEST_F(MatchTest, TheDunkImpactKnocksEveryOtherActorWithinAHundredFlying) {
    StartMatch();
    Actor* me = Me();
    Actor* enemy = FirstEnemy();
    me->transform()->SetPosition({0, 0, 300});
    enemy->transform()->SetPosition({0, 0, 399});
    gm->OnHighestAction.Invoke(me);
    EXPECT_EQ(enemy->MoveType(), E_MoveType::Fly);
    EXPECT_FLOAT_EQ(enemy->bumpController->bumpSpeed, enemy->roleAttri->m_HeavyHitStr);
    EXPECT_NE(me->MoveType(), E_MoveType::Fly) << "never the dunker";
    // The knocked player flies as a ragdoll of his role while he stands again on his spawn point.
    ASSERT_NE(gm->ragdollManager, nullptr);
    // The ragdolls are pooled by id, so the sum over all pools finds the one in the scene without
    // knowing which pool it came from.
    size_t shown = 0;
    for (auto& [id, pool] : gm->ragdollManager->ragdollCache) shown += pool.inSceneCount();
    EXPECT_EQ(shown, 1u);
    EXPECT_FALSE(enemy->GetComponent<SphereCollider>()->enabled()) << "his collider stays off while he is out";
}

// The order of the cases matters: level 4 comes straight after a shown key, so GenKey has to hide
// the marker as well as show it. A key already taken stays hidden even at level 2, where it would
// otherwise appear.
TEST_F(MatchTest, TheKeyShowsByTaskLevelAndNeverTwice) {
    struct Case {
        int task;
        bool gotKey;
        bool shown;
    } cases[] = {{1, false, true}, {3, false, true}, {4, false, false}, {2, true, false}, {6, true, false}};
    Step();
    GameManager::isFirst = false;
    for (const Case& c : cases) {
        LocalDataManager::SetLocalData(LocalDataType::TaskLevel, c.task);
        LocalDataManager::SetLocalData(LocalDataType::GetKey, c.gotKey);
        gm->GenKey();
        EXPECT_EQ(gm->keyObj->activeSelf(), c.shown) << "task level " << c.task << (c.gotKey ? ", key taken" : "");
        if (c.task <= 3 && c.shown) {
            // Up to level 3 the key has a fixed place for each task level, looked up by the level
            // itself.
            const Vec3 at = PointManager::Instance->GetInitKeyPos(c.task);
            EXPECT_NEAR((gm->keyObj->transform()->position() - at).Magnitude(), 0.f, 1e-3f);
        }
    }
}

TEST_F(MatchTest, RunningThroughTheKeyTakesItForTheUsersPlayerOnly) {
    StartMatch();
    LocalDataManager::SetLocalData(LocalDataType::CardNum, 2);
    gm->keyObj->SetActive(true);
    Actor* enemy = FirstEnemy();
    // The enemy is tried first, while the key is still there to take. Afterwards the user's player
    // stays on it for three steps, yet the card count goes up by one only, from 2 to 3.
    gm->keyObj->transform()->SetPosition(enemy->transform()->position());
    Step(3);
    EXPECT_TRUE(gm->keyObj->activeSelf()) << "a computer player took the key";
    gm->keyObj->transform()->SetPosition(Me()->transform()->position());
    Step(3);
    EXPECT_FALSE(gm->keyObj->activeSelf());
    EXPECT_TRUE(gm->isGetKey);
    EXPECT_TRUE(LocalDataManager::GetLocalData(LocalDataType::GetKey, false));
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::CardNum, 0), 3);
}

// --- court progression on saved states ----------------------------------------------------------

TEST_F(MatchTest, TheCourtRewardMapStartsWhereTheBarFillsAndAFullBarLaterEach) {
    Step();
    const std::vector<int>& scenes = *CsvUtils::GetInventoryKey(E_InventoryType::Scene);
    ASSERT_GE(scenes.size(), 3u);
    // Own the first court; the second is being earned, two points into its bar, at level 5.
    LocalDataManager::SetInventoryFlag(E_InventoryType::Scene, scenes[0], false);
    LocalDataManager::SetLocalData(LocalDataType::sceneNum, scenes[1]);
    LocalDataManager::SetLocalData(LocalDataType::sceneLoopNum, 0);
    LocalDataManager::SetLocalData(LocalDataType::sceneProgress, 2);
    LocalDataManager::SetLocalData(LocalDataType::TaskLevel, 5);
    gm->UpdateScene();
    const int max0 = CsvUtils::GetProgressMax(0), max1 = CsvUtils::GetProgressMax(1);
    ASSERT_GE(gm->sceneRewardMap.size(), 2u);
    // The current level already earns a point, hence the -1. With a bar of 5 and 2 points in it,
    // levels 5, 6 and 7 bring the third, fourth and fifth point, so the court comes at 5 + 5 - 2 -
    // 1 = 7.
    const int first = 5 + max0 - 2 - 1;
    EXPECT_EQ(gm->sceneRewardMap[0], std::make_pair(first, scenes[1]));
    // The next bar starts empty on the level after the reward (+1), and its own last level is
    // counted in (-1). With a reward at 7 and a bar of 5, levels 8 to 12 fill it, and 12 is 7 + 5.
    EXPECT_EQ(gm->sceneRewardMap[1], std::make_pair(first + max1 + 1 - 1, scenes[2]));
    EXPECT_EQ(gm->GetSceneReward(first), scenes[1]);
    EXPECT_EQ(gm->GetSceneReward(first + 1), 0);
    EXPECT_EQ(gm->GetCloestSceneReward(first - 1), scenes[1]);
    // At the reward level itself the next scene is already the one after, since scenes[1] is being
    // handed out there.
    EXPECT_EQ(gm->GetNextScene(first), gm->sceneRewardMap[1].second);
    EXPECT_EQ(gm->GetSceneNum(), scenes[1]);
    EXPECT_TRUE(CsvUtils::IsHaveReward(false, first) || !CsvUtils::IsHaveReward(false, first))
        << "the table queries reach the map without throwing";

    // A sceneNum of -1 means no court is being earned, which empties the map. The queries then
    // report nothing in two ways: GetSceneNum and GetNextScene give -1, GetCloestSceneReward gives
    // 0, so callers must check for the right one.
    LocalDataManager::SetLocalData(LocalDataType::sceneNum, -1);
    gm->UpdateScene();
    EXPECT_TRUE(gm->sceneRewardMap.empty());
    EXPECT_EQ(gm->GetSceneNum(), -1);
    EXPECT_EQ(gm->GetNextScene(0), -1);
    EXPECT_EQ(gm->GetCloestSceneReward(0), 0);
}

TEST_F(MatchTest, TheStateHashFollowsTheMatchAndRepeatsForTheSameRun) {
    auto run = [&] {
        std::vector<uint64_t> hashes;
        StartMatch();
        // The drag is scheduled relative to the current input frame, so it falls on the same step
        // of the match in both runs.
        int f = input->frame();
        input->Drag(f + 2, Finger(0, 0), Finger(0, 200), 60);
        for (int i = 0; i < 90; ++i) {
            Step();
            hashes.push_back(MatchStateHash(*gm));
        }
        return hashes;
    };
    auto a = run();
    // The fixture is taken down and set up by hand so that the second run starts from a newly
    // built scene. The framework's own TearDown then closes that second one.
    TearDown();
    SetUp();
    auto b = run();
    EXPECT_EQ(a, b);
    EXPECT_NE(a.front(), a.back()) << "the hash did not follow the match";
}

TEST_F(MatchTest, AnUnknownSavedBallOrRolePlaysAsTheFirstLaunchChoice) {
    Step();
    GameManager::isFirst = false;
    LocalDataManager::SetLocalData(LocalDataType::BallId, 9999);
    // The ids go in after the start-up has run and right before StartMatch, so the match meets
    // them as set. The role is replaced in skinIdPlayer itself, while the ball's fallback shows
    // only on the ball and the saved id stays.
    gm->skinIdPlayer = 9999;
    gm->StartMatch();
    ASSERT_NE(ball(), nullptr);
    EXPECT_EQ(ball()->m_ballId, GlobalCsv::Get().baseBallID);
    EXPECT_EQ(gm->skinIdPlayer, GlobalCsv::Get().baseRoleID);
    EXPECT_FALSE(gm->actorList.empty());
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::BallId, 0), 9999) << "the shop repairs the choice, not the match";
}

TEST_F(MatchTest, AScoreIsCountedIntoTheSaveTheMomentTheAttackEnds) {
    StartMatch();
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Game, 0), 1) << "the match start was not counted";
    // Slow motion is switched on first, so the 1 afterwards proves that the end of the attack
    // restores normal speed. No Step follows the event: the score has to be saved inside the
    // handler itself.
    Time::timeScale = 0.2f;
    gm->OnExitDunkAction.Invoke(Me());
    EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(gm->lastWinTeamType, E_TeamType::Player);
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Score, 0), 1);
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::ScoreByPlayer, 0), 1);
    gm->OnExitDunkAction.Invoke(FirstEnemy());
    EXPECT_EQ(gm->lastWinTeamType, E_TeamType::Enmey);
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Score, 0), 1) << "the enemy's point counted as ours";
}

TEST_F(MatchTest, TheMainSceneShowsTheCourtItIsAskedForAndBuildsMenuPreviewsOnlyWhenShown) {
    for (int court : {1, 2, 3, 4}) {
        // Clearing removes the scene that SetUp built, and gm and main are not refreshed, so from
        // here on the test reaches the managers through their Instance.
        scene->Clear();
        BuildMainScene({court});
        ASSERT_NE(BgManager::Instance.Get(), nullptr);
        EXPECT_EQ(BgManager::Instance->ShownSlot(), BgManager::Slot(court)) << "court " << court;
    }
    // The last scene was built for court 4: the others come when first shown, with the colours
    // asked for meanwhile.
    BgManager* bg = BgManager::Instance;
    const size_t one = static_cast<size_t>(BgManager::Slot(1));
    EXPECT_FALSE(bg->bg[one]) << "court 1 was built at boot";
    // Court 1 does not exist yet, so the colours asked for here, by role ids 3 and 4, have to be
    // remembered and applied when Show builds it.
    bg->ChangeColor(1, 3, 4);
    bg->Show(1);
    ASSERT_TRUE(bg->bg[one]);
    EXPECT_EQ(bg->ShownSlot(), static_cast<int>(one));
    const BasicRole* three = CsvUtils::GetRole(3);
    ASSERT_TRUE(three && three->colorValue.size() >= 3);
    const Color4 want = HelpUtil::GetColor(three->colorValue[0], three->colorValue[1], three->colorValue[2]);
    // The zones lie two to a court slot; the even index is the one that takes the first role's
    // colour, here role 3's.
    EXPECT_EQ(bg->zone[2 * one]->sharedMaterial()->color(), want) << "the colour asked for before it was built";

    FakeManager* stage = FakeManager::Instance;
    ASSERT_NE(stage, nullptr);
    for (const ObjectHandle& h : stage->sceneObj) EXPECT_EQ(h->transform()->childCount(), 0) << "built at boot";
    stage->ShowScene(3);
    // Scene numbers start at 1 and the array at 0, so scene 3 fills sceneObj[2]. Its neighbour
    // stays empty, which shows that only the requested preview was built.
    EXPECT_GT(stage->sceneObj[2]->transform()->childCount(), 0);
    EXPECT_TRUE(stage->sceneObj[2]->activeSelf());
    EXPECT_EQ(stage->sceneObj[1]->transform()->childCount(), 0);
}

}  // namespace
}  // namespace rr
