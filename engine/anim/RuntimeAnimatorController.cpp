/*
 * States live in one vector, and the distinct clips they play in a second one derived from it.
 * AddState and Override edit the states first and then call RebuildClipList, which recomputes the
 * clip list, each state's index into it and the version. Lookups by name are linear scans that
 * return the first match and report a miss as -1 or null.
 */
#include "engine/anim/RuntimeAnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace rr {

void RuntimeAnimatorController::AddState(std::string stateName, std::shared_ptr<AnimationClip> clip,
                                         float speed) {
    if (!clip) {
        Log::Error("animator controller '", name_, "': state '", stateName, "' has no clip");
        return;
    }
    int i = FindStateIndex(stateName);
    if (i >= 0) {
        states_[static_cast<size_t>(i)].clip = std::move(clip);
        states_[static_cast<size_t>(i)].speed = speed;
    } else {
        // The -1 is a placeholder: the rebuild below gives the state its real index.
        states_.push_back(AnimatorState{std::move(stateName), std::move(clip), speed, -1});
    }
    RebuildClipList();
}

int RuntimeAnimatorController::FindStateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == stateName) return static_cast<int>(i);
    return -1;
}

const AnimatorState* RuntimeAnimatorController::FindState(std::string_view stateName) const {
    int i = FindStateIndex(stateName);
    // Points into the states vector, so an AddState that grows it leaves the pointer dangling. An
    // index stays good, since states are never removed or reordered.
    return i >= 0 ? &states_[static_cast<size_t>(i)] : nullptr;
}

AnimationClip* RuntimeAnimatorController::FindClip(std::string_view clipName) const {
    for (auto& c : clips_)
        if (c->name() == clipName) return c.get();
    return nullptr;
}

void RuntimeAnimatorController::RebuildClipList() {
    // A swapped clip may leave the list; rebuilding keeps it to the clips actually played.
    clips_.clear();
    for (auto& s : states_) {
        // Clips are compared by pointer, not by name. States playing A, B, A give the list A, B
        // and the indices 0, 1, 0.
        auto it = std::find(clips_.begin(), clips_.end(), s.clip);
        if (it == clips_.end()) {
            s.clipIndex = static_cast<int>(clips_.size());
            clips_.push_back(s.clip);
        } else {
            s.clipIndex = static_cast<int>(it - clips_.begin());
        }
    }
    ++version_;
}

std::shared_ptr<RuntimeAnimatorController> RuntimeAnimatorController::Override(
    const RuntimeAnimatorController& base, std::string name,
    const std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>>& replacements) {
    auto out = std::make_shared<RuntimeAnimatorController>(std::move(name));
    out->states_ = base.states_;
    for (auto& [clipName, clip] : replacements) {
        if (!clip) {
            Log::Error("override '", out->name_, "': no replacement clip for '", clipName, "'");
            continue;
        }
        bool used = false;
        // Match on the base's clips, so that a replacement carrying the same name is not
        // taken for the original by a later entry.
        for (size_t i = 0; i < base.states_.size(); ++i)
            if (base.states_[i].clip->name() == clipName) {
                // When two entries name the same base clip, the later one wins.
                out->states_[i].clip = clip;
                used = true;
            }
        if (!used)
            Log::Warn("override '", out->name_, "': base '", base.name_, "' has no clip '", clipName, "'");
    }
    out->RebuildClipList();
    return out;
}

}  // namespace rr
