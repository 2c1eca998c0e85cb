// The pools of ready copies: made at once and named by their place, handed out first in first
// out, grown by the initial size when empty, topped up at a quiet moment, taken back only when
// they were handed out, and all destroyed on reset; a missing template gives nothing and says so
// on every attempt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/data/ResourceCache.h"
#include "game/gameplay/RagdollController.h"
#include "game/gameplay/RagdollManager.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

// Takes pools of a small registered template through hand-out, return, growth, top-up and reset,
// and checks which copies are ready, which are out and which comes next. The template must be
// registered before a pool is built, because the constructor already makes copies. The copies hang
// directly under root, so its child count shows whether a pool made new ones. A log hook collects
// warnings and errors for the test of a missing template.
constexpr const char* kCrate = "Test/Crate";

class ResourceCacheTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Resources::Register(kCrate, [](Transform* parent) {
            GameObject* o = GameObject::Create("Crate", parent);
            // The lid gives each copy a child of its own; root's child count still counts whole
            // crates.
            GameObject::Create("Lid", o->transform());
            return o;
        });
        root = GameObject::Create("actorRoot");
        Log::SetHook(
            [](LogLevel level, std::string_view m, void* user) {
                // Without captures the lambda can serve as a plain function, so the vector arrives
                // through the user pointer. The comparison relies on the more serious levels being
                // ordered after Warn.
                if (level >= LogLevel::Warn) static_cast<std::vector<std::string>*>(user)->emplace_back(m);
            },
            &warnings);
    }
    void TearDown() override {
        // The hook points at a member of this fixture, so it must go before the fixture does.
        Log::SetHook(nullptr, nullptr);
        Resources::Unregister(kCrate);
        SceneTest::TearDown();
    }
    GameObject* root = nullptr;
    std::vector<std::string> warnings;
};

TEST_F(ResourceCacheTest, ConstructionMakesTheCopiesInactiveUnderTheParentWithTheirControllerAndPlace) {
    // The 7 is the pool's id; PrepareCopy has to pass it on to each copy's controller, which is
    // checked below.
    ResourceCache pool(7, kCrate, 3, root, &RagdollManager::PrepareCopy);
    ASSERT_EQ(pool.readyCount(), 3u);
    EXPECT_EQ(pool.inSceneCount(), 0u);
    ASSERT_EQ(root->transform()->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        GameObject* copy = root->transform()->GetChild(i)->gameObject();
        EXPECT_EQ(copy->name(), "Crate" + std::to_string(i));
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_TRUE(pool.IsReady(copy));
        auto* controller = copy->GetComponent<RagdollController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->Id, 7);
    }
    ResourceCache lazy(7, kCrate, 0, root, &RagdollManager::PrepareCopy);
    EXPECT_EQ(lazy.readyCount(), 0u) << "a size of 0 makes nothing until the first Get";
}

TEST_F(ResourceCacheTest, GetHandsOutFirstInFirstOutAndLeavesTheCopyAsItWas) {
    ResourceCache pool(1, kCrate, 3, root, &RagdollManager::PrepareCopy);
    GameObject* first = pool.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Crate0");
    EXPECT_FALSE(first->activeSelf()) << "the caller activates it";
    EXPECT_TRUE(pool.IsInScene(first));
    EXPECT_FALSE(pool.IsReady(first));
    // The ready copies are now Crate1, Crate2, Crate0, so the third Get from here gives the first
    // copy again.
    pool.Return(first);
    EXPECT_EQ(pool.Get()->name(), "Crate1") << "a returned copy goes to the back";
    EXPECT_EQ(pool.Get()->name(), "Crate2");
    EXPECT_EQ(pool.Get(), first);
}

// Four knock-downs of one role before any copy comes back: the fourth Get makes as many new
// copies as the initial size (at least one) and hands out the first of them.
struct GrowthCase {
    int initial;
    int takes;
    size_t readyAfter;
    const char* lastName;
};

// Runs the same test body once for each row of sizes.
class ResourceCacheGrowth : public ResourceCacheTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(ResourceCacheGrowth, AnEmptyPoolGrowsByItsInitialSize) {
    const GrowthCase& c = GetParam();
    ResourceCache pool(1, kCrate, c.initial, root, &RagdollManager::PrepareCopy);
    std::vector<GameObject*> taken;
    for (int i = 0; i < c.takes; ++i) taken.push_back(pool.Get());
    // Stops before a null copy is asked for its name.
    for (GameObject* o : taken) ASSERT_NE(o, nullptr);
    EXPECT_EQ(taken.back()->name(), c.lastName);
    EXPECT_EQ(pool.readyCount(), c.readyAfter);
    EXPECT_EQ(pool.inSceneCount(), static_cast<size_t>(c.takes));
    // Names repeat once a pool has grown, so copies are told apart by address.
    for (size_t i = 0; i < taken.size(); ++i)
        for (size_t j = i + 1; j < taken.size(); ++j) EXPECT_NE(taken[i], taken[j]);
}

// With size 3 and seven takes, takes 1 to 3 empty the pool, take 4 makes three more, 5 and 6 use
// them up, and take 7 makes another three and hands out Crate0, leaving 2 ready. Sizes of 0 and -2
// grow by one copy at a time, so nothing is left ready.
INSTANTIATE_TEST_SUITE_P(Sizes, ResourceCacheGrowth,
                         ::testing::Values(GrowthCase{3, 3, 0, "Crate2"},
                                           // the three new copies are named from the empty list
                                           GrowthCase{3, 4, 2, "Crate0"}, GrowthCase{3, 7, 2, "Crate0"},
                                           GrowthCase{0, 1, 0, "Crate0"}, GrowthCase{0, 3, 0, "Crate0"},
                                           GrowthCase{-2, 2, 0, "Crate0"}, GrowthCase{1, 2, 0, "Crate0"}));

