#pragma once
// Which collider pairs touch, step by step, and what began or ended since the step before.
// Colliders are known by slot numbers handed out here, so the order of events depends only on
// the order in which colliders came into the world, never on where they sit in memory.
//
// A collider that leaves the world (disabled, deactivated) keeps its slot until the next step is
// finished, so its trigger pairs can still report their exit; one that is destroyed ends its
// pairs silently (nothing may be handed a collider that is about to be freed).
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"

namespace rr {

class Collider;

struct ContactPair {
    uint32_t a = 0, b = 0;  // slots; set a < b (Add swaps the sides if needed)
    bool trigger = false;
    Vec3 point;
    Vec3 normal;            // from b toward a
    Vec3 relativeVelocity;  // a's velocity minus b's
    float impulse = 0.f;
};

struct ContactEvent {
    enum Type : uint8_t { kCollisionEnter, kTriggerEnter, kTriggerExit };
    Type type = kCollisionEnter;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Vec3 point;
    Vec3 normal;  // from b toward a
    Vec3 relativeVelocity;
    float impulse = 0.f;
};

class ContactTracker {
public:
    // Room for the pairs of a busy step from the start (players, the ball, a few ragdolls lying
    // in pieces on the floor): a step with more pairs than any before it grew the lists.
    static constexpr size_t kReservedPairs = 128;
    ContactTracker();

    // A slot for a collider coming into the world; it gets its old slot back when it left only
    // during this step (disabled and enabled again before the step ran: no exit, no enter).
    int Acquire(Collider* c, int previousSlot);
    void Release(int slot);  // left the world
    void Forget(int slot);   // about to be destroyed
    Collider* At(int slot) const;
    void Clear();

    void BeginStep() { current_.clear(); }
    void Add(ContactPair p);
    // Appends the events of the step just taken, in pair order, and frees the slots of colliders
    // that left.
    void Finish(std::vector<ContactEvent>& events);

    size_t touchingPairs() const { return previous_.size(); }

private:
    enum State : uint8_t { kFree, kLive, kRetired };
    struct Slot {
        Collider* collider = nullptr;
        State state = kFree;
    };
    struct Key {
        uint64_t key;
        bool trigger;
    };
    static uint64_t KeyOf(uint32_t a, uint32_t b) { return (uint64_t{a} << 32) | b; }

    std::vector<Slot> slots_;
    std::vector<int> free_, retired_;
    std::vector<ContactPair> current_;
    std::vector<Key> previous_, next_;
};

}  // namespace rr
