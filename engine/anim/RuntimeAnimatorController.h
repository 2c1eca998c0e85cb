#pragma once
// The named states of one model family and the clips they play.
//
// One controller is shared (std::shared_ptr, never copied) by every model of a family, e.g. every
// instance of one role, so the clips and their events are the same objects for all of them.
// Roles share most motions but have their own cheers and dunks: `Override` makes a controller
// with the base's states and some of its clips swapped, keeping the rest shared with the base.
// (Not "AnimatorController": the game names its per-player animation driver so.)
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace rr {

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.f;   // multiplied with the animator's speed
    int clipIndex = -1;  // into animationClips()
};

class RuntimeAnimatorController {
public:
    explicit RuntimeAnimatorController(std::string name) : name_(std::move(name)) {}
    RuntimeAnimatorController(const RuntimeAnimatorController&) = delete;
    RuntimeAnimatorController& operator=(const RuntimeAnimatorController&) = delete;

    const std::string& name() const { return name_; }

    // Adds a state, or replaces the clip and speed of the state with that name. States keep the
    // order they were first added in. A state without a clip is refused (logged).
    void AddState(std::string stateName, std::shared_ptr<AnimationClip> clip, float speed = 1.f);
    const std::vector<AnimatorState>& states() const { return states_; }
    int FindStateIndex(std::string_view stateName) const;
    const AnimatorState* FindState(std::string_view stateName) const;

    // Every distinct clip the states play, in the order first used.
    const std::vector<std::shared_ptr<AnimationClip>>& animationClips() const { return clips_; }
    AnimationClip* FindClip(std::string_view clipName) const;

    // Changes whenever a state or clip is added or swapped, so animators know to bind again.
    uint32_t version() const { return version_; }

    // A controller named `name` with the base's states, where each state playing a clip named
    // in `replacements` plays the replacement instead. Clips not replaced stay shared with the
    // base (their events too). A replacement naming no clip of the base is logged and ignored.
    // States added to the base later do not appear in the override.
    static std::shared_ptr<RuntimeAnimatorController> Override(
        const RuntimeAnimatorController& base, std::string name,
        const std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>>& replacements);

private:
    void RebuildClipList();

    std::string name_;
    std::vector<AnimatorState> states_;
    std::vector<std::shared_ptr<AnimationClip>> clips_;
    uint32_t version_ = 0;
};

}  // namespace rr
