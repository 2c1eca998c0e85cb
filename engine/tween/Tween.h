#pragma once
// Eased moves, scales and rotations of transforms, waits and callbacks, chained into sequences
// that run in scaled or real time:
//
//   Tweens::Sequence().Move(coin, target, 0.4f, Ease::QuadIn).Call([&] { AddMoney(); }).Play();
//
// A tween on an object that is destroyed ends quietly with it (its callbacks do not run).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/tween/Ease.h"

namespace rr {

class Transform;

using TweenId = uint64_t;

class TweenBuilder {
public:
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
    TweenBuilder& RealTime(bool real = true);
    TweenId Play();

    // One step of a sequence; the runner reads these.
    struct Step {
        enum Kind { Move, Scale, Rotate, Value, Wait, Call } kind = Wait;
        Transform* target = nullptr;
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
    bool real_ = false;
    bool joinNext_ = false;
};

class Tweens {
public:
    static TweenBuilder Sequence() { return {}; }
    static void Kill(TweenId id);
    static void KillAll(const Transform* target);
    static void KillAll();
    static bool IsPlaying(TweenId id);
    static size_t Count();
};

}  // namespace rr
