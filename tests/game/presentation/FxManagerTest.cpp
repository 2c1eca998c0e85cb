// The effect pools: what InitFx makes and where, every pool handing out and taking back without
// growing, the hide delays in scaled time, the fire's attach / burn / detach cycle, the team and
// the court point each effect goes by, and the lowest quality level making nothing.
#include "game/presentation/FxManager.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "tests/game/presentation/PresentationFixture.h"

namespace rr {
namespace {

class FxManagerTest : public test::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        GameObject* pointRoot = GameObject::Create("point1");
        for (int i = 0; i < FxManager::kPointCount; ++i) {
            GameObject* p = GameObject::Create("Point" + std::to_string(i), pointRoot->transform());
            // The points run along x in steps of 20 from -90, the first five at z -300 and the
            // others at 300: point 4 stands at x -10 and point 5 at x 10.
            p->transform()->SetPosition({-90.f + 20.f * static_cast<float>(i), 0.5f, i < 5 ? -300.f : 300.f});
            points.push_back(p);
        }
        player = GameObject::Create("Player 1");
    }
    // The manager as the match sets it up, pools made.
    FxManager* Make() {
        fx = GameObject::Create("GameRoot")->AddComponent<FxManager>();
        // The handler is stored, not called, so a test plays the match's part by calling
        // highest[0] itself.
        fx->match.subscribeHighest = [this](std::function<void(bool)> h) { highest.push_back(std::move(h)); };
        fx->match.playerObject = [this] { return player.Get(); };
        fx->match.courtPoint = [this](int i) { return points[static_cast<size_t>(i)]->transform(); };
        // Without a mapping in pointOf, an actor's id is its point's index.
        fx->match.currentPointId = [this](int id) { return pointOf ? pointOf(id) : id; };
        // The callbacks must be in place by now: InitFx subscribes through one of them and hangs
        // the glows on the points another returns.
        fx->InitFx();
        return fx;
    }
    static bool Shown(const ObjectHandle& h) { return h && h->activeSelf(); }
    // Converts unscaled seconds to frames at 60 a second, rounded to the nearest: 1.1 gives 66. At
    // half time scale those frames make only 0.55 seconds of game time.
    void Seconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }

    FxManager* fx = nullptr;
    std::vector<GameObject*> points;
    ObjectHandle player;
    std::vector<std::function<void(bool)>> highest;
    std::function<int(int)> pointOf;
};

TEST_F(FxManagerTest, InitFxMakesEveryPoolHiddenInItsPlace) {
    Make();
    // In both pools index 0 is the player's team and index 1 the enemy's.
    for (const auto* pool : {&fx->dunkFx, &fx->shotFx}) {
        ASSERT_TRUE((*pool)[0] && (*pool)[1]);
        EXPECT_EQ((*pool)[0]->transform()->position(), FxManager::kPlayerBurstPos);
        EXPECT_EQ((*pool)[1]->transform()->position(), FxManager::kEnemyBurstPos);
    }
    for (const ObjectHandle& hit : fx->bumpFx) EXPECT_TRUE(hit);
    for (int i = 0; i < FxManager::kPointCount; ++i) {
        const ObjectHandle& glow = fx->fxObj[static_cast<size_t>(i)];
        ASSERT_TRUE(glow) << i;
        EXPECT_EQ(glow->transform()->parent(), points[static_cast<size_t>(i)]->transform());
        EXPECT_EQ(glow->transform()->localPosition(), (Vec3{0, 0.5f, 0}));
    }
    EXPECT_TRUE(fx->fireFx);
    EXPECT_EQ(fx->ShownCount(), 0);
    EXPECT_FALSE(fx->isBan);
    EXPECT_EQ(highest.size(), 1u);
    // Once only: a second call must not double the pools or the subscription.
    const size_t objects = scene->ObjectCount();
    fx->InitFx();
    EXPECT_EQ(scene->ObjectCount(), objects);
    EXPECT_EQ(highest.size(), 1u);
}

TEST_F(FxManagerTest, OnTheLowestLevelNothingIsMadeAndEveryCallDoesNothing) {
    SetQuality(Quality::Worst);
    const size_t before = scene->ObjectCount();
    Make();
    EXPECT_TRUE(fx->isBan);
    EXPECT_EQ(scene->ObjectCount(), before + 1);  // the manager's own object alone
    fx->ShowBump({1, 0, 2});
    fx->ShotAction(true);
    fx->ShowFire();
    fx->ShowBornFx(3);
    ASSERT_EQ(highest.size(), 1u);  // subscribed before the level is read
    // The subscription exists on this level too, so the handler itself has to do nothing when a
    // dunk is raised.
    highest[0](true);
    Step(2);
    EXPECT_EQ(fx->ShownCount(), 0);
    // Both values are still at their start: the calls returned before touching the hit counter or
    // the fire's countdown, for which -1 means not running.
    EXPECT_EQ(fx->bumpNum, 0);
    EXPECT_EQ(fx->fireTime, -1.f);
}

