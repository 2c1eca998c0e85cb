#pragma once
// Plays the named states of a shared controller on the bone hierarchy under its object.
//
// Rules the game relies on (it asks for the wanted state every frame):
// - Play of the state already current continues it; any other state starts from its beginning.
//   A state started since the last evaluation is first shown at its start, not one frame in.
// - Looping clips fire every event once per pass, including every pass a long frame skips over;
//   a clip that does not loop stops at its end, holds its last pose and reports finished.
// - Events send their method to this object's components (GameObject::SendMessage), after the
//   frame's pose is written.
// - A bone that the current clip does not key sits in its rest pose (its local values when the
//   animator first bound it), so a motion never leaks into the next state.
//
// Evaluation happens in the scene's animation slot (AnimationSystem), in game time by default;
// SetClock(Clock::Real) for models that must move on through slow motion (the menus' models).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"

namespace rr {

class AnimationSystem;

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<RuntimeAnimatorController> controller)
        : controller_(std::move(controller)) {}
    ~Animator() override;

    // Stops the current state; bones are bound again on the next evaluation.
    void SetController(std::shared_ptr<RuntimeAnimatorController> controller);
    const std::shared_ptr<RuntimeAnimatorController>& controller() const { return controller_; }

    // Sets the speed and plays the state (continue-or-restart, above). False, with the current
    // state kept, when the controller has no such state.
    bool Play(std::string_view stateName, float speed = 1.f);
    // Starts the state from its beginning even when it is already current.
    bool PlayFromStart(std::string_view stateName, float speed = 1.f);

    float speed() const { return speed_; }
    // Negative speeds play nothing backwards: they are taken as 0.
    void SetSpeed(float s) { speed_ = s > 0.f ? s : 0.f; }

    // True while `stateName` is the current state, finished or not.
    bool IsPlaying(std::string_view stateName) const;
    bool HasState(std::string_view stateName) const;
    // Empty when no state has been played.
    std::string_view currentStateName() const;
    const AnimationClip* currentClip() const;
    // Seconds into the current pass of the clip.
    float stateTime() const { return time_; }
    // Completed passes plus the fraction of the current one (a looping idle in its third pass
    // reads 2.x); a clip that does not loop reads 0 to 1.
    float NormalizedTime() const;
    // A clip that does not loop has reached its end.
    bool IsFinished() const { return finished_; }

    // Seconds over which a new state blends in from the pose shown when it was asked for.
    // 0 (the default) switches at once.
    void SetCrossFade(float seconds) { crossFade_ = seconds > 0.f ? seconds : 0.f; }
    float crossFade() const { return crossFade_; }

    // Game time by default.
    void SetClock(Clock c) { clock_ = c; }
    Clock clock() const { return clock_; }

    // Advances by dt seconds (already chosen scaled or unscaled), writes the pose and fires the
    // events crossed. Called by the AnimationSystem; tools may call it to pose a model.
    void Evaluate(float dt);
    // Finds the bones again on the next evaluation (after the model's hierarchy changed).
    void Rebind() { bindingValid_ = false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    struct Slot {
        Transform* bone = nullptr;
        BonePose rest;
        bool writesPosition = false, writesRotation = false, writesScale = false;
    };
    struct ClipBinding {
        const AnimationClip* clip = nullptr;
        uint32_t structureVersion = 0;
        // The tracks that found their bone, in track order, each with the slot it writes.
        std::vector<AnimationClip::TrackTarget> targets;
        // The slots that start a frame at rest: those with a channel written that no track here
        // keys. A slot whose written channels are all keyed takes every one from a sample.
        std::vector<uint32_t> restSlots;
    };

    bool StartState(std::string_view stateName, float speed, bool restart);
    void Bind();
    bool BindingCurrent() const;
    // Walks the play head from `from` by `step` seconds of clip time. Without `fire` it moves
    // the play head; with it, it only sends the events crossed, in time order, and stops when a
    // receiver starts another state or switches this animator off.
    void Advance(const AnimationClip& clip, float from, bool includeFrom, float step, bool fire);
    bool FireRange(const AnimationClip& clip, float from, float to, bool includeFrom);
    void WritePose(const AnimationClip& clip, float fadeDt);
    // A bone under this animator is being destroyed: never write to it again.
    void ForgetBone(const Transform* bone);

    std::shared_ptr<RuntimeAnimatorController> controller_;
    AnimationSystem* system_ = nullptr;

    int state_ = -1;
    float speed_ = 1.f;
    float time_ = 0.f;
    int loops_ = 0;
    bool fresh_ = false;        // started since the last evaluation
    bool atPassStart_ = false;  // events at time 0 of this pass have not fired yet
    bool finished_ = false;
    uint32_t serial_ = 0;  // bumped on every state start; events stop when it moves

    float crossFade_ = 0.f;
    float fadeElapsed_ = 0.f;
    bool fading_ = false;
    bool poseWritten_ = false;
    Clock clock_ = Clock::Game;
    bool warnedNoReceiver_ = false;

    bool bindingValid_ = false;
    uint32_t boundControllerVersion_ = 0;
    const RuntimeAnimatorController* boundController_ = nullptr;
    std::vector<Slot> slots_;
    std::vector<ClipBinding> bindings_;
    std::vector<BonePose> pose_, fadeFrom_;
    // pose_ holds just what clip `sampledClip_` (a binding index) gave at `sampledTime_` with
    // keys `sampledKeys_`: a held pose (a finished clip, a state at speed 0; a fifth of a
    // match's evaluations) is then not sampled again. Sampling is a pure function of the clip
    // and the time, so the kept pose has the very bits a new sample would.
    bool poseIsSample_ = false;
    int sampledClip_ = -1;
    float sampledTime_ = 0.f;
    uint32_t sampledKeys_ = 0;
    std::string lastMissingState_;
};

}  // namespace rr
