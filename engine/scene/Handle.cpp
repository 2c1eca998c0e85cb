/*
 * Slots given up through Release form a free list that Acquire draws on first, and each reuse
 * carries a new generation, so older keys no longer match.
 */
#include "engine/scene/Handle.h"

#include "engine/scene/GameObject.h"

namespace rr::detail {

SlotTable::Key SlotTable::Acquire(void* p) {
    uint32_t index;
    if (freeHead_ != UINT32_MAX) {
        index = freeHead_;
        freeHead_ = slots_[index].nextFree;
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].ptr = p;
    ++live_;
    return {index, slots_[index].generation};
}

void SlotTable::Release(Key k) {
    // A second Release of the same key stops here; otherwise the slot would enter the free list
    // twice.
    if (k.generation == 0 || k.index >= slots_.size() || slots_[k.index].generation != k.generation) return;
    Slot& s = slots_[k.index];
    s.ptr = nullptr;
    // Generation 0 means "no slot": skip it when the counter wraps after four billion reuses.
    if (++s.generation == 0) s.generation = 1;
    s.nextFree = freeHead_;
    freeHead_ = k.index;
    --live_;
}

GameObject* ResolveObject(SlotTable::Key k) {
    auto* o = static_cast<GameObject*>(ObjectSlots().Resolve(k));
    // The slot keeps its pointer while a destroy is pending, so the object's flag decides.
    return o && !o->destroyPending() ? o : nullptr;
}

SlotTable::Key KeyOf(const GameObject* o) { return o->slot_; }
SlotTable::Key KeyOf(const Component* c) { return c->slot_; }

}  // namespace rr::detail