TEST_F(FxManagerTest, TheSixthKnockDownReusesTheFirstHitEffect) {
    Make();
    const ObjectHandle first = fx->bumpFx[0];
    // bumpNum is the next slot to use. Five calls fill slots 0 to 4 and bring it back to 0; the
    // sixth, at x 50, moves the effect in slot 0 and leaves bumpNum at 1, while slot 1 keeps x 10
    // from the second call.
    for (int i = 0; i < 6; ++i) fx->ShowBump({static_cast<float>(i) * 10.f, 0, 5});
    EXPECT_EQ(fx->bumpNum, 1);
    EXPECT_EQ(fx->bumpFx[0], first);
    EXPECT_EQ(first->transform()->localPosition(), (Vec3{50, 0, 5}));
    EXPECT_EQ(fx->bumpFx[1]->transform()->localPosition(), (Vec3{10, 0, 5}));
    EXPECT_EQ(fx->ShownCount(), FxManager::bumpMax);
}

// Each effect's hide delay, in game time: shown just before it, hidden just after, and
// stretched by slow motion.
struct HideCase {
    const char* name;
    std::function<void(FxManager&)> show;
    // Evaluated after `show`, because the slot a hit used is known only once bumpNum has moved on.
    std::function<ObjectHandle(FxManager&)> effect;
    float seconds;
    friend void PrintTo(const HideCase& c, std::ostream* os) { *os << c.name; }
};

class FxHideDelay : public FxManagerTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(FxHideDelay, IsHiddenAfterItsDelayOfGameTime) {
    const HideCase& c = GetParam();
    Make();
    // The second round shows effects that the first has already hidden, so it also checks that a
    // countdown can be started again.
    for (float scale : {1.f, 0.5f}) {
        Time::timeScale = scale;
        c.show(*fx);
        ObjectHandle h = c.effect(*fx);
        ASSERT_TRUE(h);
        // For a one-second effect at scale 0.5 this steps 1.9 seconds, or 0.95 of game time, and
        // the effect is still up. The next 0.2 bring game time to 1.05, past the delay.
        Seconds(c.seconds / scale - 0.1f);
        EXPECT_TRUE(Shown(h)) << c.name << " at scale " << scale;
        Seconds(0.2f);
        EXPECT_FALSE(Shown(h)) << c.name << " at scale " << scale;
    }
}

