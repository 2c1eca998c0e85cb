// Handles: a reference that outlives its target resolves to nothing, never to freed memory or to
// whatever took the target's place; and every holder that keeps a reference across frames
// (delayed calls, tweens, a scene's instance) lets go when its target is destroyed under it.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneInstance.h"
#include "engine/tween/Tween.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

struct Probe : Component {
    int calls = 0;
};

struct Manager : Component {
    static inline SceneInstance<Manager> Instance;
    void Awake() override { Instance.Set(this); }
};

using HandleTest = test::SceneTest;

TEST_F(HandleTest, ResolvesWhileAliveAndToNothingFromTheDestroyOn) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    Probe* probe = child->AddComponent<Probe>();
    ObjectHandle hp = parent, hc = child;
    Handle<Probe> hprobe = probe;
    EXPECT_EQ(hp.Get(), parent);
    EXPECT_EQ(hprobe.Get(), probe);

    GameObject::Destroy(parent);
    // Still in memory until the end of the frame, but already gone for every holder, and so is
    // everything under it.
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc) << "a child of a destroyed parent";
    EXPECT_FALSE(hprobe) << "a component of a destroyed child";
    Step();
    EXPECT_FALSE(hp);

    // The freed slot is taken by a new object: the old handle must not resolve to it.
    for (int i = 0; i < 4; ++i) GameObject::Create("newcomer")->AddComponent<Probe>();
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hprobe);
}

TEST_F(HandleTest, AComponentDestroyedAloneGoesWhileItsObjectStays) {
    GameObject* o = GameObject::Create("o");
    Handle<Probe> h = o->AddComponent<Probe>();
    ObjectHandle ho = o;
    GameObject::Destroy(h.Get());
    EXPECT_FALSE(h);
    Step();
    EXPECT_FALSE(h);
    EXPECT_EQ(ho.Get(), o);
}

// Resolving looks at the slot alone: the scene clears it the moment a destroy is asked for, so
// each way of asking must clear it, and nothing else may.
TEST_F(HandleTest, EveryWayOfGoingClearsAComponentsHandleAndOnlyThen) {
    GameObject* o = GameObject::Create("o");
    Handle<Probe> delayed = o->AddComponent<Probe>();
    GameObject::Destroy(o, 0.05f);
    EXPECT_TRUE(delayed) << "a delayed destroy is not pending before it is due";
    Step(6);
    EXPECT_FALSE(delayed);

    GameObject* going = GameObject::Create("going");
    GameObject::Destroy(going);
    Handle<Probe> late = going->AddComponent<Probe>();
    EXPECT_FALSE(late) << "added to an object already on its way out";

    GameObject* stays = GameObject::Create("stays");
    Handle<Probe> kept = stays->AddComponent<Probe>();
    stays->SetActive(false);
    kept->SetEnabled(false);
    EXPECT_TRUE(kept) << "inactive or disabled is not gone";
    Step();
    EXPECT_TRUE(kept);
}

TEST_F(HandleTest, AHandleOutlivesItsScene) {
    ObjectHandle h = GameObject::Create("o");
    scene.reset();
    EXPECT_FALSE(h);
    scene = std::make_unique<Scene>();
    scene->MakeCurrent();
    GameObject::Create("in the new scene");
    EXPECT_FALSE(h);
}

// --- holders: each keeps a reference across frames, and its target is destroyed under it -------

TEST_F(HandleTest, ADelayedCallOfADestroyedOwnerNeverRuns) {
    // Destroyed before the call is due, in the same frame as it falls due, and by the call of
    // another owner that runs first.
    auto* a = GameObject::Create("a")->AddComponent<Probe>();
    auto* b = GameObject::Create("b")->AddComponent<Probe>();
    auto* c = GameObject::Create("c")->AddComponent<Probe>();
    int ran = 0;
    a->Invoke("A", 0.1f, [&] { ++ran; });
    b->Invoke("Kill", 0.2f, [&] { GameObject::Destroy(c->gameObject()); });
    c->Invoke("C", 0.2f, [&] { ++ran; });
    GameObject::Destroy(a->gameObject());
    Step(30);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(scene->PendingDelayedCalls(), 0u);
}

