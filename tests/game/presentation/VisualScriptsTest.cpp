// The small visual scripts: sliding textures in real and in game time, backgrounds fitted to the
// screen, particles that keep their speed in slow motion, the road segments' mark lists, the draw
// queue of the road's glow and objects that face the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/presentation/FitScaleBg.h"
#include "game/presentation/GenMark.h"
#include "game/presentation/LookatCamera.h"
#include "game/presentation/MySky.h"
#include "game/presentation/RealTimeParticle.h"
#include "game/presentation/RoadMarkPoint.h"
#include "game/presentation/ShowModelNew.h"
#include "game/presentation/UVAnimtion.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

using test::SceneTest;

// Each test gets a fresh fixture object and so a fresh shared material. The tests read a script's
// effect through the renderer's material() and compare it with shared, which has to come out
// untouched.
class VisualScriptTest : public SceneTest {
protected:
    // An object drawing with a material shared with nobody else in the test.
    MeshRenderer* Drawn(const char* name) {
        // Gives the renderer just the shared material, so any difference later seen between
        // material() and shared comes from the script under test.
        GameObject* o = GameObject::Create(name);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(shared);
        return r;
    }
    MaterialPtr shared = std::make_shared<Material>("Unlit/Texture", "Shared");
};

// The offsets are what is left after whole turns are taken off: 0.5 x 3 = 1.5, which wraps to 0.5.
// An axis the direction leaves out stays at 0.
struct SkyCase {
    UVDirection direction;
    Vec2 offset;  // after 3 s of real time at 0.5 a second both ways
};

class MySkyTest : public VisualScriptTest, public ::testing::WithParamInterface<SkyCase> {};

TEST_P(MySkyTest, SlidesByRealTimeWhateverTheGamesSpeedAndWrapsIntoOneTurn) {
    MeshRenderer* r = Drawn("Sky");
    auto* sky = r->gameObject()->AddComponent<MySky>();
    sky->uvDirection = GetParam().direction;
    sky->xSpeed = sky->ySpeed = 0.5f;
    // This is what tells the two clocks apart. 180 frames are 3 s of real time, but 0.9 s of game
    // time at 0.3, which would give an offset of 0.45 instead of 0.5, far outside the tolerance.
    Time::timeScale = 0.3f;  // a dunk's slow motion
    Step(180);
    const Vec2 o = r->material()->mainTextureOffset();
    EXPECT_NEAR(o.x, GetParam().offset.x, 1e-3f);
    EXPECT_NEAR(o.y, GetParam().offset.y, 1e-3f);
    EXPECT_EQ(shared->mainTextureOffset(), Vec2{}) << "the template's material is left alone";
}

// 1.5 turns: brought back by one.
INSTANTIATE_TEST_SUITE_P(Directions, MySkyTest,
                         ::testing::Values(SkyCase{UVDirection::X, {0.5f, 0}},
                                           SkyCase{UVDirection::Y, {0, 0.5f}},
                                           SkyCase{UVDirection::XY, {0.5f, 0.5f}}));

// The speeds are turns per game second, multiplied by Direction, so -1 keeps both offsets at or
// below zero.
TEST_F(VisualScriptTest, UVAnimtionRunsInGameTimeBackwardsWithMinusOneAndStaysWithinATurn) {
    MeshRenderer* r = Drawn("Water");
    auto* uv = r->gameObject()->AddComponent<UVAnimtion>();
    uv->SpeedX = 0.7f;
    uv->SpeedY = 0.2f;
    uv->Direction = -1.f;
    // Ten frames are a sixth of a second: x reaches about -0.12 and y about -0.03. Neither has
    // wrapped yet, so the signs show the direction alone.
    Step(10);
    const Vec2 early = r->material()->mainTextureOffset();
    EXPECT_LT(early.x, 0.f);
    EXPECT_LT(early.y, 0.f);
    float lowest = 0;
    // Ten seconds at 0.7 make seven turns, so without wrapping x would run past -7. One frame
    // moves it by about 0.012, so the lowest value seen has to come close to -1 before it returns
    // to 0.
    for (int i = 0; i < 600; ++i) {
        Step();
        const Vec2 o = r->material()->mainTextureOffset();
        ASSERT_GT(o.x, -1.f);
        ASSERT_LE(o.x, 0.f);
        lowest = std::min(lowest, o.x);
    }
    EXPECT_LT(lowest, -0.9f) << "it went round";
    // Stopped with the game.
    Time::timeScale = 0.f;
    const Vec2 before = r->material()->mainTextureOffset();
    Step(30);
    EXPECT_EQ(r->material()->mainTextureOffset(), before);
}