// The hit case looks up the slot before bumpNum, wrapping around five slots: bumpNum 1 gives slot
// 0, and bumpNum 0 gives slot 4.
INSTANTIATE_TEST_SUITE_P(
    Pools, FxHideDelay,
    ::testing::Values(
        HideCase{"shot", [](FxManager& f) { f.ShotAction(true); }, [](FxManager& f) { return f.shotFx[0]; },
                 1.f},
        HideCase{"dunk", [](FxManager& f) { f.HighAction(false); }, [](FxManager& f) { return f.dunkFx[1]; },
                 1.f},
        HideCase{"hit", [](FxManager& f) { f.ShowBump({}); },
                 [](FxManager& f) { return f.bumpFx[static_cast<size_t>((f.bumpNum + 4) % 5)]; }, 1.f},
        HideCase{"spawn", [](FxManager& f) { f.ShowBornFx(4); }, [](FxManager& f) { return f.fxObj[4]; },
                 2.5f},
        HideCase{"fire", [](FxManager& f) { f.ShowFire(); }, [](FxManager& f) { return f.fireFx; }, 3.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FxManagerTest, ShotAndDunkEffectsAreTheScorersTeams) {
    Make();
    fx->ShotAction(false);
    EXPECT_FALSE(Shown(fx->shotFx[0]));
    EXPECT_TRUE(Shown(fx->shotFx[1]));
    ASSERT_EQ(highest.size(), 1u);
    highest[0](true);  // the match raises OnHighestAction for a dunker of the player's team
    EXPECT_TRUE(Shown(fx->dunkFx[0]));
    EXPECT_FALSE(Shown(fx->dunkFx[1]));
    // One countdown per kind hides both of its effects.
    fx->ShotAction(true);
    // Three effects are up at this point, both shots and one dunk, and all of them must be gone
    // just after their one second.
    Seconds(1.1f);
    EXPECT_EQ(fx->ShownCount(), 0);
}

TEST_F(FxManagerTest, ShowingTheFireAgainWithinItsBurnStartsTheThreeSecondsAgain) {
    Make();
    fx->ShowFire();
    EXPECT_EQ(fx->fireFx->transform()->parent(), player->transform());
    EXPECT_EQ(fx->fireFx->transform()->localPosition(), Vec3{});
    Seconds(2.f);
    fx->ShowFire();
    // Set back to the full 3 rather than added to the second that was left. Two seconds later, 4
    // after the first show, the fire still burns; at 5.1 it is out.
    EXPECT_FLOAT_EQ(fx->fireTime, 3.f);
    Seconds(2.f);
    EXPECT_TRUE(Shown(fx->fireFx));
    Seconds(1.1f);
    EXPECT_FALSE(Shown(fx->fireFx));
}

TEST_F(FxManagerTest, RemoveFireDetachesItSoTheNextShowAttachesItToTheNewPlayer) {
    Make();
    fx->ShowFire();
    fx->RemoveFire();
    EXPECT_FALSE(fx->initFire);
    EXPECT_FALSE(Shown(fx->fireFx));
    // Under the manager the fire outlives the player destroyed next; left as his child it would be
    // destroyed with him.
    EXPECT_EQ(fx->fireFx->transform()->parent(), fx->transform());
    GameObject::Destroy(player.Get());  // the teams are generated again
    Step(1);
    ASSERT_TRUE(fx->fireFx);
    player = GameObject::Create("Player 1");
    fx->ShowFire();
    EXPECT_EQ(fx->fireFx->transform()->parent(), player->transform());
    EXPECT_TRUE(Shown(fx->fireFx));
}

TEST_F(FxManagerTest, AFireLostWithItsCharacterIsMadeAgain) {
    Make();
    fx->ShowFire();
    GameObject::Destroy(player.Get());  // without RemoveFire: the fire goes with him
    Step(1);
    EXPECT_FALSE(fx->fireFx);
    player = GameObject::Create("Player 1");
    // RemoveFire has not run, so initFire was not cleared by it and cannot alone tell whether the
    // fire still exists. ShowFire has to notice the empty handle and make a new one.
    fx->ShowFire();
    ASSERT_TRUE(fx->fireFx);
    EXPECT_EQ(fx->fireFx->transform()->parent(), player->transform());
}

TEST_F(FxManagerTest, TheSpawnGlowIsThatOfTheCourtPointTheActorStandsOn) {
    // Tutorial step 2: actors above 0 stand six points further on.
    pointOf = [](int id) { return id > 0 ? id + 6 : id; };
    Make();
    fx->ShowBornFx(1);
    EXPECT_TRUE(Shown(fx->fxObj[7]));
    EXPECT_FALSE(Shown(fx->fxObj[1]));
    fx->ShowBornFx(0);
    EXPECT_TRUE(Shown(fx->fxObj[0]));
    // Hiding goes through the same mapping as showing: id 1 puts out the glow at point 7, and the
    // one at point 0 stays lit.
    fx->HideBornInFx(1);
    EXPECT_FALSE(Shown(fx->fxObj[7]));
    EXPECT_TRUE(Shown(fx->fxObj[0]));
}

TEST_F(FxManagerTest, ResetPutsEveryEffectAway) {
    Make();
    fx->ShowFire();
    fx->ShotAction(true);
    fx->HighAction(false);
    for (int i = 0; i < 3; ++i) fx->ShowBump({});
    for (int i = 0; i < FxManager::kPointCount; ++i) fx->ShowBornFx(i);
    // One fire, one shot and one dunk, three hits in separate slots, and a glow on each point.
    EXPECT_EQ(fx->ShownCount(), 1 + 2 + 3 + FxManager::kPointCount);
    fx->Reset();
    EXPECT_EQ(fx->ShownCount(), 0);
    EXPECT_EQ(fx->fireTime, -1.f);
    // Nothing put away comes back when its old countdown would have run out.
    Seconds(3.5f);
    EXPECT_EQ(fx->ShownCount(), 0);
}

TEST_F(FxManagerTest, SteadyPlayNeverGrowsThePools) {
    Make();
    const size_t objects = scene->ObjectCount();
    for (int frame = 0; frame < 600; ++frame) {
        // A hit every 7 frames against a delay of 60 means more than five fall within one delay,
        // so slots are reused while still showing.
        if (frame % 7 == 0) fx->ShowBump({static_cast<float>(frame % 90), 0, 0});
        if (frame % 50 == 0) fx->ShowFire();
        if (frame % 90 == 0) fx->ShotAction(frame % 180 == 0);
        if (frame % 120 == 0) highest[0](frame % 240 == 0);
        // Moves on to the next point every 30 frames and wraps at the last, so the index stays in
        // range.
        if (frame % 30 == 0) fx->ShowBornFx(frame / 30 % FxManager::kPointCount);
        if (frame % 200 == 199) fx->Reset();
        Step(1);
        // Checked after each frame, so an effect created in passing fails at the frame that made
        // it.
        ASSERT_EQ(scene->ObjectCount(), objects) << "frame " << frame;
        // The most that can show at once: the fire, two shots and two dunks, the full hit pool and
        // a glow on each point.
        ASSERT_LE(fx->ShownCount(), 1 + 4 + FxManager::bumpMax + FxManager::kPointCount);
    }
}

}  // namespace
}  // namespace rr
