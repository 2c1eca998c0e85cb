// Bodies: gravity, bouncing and settling, kinematic bodies following their transforms, the held
// ball on a moving bone, switching kinematic <-> dynamic, deactivation, layers.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace rr {
namespace {

using test::PhysicsTest;

using BodyTest = PhysicsTest;

// Builds small scenes of balls, boxes and capsules, steps them at a fixed 0.02 s and checks
// positions, velocities and logged contacts against values worked out by hand. Dynamic bodies
// write their transform and kinematic ones read it, and many of the tests lie on the border
// between the two: pick-up, release, teleport, deactivation. The contact logs have to be attached
// before the steps they are meant to count.
TEST_F(BodyTest, DroppedBallFallsUnderGravityBouncesAndSettles) {
    GameObject* floor = Floor();
    Rigidbody* ball = Ball({0, 40, 0}, 3.f, 0.7f);
    auto* log = Log(ball->gameObject());
    Log(floor);

    // Free fall, as the semi-implicit integrator has it: y_n = y0 - g dt^2 n (n + 1) / 2.
    const float g = -world->gravity().y;
    Steps(20);
    EXPECT_NEAR(ball->transform()->position().y, 40.f - g * kStep * kStep * 20 * 21 / 2, 1e-3f);
    EXPECT_NEAR(ball->velocity().y, -g * 20 * kStep, 1e-3f);
    EXPECT_EQ(log->collisions, 0);

    // First contact: the ball hears the floor below it, moving down onto it.
    float apex = 0.f;
    // The apex counts only from the first upward velocity, otherwise the height before the first
    // landing could pass for a bounce.
    bool rising = false;
    int frames = 0;
    while (log->collisions == 0 && frames++ < 100) Steps(1);
    ASSERT_EQ(log->collisions, 1);
    EXPECT_EQ(log->hits[0].gameObject, floor);
    EXPECT_EQ(log->hits[0].rigidbody, nullptr);
    EXPECT_GT(log->hits[0].normal.y, 0.99f);
    EXPECT_LT(log->hits[0].relativeVelocity.y, -50.f);
    EXPECT_GT(log->hits[0].impulse, 0.f);
    EXPECT_NEAR(log->hits[0].point.y, 0.f, 1.5f);
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        if (ball->velocity().y > 0.f) rising = true;
        if (rising) apex = std::max(apex, ball->transform()->position().y);
    }
    EXPECT_TRUE(rising) << "bounced";
    // Bounciness 0.7 keeps about half the drop height (0.7^2 of 37 units above the rest height).
    EXPECT_GT(apex, 3.f + 0.35f * 37.f);
    // 0.49 x 37 is about 18 units, so the ball should peak near y = 21; the bounds of roughly 16
    // and 27 leave room for the solver and for landing between steps.
    EXPECT_LT(apex, 3.f + 0.65f * 37.f);
    EXPECT_GE(log->collisions, 2) << "each bounce lands again";

    Steps(400);
    EXPECT_NEAR(ball->transform()->position().y, 3.f, 0.1f);
    EXPECT_LT(ball->velocity().Magnitude(), 0.05f);
    EXPECT_TRUE(ball->IsSleeping());
    // Contacts are counted when they begin. An unchanged count over 50 more steps means the
    // resting ball neither leaves the floor nor reports the same contact again.
    int landed = log->collisions;
    Steps(50);
    EXPECT_EQ(log->collisions, landed) << "a resting ball stays in one contact";
}

struct KinematicMove {
    const char* name;
    Vec3 perStep;      // how far the transform moves each frame
    // Distance over step time: 3 / 0.02 = 150. The 200-unit jump would come to 10000, so it is
    // expected to count as a teleport with no velocity; otherwise it would fling away whatever it
    // touches.
    float expectedVx;  // velocity Bullet gives the body
};

class KinematicFollows : public PhysicsTest, public ::testing::WithParamInterface<KinematicMove> {};

TEST_P(KinematicFollows, BodyGoesWhereTheTransformGoesWithTheMovesVelocity) {
    const KinematicMove& m = GetParam();
    GameObject* o = GameObject::Create("mover");
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    o->AddComponent<CapsuleCollider>()->SetHeight(30.f);
    Steps(1);
    for (int i = 0; i < 3; ++i) {
        o->transform()->SetPosition(o->transform()->position() + m.perStep);
        Steps(1);
        // Exact equality is meant here: the body takes over the transform's position and does not
        // integrate towards it.
        EXPECT_EQ(rb->position(), o->transform()->position());
        EXPECT_NEAR(rb->velocity().x, m.expectedVx, 1e-2f);
    }
    // The velocity comes from the last step's movement, so a step without movement has to bring it
    // back to zero.
    Steps(1);  // standing still again
    EXPECT_NEAR(rb->velocity().x, 0.f, 1e-4f);
}

