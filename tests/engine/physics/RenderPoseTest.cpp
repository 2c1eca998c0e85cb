// Render poses: what is drawn of a moving body lies between its last two steps by the fraction
// of a step the clock has run past the last one, game code never sees it (nor does the
// simulation), a body placed from outside the step snaps, and slow motion moves every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "RagdollRig.h"
#include "engine/core/Hash.h"
#include "engine/core/Time.h"
#include "engine/physics/PoseSnapshot.h"

namespace rr {
namespace {

using test::PhysicsTest;
using SlowMotion = PhysicsTest;

// Stands in for the renderer: shows the render poses in the scene's render slot and notes where
// each watched transform is drawn.
struct PoseViewer final : SceneSystem {
    PhysicsWorld* world = nullptr;
    std::vector<const Transform*> watched;
    std::vector<std::vector<Vec3>> drawn;  // per frame, per watched transform
    size_t mostBlended = 0;
    void Render() override {
        RenderPoseScope poses(&world->scene(), Time::fixedStepFraction);
        mostBlended = std::max(mostBlended, world->blendedBodies());
        auto& frame = drawn.emplace_back();
        for (const Transform* t : watched) frame.push_back(t->position());
    }
};

float AngleBetween(const Quat& a, const Quat& b) { return Quat::Angle(a, b); }

class BlendFraction : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(BlendFraction, TheDrawnPoseLiesBetweenTheLastTwoStepsAndTheSimulatedOneComesBack) {
    Rigidbody* ball = Ball({0, 80, 0});
    ball->SetVelocity({40, 10, -20});
    ball->SetAngularVelocity({3, 5, -2});
    GameObject* decal = GameObject::Create("decal", ball->transform());
    decal->transform()->SetLocalPosition({0, 4, 0});
    Steps(3);
    const Vec3 p0 = ball->transform()->position();
    const Quat q0 = ball->transform()->rotation();
    Steps(1);
    const Vec3 p1 = ball->transform()->position();
    const Quat q1 = ball->transform()->rotation();
    const Vec3 local = ball->transform()->localPosition();
    const Quat localRot = ball->transform()->localRotation();
    const Vec3 decalAt = decal->transform()->position();
    ASSERT_GT((p1 - p0).Magnitude(), 0.5f);
    ASSERT_GT(AngleBetween(q0, q1), 1.f);

    const float f = GetParam();
    world->BeginRenderPoses(f);
    EXPECT_TRUE(world->renderPosesShown());
    EXPECT_EQ(world->blendedBodies(), 1u);
    const Vec3 p = ball->transform()->position();
    const Quat q = ball->transform()->rotation();
    EXPECT_LT((p - Vec3::Lerp(p0, p1, f)).Magnitude(), 1e-4f);
    EXPECT_LT(AngleBetween(q, Quat::Slerp(q0, q1, f)), 0.05f);
    EXPECT_LT((decal->transform()->position() - (p + q * Vec3{0, 4, 0})).Magnitude(), 1e-3f)
        << "children are drawn with their body";
    world->EndRenderPoses();

    // Bit for bit: game code and the next step read exactly what the step wrote.
    EXPECT_FALSE(world->renderPosesShown());
    const Vec3 backLocal = ball->transform()->localPosition();
    const Quat backRot = ball->transform()->localRotation();
    EXPECT_EQ(std::memcmp(&backLocal, &local, sizeof local), 0);
    EXPECT_EQ(std::memcmp(&backRot, &localRot, sizeof localRot), 0);
    EXPECT_EQ(decal->transform()->position(), decalAt);
}

INSTANTIATE_TEST_SUITE_P(Fractions, BlendFraction, ::testing::Values(0.f, 0.3f, 0.75f, 1.f));

// Reads every watched transform and body in every hook of game code.
struct GameReads final : Component {
    std::vector<Rigidbody*> bodies;
    Fnv1a digest;
    void Mix(float f) { digest.Float(f); }
    void Read() {
        for (Rigidbody* rb : bodies) {
            const Vec3 p = rb->transform()->position(), local = rb->transform()->localPosition();
            const Quat q = rb->transform()->rotation();
            const Vec3 sim = rb->position(), v = rb->velocity();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, local.x, local.y, local.z, sim.x, sim.y, sim.z,
                            v.x, v.y, v.z})
                Mix(f);
        }
    }
    void FixedUpdate() override { Read(); }
    void Update() override {
        Read();
        // Queries sync the world in mid-frame, as the game's ground checks do.
        RaycastHit hit;
        if (PhysicsWorld::Of(gameObject()->scene())
                ->Raycast({-60, 60, 0}, {0.3f, -1, 0}, 200.f, &hit, ~0u, true))
            Mix(hit.distance);
    }
    void LateUpdate() override { Read(); }
};

