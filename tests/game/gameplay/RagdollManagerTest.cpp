// Knock-out ragdolls: the pools of a match's two roles under the actor root; a ragdoll taken
// from its pool takes the actor's pose, flies and lands, is shown for 2.5 s of real time (also
// in slow motion, and also where nobody sees it fly) and comes back to its pool in its rest pose;
// a thrown ragdoll replays exactly, and the match's hash of it is the same seen or not.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Hash.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/content/characters/CharacterMotions.h"
#include "game/data/CsvUtils.h"
#include "game/gameplay/RagdollController.h"
#include "game/gameplay/RagdollManager.h"
#include "tests/game/content/ContentFixture.h"
#include "tests/game/data/TableFixtures.h"

namespace rr {
namespace {

class RagdollTest : public test::ContentTest {
protected:
    static void SetUpTestSuite() {
        ContentTest::SetUpTestSuite();
        saved_ = std::make_unique<test::FakeSaved>();
        CsvUtils::SetSaved(saved_->Hooks());
        CsvUtils::Load(csv());
    }
    static void TearDownTestSuite() {
        CsvUtils::SetSaved({});
        saved_.reset();
        ContentTest::TearDownTestSuite();
    }
    void SetUp() override {
        ContentTest::SetUp();
        world = scene->Service<PhysicsWorld>();
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -10, 0});
        floor->AddComponent<BoxCollider>()->SetSize({2000, 20, 2000});
        actorRoot = GameObject::Create("actorRoot");
        GameObject* gm = GameObject::Create("GameManager");
        manager = gm->AddComponent<RagdollManager>();
        manager->SetActorRoot(actorRoot);
    }

    // A role standing at `at`, facing `yaw`, held `t` seconds into a state, his collider off as
    // the movement component leaves it for a knocked-flying player.
    GameObject* Actor(int role, const Vec3& at, float yaw = 0, const char* state = CharacterStates::kRun,
                      float t = 0.3f) {
        GameObject* a = CharacterTemplates::Instantiate(role, actorRoot->transform());
        a->transform()->SetPositionAndRotation(at, Quat::Euler(0, yaw, 0));
        auto* an = a->GetComponentInChildren<Animator>();
        an->Play(state);
        an->Evaluate(0);
        an->Evaluate(t);
        an->SetEnabled(false);
        a->GetComponent<Collider>()->SetEnabled(false);
        return a;
    }
    // Real seconds in frames of 1/60 s.
    void StepReal(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.f))); }

    static RagdollController* Controller(GameObject* r) { return r->GetComponent<RagdollController>(); }
    static Rigidbody* Pelvis(GameObject* r) { return r->GetComponentInChildren<Rigidbody>(true); }
    static std::vector<Transform*> Bones(GameObject* o) {
        return o->GetComponentInChildren<SkinnedMeshRenderer>(true)->bones;
    }

    PhysicsWorld* world = nullptr;
    GameObject* actorRoot = nullptr;
    RagdollManager* manager = nullptr;

private:
    static inline std::unique_ptr<test::FakeSaved> saved_;
};

TEST_F(RagdollTest, InitMakesThreeInactiveCopiesOfEachRoleUnderTheActorRoot) {
    manager->Init(1, 3);
    ASSERT_EQ(manager->ragdollCache.size(), 2u);
    for (int role : {1, 3}) {
        const ResourceCache& pool = manager->ragdollCache.at(role);
        EXPECT_EQ(pool.resourceName(), "ActorRogdoll/" + CsvUtils::GetRole(role)->resource);
        EXPECT_EQ(pool.readyCount(), 3u);
    }
    ASSERT_EQ(actorRoot->transform()->childCount(), 6);
    for (Transform* t : actorRoot->transform()->children()) {
        EXPECT_FALSE(t->gameObject()->activeSelf());
        ASSERT_NE(Controller(t->gameObject()), nullptr);
    }
    EXPECT_EQ(actorRoot->transform()->GetChild(3)->gameObject()->name(),
              CsvUtils::GetRole(3)->resource + "0");
    EXPECT_EQ(Controller(actorRoot->transform()->GetChild(3)->gameObject())->Id, 3);
    EXPECT_EQ(RagdollManager::Instance.Get(), manager);
}