// The name becomes part of the test's name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Moves, KinematicFollows,
                         ::testing::Values(KinematicMove{"Run", {3, 0, 0}, 150.f},
                                           KinematicMove{"Teleport", {200, 0, 0}, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, MovingKinematicPushesASleepingBallAndBothHearIt) {
    Floor();
    Rigidbody* ball = Ball({12, 3, 0});
    GameObject* actor = GameObject::Create("actor");
    actor->transform()->SetPosition({-10, 15, 0});
    auto* rb = actor->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    // With its centre at y = 15 and a height of 30 the capsule reaches down to the floor, so the
    // later count of one contact also proves that the floor is not reported to it.
    actor->AddComponent<CapsuleCollider>()->SetHeight(30.f);
    actor->GetComponent<CapsuleCollider>()->SetRadius(5.f);
    auto* actorLog = Log(actor);
    auto* ballLog = Log(ball->gameObject());
    Steps(150);
    ASSERT_TRUE(ball->IsSleeping()) << "a ball left lying on the court sleeps; players still pick it up";
    // Thirty moves of 2 units take the actor from x = -10 to 50, straight through the ball's place
    // at 12. A ball that did not wake would stay there instead of passing 20.
    for (int i = 0; i < 30; ++i) {
        actor->transform()->SetPosition(actor->transform()->position() + Vec3{2, 0, 0});
        Steps(1);
    }
    EXPECT_GT(ball->transform()->position().x, 20.f) << "pushed along";
    EXPECT_EQ(actorLog->collisions, 1) << "a kinematic body hears the dynamic one, not the floor";
    EXPECT_EQ(actorLog->hits[0].rigidbody, ball);
    bool ballHeardActor = false;
    for (const Collision& c : ballLog->hits) ballHeardActor = ballHeardActor || c.rigidbody == rb;
    EXPECT_TRUE(ballHeardActor);
}

TEST_F(BodyTest, KinematicChildFollowsItsMovingParent) {
    GameObject* parent = GameObject::Create("actor");
    GameObject* hand = GameObject::Create("hand", parent->transform());
    hand->transform()->SetLocalPosition({5, 20, 0});
    auto* rb = hand->AddComponent<Rigidbody>();
    rb->SetKinematic(true);
    hand->AddComponent<SphereCollider>();
    for (int i = 0; i < 5; ++i) {
        parent->transform()->SetPosition({static_cast<float>(i) * 2.f, 0, 0});
        // The turn swings the hand's offset of 5 units around the parent, so its world position
        // changes through rotation as well as through the move, while its local position never
        // does.
        parent->transform()->SetEulerAngles({0, static_cast<float>(i) * 10.f, 0});
        Steps(1);
        Vec3 d = rb->position() - hand->transform()->position();
        EXPECT_LT(d.Magnitude(), 1e-4f);
    }
}

// The held ball: kinematic under the hand bone while it moves, then released with a velocity.
TEST_F(BodyTest, HeldBallFollowsTheHandBoneAndIsReleasedWithoutAJolt) {
    Floor();
    GameObject* actor = GameObject::Create("actor");
    auto* actorBody = actor->AddComponent<Rigidbody>();
    actorBody->SetKinematic(true);
    auto* actorShape = actor->AddComponent<SphereCollider>();
    actorShape->SetRadius(8.f);
    actorShape->SetCenter({0, 15, 0});
    GameObject* hand = GameObject::Create("Basketball", actor->transform());
    hand->transform()->SetLocalPosition({8, 20, 8});  // clear of the holder's own sphere
    Rigidbody* ball = Ball({30, 3, 0});
    Steps(5);

    // Pick up: kinematic first, then under the hand at its origin.
    ball->SetVelocity({});
    ball->SetKinematic(true);
    ball->transform()->SetParent(hand->transform());
    ball->transform()->SetLocalPosition({});
    for (int i = 0; i < 25; ++i) {
        // An angle in radians: each step goes 0.2 further round a circle of 40 units, about 8
        // units of travel, and 57.3 turns the same angle into degrees for the actor's facing.
        float a = static_cast<float>(i) * 0.2f;
        actor->transform()->SetPosition({std::cos(a) * 40.f, 0, std::sin(a) * 40.f});
        actor->transform()->SetEulerAngles({0, a * 57.3f, 0});
        // The height swings between 17 and 23. Even at 17 the hand is about 11.5 from the centre
        // of the holder's sphere, more than the two radii together (8 + 3), so the holder does not
        // push the ball at release.
        hand->transform()->SetLocalPosition({8, 20 + std::sin(a * 3) * 3, 8});
        Steps(1);
        EXPECT_LT((ball->position() - hand->transform()->position()).Magnitude(), 1e-3f);
        EXPECT_LT((ball->transform()->position() - hand->transform()->position()).Magnitude(), 1e-3f);
    }

    // Release: detached, dynamic, thrown.
    const Vec3 throwV{0, 40, 120};
    Vec3 from = ball->transform()->position();
    // Detaching has to keep the world position, as the final check measures the flight from the
    // point taken just before.
    ball->transform()->SetParent(nullptr);
    ball->SetKinematic(false);
    // Set after the switch to dynamic, so the throw replaces the velocity the ball would otherwise
    // keep from the moving hand.
    ball->SetVelocity(throwV);
    Steps(1);
    Vec3 v = ball->velocity();
    EXPECT_NEAR(v.x, throwV.x, 1e-3f);
    EXPECT_NEAR(v.y, throwV.y + world->gravity().y * kStep, 1e-3f);
    EXPECT_NEAR(v.z, throwV.z, 1e-3f);
    // The integrator changes the velocity first and then moves by the new one, so the distance is
    // the velocity after the step times the step, gravity included.
    EXPECT_LT((ball->transform()->position() - (from + v * kStep)).Magnitude(), 1e-3f);
}

TEST_F(BodyTest, BallDroppedInsideItsHoldersColliderIsPushedOutWithoutExploding) {
    Floor();
    GameObject* actor = GameObject::Create("actor");
    actor->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* shape = actor->AddComponent<SphereCollider>();
    shape->SetRadius(8.f);
    shape->SetCenter({0, 15, 0});
    // The centres are 5 apart and the radii add up to 11, so the overlap is 6 units. Undoing that
    // in a single step would mean 300 units per second, twice the limit checked below.
    Rigidbody* ball = Ball({0, 15, 5});  // deep inside the holder's sphere
    ball->SetKinematic(true);
    Steps(2);
    ball->SetKinematic(false);
    ball->SetVelocity({});
    float fastest = 0.f;
    for (int i = 0; i < 50; ++i) {
        Steps(1);
        fastest = std::max(fastest, ball->velocity().Magnitude());
    }
    EXPECT_LT(fastest, 150.f);
    Vec3 p = ball->transform()->position();
    // Touching distance less half a unit, so a little remaining overlap is accepted.
    EXPECT_GT((p - Vec3{0, 15, 0}).Magnitude(), 8.f + 3.f - 0.5f) << "out of the holder";
}

TEST_F(BodyTest, ReleasedWithoutAVelocityTheBallKeepsTheHandsVelocity) {
    GameObject* hand = GameObject::Create("hand");
    Rigidbody* ball = Ball({});
    ball->SetKinematic(true);
    ball->SetUseGravity(false);
    ball->transform()->SetParent(hand->transform(), false);
    for (int i = 1; i <= 5; ++i) {
        // The first move also jumps 50 units up, but the later ones go only 2 units along x, which
        // makes 2 / 0.02 = 100 per second at release. With gravity off and no velocity set, that
        // number can only come from the hand.
        hand->transform()->SetPosition({static_cast<float>(i) * 2.f, 50, 0});
        Steps(1);
    }
    ball->transform()->SetParent(nullptr);
    ball->SetKinematic(false);
    Steps(1);
    EXPECT_NEAR(ball->velocity().x, 100.f, 0.01f);
}

TEST_F(BodyTest, DeactivationTakesTheBodyOutAndReactivationPutsItBackWithItsVelocity) {
    Rigidbody* ball = Ball({0, 100, 0});
    ball->SetUseGravity(false);
    ball->SetVelocity({50, 0, 0});
    Steps(5);
    Vec3 at = ball->transform()->position();
    EXPECT_NEAR(at.x, 5.f, 1e-3f);
    ball->gameObject()->SetActive(false);
    // The body leaves the world altogether, so the five steps that follow cannot move it.
    EXPECT_EQ(world->bodyCount(), 0u);
    Steps(5);
    EXPECT_EQ(ball->transform()->position(), at);
    // Moved while away: it comes back where its transform is.
    ball->transform()->SetPosition({0, 100, 20});
    ball->gameObject()->SetActive(true);
    EXPECT_EQ(world->bodyCount(), 1u);
    Steps(1);
    // One step at the old 50 units per second from x = 0 gives 1, so the velocity outlived the
    // time away while the position came from the transform.
    EXPECT_NEAR(ball->transform()->position().x, 1.f, 1e-3f);
    EXPECT_NEAR(ball->transform()->position().z, 20.f, 1e-4f);
}

TEST_F(BodyTest, DynamicTransformMovedByCodeTeleportsTheBodyKeepingItsVelocity) {
    Rigidbody* ball = Ball({0, 100, 0});
    ball->SetUseGravity(false);
    ball->SetVelocity({0, 0, 10});
    Steps(2);
    ball->transform()->SetPosition({0, 10, 0});  // the ball's reset to the centre
    Steps(1);
    EXPECT_NEAR(ball->transform()->position().y, 10.f, 1e-4f);
    // The reset also puts z back to 0, so 0.2 is one step at 10 units per second from there, not
    // what is left of the earlier flight.
    EXPECT_NEAR(ball->transform()->position().z, 0.2f, 1e-4f);
}

TEST_F(BodyTest, ImpulseForceAndVelocityChangeFollowTheirUnits) {
    struct Case {
        ForceMode mode;
        float expectedVx;  // after one step, mass 2
    };
    const Case cases[] = {
        {ForceMode::Impulse, 5.f},          // 10 / 2
        {ForceMode::VelocityChange, 10.f},  // whatever the mass
        {ForceMode::Force, 0.1f},           // 10 / 2 x 0.02 s
        {ForceMode::Acceleration, 0.2f},    // 10 x 0.02 s
    };
    float x = 0.f;
    for (const Case& c : cases) {
        // Each ball starts 50 units further along x, so no case can touch the one before it.
        Rigidbody* rb = Ball({x += 50.f, 100, 0});
        rb->SetMass(2.f);
        rb->SetUseGravity(false);
        Steps(1);
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << static_cast<int>(c.mode);
        // A second step without a new call: a force that was not cleared would add its share
        // again, taking the Force case from 0.1 to 0.2.
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f) << "forces last one step";
        GameObject::Destroy(rb->gameObject());
    }
}