TEST_F(HandleTest, ADelayedCallInRealTimeIsNotStretchedBySlowMotion) {
    auto* p = GameObject::Create("p")->AddComponent<Probe>();
    Time::timeScale = 0.0001f;
    p->Invoke("Real", 0.5f, [&] { ++p->calls; }, Clock::Real);
    p->Invoke("Game", 0.5f, [&] { p->calls += 10; });
    Step(29);
    EXPECT_EQ(p->calls, 0);
    Step(2);
    EXPECT_EQ(p->calls, 1);
}

TEST_F(HandleTest, ATweenWhoseOwnerGoesEndsWithoutItsCallbacks) {
    GameObject* owner = GameObject::Create("dialog");
    GameObject* coin = GameObject::Create("coin");
    bool called = false;
    float value = 0;
    TweenId id = Tweens::Sequence(owner)
                     .Value(0, 1, 0.5f, [&](float v) { value = v; })
                     .Join()
                     .Move(coin->transform(), {10, 0, 0}, 0.5f)
                     .Call([&] { called = true; })
                     .Play();
    Step(6);
    float seen = value;
    EXPECT_GT(seen, 0.f);
    GameObject::Destroy(owner);
    Step(60);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(value, seen) << "the setter ran after its owner went";
    EXPECT_FALSE(Tweens::IsPlaying(id));
    EXPECT_EQ(Tweens::Sequence(owner).Wait(1).Play(), 0u) << "a sequence for a gone owner does not start";
}

TEST_F(HandleTest, ACallbackThatDestroysATargetEndsTheRestOfItsSequence) {
    GameObject* coin = GameObject::Create("coin");
    int calls = 0;
    Tweens::Sequence()
        .Move(coin->transform(), {10, 0, 0}, 0.1f)
        .Call([&] {
            ++calls;
            GameObject::Destroy(coin);
        })
        .Call([&] { ++calls; })
        .Play();
    Step(20);
    EXPECT_EQ(calls, 1);
}

TEST_F(HandleTest, TweensBelongToTheirSceneAndSurviveAnotherBecomingCurrent) {
    GameObject* coin = GameObject::Create("coin");
    Tweens::Sequence().Move(coin->transform(), {10, 0, 0}, 0.5f, Ease::Linear).Play();
    Step(15);
    Scene other;
    other.MakeCurrent();
    GameObject* elsewhere = GameObject::Create("elsewhere");
    Tweens::Sequence().Move(elsewhere->transform(), {5, 0, 0}, 0.1f).Play();
    EXPECT_EQ(Tweens::Count(), 1u) << "the current scene sees only its own";
    scene->MakeCurrent();
    EXPECT_EQ(Tweens::Count(), 1u);
    Step(30);
    EXPECT_FLOAT_EQ(coin->transform()->localPosition().x, 10) << "the first scene's tween was wiped";
    EXPECT_FLOAT_EQ(elsewhere->transform()->localPosition().x, 0) << "the other scene did not run a frame";
}

TEST_F(HandleTest, ASceneInstanceBelongsToItsSceneAndGoesWithItsObject) {
    EXPECT_EQ(Manager::Instance.Get(), nullptr);
    Manager* first = GameObject::Create("GameManager")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance.Get(), first);

    auto other = std::make_unique<Scene>();
    other->MakeCurrent();
    EXPECT_EQ(Manager::Instance.Get(), nullptr) << "another scene does not see the first one's manager";
    Manager* second = GameObject::Create("GameManager")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance.Get(), second);
    scene->MakeCurrent();
    EXPECT_EQ(Manager::Instance.Get(), first) << "the second scene's manager took the first one's place";

    GameObject::Destroy(first->gameObject());
    EXPECT_EQ(Manager::Instance.Get(), nullptr);
    other.reset();
    scene->MakeCurrent();
    Manager* third = GameObject::Create("GameManager")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance.Get(), third);
    Manager::Instance.Clear(first);  // a stale clear leaves the newer one
    EXPECT_EQ(Manager::Instance.Get(), third);
}

}  // namespace
}  // namespace rr
