// Computer players in whole attacks on the real court: the state follows the ball from one frame
// to the next, they never leave the court, they chase the holder, steal and carry the ball into
// the dunk area, and a seed replays the same match.
#include <array>
#include <functional>

#include "engine/core/Random.h"
#include "game/gameplay/MatchHash.h"
#include "tests/game/gameplay/AIFixture.h"

namespace rr {
namespace {

using test::AITest;

class AIMatchTest : public AITest {
protected:
    // Plays attack after attack for `seconds` of game time: a score ends the attack and the next
    // one starts a frame later, as the modes do after a score (without the pause).
    // `frame` sees every frame; `dunk` every dunk area entered.
    void Play(float seconds, const std::function<void()>& frame,
              const std::function<void(Actor*)>& dunk = {}) {
        bool scored = false;
        const auto id = gm->OnEnterDunkAction.Add([&](Actor* a) {
            if (dunk) dunk(a);
        });
        // An attack ends with its score, a dunk played out or a shot in (the modes would show
        // the score card first).
        const auto shotId = gm->OnExitDunkAction.Add([&](Actor*) { scored = true; });
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            Step();
            if (scored) {
                scored = false;
                gm->ResetGame();
            }
            frame();
        }
        gm->OnEnterDunkAction.Remove(id);
        gm->OnExitDunkAction.Remove(shotId);
    }
    static size_t Group(const Actor* a, E_TeamType ballTeam, bool isCatch) {
        if (ballTeam == E_TeamType::None) return 3;
        if (ballTeam != a->teamType) return 2;
        return isCatch ? 0 : 1;
    }
    // Every computer player is in the state his line-up names for the situation.
    void ExpectStatesFor(const Actor* holder) {
        const E_TeamType ballTeam = holder ? holder->teamType : E_TeamType::None;
        for (Actor* a : gm->actorList) {
            if (a->isMyPlayer()) continue;
            const size_t i = Group(a, ballTeam, a == holder);
            EXPECT_EQ(AI(a)->fsm.State()->ID(), static_cast<StateID>(a->aiGroup[i]))
                << a->gameObject()->name() << " in situation " << i;
        }
    }
};

TEST_F(AIMatchTest, EveryComputerPlayerTakesTheStateOfTheSituationFromTheNextFrame) {
    StartTeams(5, 5, 3);
    Step();
    ASSERT_EQ(ball()->Catcher(), nullptr);
    ExpectStatesFor(nullptr);
    // A steal, as a collision makes it: the ball changes hands between two frames.
    for (Actor* holder : {Enemy(2), Player(3), Enemy(4)}) {
        SCOPED_TRACE(holder->gameObject()->name());
        ball()->SetCatcher(holder);
        holder->SetMoveType(E_MoveType::Hold);
        Step();
        ExpectStatesFor(holder);
    }
}

TEST_F(AIMatchTest, ASituationNamingIdleLeavesThePlayerRunningAsHeRan) {
    StartTeams(2, 1, 1);
    Step(20);
    Actor* a = Player(2);
    a->SetMaxSpeed({0.6f, 0.8f});
    a->aiGroup = {0, 0, 0, 0};
    for (int i = 0; i < 60; ++i) {
        Step();
        ASSERT_EQ(a->bumpController->desiredDir, (Vec3{0.6f, 0, 0.8f})) << "frame " << i;
        ASSERT_EQ(a->bumpController->desiredSpeed, a->bumpController->maxSpeed) << "frame " << i;
    }
}

TEST_F(AIMatchTest, ComputerPlayersStayInsideTheCourtThroughLongMatches) {
    for (int level : {1, 3, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Random::Seed(40 + level);
        StartTeams(5, 5, level);
        int outside = 0;
        Play(120, [&] {
            for (Actor* a : gm->actorList)
                if (!a->isMyPlayer() && !Inside(a) && outside++ < 3) {
                    const Vec3 p = a->transform()->position();
                    ADD_FAILURE() << a->gameObject()->name() << " at " << p.x << ", " << p.z << " as "
                                  << ToString(a->MoveType());
                }
        });
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(AIMatchTest, FiveAgainstFiveTheComputerPlayersChaseStealAndCarryTheBallIntoTheDunkArea) {
    // The user's own player stands at his spawn point: the nine computer players play the match.
    // The shipped teammates leave the hunting of the holder to him, so here two of them take it
    // on (a marker and a charger) and two keep away from the opponents: both sides chase.
    const std::array<int, 4> hunting[] = {{1, 5, 3, 6}, {2, 5, 7, 6}, {1, 5, 8, 6}, {2, 8, 8, 7}};
    for (int level : {1, 3, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Random::Seed(7);
        StartTeams(5, 5, level);
        for (Actor* a : gm->actorList)
            if (a->teamType == E_TeamType::Player && !a->isMyPlayer())
                a->aiGroup = hunting[static_cast<size_t>(a->teamPlayerId - 2)];
        int steals = 0, holdersKnocked = 0, dunks = 0;
        float firstDunk = -1, now = 0;
        Handle<Actor> lastHolder;
        E_TeamType lastTeam = E_TeamType::None;
        Play(
            90,
            [&] {
                now += 1.f / 60.f;
                // A holder who loses the ball on the floor or flying was caught by a chaser
                // (or a wall, which the chasers drove him into).
                if (Actor* h = lastHolder.Get(); h && !ball()->IsBallCatcher(h))
                    if (h->MoveType() == E_MoveType::Fly || h->MoveType() == E_MoveType::Bump)
                        ++holdersKnocked;
                Actor* h = ball()->Catcher();
                lastHolder = h;
                if (!h) return;
                if (lastTeam != E_TeamType::None && h->teamType != lastTeam) ++steals;
                lastTeam = h->teamType;
            },
            [&](Actor* dunker) {
                EXPECT_FALSE(dunker->isMyPlayer());
                ++dunks;
                if (firstDunk < 0) firstDunk = now;
                lastTeam = E_TeamType::None;  // a new attack: the next holder steals nothing
                lastHolder.Reset();
            });
        EXPECT_GE(holdersKnocked, 3) << "nobody chased the holder";
        EXPECT_GE(steals, 2);
        EXPECT_GE(dunks, 1);
        EXPECT_GT(firstDunk, 0.f);
        EXPECT_LT(firstDunk, 60.f);
    }
}

TEST_F(AIMatchTest, TheSameSeedPlaysTheSameMatchFrameByFrame) {
    auto run = [&] {
        std::vector<uint64_t> hashes;
        Random::Seed(1234);
        StartTeams(5, 5, 4);
        Play(20, [&] { hashes.push_back(MatchStateHash(*gm)); });
        return hashes;
    };
    const auto a = run();
    TearDown();
    SetUp();
    const auto b = run();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "frame " << i;
    EXPECT_NE(a.front(), a.back());
}

}  // namespace
}  // namespace rr
