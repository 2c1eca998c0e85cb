// Frame order and lifecycle of components, checked with a component that records its hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

std::vector<std::string> g_log;

struct Counter : Component {
    explicit Counter(std::string t = "c") : tag(std::move(t)) {}
    std::string tag;
    std::function<void()> onUpdate;
    void Awake() override { g_log.push_back(tag + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
    void Start() override { g_log.push_back(tag + ".Start"); }
    void Update() override {
        g_log.push_back(tag + ".Update");
        if (onUpdate) onUpdate();
    }
    void FixedUpdate() override { g_log.push_back(tag + ".FixedUpdate"); }
    void LateUpdate() override { g_log.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
};

int Count(const std::string& entry) {
    int n = 0;
    for (auto& e : g_log) n += e == entry;
    return n;
}

class Lifecycle : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        g_log.clear();
    }
    Counter* Make(const std::string& tag, GameObject** out = nullptr) {
        GameObject* o = GameObject::Create(tag);
        auto* c = o->AddComponent<Counter>(tag);
        if (out) *out = o;
        return c;
    }
};

TEST_F(Lifecycle, AwakeAtCreationStartOnceBeforeFirstUpdateThenFrameOrder) {
    GameObject* o = GameObject::Create("a");
    o->AddComponent<Counter>();
    // Awake and OnEnable run inside AddComponent, before anything else.
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_log.clear();
    // 1/50 s frame: exactly one fixed step.
    Step(1, 1.f / 50.f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate"}))
        << "the fixed step runs before Start, which has not happened yet";
    g_log.clear();
    Step(1, 1.f / 50.f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.FixedUpdate", "c.Update", "c.LateUpdate"}));
    Step(5);
    EXPECT_EQ(Count("c.Start"), 0);
}

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrameAndDestroyedOnesGoAtFrameEnd) {
    Counter* a = Make("a");
    GameObject* victim = nullptr;
    Make("v", &victim);
    Step();
    g_log.clear();
    a->onUpdate = [&] {
        a->onUpdate = nullptr;
        Make("b");
        GameObject::Destroy(victim);
    };
    Step();
    // b woke at once but did not update this frame; v is gone at the end of the frame.
    EXPECT_EQ(Count("b.Awake"), 1);
    EXPECT_EQ(Count("b.Update"), 0);
    EXPECT_EQ(Count("v.OnDisable"), 1);
    EXPECT_EQ(Count("v.OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("v"), nullptr);
    g_log.clear();
    Step();
    EXPECT_EQ(Count("b.Start"), 1);
    EXPECT_EQ(Count("b.Update"), 1);
    EXPECT_EQ(Count("v.Update"), 0);
}

TEST_F(Lifecycle, DelayedCallsCreateAndDestroyAndCanBeCancelled) {
    GameObject* victim = nullptr;
    Counter* a = Make("a");
    Make("v", &victim);
    int fired = 0;
    a->Invoke("Spawn", 0.05f, [&] {
        ++fired;
        Make("made");
        GameObject::Destroy(victim);
    });
    a->Invoke("Never", 0.05f, [&] { fired += 100; });
    EXPECT_TRUE(a->IsInvoking("Never"));
    a->CancelInvoke("Never");
    EXPECT_FALSE(a->IsInvoking("Never"));
    EXPECT_TRUE(a->IsInvoking("Spawn"));
    Step(2);
    EXPECT_EQ(fired, 0);
    Step(2);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Count("made.Awake"), 1);
    EXPECT_EQ(Count("v.OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("v"), nullptr);
}

TEST_F(Lifecycle, DestroyTakesChildrenAndRunsDisableThenDestroyOnce) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    Make("p", &parent);
    Make("k", &child);
    child->transform()->SetParent(parent->transform());
    Step();
    g_log.clear();
    GameObject::Destroy(parent);
    GameObject::Destroy(parent);  // twice is harmless
    EXPECT_EQ(g_log.size(), 0u) << "destroy is deferred";
    Step();
    EXPECT_EQ(Count("p.OnDisable"), 1);
    EXPECT_EQ(Count("k.OnDisable"), 1);
    EXPECT_EQ(Count("p.OnDestroy"), 1);
    EXPECT_EQ(Count("k.OnDestroy"), 1);
    EXPECT_EQ(scene->ObjectCount(), 0u);
}

TEST_F(Lifecycle, DisabledComponentSkipsUpdatesAndStartsWhenEnabled) {
    GameObject* o = GameObject::Create("o");
    auto* c = o->AddComponent<Counter>();
    c->SetEnabled(false);
    Step(2);
    EXPECT_EQ(Count("c.Start"), 0);
    EXPECT_EQ(Count("c.Update"), 0);
    c->SetEnabled(true);
    Step();
    EXPECT_EQ(Count("c.OnEnable"), 2);
    EXPECT_EQ(Count("c.Start"), 1);
    EXPECT_EQ(Count("c.Update"), 1);
}

// Components that wait (disabled, or on an inactive object) leave the queue of Starts and come
// back when enabled: however late and in whatever order they are enabled, each starts once, and
// those enabled in one frame start in the order they were made.
TEST_F(Lifecycle, LateEnabledComponentsStartOnceInTheOrderTheyWereMade) {
    GameObject* dormant = GameObject::Create("dormant");
    dormant->SetActive(false);
    GameObject::Create("a", dormant->transform())->AddComponent<Counter>("a");
    auto* b = GameObject::Create("b")->AddComponent<Counter>("b");
    b->SetEnabled(false);
    Step(3);
    GameObject::Create("c")->AddComponent<Counter>("c");
    b->SetEnabled(true);
    dormant->SetActive(true);
    g_log.clear();
    Step();
    std::vector<std::string> starts;
    for (auto& e : g_log)
        if (e.ends_with(".Start")) starts.push_back(e);
    EXPECT_EQ(starts, (std::vector<std::string>{"a.Start", "b.Start", "c.Start"}));
    // Switched off and on again, nobody starts a second time.
    b->SetEnabled(false);
    dormant->SetActive(false);
    Step();
    b->SetEnabled(true);
    dormant->SetActive(true);
    Step(2);
    EXPECT_EQ(Count("a.Start") + Count("b.Start") + Count("c.Start"), 3);
    EXPECT_EQ(Count("a.Update"), 3);
}

// A frame's Updates go in the order the components were made, to the components alive when
// each is reached: one switched on by an earlier one's Update gets its Update that same frame if
// it was made after the one switching it on, and not if made before; one switched off and on
// again in the walk is called once; one made during the walk waits for the next frame.
TEST_F(Lifecycle, ComponentsSwitchedOnDuringTheUpdatesAreCalledWhereTheirOrderFalls) {
    Counter* early = Make("early");
    Counter* a = Make("a");
    Counter* late = Make("late");
    Counter* again = Make("again");
    Step();
    early->SetEnabled(false);
    late->SetEnabled(false);
    a->onUpdate = [&] {
        early->SetEnabled(true);
        late->SetEnabled(true);
        again->SetEnabled(false);
        again->SetEnabled(true);
        Make("new");
        a->onUpdate = nullptr;
    };
    g_log.clear();
    Step();
    std::vector<std::string> updates;
    for (auto& e : g_log)
        if (e.ends_with(".Update")) updates.push_back(e);
    EXPECT_EQ(updates, (std::vector<std::string>{"a.Update", "late.Update", "again.Update"}));
    g_log.clear();
    Step();
    updates.clear();
    for (auto& e : g_log)
        if (e.ends_with(".Update")) updates.push_back(e);
    EXPECT_EQ(updates, (std::vector<std::string>{"early.Update", "a.Update", "late.Update", "again.Update", "new.Update"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationAndDeactivationPropagates) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("k", parent->transform());
    child->AddComponent<Counter>("k");
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(Count("k.Awake"), 0);
    parent->SetActive(true);
    EXPECT_EQ(Count("k.Awake"), 1);
    EXPECT_EQ(Count("k.OnEnable"), 1);
    parent->SetActive(false);
    EXPECT_EQ(Count("k.OnDisable"), 1);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(Lifecycle, ActivationReachesEveryChildEvenWhenAHookReparentsOne) {
    // Few children and many (the walk copies them to the stack or the heap); the first child's
    // enable hook takes the last one out from under the parent halfway through the walk.
    for (int n : {2, 16, 17, 40}) {
        SCOPED_TRACE(std::to_string(n) + " children");
        g_log.clear();
        GameObject* parent = GameObject::Create("p");
        parent->SetActive(false);
        std::vector<GameObject*> kids;
        for (int i = 0; i < n; ++i) {
            kids.push_back(GameObject::Create("k" + std::to_string(i), parent->transform()));
            kids.back()->AddComponent<Counter>("k" + std::to_string(i));
        }
        struct Mover : Component {
            Transform* away = nullptr;
            void OnEnable() override {
                if (away) away->SetParent(nullptr);
            }
        };
        kids.front()->AddComponent<Mover>()->away = kids.back()->transform();
        parent->SetActive(true);
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(kids[static_cast<size_t>(i)]->activeInHierarchy()) << i;
            EXPECT_EQ(Count("k" + std::to_string(i) + ".OnEnable"), 1) << i;
        }
        EXPECT_EQ(kids.back()->transform()->parent(), nullptr);
    }
}

struct Waiter : Component {
    int steps = 0;
    Routine Loop() {
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
};

TEST_F(Lifecycle, DeactivationStopsRoutinesButDisablingDoesNot) {
    GameObject* o = GameObject::Create("o");
    auto* w = o->AddComponent<Waiter>();
    w->StartRoutine(w->Loop());
    EXPECT_EQ(w->steps, 1) << "a routine runs to its first wait when started";
    Step(3);
    EXPECT_EQ(w->steps, 4);
    w->SetEnabled(false);
    Step(2);
    EXPECT_EQ(w->steps, 6) << "a disabled component's routine goes on";
    o->SetActive(false);
    Step(2);
    o->SetActive(true);
    Step(2);
    EXPECT_EQ(w->steps, 6) << "deactivation stopped it for good";
    EXPECT_EQ(scene->RunningRoutines(), 0u);
}

struct Nested : Component {
    std::vector<std::string> trace;
    Routine Child() {
        trace.push_back("child-start");
        co_await Seconds(0.1f);
        trace.push_back("child-end");
    }
    Routine Parent() {
        trace.push_back("parent-start");
        co_await Child();
        trace.push_back("parent-after-child");
        co_await WaitUntil([this] { return ready; });
        trace.push_back("parent-end");
    }
    bool ready = false;
};

TEST_F(Lifecycle, RoutinesAwaitChildRoutinesAndPredicates) {
    auto* n = GameObject::Create("n")->AddComponent<Nested>();
    n->StartRoutine(n->Parent());
    Step(3);
    EXPECT_EQ(n->trace, (std::vector<std::string>{"parent-start", "child-start"}));
    Step(5);
    EXPECT_EQ(n->trace.back(), "parent-after-child");
    n->ready = true;
    Step();
    EXPECT_EQ(n->trace.back(), "parent-end");
    EXPECT_EQ(scene->RunningRoutines(), 0u);
}

// Frames and entries of ended routines are used again: waves of routines of several frame sizes,
// some stopped halfway and some ending on their own, each keep their own locals and waits.
struct Keeper : Component {
    std::vector<int> done;
    template <int N>
    Routine Hold(int tag, int frames) {
        int locals[N];
        for (int i = 0; i < N; ++i) locals[i] = tag * 1000 + i;
        for (int f = 0; f < frames; ++f) co_await NextFrame();
        int sum = 0;
        for (int i = 0; i < N; ++i) sum += locals[i] - tag * 1000 - i;
        done.push_back(sum == 0 ? tag : -tag);
    }
};

TEST_F(Lifecycle, RoutinesStartedAgainAndAgainKeepTheirOwnStateAndWaits) {
    auto* k = GameObject::Create("k")->AddComponent<Keeper>();
    std::vector<int> expected;
    for (int wave = 0; wave < 4; ++wave) {
        const int base = wave * 10;
        k->StartRoutine(k->Hold<1>(base + 1, 1));
        k->StartRoutine(k->Hold<40>(base + 2, 3));
        const RoutineId stopped = k->StartRoutine(k->Hold<40>(base + 3, 2));
        k->StartRoutine(k->Hold<200>(base + 4, 2));
        k->StartRoutine(k->Hold<700>(base + 5, 1));  // larger than any kept frame size
        Step();
        k->StopRoutine(stopped);
        Step(3);
        for (int t : {1, 5, 4, 2}) expected.push_back(base + t);
        EXPECT_EQ(scene->RunningRoutines(), 0u) << "wave " << wave;
    }
    EXPECT_EQ(k->done, expected) << "each in its frame, in the order their waits ended, none stopped";
}

TEST_F(Lifecycle, DestroyingAnObjectWithAPendingRoutineAndCallIsClean) {
    GameObject* o = GameObject::Create("o");
    auto* w = o->AddComponent<Waiter>();
    w->StartRoutine(w->Loop());
    int fired = 0;
    w->Invoke("Later", 1.f, [&] { ++fired; });
    GameObject::Destroy(o);
    Step(120);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(scene->RunningRoutines(), 0u);
    EXPECT_EQ(scene->PendingDelayedCalls(), 0u);
}

struct Pair : Component {
    Counter* sibling = nullptr;
    void Awake() override { sibling = GetComponent<Counter>(); }
};

TEST_F(Lifecycle, BatchedCreationWakesAfterTheWholeTreeExists) {
    scene->BeginBatch();
    GameObject* o = GameObject::Create("o");
    auto* p = o->AddComponent<Pair>();
    o->AddComponent<Counter>();
    EXPECT_EQ(p->sibling, nullptr);
    scene->EndBatch();
    EXPECT_NE(p->sibling, nullptr);
}

TEST_F(Lifecycle, MessagesReachNamedHandlers) {
    GameObject* o = GameObject::Create("Platform");
    auto* c = o->AddComponent<Counter>();
    std::string got;
    c->RegisterMessage("OnVideoDone", [&](const MessageArg& a) { got = a.stringValue; });
    EXPECT_TRUE(GameObject::Find("Platform")->SendMessage("OnVideoDone", {0, 0, "ok"}));
    EXPECT_EQ(got, "ok");
    EXPECT_FALSE(o->SendMessage("Nope"));
}

}  // namespace
}  // namespace rr
