// Slot numbers decide the order of contact events, so they must depend only on which colliders
// are in the world when a slot is handed out, never on the order in which others left it: a pool
// that makes and puts away more copies (ragdolls) must not change who hears of a contact first.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/ContactTracker.h"

namespace rr {
namespace {

Collider* Fake(int i) { return reinterpret_cast<Collider*>(static_cast<uintptr_t>(0x1000 + 16 * i)); }

struct LeaveOrder {
    std::vector<int> leave;  // indices of the first five colliders, in the order they leave
};

class SlotsAfterLeaving : public ::testing::TestWithParam<LeaveOrder> {};

TEST_P(SlotsAfterLeaving, NewCollidersTakeTheLowestFreeSlotsWhateverOrderTheOthersLeftIn) {
    ContactTracker tracker;
    std::vector<int> slots;
    for (int i = 0; i < 5; ++i) slots.push_back(tracker.Acquire(Fake(i), -1));
    for (int i : GetParam().leave) tracker.Release(slots[static_cast<size_t>(i)]);
    std::vector<ContactEvent> events;
    tracker.BeginStep();
    tracker.Finish(events);  // the slots of those that left are free from here on
    std::vector<int> freed;
    for (int i : GetParam().leave) freed.push_back(slots[static_cast<size_t>(i)]);
    std::sort(freed.begin(), freed.end());
    for (size_t k = 0; k < freed.size(); ++k)
        EXPECT_EQ(tracker.Acquire(Fake(10 + static_cast<int>(k)), -1), freed[k]) << "newcomer " << k;
    EXPECT_EQ(tracker.Acquire(Fake(20), -1), 5) << "with none free, a new slot at the end";
}

INSTANTIATE_TEST_SUITE_P(Orders, SlotsAfterLeaving,
                         ::testing::Values(LeaveOrder{{1, 3}}, LeaveOrder{{3, 1}}, LeaveOrder{{4, 0, 2}},
                                           LeaveOrder{{2, 0, 4}}, LeaveOrder{{0, 1, 2, 3, 4}},
                                           LeaveOrder{{4, 3, 2, 1, 0}}));

}  // namespace
}  // namespace rr
