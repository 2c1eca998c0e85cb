/*
 * Turns the contact pairs of each step into enter and exit events. Colliders are known by slot
 * numbers from Acquire; Add collects pairs of slots, and Finish sorts and merges them, then
 * compares them with the previous step's pairs. A released slot stays reserved until Finish has
 * made that comparison, so its number can't pass to another collider too early. Events come out in
 * order of slot numbers, not in the order the contacts were added.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <functional>

namespace rr {

ContactTracker::ContactTracker() {
    current_.reserve(kReservedPairs);
    previous_.reserve(kReservedPairs);
    next_.reserve(kReservedPairs);
}

int ContactTracker::Acquire(Collider* c, int previousSlot) {
    if (previousSlot >= 0 && previousSlot < static_cast<int>(slots_.size())) {
        Slot& s = slots_[static_cast<size_t>(previousSlot)];
        // A collider taken out and put back before Finish gets its old slot again, so its ongoing
        // contacts keep their keys and don't begin anew.
        if (s.state == kRetired && s.collider == c) {
            s.state = kLive;
            return previousSlot;
        }
    }
    int slot;
    if (!free_.empty()) {
        // The lowest free slot: a slot's number then depends only on which colliders are in the
        // world when it is handed out, not on the order others left it. Pooled copies made and put
        // away (ragdolls) leave no trace in the numbers, and so in the order of events.
        std::pop_heap(free_.begin(), free_.end(), std::greater<>{});
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<int>(slots_.size());
        slots_.push_back({});
    }
    slots_[static_cast<size_t>(slot)] = {c, kLive};
    return slot;
}

// The collider pointer stays in the slot, so Finish can still report a trigger exit for a collider
// that was merely disabled.
void ContactTracker::Release(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    Slot& s = slots_[static_cast<size_t>(slot)];
    if (s.state != kLive) return;
    s.state = kRetired;
    retired_.push_back(slot);
}

void ContactTracker::Forget(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    Slot& s = slots_[static_cast<size_t>(slot)];
    if (s.state == kFree) return;
    // Clearing the pointer makes At return null, so Finish sends no event naming a destroyed
    // collider. A slot already retired is in retired_ and isn't added again.
    s.collider = nullptr;
    if (s.state == kLive) {
        s.state = kRetired;
        retired_.push_back(slot);
    }
}

Collider* ContactTracker::At(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return nullptr;
    return slots_[static_cast<size_t>(slot)].collider;
}

// Slot numbers handed out earlier mean nothing after this; colliders must acquire new ones.
void ContactTracker::Clear() {
    slots_.clear();
    free_.clear();
    retired_.clear();
    current_.clear();
    previous_.clear();
    next_.clear();
}

void ContactTracker::Add(ContactPair p) {
    if (p.a == p.b) return;
    // The lower slot goes first, so (7, 3) and (3, 7) share one key. The normal and relative
    // velocity depend on which side is a, so they flip with the swap.
    if (p.a > p.b) {
        std::swap(p.a, p.b);
        p.normal = -p.normal;
        p.relativeVelocity = -p.relativeVelocity;
    }
    current_.push_back(p);
}

void ContactTracker::Finish(std::vector<ContactEvent>& events) {
    std::sort(current_.begin(), current_.end(),
              [](const ContactPair& x, const ContactPair& y) { return KeyOf(x.a, x.b) < KeyOf(y.a, y.b); });
    // One pair can come from several manifolds (parts of compounds): keep the first, add up the
    // impulses.
    size_t w = 0;
    for (size_t r = 0; r < current_.size(); ++r) {
        if (w > 0 && current_[w - 1].a == current_[r].a && current_[w - 1].b == current_[r].b) {
            current_[w - 1].impulse += current_[r].impulse;
            current_[w - 1].trigger = current_[w - 1].trigger || current_[r].trigger;
            continue;
        }
        current_[w++] = current_[r];
    }
    current_.resize(w);

    next_.clear();
    size_t i = 0, j = 0;
    // Only trigger pairs report their end; solid contacts stop silently. The high half of the key
    // is slot a and the low half slot b.
    auto ended = [&](const Key& k) {
        if (!k.trigger) return;
        Collider* a = At(static_cast<int>(k.key >> 32));
        Collider* b = At(static_cast<int>(k.key & 0xffffffffu));
        if (!a || !b) return;  // one of them is being destroyed
        ContactEvent e;
        e.type = ContactEvent::kTriggerExit;
        e.a = a;
        e.b = b;
        events.push_back(e);
    };
    // Walks two lists sorted by key side by side. With previous pairs 1, 2 and current pairs 2, 3,
    // pair 1 has ended, 2 goes on without an event and 3 begins. Pairs are added to next_ in key
    // order, so it is ready for the next comparison.
    while (i < current_.size() || j < previous_.size()) {
        if (i < current_.size()) {
            const ContactPair& c = current_[i];
            uint64_t key = KeyOf(c.a, c.b);
            if (j < previous_.size() && previous_[j].key < key) {
                ended(previous_[j++]);
                continue;
            }
            // Smaller previous keys were dealt with above, so a key that differs here has no match
            // in the last step.
            bool began = j >= previous_.size() || previous_[j].key != key;
            if (!began) ++j;
            next_.push_back({key, c.trigger});
            ++i;
            if (!began) continue;
            Collider* a = At(static_cast<int>(c.a));
            Collider* b = At(static_cast<int>(c.b));
            if (!a || !b) continue;
            ContactEvent e;
            e.type = c.trigger ? ContactEvent::kTriggerEnter : ContactEvent::kCollisionEnter;
            e.a = a;
            e.b = b;
            e.point = c.point;
            e.normal = c.normal;
            e.relativeVelocity = c.relativeVelocity;
            e.impulse = c.impulse;
            events.push_back(e);
        } else {
            ended(previous_[j++]);
        }
    }
    // Swapping hands over the new list without copying and keeps both buffers for reuse.
    previous_.swap(next_);

    for (int r : retired_) {
        Slot& s = slots_[static_cast<size_t>(r)];
        if (s.state != kRetired) continue;  // came back before the step
        s = {};
        // The greater<> comparison keeps the smallest number on top, so with 5 and 2 free Acquire
        // hands out 2. Both places must use the same comparison.
        free_.push_back(r);
        std::push_heap(free_.begin(), free_.end(), std::greater<>{});
    }
    retired_.clear();
}

}  // namespace rr