// The reference shape is 1080 x 1920. At 2400 high, FitScaleBg stretches y by 2400 / 1920 = 1.25,
// from 3 to 3.75, while FitScaleBgNew leaves y alone. At 1200 wide both stretch x by 1200 / 1080,
// from 2 to 2.2222.
struct FitCase {
    int w, h;
    Vec3 fit, fitNew;  // of an object of scale (2, 3, 1)
};

class FitScaleBgTest : public VisualScriptTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitScaleBgTest, CoversTheScreenAndGivesChildrenTheInverse) {
    const FitCase c = GetParam();
    // The screen size has to be set before the components are added: the scales are read without a
    // frame in between, so the fit is expected at the moment of adding.
    Input::SetScreenSize(c.w, c.h);
    GameObject* bg = GameObject::Create("Bg");
    bg->transform()->SetLocalScale({2, 3, 1});
    auto* fit = bg->AddComponent<FitScaleBg>();
    GameObject* bgNew = GameObject::Create("BgNew");
    bgNew->transform()->SetLocalScale({2, 3, 1});
    bgNew->AddComponent<FitScaleBgNew>();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bg->transform()->localScale()[axis], c.fit[axis], 1e-3f) << axis;
        EXPECT_NEAR(bgNew->transform()->localScale()[axis], c.fitNew[axis], 1e-3f) << axis;
    }
    // GetScale returns one over the whole fitted scale, the object's own scale included: for a
    // fitted y of 3.75 it is about 0.267. A child scaled by it comes out at its natural size.
    const Vec3 inv = fit->GetScale();
    EXPECT_NEAR(inv.x * c.fit.x, 1.f, 1e-4f);
    EXPECT_NEAR(inv.y * c.fit.y, 1.f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FitScaleBgTest,
    ::testing::Values(FitCase{1080, 1920, {2, 3, 1}, {2, 3, 1}},             // the reference
                      FitCase{1080, 2400, {2, 3.75f, 1}, {2, 3, 1}},         // taller: y by 1.25
                      FitCase{1200, 1920, {2.2222f, 3, 1}, {2.2222f, 3, 1}}  // wider: x by 1.1111
                      ));

// The object's own scale is 1. Going to 2400 and back must give 1.25 and then 1; a fit that
// multiplied the current scale would stay at 1.25 on the way back. The Step after each change lets
// the component notice it.
TEST_F(VisualScriptTest, FitScaleBgFitsAgainFromItsOwnScaleWhenTheScreenChanges) {
    Input::SetScreenSize(1080, 1920);
    GameObject* bg = GameObject::Create("Bg");
    bg->AddComponent<FitScaleBg>();
    Step();
    Input::SetScreenSize(1080, 2400);
    Step();
    EXPECT_NEAR(bg->transform()->localScale().y, 1.25f, 1e-3f);
    Input::SetScreenSize(1080, 1920);
    Step();
    EXPECT_NEAR(bg->transform()->localScale().y, 1.f, 1e-3f) << "never fitted on top of a fit";
}

class RealTimeParticleTest : public VisualScriptTest, public ::testing::WithParamInterface<float> {};