TEST_F(BodyTest, LayersThatDoNotCollidePassThroughEachOtherEvenWhenChangedAtRest) {
    GameObject* floor = Floor();
    Rigidbody* ball = Ball({0, 20, 0});
    ball->gameObject()->SetLayer(10);
    world->SetLayerCollision(10, 0, false);
    // Set as (10, 0) and asked as (0, 10): the table is symmetric, so the order of the layers does
    // not matter.
    EXPECT_FALSE(world->GetLayerCollision(0, 10));
    Steps(50);
    EXPECT_LT(ball->transform()->position().y, -20.f) << "fell through the floor";

    // Back on the floor and asleep there, then the floor's layer changes: it falls again.
    world->SetLayerCollision(10, 0, true);
    ball->transform()->SetPosition({0, 3, 0});
    // Moving a dynamic body keeps its velocity, so the speed of the long fall has to be cleared or
    // the ball would hit the floor with it.
    ball->SetVelocity({});
    Steps(200);
    ASSERT_NEAR(ball->transform()->position().y, 3.f, 0.1f);
    floor->SetLayer(4);
    world->SetLayerCollision(10, 4, false);
    // Nothing touches the ball here, so the change of layers itself must end the old contact and
    // wake it; a sleeping ball would otherwise hang where it lay.
    Steps(50);
    EXPECT_LT(ball->transform()->position().y, -20.f);
}

TEST_F(BodyTest, FrozenRotationKeepsTheBodyUpright) {
    Floor();
    GameObject* o = GameObject::Create("box");
    o->transform()->SetPosition({0, 20, 0});
    o->transform()->SetEulerAngles({0, 0, 30});
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    o->AddComponent<BoxCollider>()->SetSize({10, 10, 10});
    Steps(100);
    EXPECT_LT(Quat::Angle(o->transform()->rotation(), Quat::Euler(0, 0, 30)), 0.01f);
    // At 30 degrees the lowest corner is 5 x (cos 30 + sin 30), about 6.8, below the centre, while
    // a box lying flat would rest at 5. The bound of 4 only rules out sinking into the floor; the
    // angle check above is what proves the tilt.
    EXPECT_GT(o->transform()->position().y, 4.f) << "resting on a corner, still tilted";
}

}  // namespace
}  // namespace rr
