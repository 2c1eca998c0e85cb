// The modes: which one a match gets, the league's clock, points, difficulty steps, sudden death
// and the result booked once; the tutorial's steps ending at their first point.
#include <set>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/LocalClock.h"
#include "engine/core/Random.h"
#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"
#include "game/modes/LeagueMode.h"
#include "game/modes/MatchScreens.h"
#include "game/modes/ModeStateManager.h"
#include "game/modes/TutorMananger.h"
#include "game/modes/TutorialMode.h"
#include "tests/game/gameplay/MatchFixture.h"

namespace rr {
namespace {

// The screens as a player who reads every card: records them, and presses continue on demand.
struct Screens : MatchScreens {
    std::vector<std::string> log;
    // Holds the continuation of the latest card until Continue() runs it. Showing another card
    // first overwrites it, so a test that needs a step must press continue before it causes the
    // next card.
    std::function<void()> pending;
    void SetTimeScore(int a, int b) override { log.push_back("score " + std::to_string(a) + ":" + std::to_string(b)); }
    void ShowDialogScore(int, int, std::function<void()> next) override {
        log.push_back("card");
        pending = std::move(next);
    }
    void ShowDialogScore1(bool won, std::function<void()> next, int a, int b, bool sudden) override {
        log.push_back(std::string(won ? "won " : "not won ") + std::to_string(a) + ":" + std::to_string(b) +
                      (sudden ? " sudden" : ""));
        pending = std::move(next);
    }
    // The callback is dropped, so whatever should follow the fade does not run here. The tutorial
    // test starts the league match itself with a further StartMatch().
    void PlayBlack(std::function<void()>) override { log.push_back("black"); }
    void OpenGameMenu() override { log.push_back("game menu"); }
    void Continue() {
        // Taken out and cleared before the call, because the continuation may show another card
        // and fill pending again. Clearing it afterwards would throw that new continuation away.
        auto f = std::move(pending);
        pending = nullptr;
        if (f) f();
    }
};

// Match fixture with the recorder plugged in as the mode manager's screens. The manager gets a
// plain pointer to the member, so the recorder stays owned by the fixture. A missing manager fails
// the ASSERT in SetUp, and the test body is then skipped.
class ModeTest : public test::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        Step();
        GameManager::isFirst = false;
        modes = ModeStateManager::Instance;
        ASSERT_NE(modes, nullptr);
        modes->screens = &screens;
    }
    // The cast is unchecked: it relies on the League entry of the map holding a LeagueMode.
    LeagueMode& League() { return *static_cast<LeagueMode*>(modes->modeMap[E_ModeStateType::League].get()); }
    // The tutorial flag has to be saved before StartMatch(), since a player without it is given
    // the tutorial steps instead of the league.
    void StartLeague() {
        LocalDataManager::SetLocalData(LocalDataType::Tutor, true);
        gm->StartMatch();
        Step();
    }
    // Scores by raising the dunk-exit event for the first actor of the team, without moving the
    // ball or playing a dunk. It returns after that one actor, so a team of several still gets a
    // single point. With no actor of the team it does nothing.
    void PointFor(E_TeamType team) {
        for (Actor* a : gm->actorList)
            if (a->teamType == team) {
                gm->OnExitDunkAction.Invoke(a);
                return;
            }
    }
    ModeStateManager* modes = nullptr;
    Screens screens;
};

TEST_F(ModeTest, AFreshPlayerGetsTheThreeTutorialStepsThenTheLeague) {
    // Read by column: the first two steps have the player alone, the third adds one opponent, so
    // the actor list holds 1, 1 and then 2.
    const int players[] = {1, 1, 1}, enemies[] = {0, 0, 1};
    for (int step = 0; step < 3; ++step) {
        gm->StartMatch();
        Step();
        EXPECT_EQ(modes->type, E_ModeStateType::Tutorial) << "step " << step;
        EXPECT_EQ(gm->actorNum, players[step]);
        EXPECT_EQ(gm->enemyNum, enemies[step]);
        EXPECT_EQ(gm->actorList.size(), static_cast<size_t>(players[step] + enemies[step]));
        PointFor(E_TeamType::Player);
    }
    EXPECT_EQ(modes->tutorNum, 3);
    EXPECT_EQ(screens.log.back(), "black") << "the last step fades into the league";
    EXPECT_EQ(gm->skinIdEnemy, modes->GetTimeModeFirstRole());
    gm->StartMatch();
    Step();
    EXPECT_EQ(modes->type, E_ModeStateType::League);
    EXPECT_EQ(gm->actorList.size(), 10u);
    EXPECT_FALSE(gm->isStop);
}

TEST_F(ModeTest, AnOpponentsPointInTheLastTutorialStepReplaysIt) {
    // Jumps straight to the third step, the one with an opponent on the court; PointFor() needs
    // such an actor to score for that team.
    modes->tutorNum = 2;
    gm->StartMatch();
    Step();
    PointFor(E_TeamType::Enmey);
    EXPECT_EQ(modes->tutorNum, 2);
    EXPECT_EQ(screens.log.back(), "game menu");
}