struct CourtRun {
    uint64_t hash;
    size_t mostBlended;
};

// A ball bouncing on a floor and a ragdoll thrown across it in slow motion, carrying a kinematic
// sensor on its chest (a body under a blended body, which the blend moves too); with or without a
// picture drawn every frame.
CourtRun SlowMotionCourt(bool drawn) {
    Time::Reset();
    CourtRun run{0, 0};
    {
        Scene scene;
        scene.MakeCurrent();
        PhysicsWorld world(scene);
        PoseViewer viewer;
        viewer.world = &world;
        if (drawn) scene.AddSystem(&viewer);
        GameObject* floor = GameObject::Create("floor");
        floor->transform()->SetPosition({0, -10, 0});
        floor->AddComponent<BoxCollider>()->SetSize({400, 20, 1100});
        GameObject* ballObj = GameObject::Create("ball");
        ballObj->transform()->SetPosition({0, 40, 0});
        auto* ball = ballObj->AddComponent<Rigidbody>();
        ball->SetMass(0.6f);
        ball->SetVelocity({30, 0, 10});
        auto* sc = ballObj->AddComponent<SphereCollider>();
        sc->SetRadius(3.f);
        sc->SetBounciness(0.7f);
        test::RagdollRig rig = test::BuildRagdoll({-60, 2, 0});
        GameObject* sensor = GameObject::Create("sensor", rig.bodies[1]->transform());
        sensor->transform()->SetLocalPosition({0, 3, 2});
        sensor->AddComponent<Rigidbody>()->SetKinematic(true);
        auto* trigger = sensor->AddComponent<SphereCollider>();
        trigger->SetRadius(2.f);
        trigger->SetTrigger(true);
        auto* reads = GameObject::Create("reads")->AddComponent<GameReads>();
        reads->bodies = rig.bodies;
        reads->bodies.push_back(ball);
        reads->bodies.push_back(sensor->GetComponent<Rigidbody>());
        Time::timeScale = 0.2f;
        for (int frame = 0; frame < 900; ++frame) {
            if (frame == 3) rig.bodies[0]->AddForce({1500, 2000, 0}, ForceMode::Impulse);
            scene.Frame(1.f / 60.f);
        }
        reads->Read();
        run = {reads->digest.value, viewer.mostBlended};
        scene.RemoveSystem(&viewer);
        scene.Clear();
    }
    Time::Reset();
    return run;
}

TEST(RenderPoses, GameCodeAndTheSimulationNeverSeeTheBlend) {
    const CourtRun plain = SlowMotionCourt(false);
    const CourtRun drawn = SlowMotionCourt(true);
    EXPECT_GE(drawn.mostBlended, 12u) << "the ball and the ragdoll's bones were blended";
    EXPECT_EQ(plain.hash, drawn.hash);
}

enum class Placement {
    MovedByCode,
    ParentMoved,
    Reactivated,
    ReleasedFromKinematic,
    JustCreated,
    PoseRestored
};

class PlacedBody : public PhysicsTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacedBody, IsDrawnWhereItWasPutAndBlendsOnFromThere) {
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({0, 100, 0});
    Rigidbody* ball = Ball({});
    ball->transform()->SetParent(holder->transform(), false);
    PoseSnapshot rest;
    rest.Record(ball->gameObject());
    ball->SetVelocity({60, 0, 0});
    Steps(5);  // flying sideways and falling: a blend between two far-apart steps
    world->BeginRenderPoses(0.5f);
    ASSERT_EQ(world->blendedBodies(), 1u);
    world->EndRenderPoses();

