// The warm-up thread: nothing runs until the first frame is on the screen, then the jobs run in
// order, off the main thread; a run that ends before its second frame never starts it.
#include "engine/scene/WarmUp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/SceneFixture.h"

namespace rr {
namespace {

class WarmUpTest : public test::SceneTest {};

TEST_F(WarmUpTest, JobsRunInOrderOffTheMainThreadOnceTheFirstFrameIsShown) {
    auto* warm = scene->Own<WarmUp>(1);
    std::mutex m;
    std::vector<int> ran;
    std::vector<std::thread::id> where;
    auto job = [&](int n) {
        return [&, n] {
            std::lock_guard lock(m);
            ran.push_back(n);
            where.push_back(std::this_thread::get_id());
        };
    };
    for (int n = 0; n < 3; ++n) warm->Add(job(n));
    Step();  // the first frame: rendered, not yet presented
    EXPECT_FALSE(warm->started());
    Step();
    EXPECT_TRUE(warm->started());
    warm->Add(job(3));  // after the start: runs after the others
    warm->WaitIdle();
    std::lock_guard lock(m);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
    for (std::thread::id id : where) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(WarmUpTest, ARunThatEndsAfterItsFirstFrameNeverStartsIt) {
    int ran = 0;
    auto* warm = scene->Own<WarmUp>(1);
    warm->Add([&] { ++ran; });
    Step();
    EXPECT_FALSE(warm->started());
    scene.reset();  // the warm-up goes with its scene, dropping what was left
    EXPECT_EQ(ran, 0);
}

TEST_F(WarmUpTest, AFailingJobDoesNotStopTheOthers) {
    std::atomic<int> ran{0};
    auto* warm = scene->Own<WarmUp>(0);
    warm->Add([] { throw std::runtime_error("broken"); });
    warm->Add([&] { ++ran; });
    Step();
    warm->WaitIdle();
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace rr
