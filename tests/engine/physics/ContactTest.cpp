// Contact and trigger callbacks: who hears what, when, and what a callback may do.
#include <gtest/gtest.h>

#include <string>

#include "PhysicsFixture.h"

namespace rr {
namespace {

using test::ContactLog;
using test::PhysicsTest;

// --- triggers -------------------------------------------------------------------------------------

enum class Mover { DynamicBall, KinematicCapsule, StaticSphere, BallOnIgnoredLayer };

// One kind of mover and what it should cause. The count holds for enters and exits on both the
// trigger's log and the mover's, so a single number covers four checks.
struct PassCase {
    const char* name;
    Mover mover;
    int expected;  // enters (and exits) on each side
};

class TriggerPass : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

// Sends a sphere of radius 3 along x through a trigger box reaching from -10 to 10. Every mover
// carries that same sphere, KinematicCapsule included; they differ in whether they have a body, in
// what moves them, and in their layer.
TEST_P(TriggerPass, ABodyPassingThroughReportsOneEnterAndOneExitToBothSides) {
    const PassCase& pc = GetParam();
    GameObject* key = GameObject::Create("key");
    auto* box = key->AddComponent<BoxCollider>();
    box->SetSize({20, 20, 20});
    box->SetTrigger(true);
    auto* keyLog = Log(key);

    GameObject* mover = GameObject::Create("mover");
    mover->transform()->SetPosition({-60, 0, 0});
    mover->AddComponent<SphereCollider>()->SetRadius(3.f);
    // Stays null for StaticSphere: that mover is a collider with no body, which is what its
    // expected count of 0 is about.
    Rigidbody* rb = nullptr;
    if (pc.mover != Mover::StaticSphere) {
        rb = mover->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetKinematic(pc.mover == Mover::KinematicCapsule);
        rb->SetVelocity({100, 0, 0});
    }
    // The trigger was given no layer, and switching off the pair 3 and 0 is what keeps the two
    // from meeting.
    if (pc.mover == Mover::BallOnIgnoredLayer) {
        mover->SetLayer(3);
        world->SetLayerCollision(3, 0, false);
    }
    auto* moverLog = Log(mover);
    // -1 means not seen yet. Step indices start at 0, so 0 could not serve as the marker.
    int enteredAt = -1, exitedAt = -1;
    for (int i = 0; i < 60; ++i) {
        // These two are carried by their transforms, 2 units before each step, to match the 100
        // units/s of the dynamic balls. After step i the centre is at -60 + 2(i + 1), so all
        // movers share one timetable and end near x = 60.
        if (pc.mover == Mover::KinematicCapsule || pc.mover == Mover::StaticSphere)
            mover->transform()->SetPosition(mover->transform()->position() + Vec3{2, 0, 0});
        Steps(1);
        // Both tests on the count and on the marker are needed: the count stays at 1 on later
        // steps, and only the first of them is the moment of entering.
        if (keyLog->enters == 1 && enteredAt < 0) enteredAt = i;
        if (keyLog->exits == 1 && exitedAt < 0) exitedAt = i;
    }
    // Without this check the cases that expect 0 would also pass if the mover never reached the
    // box.
    EXPECT_GT(mover->transform()->position().x, 50.f) << "went all the way through";
    EXPECT_EQ(keyLog->enters, pc.expected);
    EXPECT_EQ(keyLog->exits, pc.expected);
    EXPECT_EQ(moverLog->enters, pc.expected);
    EXPECT_EQ(moverLog->exits, pc.expected);
    EXPECT_EQ(keyLog->collisions + moverLog->collisions, 0) << "triggers never collide";
    // Guards the indexing below, since the lists of colliders are expected to be empty in the 0
    // cases. Each side must have been given the other side's collider, not its own.
    if (pc.expected == 1) {
        EXPECT_EQ(keyLog->entered[0], mover->GetComponent<SphereCollider>());
        EXPECT_EQ(moverLog->entered[0], box);
        EXPECT_LT(enteredAt, exitedAt);
        // Entering at x = -13 (box face -10, radius 3), leaving at x = 13: 26 units at 2 a step.
        EXPECT_NEAR(exitedAt - enteredAt, 13, 1);
    }
}

// The last argument names each case after its struct field. GoogleTest needs these names to be
// unique and made of plain letters and digits, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Movers, TriggerPass,
                         ::testing::Values(PassCase{"DynamicBall", Mover::DynamicBall, 1},
                                           PassCase{"KinematicCapsule", Mover::KinematicCapsule, 1},
                                           PassCase{"StaticColliderHasNoBody", Mover::StaticSphere, 0},
                                           PassCase{"IgnoredLayer", Mover::BallOnIgnoredLayer, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Leave { DisableCollider, Deactivate, Destroy, DisableAndEnableAgain };

struct LeaveCase {
    const char* name;
    Leave how;
    int exits;  // what the trigger hears
};

class TriggerLeave : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

// Puts a weightless ball at the centre of a trigger, lets the overlap begin, then ends it in one
// of four ways and counts what the trigger hears. With gravity off the ball cannot leave by
// falling, so an exit can only come from the act under test.
TEST_P(TriggerLeave, ABodyThatStopsExistingInsideEndsItsOverlapAsItShould) {
    const LeaveCase& lc = GetParam();
    GameObject* zone = GameObject::Create("wall");
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize({20, 20, 20});
    box->SetTrigger(true);
    auto* zoneLog = Log(zone);
    Rigidbody* ball = Ball({0, 0, 0});
    ball->SetUseGravity(false);
    Steps(3);
    ASSERT_EQ(zoneLog->enters, 1);
    // Fetched before the switch because the ball may be gone afterwards. In the Destroy case the
    // pointer is not used again: both later uses belong to cases where the collider still exists.
    auto* sphere = ball->GetComponent<SphereCollider>();
    switch (lc.how) {
        case Leave::DisableCollider:
            sphere->SetEnabled(false);
            break;
        case Leave::Deactivate:
            ball->gameObject()->SetActive(false);
            break;
        case Leave::Destroy:
            GameObject::Destroy(ball->gameObject());
            break;
        // No step runs between the two calls, so the overlap is there at the step before and at
        // the step after. The trigger hears neither an exit nor a second enter.
        case Leave::DisableAndEnableAgain:
            sphere->SetEnabled(false);
            sphere->SetEnabled(true);
            break;
    }
    Steps(3);
    EXPECT_EQ(zoneLog->exits, lc.exits);
    EXPECT_EQ(zoneLog->enters, 1);
    if (lc.exits == 1) {
        EXPECT_EQ(zoneLog->exited[0], sphere);
    }
    // The ball never moved, so enabling its collider puts it back inside at once, and this must
    // count as a new enter, not as the old overlap resumed.
    if (lc.how == Leave::DisableCollider) {
        sphere->SetEnabled(true);
        Steps(1);
        EXPECT_EQ(zoneLog->enters, 2) << "back inside";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeave,
                         ::testing::Values(LeaveCase{"DisableCollider", Leave::DisableCollider, 1},
                                           LeaveCase{"Deactivate", Leave::Deactivate, 1},
                                           LeaveCase{"DestroyIsSilent", Leave::Destroy, 0},
                                           LeaveCase{"DisableAndEnableInOneFrame",
                                                     Leave::DisableAndEnableAgain, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- delivery -------------------------------------------------------------------------------------

using Delivery = PhysicsTest;

// Drops a ball on the floor and looks at the state of the world from inside its first collision
// callback, then changes the ball there and checks that the change lasts.
TEST_F(Delivery, ContactsArriveAfterTheStepWithPosesAlreadyWrittenBack) {
    Floor();
    Rigidbody* ball = Ball({0, 20, 0});
    auto* log = Log(ball->gameObject());
    uint64_t stepsBefore = 0;
    bool posesWritten = false, inFixedStep = false;
    // Captures by reference, so the locals it writes must outlive every step that can call it.
    // They do, as all steps are run within this test.
    log->onCollision = [&](const Collision&) {
        posesWritten = ball->transform()->position() == ball->position();
        inFixedStep = Time::inFixedUpdate;
        // The world may be changed from here: this is not inside the Bullet step.
        ball->SetKinematic(true);
        world->SyncTransforms();
    };
    // The limit of 100 steps ends the loop when no contact ever comes; the ASSERT below then fails
    // instead of the test hanging. stepsBefore is refreshed each round, so it ends as the count
    // just before the landing step.
    while (log->collisions == 0 && world->stepCount() < 100) {
        stepsBefore = world->stepCount();
        Steps(1);
    }
    ASSERT_EQ(log->collisions, 1);
    EXPECT_EQ(log->stepAtFirstHit, stepsBefore + 1) << "the step had been counted";
    EXPECT_TRUE(posesWritten);
    EXPECT_TRUE(inFixedStep) << "still within the fixed step, before Update";
    // Taken after the landing step and compared exactly, with no tolerance: a kinematic body that
    // nobody moves must not drift at all in ten steps.
    Vec3 at = ball->transform()->position();
    Steps(10);
    EXPECT_EQ(ball->transform()->position(), at) << "made kinematic from the callback";
}

enum class Act { DestroyOther, DisableOtherCollider, DeactivateOther, DestroySelf };

struct ActCase {
    const char* name;
    Act act;
    int floorHears;       // collisions the floor hears in the landing step
    int secondBallHears;  // and the second ball
    size_t bodiesAfter;   // bodies left after the frame
};

class DeliverySurvives : public PhysicsTest, public ::testing::WithParamInterface<ActCase> {};

// Two balls land on the floor in the same step, which leaves two contacts to deliver. While
// hearing of the first, the floor's callback destroys, disables or deactivates something the
// second contact still refers to.
TEST_P(DeliverySurvives, ACallbackThatChangesTheSceneDoesNotBreakTheRestOfTheDelivery) {
    const ActCase& ac = GetParam();
    GameObject* floor = Floor();
    auto* floorLog = Log(floor);
    // Equal heights make both balls land together, and creating this one first puts its contact
    // first. Changing either would leave nothing waiting in the queue when the callback acts.
    Rigidbody* first = Ball({-20, 10, 0});
    Rigidbody* second = Ball({20, 10, 0});
    int secondHeard = 0;  // counted out here: the second ball may be freed by the end of the frame
    Log(second->gameObject())->onCollision = [&](const Collision&) { ++secondHeard; };
    // The floor hears the first ball before the second (registration order): it acts on the
    // second, whose contact is still waiting in the queue.
    bool acted = false;
    int floorHeard = 0;
    floorLog->onCollision = [&](const Collision& c) {
        ++floorHeard;
        // Acts once only, and only on the first ball's contact. The call is counted before this
        // test, so the second contact still shows in floorHeard.
        if (c.rigidbody != first || acted) return;
        acted = true;
        switch (ac.act) {
            case Act::DestroyOther:
                GameObject::Destroy(second->gameObject());
                break;
            case Act::DisableOtherCollider:
                second->GetComponent<SphereCollider>()->SetEnabled(false);
                break;
            case Act::DeactivateOther:
                second->gameObject()->SetActive(false);
                break;
            case Act::DestroySelf:
                GameObject::Destroy(floor);
                break;
        }
    };
    while (floorHeard == 0 && world->stepCount() < 100) Steps(1);
    // These counts are checked before the 60 further steps, during which the callbacks stay
    // installed and could count later contacts.
    EXPECT_EQ(floorHeard, ac.floorHears);
    EXPECT_EQ(secondHeard, ac.secondBallHears);
    EXPECT_EQ(world->bodyCount(), ac.bodiesAfter);
    Steps(60);  // and the world goes on
    // A ball on the floor rests with its centre at about 3, its radius, hence 2.9. In DestroySelf
    // there is no floor left and the ball keeps falling, so the bound only rules out a wild or NaN
    // position.
    EXPECT_GT(first->transform()->position().y, ac.act == Act::DestroySelf ? -1000.f : 2.9f);
}

// The floor hears both contacts in every case. Only deactivating silences the second ball;
// disabling its collider or destroying it does not stop the contact already queued. A disabled
// collider still leaves its body in the count, and destroying the floor removes neither ball, so
// both of those rows end with 2 bodies.
INSTANTIATE_TEST_SUITE_P(Acts, DeliverySurvives,
                         ::testing::Values(ActCase{"DestroyOther", Act::DestroyOther, 2, 1, 1},
                                           ActCase{"DisableOtherCollider", Act::DisableOtherCollider, 2, 1,
                                                   2},
                                           ActCase{"DeactivateOther", Act::DeactivateOther, 2, 0, 1},
                                           ActCase{"DestroySelf", Act::DestroySelf, 2, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Builds one body whose two colliders sit on child objects, drops it, and checks that both ends
// carry it and that each contact names the end that touched.
TEST_F(Delivery, CompoundBodyRestsOnAllItsPartsAndContactsNameThePart) {
    GameObject* floor = Floor();
    auto* floorLog = Log(floor);
    GameObject* bar = GameObject::Create("dumbbell");
    bar->transform()->SetPosition({0, 20, 0});
    auto* rb = bar->AddComponent<Rigidbody>();
    SphereCollider* ends[2];
    for (int i = 0; i < 2; ++i) {
        GameObject* end = GameObject::Create("end", bar->transform());
        end->transform()->SetLocalPosition({i == 0 ? -10.f : 10.f, 0, 0});
        ends[i] = end->AddComponent<SphereCollider>();
        ends[i]->SetRadius(3.f);
        // The children have no body of their own, and the link to the parent's is not made until
        // the world syncs; the same call gives rb after the steps below.
        EXPECT_EQ(ends[i]->attachedRigidbody(), nullptr) << "resolved at the sync";
    }
    Steps(150);
    EXPECT_EQ(ends[0]->attachedRigidbody(), rb);
    EXPECT_NEAR(bar->transform()->position().y, 3.f, 0.1f);
    EXPECT_LT(Quat::Angle(bar->transform()->rotation(), Quat::Identity()), 1.f);
    EXPECT_NEAR(ends[1]->transform()->position().x, 10.f, 0.1f) << "the children move with the body";
    // Each end is a collider of its own to the floor, both on the one body.
    ASSERT_GE(floorLog->collisions, 2);
    bool heard[2] = {false, false};
    // Goes through all the hits because one end may be heard more than once, for example after a
    // bounce. Two hits alone would not prove that both ends were named.
    for (const Collision& c : floorLog->hits) {
        EXPECT_EQ(c.rigidbody, rb);
        for (int i = 0; i < 2; ++i) heard[i] = heard[i] || c.collider == ends[i];
    }
    EXPECT_TRUE(heard[0] && heard[1]);
}

// No step runs between creating the objects and asking about them, so new colliders must be
// findable without one.
TEST_F(Delivery, RaycastAndOverlapFindTheRightColliders) {
    GameObject* floor = Floor();
    Rigidbody* ball = Ball({30, 3, 0});
    GameObject* key = GameObject::Create("key");
    // The trigger spans y = 5 to 15, across the downward ray and above the sideways one at y = 3.
    key->transform()->SetPosition({0, 10, 0});
    auto* trigger = key->AddComponent<SphereCollider>();
    trigger->SetRadius(5.f);
    trigger->SetTrigger(true);

    RaycastHit hit;
    ASSERT_TRUE(world->Raycast({0, 50, 0}, {0, -1, 0}, 100.f, &hit));
    EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider>()) << "triggers are skipped";
    EXPECT_NEAR(hit.distance, 50.f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
    ASSERT_TRUE(world->Raycast({0, 50, 0}, {0, -1, 0}, 100.f, &hit, PhysicsWorld::kAllLayers, true));
    EXPECT_EQ(hit.collider, trigger);
    // From y = 50 a reach of 40 ends at y = 10, inside the trigger but short of the floor. With
    // triggers skipped, nothing is hit.
    EXPECT_FALSE(world->Raycast({0, 50, 0}, {0, -1, 0}, 40.f, &hit)) << "out of reach";
    ASSERT_TRUE(world->Raycast({0, 3, 0}, {1, 0, 0}, 100.f, &hit));
    EXPECT_EQ(hit.rigidbody, ball);
    EXPECT_NEAR(hit.point.x, 27.f, 1e-3f);

    std::vector<Collider*> found;
    // The query sphere reaches down to y = -0.5, below the floor's top at 0, and its centre is 2
    // from the ball's, less than 1.5 + 3. The comparison that follows also fixes the order of the
    // results.
    EXPECT_EQ(world->OverlapSphere({30, 1, 0}, 1.5f, found), 2);
    EXPECT_EQ(found, (std::vector<Collider*>{floor->GetComponent<BoxCollider>(),
                                             ball->GetComponent<SphereCollider>()}));
    found.clear();
    EXPECT_EQ(world->OverlapSphere({30, 1, 0}, 1.5f, found, ~1u), 0) << "layer 0 masked out";
}

}  // namespace
}  // namespace rr