TEST_F(RagdollTest, InitOfTheNextMatchDestroysEveryCopyPooledOrShown) {
    manager->Init(1, 2);
    ObjectHandle shown = manager->Get(1);
    ObjectHandle pooled = actorRoot->transform()->GetChild(4)->gameObject();
    ASSERT_TRUE(shown);
    manager->Init(4, 5);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(pooled);
    Step();
    EXPECT_EQ(actorRoot->transform()->childCount(), 6);
    EXPECT_EQ(manager->ragdollCache.count(1), 0u);
    EXPECT_EQ(manager->Get(1), nullptr) << "no pool for a role that does not play";
}

TEST_F(RagdollTest, EqualRolesShareOnePoolAndAnUnknownRoleGetsNone) {
    manager->Init(2, 2);
    EXPECT_EQ(manager->ragdollCache.size(), 1u);
    EXPECT_EQ(actorRoot->transform()->childCount(), 3);
    manager->Init(2, 9999);
    EXPECT_EQ(manager->ragdollCache.size(), 1u);
    EXPECT_EQ(manager->Get(9999), nullptr);
}

TEST_F(RagdollTest, AThrownRagdollTakesTheActorsPoseAndPlace) {
    manager->Init(1, 3);
    for (int role : {1, 3}) {
        SCOPED_TRACE(role);
        GameObject* actor = Actor(role, {40, 0, -120}, 70, CharacterStates::kSprint, 0.2f);
        GameObject* r = manager->Throw(role, actor, RagdollManager::KnockVelocity({1, 0, 0}));
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->activeSelf());
        const auto mine = Bones(r), theirs = Bones(actor);
        ASSERT_EQ(mine.size(), theirs.size());
        for (size_t i = 0; i < mine.size(); ++i) {
            EXPECT_LT(Vec3::Distance(mine[i]->position(), theirs[i]->position()), 1e-3f)
                << mine[i]->gameObject()->name();
            EXPECT_GT(std::fabs(Quat::Dot(mine[i]->rotation(), theirs[i]->rotation())), 0.9999f);
        }
    }
}

// The ragdoll is shown for 2.5 s of real time whatever the time scale (the dunk's slow motion
// is 0.2), and is put back in its pool, still, in its rest pose; in a scene nobody sees it does
// not fly (its bodies are for the look only) and lives just the same.
struct Lifetime {
    float timeScale;
    bool seen;
};

class RagdollLifetime : public RagdollTest, public ::testing::WithParamInterface<Lifetime> {};

