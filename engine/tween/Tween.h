#pragma once
// Eased moves, scales and rotations of transforms, waits and callbacks, chained into sequences
// that run in game time (the default) or real time (SetClock(Clock::Real)):
//
//   Tweens::Sequence(coin).Move(coin->transform(), target, 0.4f, Ease::QuadIn)
//       .Call([this] { AddMoney(); }).Play();
//
// Sequences belong to the scene of their owner (or of their first target, or the current scene
// when they have neither) and run in its animation slot; another scene never sees or stops
// them. Targets and the owner are held by handle: when any of them goes, the sequence ends
// quietly on that frame and its remaining callbacks never run. Give a sequence whose callbacks
// capture `this` the object of `this` as its owner; that is what keeps them from outliving it.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"

namespace rr {

class Transform;
class Scene;

using TweenId = uint64_t;

class TweenBuilder {
public:
    explicit TweenBuilder(GameObject* owner = nullptr) : owner_(owner), hasOwner_(owner != nullptr) {}

    // Moves to a position (local to the parent by default).
    TweenBuilder& Move(Transform* t, const Vec3& to, float duration, Ease ease = Ease::QuadOut, bool local = true);
    TweenBuilder& MoveFrom(Transform* t, const Vec3& from, const Vec3& to, float duration, Ease ease = Ease::QuadOut,
                           bool local = true);
    TweenBuilder& Scale(Transform* t, const Vec3& to, float duration, Ease ease = Ease::QuadOut);
    TweenBuilder& Rotate(Transform* t, const Quat& to, float duration, Ease ease = Ease::QuadOut);
    // Any float, through a setter (alpha, a counter's shown value, ...).
    TweenBuilder& Value(float from, float to, float duration, std::function<void(float)> set,
                        Ease ease = Ease::Linear);
    TweenBuilder& Wait(float duration);
    TweenBuilder& Call(std::function<void()> fn);
    // The next step starts together with the previous one instead of after it.
    TweenBuilder& Join();
    // Game time by default.
    TweenBuilder& SetClock(Clock c);
    // 0 when there is nothing to play (no steps, or the owner is already gone).
    TweenId Play();

    // One step of a sequence; the runner reads these.
    struct Step {
        enum Kind { Move, Scale, Rotate, Value, Wait, Call } kind = Wait;
        ObjectHandle target;  // the transform's object; empty for waits, calls and values
        bool local = true, fromSet = false, joined = false;
        Vec3 from{}, to{};
        Quat qfrom{}, qto{};
        float vfrom = 0, vto = 0;
        float duration = 0;
        Ease ease = Ease::Linear;
        std::function<void(float)> set;
        std::function<void()> call;
    };
private:
    Step& Add(Step s);
    std::vector<Step> steps_;
    ObjectHandle owner_;
    bool hasOwner_ = false;
    Clock clock_ = Clock::Game;
    bool joinNext_ = false;
};

// The queries and kills act on the current scene's sequences.
class Tweens {
public:
    static TweenBuilder Sequence(GameObject* owner = nullptr) { return TweenBuilder(owner); }
    static void Kill(TweenId id);
    static void KillAll(const Transform* target);  // every sequence moving it
    static void KillAll();
    static bool IsPlaying(TweenId id);
    static size_t Count();
};

}  // namespace rr