TEST_F(ResourceCacheTest, ReturnTakesBackOnlyWhatItHandedOutAndOnlyOnce) {
    ResourceCache pool(1, kCrate, 2, root, &RagdollManager::PrepareCopy);
    // A second pool under the same parent: a copy's place in the scene does not tell which pool it
    // belongs to.
    ResourceCache other(2, kCrate, 1, root, &RagdollManager::PrepareCopy);
    GameObject* a = pool.Get();
    GameObject* stranger = other.Get();
    pool.Return(a);
    pool.Return(a);
    // The untouched second copy and the returned one make 2; a second entry for the same copy
    // would let two callers receive it.
    EXPECT_EQ(pool.readyCount(), 2u) << "returning the same copy twice moves it once";
    pool.Return(stranger);
    pool.Return(nullptr);
    EXPECT_EQ(pool.readyCount(), 2u);
    EXPECT_FALSE(pool.IsReady(stranger));
    // The refused copy still counts as handed out by its own pool.
    EXPECT_TRUE(other.IsInScene(stranger));
    // A ready copy that is given "back" is not doubled either.
    GameObject* ready = root->transform()->GetChild(1)->gameObject();
    ASSERT_TRUE(pool.IsReady(ready));
    pool.Return(ready);
    EXPECT_EQ(pool.readyCount(), 2u);
}

TEST_F(ResourceCacheTest, KeepReadyTopsUpTheReadyCopiesAndNeverTakesAnyAway) {
    ResourceCache pool(1, kCrate, 3, root, &RagdollManager::PrepareCopy);
    GameObject* out = pool.Get();
    pool.Get();
    GameObject* lastReady = root->transform()->GetChild(2)->gameObject();
    ASSERT_TRUE(pool.IsReady(lastReady));
    GameObject::Destroy(lastReady);
    // Lets a frame pass so that the destroyed copy also leaves root's children, on which the last
    // count depends.
    scene->Frame(0.f);
    // The only ready copy was destroyed, so five new ones are needed; counting the dead one would
    // leave the pool short.
    pool.KeepReady(5);
    EXPECT_EQ(pool.readyCount(), 5u);
    EXPECT_TRUE(pool.IsInScene(out)) << "a handed-out copy stays out";
    pool.KeepReady(2);
    EXPECT_EQ(pool.readyCount(), 5u) << "a pool with more ready keeps them";
    std::vector<GameObject*> taken;
    for (int i = 0; i < 5; ++i) taken.push_back(pool.Get());
    // Two copies handed out at the start and the five new ones make 7. More children would mean
    // that a Get had grown the pool.
    EXPECT_EQ(root->transform()->childCount(), 7) << "five ready copies handed out without growing";
}

TEST_F(ResourceCacheTest, ReturnAllTakesBackTheMostRecentlyHandedOutFirst) {
    ResourceCache pool(1, kCrate, 3, root, &RagdollManager::PrepareCopy);
    GameObject* a = pool.Get();
    GameObject* b = pool.Get();
    GameObject* c = pool.Get();
    // The copies go back in the order c, b, a into an empty queue, and first in first out then
    // hands out c first.
    pool.ReturnAll();
    EXPECT_EQ(pool.inSceneCount(), 0u);
    EXPECT_EQ(pool.Get(), c);
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
}

TEST_F(ResourceCacheTest, ResetDestroysEveryCopyHandedOutOrNot) {
    ResourceCache pool(1, kCrate, 3, root, &RagdollManager::PrepareCopy);
    // Handles turn false when their object is destroyed, while plain pointers would be left
    // dangling. One handle holds a copy that is out, the other a ready one.
    ObjectHandle out = pool.Get();
    ObjectHandle ready = root->transform()->GetChild(1)->gameObject();
    pool.Reset();
    EXPECT_FALSE(out);
    EXPECT_FALSE(ready);
    EXPECT_EQ(pool.readyCount() + pool.inSceneCount(), 0u);
    // The handles are already false before this step; the parent's child list is checked only
    // after it.
    Step();
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_NE(pool.Get(), nullptr) << "the template is loaded again on the next need";
}

TEST_F(ResourceCacheTest, ACopyDestroyedBehindThePoolsBackIsNeverHandedOut) {
    ResourceCache pool(1, kCrate, 2, root, &RagdollManager::PrepareCopy);
    // No frame runs between this and the Get, so the pool has to notice the dead copy itself at
    // the front of its queue.
    GameObject::Destroy(root->transform()->GetChild(0)->gameObject());
    GameObject* got = pool.Get();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name(), "Crate1");
    // The dead copy was dropped from the ready list and not merely skipped, so it no longer
    // counts.
    EXPECT_EQ(pool.readyCount(), 0u);
}

TEST_F(ResourceCacheTest, AMissingTemplateGivesNothingAndWarnsOnEveryAttempt) {
    // Nothing is registered under this path, so construction itself is the first failed attempt.
    ResourceCache pool(5, "ActorRogdoll/Nobody", 3, root, &RagdollManager::PrepareCopy);
    EXPECT_EQ(pool.readyCount(), 0u);
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(pool.Get(), nullptr);
    const std::string said = "Can't initialize ResourceCache for resource : ActorRogdoll/Nobody";
    // A failed load is not remembered: one warning from the constructor and one from each of the
    // two Gets make 3.
    ASSERT_EQ(warnings.size(), 3u) << "construction and each Get";
    for (const std::string& w : warnings) EXPECT_NE(w.find(said), std::string::npos) << w;
    // A failed attempt must not leave an empty object under the parent.
    EXPECT_EQ(root->transform()->childCount(), 0);
}

}  // namespace
}  // namespace rr