    const Vec3 far{-120, 150, 200};
    switch (GetParam()) {
        case Placement::MovedByCode:
            ball->transform()->SetPosition(far);
            break;
        case Placement::ParentMoved:
            holder->transform()->SetPosition(holder->transform()->position() +
                                             (far - ball->transform()->position()));
            break;
        case Placement::Reactivated:
            ball->gameObject()->SetActive(false);
            Steps(2);
            ball->transform()->SetPosition(far);
            ball->gameObject()->SetActive(true);
            break;
        case Placement::ReleasedFromKinematic:
            ball->SetKinematic(true);
            for (int i = 0; i < 3; ++i) {  // carried to the spot by a hand
                ball->transform()->SetPosition(Vec3::Lerp(ball->transform()->position(), far, 0.5f));
                Steps(1);
            }
            ball->transform()->SetPosition(far);
            ball->SetKinematic(false);
            break;
        case Placement::JustCreated:
            GameObject::Destroy(ball->gameObject());
            Steps(1);
            ball = Ball(far);
            ball->SetVelocity({60, 0, 0});
            break;
        case Placement::PoseRestored:
            rest.Restore();
            break;
    }
    // Placed between steps: drawn exactly where it was put, nowhere on the way from before.
    const Vec3 placed = ball->transform()->position();
    for (float f : {0.f, 0.5f, 1.f}) {
        world->BeginRenderPoses(f);
        EXPECT_EQ(world->blendedBodies(), 0u);
        EXPECT_EQ(ball->transform()->position(), placed);
        world->EndRenderPoses();
    }
    // One step later it blends from the place to the step's pose.
    Steps(1);
    const Vec3 stepped = ball->transform()->position();
    ASSERT_GT((stepped - placed).Magnitude(), 0.01f);
    world->BeginRenderPoses(0.5f);
    EXPECT_EQ(world->blendedBodies(), 1u);
    EXPECT_LT((ball->transform()->position() - Vec3::Lerp(placed, stepped, 0.5f)).Magnitude(), 1e-3f);
    world->EndRenderPoses();
}

std::string PlacementName(const ::testing::TestParamInfo<Placement>& info) {
    static const char* const kNames[] = {"MovedByCode",           "ParentMoved", "Reactivated",
                                         "ReleasedFromKinematic", "JustCreated", "PoseRestored"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Teleports, PlacedBody,
                         ::testing::Values(Placement::MovedByCode, Placement::ParentMoved,
                                           Placement::Reactivated, Placement::ReleasedFromKinematic,
                                           Placement::JustCreated, Placement::PoseRestored),
                         PlacementName);

TEST_F(SlowMotion, AtATimeScaleOfAFifthTheBallAndEveryRagdollBoneMoveEveryFrame) {
    Rigidbody* ball = Ball({0, 200, 0});
    ball->SetVelocity({20, 30, 0});
    test::RagdollRig rig = test::BuildRagdoll({-60, 150, 0});
    rig.bodies[0]->AddForce({1500, 2000, 0}, ForceMode::Impulse);
    PoseViewer viewer;
    viewer.world = world.get();
    viewer.watched.push_back(ball->transform());
    for (Rigidbody* rb : rig.bodies) viewer.watched.push_back(rb->transform());
    scene->AddSystem(&viewer);
    Time::timeScale = 0.2f;

    std::vector<Vec3> simulated;
    for (int frame = 0; frame < 72; ++frame) {
        Step(1);
        simulated.push_back(ball->transform()->position());
    }
    scene->RemoveSystem(&viewer);

    // Six frames a step at this scale: from the first step on (frame 5) the blend runs from the
    // pose the bodies were made at to the step's, and on from there.
    int simulatedMoves = 0;
    for (size_t f = 6; f < viewer.drawn.size(); ++f) {
        for (size_t i = 0; i < viewer.watched.size(); ++i)
            EXPECT_GT((viewer.drawn[f][i] - viewer.drawn[f - 1][i]).Magnitude(), 1e-3f)
                << "frame " << f << ", body " << i << " stood still on screen";
        if (simulated[f] != simulated[f - 1]) ++simulatedMoves;
    }
    EXPECT_LE(simulatedMoves, 12) << "the simulation itself moves on one frame in six";
}

}  // namespace
}  // namespace rr