TEST_P(RagdollLifetime, ShownForTwoAndAHalfRealSecondsThenBackInItsPoolAtRest) {
    scene->SetSeen(GetParam().seen);
    manager->Init(1, 3);
    GameObject* actor = Actor(1, {0, 0, 0}, 0);
    // The pose of a ragdoll that never flew, as the template makes it.
    GameObject* fresh = CharacterTemplates::InstantiateRagdoll(1);
    std::vector<std::pair<Vec3, Quat>> rest;
    for (Transform* b : Bones(fresh)) rest.emplace_back(b->localPosition(), b->localRotation());
    GameObject::Destroy(fresh);

    Time::timeScale = GetParam().timeScale;
    ResourceCache& pool = manager->ragdollCache.at(1);
    GameObject* r = manager->Throw(1, actor, RagdollManager::KnockVelocity({0, 0, 1}));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(pool.IsInScene(r));
    const Vec3 start = Pelvis(r)->transform()->position();
    StepReal(2.4f);
    EXPECT_TRUE(r->activeSelf()) << "still shown at 2.4 s";
    if (GetParam().seen)
        EXPECT_GT(Vec3::Distance(Pelvis(r)->transform()->position(), start), 5.f) << "it flew";
    else
        EXPECT_EQ(Pelvis(r)->transform()->position(), start) << "nobody saw it: it stayed put";
    StepReal(0.2f);
    EXPECT_FALSE(r->activeSelf()) << "put away by 2.6 s";
    EXPECT_TRUE(pool.IsReady(r));
    EXPECT_FALSE(pool.IsInScene(r));

    const auto bones = Bones(r);
    ASSERT_EQ(bones.size(), rest.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        EXPECT_LT(Vec3::Distance(bones[i]->localPosition(), rest[i].first), 1e-5f)
            << bones[i]->gameObject()->name();
        EXPECT_GT(std::fabs(Quat::Dot(bones[i]->localRotation(), rest[i].second)), 0.99999f)
            << bones[i]->gameObject()->name();
    }
    for (const Handle<Rigidbody>& h : Controller(r)->rigidboys) {
        EXPECT_EQ(h->velocity(), Vec3{});
        EXPECT_EQ(h->angularVelocity(), Vec3{});
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, RagdollLifetime,
                         ::testing::Values(Lifetime{1.f, true}, Lifetime{0.2f, true}, Lifetime{1.f, false},
                                           Lifetime{0.2f, false}),
                         [](const auto& info) {
                             return std::string(info.param.timeScale == 1.f ? "Normal" : "Slowed") +
                                    (info.param.seen ? "Seen" : "Unseen");
                         });

TEST_F(RagdollTest, ATakenAgainRagdollStartsFromItsRestPoseNotWhereItWasPutAway) {
    manager->Init(1, 3);
    GameObject* actor = Actor(1, {0, 0, 0}, 0, CharacterStates::kHit, 0.2f);
    // The pool's other two copies go back first, so the thrown one is the third out again.
    std::vector<GameObject*> others = {manager->Get(1), manager->Get(1)};
    GameObject* r = manager->Throw(1, actor, RagdollManager::KnockVelocity({1, 0, 0}));
    for (GameObject* o : others) Controller(o)->PutAway();
    StepReal(2.6f);
    ASSERT_FALSE(r->activeSelf());
    manager->Get(1);
    manager->Get(1);
    GameObject* again = manager->Get(1);
    ASSERT_EQ(again, r);
    GameObject* fresh = CharacterTemplates::InstantiateRagdoll(1);
    const auto bones = Bones(again), rest = Bones(fresh);
    for (size_t i = 0; i < bones.size(); ++i)
        EXPECT_LT(Vec3::Distance(bones[i]->position() - again->transform()->position(),
                                 rest[i]->position() - fresh->transform()->position()),
                  1e-3f)
            << bones[i]->gameObject()->name();
    // And its joints still hold it together in the template's rest: it stands still when let be.
    Step(30);
    for (Joint* j : again->GetComponentsInChildren<Joint>())
        EXPECT_LT(Vec3::Distance(j->WorldAnchor(), j->ConnectedWorldAnchor()), 0.5f)
            << j->gameObject()->name();
}

TEST_F(RagdollTest, MoreKnockDownsOfOneRoleThanCopiesGrowThePool) {
    manager->Init(1, 3);
    std::vector<GameObject*> shown;
    for (int i = 0; i < 4; ++i) shown.push_back(manager->Get(1));
    for (GameObject* o : shown) {
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->activeSelf());
    }
    EXPECT_EQ(manager->ragdollCache.at(1).readyCount(), 2u);
    EXPECT_EQ(actorRoot->transform()->childCount(), 9);
    EXPECT_EQ(manager->ragdollCache.at(3).readyCount(), 3u) << "the other role's pool is untouched";
}

// Where a knocked-flying player goes: up above the heads and a quarter of the court away, and
// lying on the floor, still, before the 2.5 s are up. Both size classes.
class RagdollFlight : public RagdollTest, public ::testing::WithParamInterface<int> {};

