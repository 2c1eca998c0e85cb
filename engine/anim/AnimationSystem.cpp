#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace rr {
namespace {

std::vector<AnimationSystem*>& Registry() {
    static std::vector<AnimationSystem*> systems;
    return systems;
}

}  // namespace

AnimationSystem::AnimationSystem(Scene& scene) : scene_(scene) {
    Registry().push_back(this);
    scene_.AddSystem(this);
    scene_.ForEachObject([this](GameObject* obj) {
        for (auto& c : obj->components())
            if (auto* a = dynamic_cast<Animator*>(c.get()); a && a->isActiveAndEnabled() && !a->system_) {
                a->system_ = this;
                Add(a);
            }
    });
}

AnimationSystem::~AnimationSystem() {
    for (Animator* a : animators_)
        if (a) a->system_ = nullptr;
    scene_.RemoveSystem(this);
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

AnimationSystem* AnimationSystem::Of(const Scene* scene) {
    for (AnimationSystem* s : Registry())
        if (&s->scene_ == scene) return s;
    return nullptr;
}

void AnimationSystem::Add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimationSystem::Remove(Animator* a) {
    auto it = std::find(animators_.begin(), animators_.end(), a);
    if (it == animators_.end()) return;
    if (walking_) {
        *it = nullptr;
        ++holes_;
    } else {
        animators_.erase(it);
    }
}

void AnimationSystem::Animate(float dt) {
    walking_ = true;
    // Index loop: animators enabled by an event are appended and evaluated this frame too.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        if (a) a->Evaluate(a->clock() == Clock::Real ? Time::unscaledDeltaTime : dt);
    }
    walking_ = false;
    if (holes_ > 0) {
        std::erase(animators_, nullptr);
        holes_ = 0;
    }
}

void AnimationSystem::OnObjectDestroyed(GameObject* obj) {
    // The animators of a destroyed model have left the list already (OnDisable runs first); this
    // is for a bone destroyed, or reparented away and destroyed, under a model that lives on.
    const Transform* t = obj->transform();
    for (Animator* a : animators_)
        if (a) a->ForgetBone(t);
}

}  // namespace rr
