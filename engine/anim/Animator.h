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
//
// Poses nobody sees. A look-only animator (SetLookOnly) in a scene that is not seen
// (Scene::seen() false: a headless run) writes only the bones someone keeps current, with their
// ancestors up to this object; its state, play head, loops, cross-fades and events run exactly
// as when seen, and the pose it would have written is worked out on demand from them. Seen, or
// not look-only (the default), every bound bone is written at every evaluation.
// THE CONTRACT: whatever the simulation reads of a look-only model's bones (a bone's local or
// world values, or those of an object parented under a bone, like the ball in the hand) is asked
// for: KeepCurrent for a bone read from frame to frame, WritePoseNow for a whole pose read once
// (a ragdoll copying the body at a knock). What is read then has the very bits the window's run
// reads. THE DANGER: a reader that does not ask reads a stale pose headless and a live one in the
// window, and the two play different matches (`--work-out-look` shows it: its hashes part).
// Also stale, and not caught here: keys changed on a clip after an unseen evaluation (a later
// WritePoseNow samples the new keys where the window wrote the old; clips are keyed at start-up).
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
    void Rebind();

    // --- who reads the pose (see the contract above) ---------------------------------------
    // Off by default. Turning it off brings every bone up to the last evaluation at once.
    void SetLookOnly(bool on);
    bool lookOnly() const { return lookOnly_; }
    // Keeps `bone` (this object or one under it) and its ancestors up to this object written at
    // every evaluation, and brings them up to the last evaluation's pose now, so that a reader
    // may read it at once. Counted: each call wants its LetGo. False, and nothing kept, for a
    // bone that is not under this object. A bone destroyed is let go by itself.
    bool KeepCurrent(const Transform* bone);
    void LetGo(const Transform* bone);
    // Writes every bone of the last evaluation's pose now, bit for bit what a seen animator has
    // written: for a reader of the whole body once. Nothing to do before the first evaluation.
    void WritePoseNow();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    struct Slot {
        Transform* bone = nullptr;
        BonePose rest;
        bool writesPosition = false, writesRotation = false, writesScale = false;
        bool kept = false;  // someone reads it (or a bone under it): written when unseen too
    };
    struct ClipBinding {
        // Held, not borrowed: a pose left to work out after an unseen evaluation still samples
        // this clip when the controller has dropped it since.
        std::shared_ptr<const AnimationClip> clip;
        uint32_t structureVersion = 0;
        // The tracks that found their bone, in track order, each with the slot it writes.
        std::vector<AnimationClip::TrackTarget> targets;
        // The slots that start a frame at rest: those with a channel written that no track here
        // keys. A slot whose written channels are all keyed takes every one from a sample.
        std::vector<uint32_t> restSlots;
        // Both lists hold the kept slots' entries first (an unseen evaluation does those; the
        // pose worked out later, the others), put so in place by MarkKept. The order of tracks
        // that write one slot is kept: it is all that matters to the pose.
        size_t keptTargets = 0, keptRest = 0;
    };
    struct Keep {
        const Transform* bone = nullptr;
        uint32_t count = 0;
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
    // The slots not kept, of clip binding `b` at `time`: rest, then the sample.
    void SampleOthers(ClipBinding& b, float time);
    void BlendSlot(size_t s, float w);  // pose_[s] from fadeFrom_[s] toward itself by w
    void WriteSlot(size_t s) const;
    // Whether this evaluation writes only the kept slots.
    bool Lazy() const;
    // Fills in the slots the last evaluation left out, from what it was (clip, play head, fade
    // weight), so that pose_ holds every slot as a seen evaluation would have.
    void CompletePose();
    // Before the binding goes: the bones as a seen animator would have left them.
    void SettleBones();
    // Marks the slots under the keeps and splits each binding's lists by them.
    void MarkKept();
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

    // Look-only bookkeeping. An unseen evaluation fills only the kept slots of pose_; the rest
    // is worked out from what that evaluation was (CompletePose) when the whole pose is wanted:
    // a cross-fade starting (fadeFrom_ is always whole), WritePoseNow, a new keep, a rebinding.
    bool lookOnly_ = false;
    bool poseComplete_ = true;    // every slot of pose_ holds the last evaluation's value
    bool samplePartial_ = false;  // poseIsSample_ holds for the kept slots only
    bool lastBlended_ = false;    // the last evaluation blended from fadeFrom_, by lastWeight_
    float lastWeight_ = 0.f;
    std::vector<Keep> keeps_;
    std::vector<uint32_t> slotOrder_;  // every slot, the kept ones (keptSlots_ of them) first
    size_t keptSlots_ = 0;
    std::string lastMissingState_;
};

}  // namespace rr
