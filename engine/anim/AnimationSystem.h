#pragma once
// Evaluates every enabled animator of one scene in the scene's animation slot (after Update and
// routines, before LateUpdate), so LateUpdate code such as the camera sees this frame's pose.
//
// Make one per scene after the scene, and destroy it before the scene: it registers itself
// with the scene as a system and unregisters in its destructor. Animators enabled before the
// system existed are picked up when it is made.
#include <vector>

#include "engine/scene/Scene.h"

namespace rr {

class Animator;

class AnimationSystem : public SceneSystem {
public:
    explicit AnimationSystem(Scene& scene);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The system of a scene, or nothing.
    static AnimationSystem* Of(const Scene* scene);

    Scene& scene() const { return scene_; }
    // Enabled animators on active objects.
    size_t AnimatorCount() const { return animators_.size() - holes_; }

    void Animate(float dt) override;
    void OnObjectDestroyed(GameObject* obj) override;

private:
    friend class Animator;
    void Add(Animator* a);
    void Remove(Animator* a);

    Scene& scene_;
    // Walked by index: an event receiver may enable or disable animators mid-walk. Removal then
    // leaves a hole that is closed after the walk.
    std::vector<Animator*> animators_;
    size_t holes_ = 0;
    bool walking_ = false;
};

}  // namespace rr