TEST_F(ModeTest, TheClockShowsOneAndAHalfClockSecondsPerMatchSecond) {
    StartLeague();
    // The clock starts at 90 and loses 1.5 per elapsed second: 50 s gives 90 - 75 = 15. At 75 s
    // the result would be negative and shows as zero. Sudden death counts up instead: 5 s gives
    // 7.5, shown as +00:07 with the fraction cut off.
    struct Case {
        float elapsed;
        bool sudden;
        const char* text;
    } cases[] = {{50, false, "00:15"}, {0, false, "01:30"}, {75, false, "00:00"}, {5, true, "+00:07"}};
    for (const Case& c : cases) {
        gm->gameTime = c.elapsed;
        League().isDraw = c.sudden;
        EXPECT_EQ(modes->GetTime(), c.text) << c.elapsed << (c.sudden ? " in sudden death" : "");
    }
}

TEST_F(ModeTest, TheLevelRisesWhenThePlayerPullsAwayAndFallsWhenTheOpponentsCatchUp) {
    // Saved before kick-off; the same 3 is the first argument of the Gradient() calls below, which
    // give the lead the player must exceed.
    LocalDataManager::SetLocalData(LocalDataType::TaskLevel, 3);
    StartLeague();
    LeagueMode& m = League();
    m.CurrentLevel = 1;
    const int g = LeagueMode::Gradient(3, 1);
    // From 0:0 these points bring the lead to exactly g, which must not raise the level yet. The
    // next point makes it g + 1 and does.
    for (int i = 0; i < g; ++i) PointFor(E_TeamType::Player);
    EXPECT_EQ(m.CurrentLevel, 1) << "a lead of " << g << " is not above the step";
    PointFor(E_TeamType::Player);
    EXPECT_EQ(m.CurrentLevel, 2);
    EXPECT_EQ(modes->leagueLevel, 2);
    // A lead above the step: an opponent point changes nothing; at or below it: one down.
    m.score0 = LeagueMode::Gradient(3, 2) + 3;
    // After the opponents' point the lead is still the step plus 2, so the level holds. From 0:0
    // the same point leaves the player one behind, and the level drops.
    m.score1 = 0;
    PointFor(E_TeamType::Enmey);
    EXPECT_EQ(m.CurrentLevel, 2);
    m.score0 = m.score1 = 0;
    PointFor(E_TeamType::Enmey);
    EXPECT_EQ(m.CurrentLevel, 1);
    m.score0 = m.score1 = 0;
    m.CurrentLevel = 1;
    PointFor(E_TeamType::Enmey);
    EXPECT_EQ(m.CurrentLevel, 1) << "never below 1";
    EXPECT_EQ(LeagueMode::Gradient(11, 3), 1);
    EXPECT_EQ(LeagueMode::Gradient(500, 1), 1);
}

TEST_F(ModeTest, AWinIsBookedOnceAndTheWarningSoundsOnce) {
    StartLeague();
    const int task = LocalDataManager::GetLocalData(LocalDataType::TaskLevel, 1);
    PointFor(E_TeamType::Player);
    screens.Continue();  // the kick-off
    Step();
    gm->gameTime = League().gameTypeTime - 2.5f;
    Step();
    EXPECT_TRUE(League().isLastThree);
    gm->gameTime = static_cast<float>(League().gameTypeTime) + 0.1f;
    Step(3);
    EXPECT_EQ(screens.log.back(), "won 1:0");
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::TaskLevel, 1), task + 1);
    EXPECT_TRUE(LocalDataManager::GetLocalData(LocalDataType::FirstWholeMatch, false));
    EXPECT_TRUE(LocalDataManager::GetLocalData(LocalDataType::Tutor, false));
    // The time stays past the limit and nobody presses continue, so a result that was booked per
    // frame instead of once would raise the task level again in these 30 frames.
    Step(30);
    EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::TaskLevel, 1), task + 1) << "the win was booked twice";
    EXPECT_EQ(std::count(screens.log.begin(), screens.log.end(), "won 1:0"), 1);
}

TEST_F(ModeTest, APointFinishedAfterTheClockRanOutStillCountsAndEndsTheMatch) {
    StartLeague();
    gm->gameTime = static_cast<float>(League().gameTypeTime) + 1.f;
    // While this flag is set the expired clock does not end the match; the point that follows
    // does, and it is part of the final score.
    ball()->isDunk = true;  // a dunk under way when the time ran out
    Step(5);
    EXPECT_FALSE(League().isOver) << "the match ended under a dunk";
    PointFor(E_TeamType::Player);
    EXPECT_TRUE(League().isOver);
    EXPECT_EQ(screens.log.back(), "won 1:0");
}

