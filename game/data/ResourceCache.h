#pragma once
// A pool of ready, inactive copies of one template: the ragdolls of one role in a match.
// Instantiating a ragdoll builds a skinned body, eleven bodies and ten joints; doing that at the
// moment a player is knocked flying would stall the frame, so the copies are made at the team
// set-up and handed out and taken back from then on.
//
// Each copy is prepared by the pool's owner as it is made (the ragdoll manager gives it its
// RagdollController with the pool's role id) and sits under the parent given at construction
// (the match's actor root). The pool never changes a copy's state:
// whoever takes one activates and places it, whoever gives it back has deactivated it.
//
// Copies are held by handle: anything may destroy them (a scene teardown, a test), and a copy
// that went is dropped from the lists instead of being handed out.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"

namespace rr {

class GameObject;
class Transform;
struct Prefab;

class ResourceCache {
public:
    // Keeps the three values and makes inInitialCacheSize copies at once when it is above 0.
    // `parent` is where the copies go (none: the scene root).
    // What a new copy gets before it goes into the pool (its id is the pool's).
    using Prepare = std::function<void(GameObject* copy, int id)>;
    ResourceCache(int id, std::string inName, int inInitialCacheSize, GameObject* parent = nullptr,
                  Prepare prepare = {});

    // The first copy of the ready ones (first in, first out); when none is ready, first makes
    // max(1, initial size) new ones. Null when the template cannot be loaded.
    GameObject* Get();
    // Takes back a copy this pool handed out; anything else (or a copy already back) is ignored.
    void Return(GameObject* inObject);
    // Takes back every handed-out copy, the most recently handed out first.
    void ReturnAll();
    // Makes copies until `n` are ready. For a quiet moment: a Get that finds none ready builds
    // them on the spot, in the middle of play.
    void KeepReady(size_t n);
    // Destroys every copy, handed out or not, and forgets the template.
    void Reset();

    int id() const { return m_id; }
    const std::string& resourceName() const { return m_ResourceName; }
    // Live copies in each list.
    size_t readyCount() const;
    size_t inSceneCount() const;
    bool IsReady(const GameObject* obj) const;
    bool IsInScene(const GameObject* obj) const;
    // The handed-out copies that are still alive, in the order they went.
    template <typename F>
    void ForEachInScene(F&& f) const {
        for (const ObjectHandle& h : _ItemInScene)
            if (GameObject* o = h.Get()) f(o);
    }

private:
    void CreateCopies(int n);
    void DropDestroyed();
    Prepare prepare_;

    std::vector<ObjectHandle> _Cache;        // ready, oldest first
    std::vector<ObjectHandle> _ItemInScene;  // handed out, in the order they went
    int m_InitialCacheSize = 0;
    // The template as last loaded. Looked up again before each use: the registry can drop and
    // replace templates (tests, a re-registration), and this must never point at a freed one.
    const Prefab* m_Prefab = nullptr;
    std::string m_ResourceName;
    int m_id = 0;
    ObjectHandle parent_;
};

}  // namespace rr
