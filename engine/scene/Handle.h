#pragma once
// A reference to a scene object or a component that may outlive it.
//
// Anything that keeps hold of an object past the call that gave it (a tween's target, a delayed
// call's owner, the pressed button, the host's receiver, the match's ball and actors) keeps a
// Handle, never a raw pointer: objects are destroyed and recreated under such holders every few
// seconds of a match (a knocked-down player, a new ball per attack, a dialog that closes).
//
// A handle is an index into a process-wide slot table plus the slot's generation; Get() is one
// load and two compares. It resolves to nothing
//   - once Destroy has been called on the object (or the component), even though the memory
//     lives until the end of the frame: code that sees a pending destroy treats it as gone;
//   - after the object is freed, whatever now lives at that address or in that slot;
//   - after its scene is destroyed.
// The table is process-wide rather than per scene so that a handle never needs a scene pointer
// that could itself dangle (a test that makes a second scene, a restart).
//
// Main thread only, like the scene it points into. Handles are plain values: copy them freely.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace rr {

class GameObject;
class Component;

namespace detail {

class SlotTable {
public:
    struct Key {
        uint32_t index = 0;
        uint32_t generation = 0;  // 0: no slot
    };
    Key Acquire(void* p);
    void Release(Key k);
    // Points a live slot at p (nothing: the slot resolves to nothing until pointed again).
    void Set(Key k, void* p) {
        if (k.generation != 0 && k.index < slots_.size() && slots_[k.index].generation == k.generation)
            slots_[k.index].ptr = p;
    }
    void* Resolve(Key k) const {
        return k.index < slots_.size() && slots_[k.index].generation == k.generation ? slots_[k.index].ptr : nullptr;
    }
    size_t live() const { return live_; }

private:
    struct Slot {
        void* ptr = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };
    std::vector<Slot> slots_;
    uint32_t freeHead_ = UINT32_MAX;
    size_t live_ = 0;
};

// Inline: a match resolves handles a few hundred times a frame (every opponent of every player
// in every physics step), and the calls were most of the cost.
inline SlotTable& ObjectSlots() {
    static SlotTable t;
    return t;
}
// A component's slot points at it only while it is attached, not destroyed and not pending a
// destroy (of its own or of its object): the scene clears it the moment either is asked for
// (Scene::Destroy, DestroyNow), so resolving needs no look at the component. Danger: whatever
// makes Component::destroyPending() true must clear the slot too.
inline SlotTable& ComponentSlots() {
    static SlotTable t;
    return t;
}

// Defined where GameObject is complete (Handle.cpp): alive and not pending a destroy.
GameObject* ResolveObject(SlotTable::Key k);
inline Component* ResolveComponent(SlotTable::Key k) {
    return static_cast<Component*>(ComponentSlots().Resolve(k));
}
SlotTable::Key KeyOf(const GameObject* o);
SlotTable::Key KeyOf(const Component* c);

}  // namespace detail

template <typename T> class Handle {
    static constexpr bool kIsObject = std::is_same_v<std::remove_const_t<T>, GameObject>;

public:
    Handle() = default;
    // Implicit, so that `Handle<Ball> ball = newBall;` reads like the pointer it replaces.
    Handle(T* p) {  // NOLINT(google-explicit-constructor)
        if (p) key_ = detail::KeyOf(p);
    }

    T* Get() const {
        if (key_.generation == 0) return nullptr;
        if constexpr (kIsObject) {
            return detail::ResolveObject(key_);
        } else {
            return static_cast<T*>(detail::ResolveComponent(key_));
        }
    }
    // The caller has checked (or knows) that the target is alive.
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { key_ = {}; }
    // Same target, alive or not (a destroyed target compares equal to its old handle).
    bool operator==(const Handle& o) const {
        return key_.index == o.key_.index && key_.generation == o.key_.generation;
    }
    bool Refers(const T* p) const { return p && *this == Handle(const_cast<T*>(p)); }
    bool empty() const { return key_.generation == 0; }

private:
    detail::SlotTable::Key key_{};
};

using ObjectHandle = Handle<GameObject>;

}  // namespace rr
