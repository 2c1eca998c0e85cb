// Look-only layers: their bodies meet the static solid colliders and nothing else, nobody hears
// of their contacts, queries never find them, and in a scene nobody sees they are not stepped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Hash.h"

namespace rr {
namespace {

using test::ContactLog;
using test::PhysicsTest;

// A layer index. Where a query wants a mask it has to be shifted, as in 1u << kLook.
constexpr int kLook = 9;

class LookOnlyTest : public PhysicsTest {
protected:
    // The project settings are put in place before the new world is built, so that it starts with
    // the look-only layer. The fixture's world is destroyed first, as a scene has one world at a
    // time.
    void SetUp() override {
        PhysicsTest::SetUp();
        world.reset();
        PhysicsSettings s = test::CourtScaleSettings();
        s.SetLookOnly(kLook, true);
        PhysicsSettings::SetProject(s);
        world = std::make_unique<PhysicsWorld>(*scene);
    }
    Rigidbody* LookBall(const Vec3& pos) {
        Rigidbody* rb = Ball(pos);
        rb->gameObject()->SetLayer(kLook);
        return rb;
    }
};

// --- stepped only where seen --------------------------------------------------------------------

class LookOnlyStep : public LookOnlyTest, public ::testing::WithParamInterface<bool> {};

// Runs the same drop in a seen and an unseen scene. An ordinary ball falls alongside as a control,
// showing that the world itself is stepped in both.
TEST_P(LookOnlyStep, ALookOnlyBodyIsSteppedOnlyInASeenSceneAndLandsOnTheFloor) {
    const bool seen = GetParam();
    scene->SetSeen(seen);
    Floor();
    Rigidbody* ball = Ball({30, 40, 0});
    Rigidbody* look = LookBall({0, 40, 0});
    look->SetVelocity({10, 0, 0});
    look->SetAngularVelocity({0, 2, 0});
    // Half a second: at 10 units/s the look-only ball covers about 5 units, hence the bound of 4
    // when it is seen.
    Steps(25);
    EXPECT_LT(ball->transform()->position().y, 30.f) << "an ordinary body falls either way";
    if (seen) {
        EXPECT_LT(look->transform()->position().y, 30.f);
        EXPECT_GT(look->transform()->position().x, 4.f);
        EXPECT_EQ(world->simulatedBodies(), 2u);
    } else {
        // Exact comparisons, here and for the velocities: an unseen body must not be touched at
        // all, so even a rounding difference would be a failure.
        EXPECT_EQ(look->transform()->position(), (Vec3{0, 40, 0})) << "where it was put";
        EXPECT_EQ(look->position(), (Vec3{0, 40, 0}));
        EXPECT_EQ(look->velocity(), (Vec3{10, 0, 0})) << "what was set is kept";
        EXPECT_EQ(look->angularVelocity(), (Vec3{0, 2, 0}));
        EXPECT_FALSE(look->IsSleeping());
        EXPECT_EQ(world->simulatedBodies(), 1u);
        // Seen from now on: it is taken in and flies on from there.
        scene->SetSeen(true);
        // One step at 10 units/s is 0.2 units, so the velocity set before the first step must have
        // survived the 25 unseen ones.
        Steps(1);
        EXPECT_EQ(world->simulatedBodies(), 2u);
        EXPECT_GT(look->transform()->position().x, 0.1f);
        EXPECT_LT(look->transform()->position().y, 40.f);
    }
    Steps(150);
    EXPECT_NEAR(look->transform()->position().y, 3.f, 0.2f) << "it meets the floor";
}

INSTANTIATE_TEST_SUITE_P(Seen, LookOnlyStep, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Seen" : "Unseen"); });

// Swaps the layers of two falling balls in the middle of a run. Which bodies are stepped must
// follow the current layer, not the one they had when they were added.
TEST_F(LookOnlyTest, UnseenABodyMovedOntoTheLayerStopsAndOneMovedOffItGoesOn) {
    scene->SetSeen(false);
    Rigidbody* a = Ball({0, 40, 0});
    Rigidbody* b = LookBall({20, 40, 0});
    Steps(5);
    const float ay = a->transform()->position().y;
    EXPECT_LT(ay, 40.f);
    EXPECT_EQ(b->transform()->position().y, 40.f);
    a->gameObject()->SetLayer(kLook);
    b->gameObject()->SetLayer(0);
    Steps(5);
    // Equal to the height noted before the swap, bit for bit: the ball stops where it is, without
    // one last step.
    EXPECT_EQ(a->transform()->position().y, ay);
    EXPECT_LT(b->transform()->position().y, 40.f);
}

// The simulation's bodies move bit for bit alike whether look-only bodies are simulated beside
// them or not: a ball knocked about on the floor between two kinematic paddles, while look-only
// balls come and go, fall through it all and land on the same floor.
uint64_t BallTrackWithLookOnlyBodiesAround(bool seen) {
    // Both runs happen in one process, so leftovers of the first must not reach the second; the
    // settings are then set again before the world is made.
    test::ResetProcessState();
    PhysicsSettings s = test::CourtScaleSettings();
    s.SetLookOnly(kLook, true);
    PhysicsSettings::SetProject(s);
    Scene scene;
    scene.SetSeen(seen);
    scene.MakeCurrent();
    PhysicsWorld world(scene);
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->SetPosition({0, -10, 0});
    floor->AddComponent<BoxCollider>()->SetSize({400, 20, 400});
    std::vector<GameObject*> looks;
    // The look-only balls start in the same space as the ball and the paddles, x from -8 to 7 and
    // z from -5 to 5, so any influence on the simulation would have a chance to show.
    for (int i = 0; i < 12; ++i) {
        GameObject* o = GameObject::Create("look");
        o->SetLayer(kLook);
        o->transform()->SetPosition({static_cast<float>(i % 4) * 5.f - 8.f, 4.f + static_cast<float>(i),
                                     static_cast<float>(i / 4) * 5.f - 5.f});
        o->AddComponent<Rigidbody>();
        o->AddComponent<SphereCollider>()->SetRadius(2.f);
        looks.push_back(o);
    }
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({0, 3, 0});
    auto* rb = ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>()->SetRadius(3.f);
    GameObject* paddles[2];
    // Half a paddle is 2 wide, so with centres at -4.5 and 4.5 the inner faces begin 5 apart, less
    // than the ball's diameter of 6. The ball is squeezed and knocked from the start.
    for (int k = 0; k < 2; ++k) {
        paddles[k] = GameObject::Create("paddle");
        paddles[k]->AddComponent<Rigidbody>()->SetKinematic(true);
        paddles[k]->AddComponent<BoxCollider>()->SetSize({4, 8, 30});
    }
    Fnv1a h;
    for (int i = 0; i < 400; ++i) {
        const float t = static_cast<float>(i) * 0.05f;
        // The paddles swing at different rates, which keeps the ball's path irregular and
        // sensitive to small differences.
        paddles[0]->transform()->SetPosition({-4.5f + std::sin(t) * 2.f, 4, std::cos(t * 0.7f) * 3.f});
        paddles[1]->transform()->SetPosition({4.5f + std::sin(t * 1.3f) * 2.f, 4, std::sin(t * 0.4f) * 3.f});
        // Every fifth frame one look-only ball is switched on or off and moved. As 5 and 12 share
        // no factor, i % 12 gives 0, 5, 10, 3, 8 and so on, reaching all twelve within 60 frames.
        GameObject* o = looks[static_cast<size_t>(i % 12)];
        if (i % 5 == 0) {
            o->SetActive(!o->activeSelf());
            o->transform()->SetPosition({std::sin(t) * 6.f, 8.f, std::cos(t) * 6.f});
        }
        scene.Frame(1.f / 50.f);
        // Read from the body, not from the transform, and hashed in every frame, so that a
        // difference counts even if the two paths were to meet again later.
        const Vec3 p = rb->position(), v = rb->velocity();
        for (float f : {p.x, p.y, p.z, v.x, v.y, v.z}) h.Float(f);
    }
    return h.value;
}

TEST_F(LookOnlyTest, TheSimulationIsTheSameBitForBitSeenOrNot) {
    // The world goes before the scene it was built on.
    world.reset();  // each run makes its own world and scene
    scene.reset();
    EXPECT_EQ(BallTrackWithLookOnlyBodiesAround(true), BallTrackWithLookOnlyBodiesAround(false));
}

// --- meets only the static solid geometry -------------------------------------------------------

enum class Other {
    StaticSolid,
    DynamicBody,
    KinematicBody,
    StaticTrigger,
    TriggerOnKinematicBody,
    LookOnlyBody,
    // The same wall as StaticSolid except for its layer, which alone is enough to let a look-only
    // body through.
    StaticSolidOnLookOnlyLayer,
};

struct MeetCase {
    const char* name;
    Other other;
    bool meets;  // the look-only body is stopped by it
};

class LookOnlyMeets : public LookOnlyTest, public ::testing::WithParamInterface<MeetCase> {};

// Shoots a weightless look-only ball along x at one obstacle at the origin, and checks whether it
// gets past, whether the obstacle moves, and that neither log hears anything.
TEST_P(LookOnlyMeets, ALookOnlyBodyMeetsOnlyStaticSolidCollidersAndNobodyHearsOfIt) {
    const MeetCase& mc = GetParam();
    GameObject* other = GameObject::Create("other");
    Rigidbody* otherBody = nullptr;
    // The static cases share a box whose near face is at x = -5. The others get a sphere of radius
    // 8 on a body of their own.
    if (mc.other == Other::StaticSolid || mc.other == Other::StaticSolidOnLookOnlyLayer ||
        mc.other == Other::StaticTrigger) {
        auto* box = other->AddComponent<BoxCollider>();
        box->SetSize({10, 40, 40});
        box->SetTrigger(mc.other == Other::StaticTrigger);
        if (mc.other == Other::StaticSolidOnLookOnlyLayer) other->SetLayer(kLook);
    } else {
        otherBody = other->AddComponent<Rigidbody>();
        // Without this a dynamic obstacle would fall out of the ball's path, and the case would
        // pass without the two ever meeting.
        otherBody->SetUseGravity(false);
        otherBody->SetKinematic(mc.other == Other::KinematicBody ||
                                mc.other == Other::TriggerOnKinematicBody);
        auto* sphere = other->AddComponent<SphereCollider>();
        sphere->SetRadius(8.f);
        sphere->SetTrigger(mc.other == Other::TriggerOnKinematicBody);
        if (mc.other == Other::LookOnlyBody) other->SetLayer(kLook);
    }
    ContactLog* otherLog = Log(other);

    Rigidbody* look = LookBall({-60, 0, 0});
    look->SetUseGravity(false);
    look->SetVelocity({100, 0, 0});
    ContactLog* lookLog = Log(look->gameObject());
    Steps(60);

    if (mc.meets) {
        // The ball's radius is 3, so its centre should stay near -8. Unhindered it would be at
        // about 60 after these 60 steps.
        EXPECT_LT(look->transform()->position().x, -5.f) << "stopped at the wall's face";
    } else {
        EXPECT_GT(look->transform()->position().x, 50.f) << "went all the way through";
        // An unchanged speed rules out a brief contact that slowed the ball but still let it
        // through.
        EXPECT_NEAR(look->velocity().x, 100.f, 1e-3f);
    }
    // Null for the static obstacles, which have no body that could be pushed.
    if (otherBody) {
        EXPECT_EQ(other->transform()->position(), Vec3{}) << "never pushed";
    }
    // No count can be negative, so a sum of 0 means that all three are 0. This holds for the solid
    // wall too: it stops the ball, yet neither side is told.
    EXPECT_EQ(lookLog->collisions + lookLog->enters + lookLog->exits, 0);
    EXPECT_EQ(otherLog->collisions + otherLog->enters + otherLog->exits, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Others, LookOnlyMeets,
    ::testing::Values(MeetCase{"StaticSolid", Other::StaticSolid, true},
                      MeetCase{"DynamicBody", Other::DynamicBody, false},
                      MeetCase{"KinematicBody", Other::KinematicBody, false},
                      MeetCase{"StaticTrigger", Other::StaticTrigger, false},
                      MeetCase{"TriggerOnKinematicBody", Other::TriggerOnKinematicBody, false},
                      MeetCase{"LookOnlyBody", Other::LookOnlyBody, false},
                      MeetCase{"StaticSolidOnLookOnlyLayer", Other::StaticSolidOnLookOnlyLayer, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LookOnlyTest, QueriesNeverFindALookOnlyBodyWhateverTheirMask) {
    LookBall({0, 20, 0})->SetUseGravity(false);
    // Brings the ball into the world first, so that the empty results below are not merely due to
    // its being new.
    Steps(1);
    EXPECT_FALSE(world->Raycast({0, 60, 0}, {0, -1, 0}, 100.f));
    std::vector<Collider*> found;
    // The hardest case for the rule: the query is centred on the ball and its mask names the
    // ball's own layer and no other.
    EXPECT_EQ(world->OverlapSphere({0, 20, 0}, 10.f, found, 1u << kLook), 0);
    Ball({0, 40, 0})->SetUseGravity(false);
    RaycastHit hit;
    // The same ray as before now hits, which shows that the earlier miss was due to the layer and
    // not to the ray. The ball at y = 40 has its top at 43.
    ASSERT_TRUE(world->Raycast({0, 60, 0}, {0, -1, 0}, 100.f, &hit));
    EXPECT_NEAR(hit.point.y, 43.f, 1e-3f) << "the ordinary ball above it";
}

}  // namespace
}  // namespace rr