TEST_F(ModeTest, ADrawGoesIntoSuddenDeathWhereTheFirstPointDecides) {
    StartLeague();
    PointFor(E_TeamType::Player);
    screens.Continue();
    PointFor(E_TeamType::Enmey);
    screens.Continue();
    gm->gameTime = static_cast<float>(League().gameTypeTime) + 0.1f;
    Step(2);
    // A draw arrives through the same card as a defeat, with won false; only what continue does
    // next differs.
    EXPECT_EQ(screens.log.back(), "not won 1:1");
    EXPECT_TRUE(League().isDraw);
    screens.Continue();  // sudden death
    EXPECT_FLOAT_EQ(gm->gameTime, 0.f);
    EXPECT_EQ(modes->GetTime().front(), '+');
    Step(10);
    EXPECT_FALSE(League().isOver) << "sudden death has no clock";
    PointFor(E_TeamType::Enmey);
    EXPECT_EQ(screens.log.back(), "not won 1:2 sudden");
    EXPECT_EQ(modes->leagueLevel, -1);
}

TEST_F(ModeTest, ARetriedMatchGetsTwentySecondsAtLevelOne) {
    StartLeague();
    PointFor(E_TeamType::Enmey);
    screens.Continue();
    gm->gameTime = static_cast<float>(League().gameTypeTime) + 0.1f;
    Step(2);
    EXPECT_EQ(screens.log.back(), "not won 0:1");
    screens.Continue();  // retry
    EXPECT_FALSE(League().isOver);
    EXPECT_EQ(League().CurrentLevel, 1);
    // Unlike sudden death, which sets the time to 0, a retry winds it back to 20 s before the
    // limit.
    EXPECT_NEAR(gm->gameTime, League().gameTypeTime - 20.f, 1e-3f);
    EXPECT_EQ(League().score1, 1) << "the score is kept";
}

TEST_F(ModeTest, TheSimulatedRankingsNameTheNextOpponentAndRememberTheLeaguePlaceAtKickOff) {
    FakeRankManager* rank = gm->fakeRankManager;
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(FakeRankManager::Instance.Get(), rank);
    // Built at start-up, with the player's place drawn at the first launch.
    EXPECT_EQ(rank->nodeList.size(), 10000u);
    EXPECT_EQ(rank->playerId, LocalDataManager::GetLocalData(LocalDataType::RankFirst, 0));

    // The same draws of the match's stream with the names as without them.
    gm->fakeRankManager = nullptr;
    // Both runs start from the same seed, so equal state hashes mean equal use of the stream. A
    // name drawn from Random would shift the later draws of the match and show up here.
    Random::Seed(11);
    modes->InitTimeMode(-1);
    const uint64_t without = Random::StateHash();
    EXPECT_EQ(modes->timeModeName[0], "Player");
    gm->fakeRankManager = rank;
    Random::Seed(11);
    modes->InitTimeMode(-1);
    EXPECT_EQ(Random::StateHash(), without) << "the names moved the match's random stream";
    const auto shipped = FakeRankManager::SplitNames(Assets::LoadText(FakeRankManager::kNamesPath).value_or(""));
    const std::set<std::string> names(shipped.begin(), shipped.end());
    ASSERT_FALSE(names.empty());
    for (const std::string& n : modes->timeModeName) EXPECT_EQ(names.count(n), 1u) << n;

    // A season under way, the player ahead of every opponent: first at kick-off.
    rank->InitLeague();
    // Must be set before StartLeague(), because oldRank is taken at kick-off.
    LocalDataManager::SetLocalData(LocalDataType::LeagueExp, 100000);
    StartLeague();
    EXPECT_EQ(rank->oldRank, 1);
}

TEST_F(ModeTest, TheTrailStandsEveryTwentyUnitsAndNeverPastTheTarget) {
    TutorMananger* t = TutorMananger::Instance;
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->created());
    auto shown = [&] {
        int n = 0;
        for (GameObject* m : t->step) n += m && m->activeSelf();
        return n;
    };
    // On the flat the target is 50 away, so marks stand at 20 and 40, and one at 60 would
    // overshoot. Were the height counted, the second mark would lie nearer than z = 40.
    t->ShowStep({0, 0, 0}, {0, 30, 50}, true);  // the target's height is ignored
    Step();
    EXPECT_EQ(shown(), 2);
    EXPECT_NEAR(t->step[1]->transform()->position().z, 40.f, 1e-3f);
    EXPECT_TRUE(t->tutorFx->activeSelf());
    // 700 units at one mark per 20 would call for more than 30 marks, so the count of 30 shows the
    // trail's upper limit.
    t->ShowStep({0, 0, -400}, {0, 0, 300}, false);
    Step();
    EXPECT_EQ(shown(), 30);
    EXPECT_FALSE(t->tutorFx->activeSelf());
    t->HideStep();
    Step();
    EXPECT_EQ(shown(), 0);
}

}  // namespace
}  // namespace rr