TEST_P(RagdollFlight, AKnockedPlayerFliesLandsAndLiesStillWithinItsTime) {
    const int role = GetParam();
    manager->Init(role, role == 1 ? 3 : 1);
    GameObject* actor = Actor(role, {0, 0, 0}, 180, CharacterStates::kRun, 0.3f);
    GameObject* r = manager->Throw(role, actor, RagdollManager::KnockVelocity({0, 0, 1}));
    Rigidbody* pelvis = Pelvis(r);
    Transform* head = r->transform()->FindDeep("Bip001 Head");
    float highest = 0, maxGap = 0;
    for (int i = 0; i < 135; ++i) {  // 2.25 s
        Step();
        highest = std::max(highest, pelvis->position().y);
        for (Joint* j : r->GetComponentsInChildren<Joint>())
            maxGap = std::max(maxGap, Vec3::Distance(j->WorldAnchor(), j->ConnectedWorldAnchor()));
    }
    EXPECT_GT(highest, 25.f) << "thrown, not tripped";
    EXPECT_LT(highest, 48.f) << "not over the rim";
    EXPECT_GT(pelvis->position().z, 60.f);
    EXPECT_LT(pelvis->position().z, 140.f) << "within the court's width";
    EXPECT_LT(head->position().y, 8.f) << "lying, not standing";
    EXPECT_GT(head->position().y, 0.f) << "on the floor, not through it";
    EXPECT_LT(pelvis->velocity().Magnitude(), 5.f) << "still";
    EXPECT_LT(maxGap, 3.f) << "the joints hold";
}

INSTANTIATE_TEST_SUITE_P(SizeClasses, RagdollFlight, ::testing::Values(1, 3));

// The same throw in a fresh scene gives the same bodies' state, step for step; another knock does
// not. The match's hash of the ragdolls leaves their bodies out: it is the same seen or not.
struct ThrowHashes {
    uint64_t bodies, match;
};

ThrowHashes ThrowAndHash(const Vec3& knock, bool seen = true) {
    test::ResetProcessState();
    Scene scene;
    scene.SetSeen(seen);
    scene.MakeCurrent();
    scene.Service<PhysicsWorld>();
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -10, 0});
    floor->AddComponent<BoxCollider>()->SetSize({2000, 20, 2000});
    GameObject* root = GameObject::Create("actorRoot");
    auto* manager = GameObject::Create("GameManager")->AddComponent<RagdollManager>();
    manager->SetActorRoot(root);
    manager->Init(1, 3);
    for (int role : {3, 1}) {
        GameObject* actor = CharacterTemplates::Instantiate(role, root->transform());
        actor->transform()->SetPositionAndRotation({role == 1 ? -30.f : 30.f, 0, 50}, Quat::Euler(0, 120, 0));
        auto* an = actor->GetComponentInChildren<Animator>();
        an->Play(CharacterStates::kSprint);
        an->Evaluate(0);
        an->Evaluate(0.25f);
        actor->GetComponent<Collider>()->SetEnabled(false);
        manager->Throw(role, actor, RagdollManager::KnockVelocity(role == 1 ? knock : knock * -1.f));
    }
    Fnv1a bodies;
    uint64_t match = Fnv1a::kOffset;
    for (int i = 0; i < 120; ++i) {
        scene.Frame(1.f / 60.f);
        for (const Rigidbody* rb : root->GetComponentsInChildren<Rigidbody>()) {
            const Vec3 p = rb->position(), v = rb->velocity(), w = rb->angularVelocity();
            const Quat q = rb->rotation();
            for (float f : {p.x, p.y, p.z, v.x, v.y, v.z, w.x, w.y, w.z, q.x, q.y, q.z, q.w}) bodies.Float(f);
        }
        match = manager->StateHash(match);
    }
    return {bodies.value, match};
}

TEST_F(RagdollTest, AThrownRagdollReplaysExactly) {
    scene.reset();  // each run makes its own
    const ThrowHashes a = ThrowAndHash({1, 0, 0.5f});
    const ThrowHashes b = ThrowAndHash({1, 0, 0.5f});
    const ThrowHashes c = ThrowAndHash({1, 0, 0.6f});
    const ThrowHashes unseen = ThrowAndHash({1, 0, 0.5f}, false);
    EXPECT_EQ(a.bodies, b.bodies);
    EXPECT_NE(a.bodies, c.bodies);
    EXPECT_NE(a.bodies, unseen.bodies) << "unseen, they do not fly";
    EXPECT_EQ(a.match, b.match);
    EXPECT_EQ(a.match, unseen.match) << "the match's hash does not depend on anyone watching";
}

}  // namespace
}  // namespace rr