TEST_P(RealTimeParticleTest, KeepsRealSpeedBelowHalfSpeedAndDoesNothingAbove) {
    const float scale = GetParam();
    // Both systems are set up alike, one particle from a burst at the start. A duration of 100 s
    // and a lifetime of 50 s keep the loop's end and the particle's death well outside the second
    // measured.
    auto make = [](const char* name) {
        GameObject* o = GameObject::Create(name);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->SetMaxParticles(4);
        ps->looping = true;
        ps->duration = 100.f;
        ps->rateOverTime = 0.f;
        ps->bursts = {{0.f, 1}};
        ps->shape = ParticleShape::Point;
        ps->startSpeed = 10.f;
        ps->startLifetime = 50.f;
        return ps;
    };
    ParticleSystem* plain = make("Plain");
    ParticleSystem* kept = make("Kept");
    kept->gameObject()->AddComponent<RealTimeParticle>();
    // The first frame runs at full speed for both systems, so it cancels out when their times are
    // compared.
    Step();
    Time::timeScale = scale;
    Step(60);
    const float gameAdvance = plain->time();
    const float realAdvance = kept->time();
    // The limit itself counts as above, so 0.5 expects no help. At 0.3 the plain system gains 0.3
    // s in 60 frames and the kept one 1.3 s, its own step plus the real second. At 0 they gain 0
    // and 1.
    if (scale < 0.5f) {
        EXPECT_NEAR(realAdvance - gameAdvance, 1.f, 0.05f) << "a second of real time on top of its own step";
    } else {
        EXPECT_FLOAT_EQ(realAdvance, gameAdvance);
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, RealTimeParticleTest, ::testing::Values(1.f, 0.5f, 0.3f, 0.f));

TEST_F(VisualScriptTest, GenMarkFillsTheSegmentsListsInOrderAlongTheRoad) {
    GameObject* seg = GameObject::Create("Segment");
    for (const char* root : {"pointRoot", "lineRootYellow", "lineRootBlue"}) {
        GameObject* r = GameObject::Create(root, seg->transform());
        // Made out of order along z, and one more than a segment holds.
        for (int k : {5, 2, 9, 0, 11, 7, 1, 3, 10, 4, 8, 6, 12}) {
            // The name carries the place along the road: number 11 lies at z = 52.25. The checks
            // on the first and last entries below can therefore go by name.
            GameObject* c = GameObject::Create(std::string(root) + std::to_string(k), r->transform());
            c->transform()->SetLocalPosition({0, 0, static_cast<float>(k) * 4.75f});
        }
    }
    seg->AddComponent<RoadMarkPoint>();
    auto* gen = seg->AddComponent<GenMark>();
    EXPECT_TRUE(seg->GetComponent<RoadMarkPoint>()->markPoint.empty()) << "nothing until asked";
    // The flag is a one-time request: the next frame fills the three lists and clears it.
    gen->flag = true;
    Step();
    EXPECT_FALSE(gen->flag);
    const RoadMarkPoint* m = seg->GetComponent<RoadMarkPoint>();
    for (const auto* list : {&m->markPoint, &m->lineObjYellow, &m->lineObjBlue}) {
        ASSERT_EQ(list->size(), 12u);
        // Strictly rising z proves the order and also that no mark is listed twice.
        for (size_t i = 1; i < list->size(); ++i)
            EXPECT_LT((*list)[i - 1]->transform()->localPosition().z,
                      (*list)[i]->transform()->localPosition().z);
    }
    // The first twelve children made, sorted: the 13th made (the 12th place) is not among them.
    EXPECT_EQ(m->markPoint.back()->name(), "pointRoot11");
    EXPECT_EQ(m->markPoint.front()->name(), "pointRoot0");
}

// Both objects start on the same material, so a queue written to that material instead of the
// renderer's own would show up on the second object too.
TEST_F(VisualScriptTest, ShowModelNewMovesItsOwnMaterialsToItsQueueOnly) {
    MeshRenderer* r = Drawn("Glow");
    MeshRenderer* other = Drawn("Other");
    r->gameObject()->AddComponent<ShowModelNew>();
    Step();
    EXPECT_EQ(r->material()->renderQueue(), 3007);
    EXPECT_NE(shared->renderQueue(), 3007);
    EXPECT_EQ(other->sharedMaterial()->renderQueue(), shared->renderQueue());
}

// The object takes over the camera's rotation; it does not turn towards the camera's position. The
// test hands it no camera, so the one made main is what it has to find.
TEST_F(VisualScriptTest, LookatCameraTurnsLikeTheMainCamera) {
    GameObject* camObj = GameObject::Create("Cam");
    camObj->transform()->SetPosition({0, 40, -45});
    camObj->transform()->LookAt({3, 0, 10});
    camObj->AddComponent<Camera>()->SetAsMain();
    GameObject* lock = GameObject::Create("Lock");
    lock->transform()->SetPosition({5, 1, 20});
    lock->AddComponent<LookatCamera>();
    Step();
    const Quat a = lock->transform()->rotation(), b = camObj->transform()->rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::fabs(Quat::Dot(a, b)), 1.f, 1e-5f);
}

}  // namespace
}  // namespace rr
