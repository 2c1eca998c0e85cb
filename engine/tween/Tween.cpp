/*
 * Plays sequences of moves, scales, rotations, values, waits and calls. The builder collects steps
 * until Play hands the whole list to a scene's system, which advances its live sequences on each
 * Animate. A sequence works through groups, a step plus those joined to it, and time left over
 * from one group flows into the next. Killing or finishing only sets a flag; the sweep after the
 * loop removes flagged entries, so list positions hold while callbacks run.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace rr {
namespace {

struct Running {
    TweenId id;
    std::vector<TweenBuilder::Step> steps;  // handed over by the builder: no copy per frame
    ObjectHandle owner;
    // Tells a sequence that never had an owner from one whose owner is gone, since the handle
    // tests false in both cases.
    bool hasOwner = false;
    size_t index = 0;  // first step of the current group
    float elapsed = 0;  // within the current group
    Clock clock = Clock::Game;
    bool dead = false;
};

// Ids are unique across scenes, so a stale id never kills another scene's sequence.
TweenId g_nextId = 1;

// The sequences of one scene, run in its animation slot.
class TweenSystem : public SceneSystem {
public:
    explicit TweenSystem(Scene&) {}
    TweenId Add(std::vector<TweenBuilder::Step> steps, ObjectHandle owner, bool hasOwner, Clock clock) {
        Running r;
        r.id = g_nextId++;
        r.steps = std::move(steps);
        r.owner = owner;
        r.hasOwner = hasOwner;
        r.clock = clock;
        list_.push_back(std::move(r));
        return list_.back().id;
    }
    void Animate(float dt) override {
        // The size is read again on each pass, so a sequence started by a callback here also gets
        // its first advance in this frame.
        for (size_t i = 0; i < list_.size(); ++i) {
            // Index, not iterator: a callback may start another sequence.
            Advance(i, list_[i].clock == Clock::Real ? Time::unscaledDeltaTime : dt);
        }
        std::erase_if(list_, [](const Running& r) { return r.dead; });
    }
    std::vector<Running> list_;

private:
    // The steps from `index` that run together: the first and every joined one after it.
    static size_t GroupEnd(const Running& r) {
        // The first step's own joined flag is ignored. With steps A, B (joined) and C, index 0
        // gives 2: A and B run together, and C opens the next group.
        size_t e = r.index + 1;
        while (e < r.steps.size() && r.steps[e].joined) ++e;
        return e;
    }
    // False when a target or the owner is gone: the sequence ends without touching anything.
    static bool Alive(const Running& r) {
        if (r.hasOwner && !r.owner) return false;
        // Looks at the whole list, not just the current group, so losing the target of a later or
        // finished step ends the sequence too. Steps that never had a target pass.
        for (const auto& s : r.steps)
            if (!s.target.empty() && !s.target) return false;
        return true;
    }
    static void Begin(TweenBuilder::Step& s, Transform* t) {
        if (!t) return;
        // Begin runs every frame, but a move or scale reads its start only the first time. Reading
        // it here rather than in the builder lets a second move set off from where the first one
        // ended.
        if (!s.fromSet) {
            if (s.kind == TweenBuilder::Step::Move) s.from = s.local ? t->localPosition() : t->position();
            if (s.kind == TweenBuilder::Step::Scale) s.from = t->localScale();
        }
        if (s.kind == TweenBuilder::Step::Rotate) s.qfrom = t->localRotation();
        s.fromSet = true;
    }
    static void Apply(TweenBuilder::Step& s, Transform* t, float f) {
        switch (s.kind) {
            case TweenBuilder::Step::Move: {
                // Unclamped because back and elastic curves overshoot: from 0 to 10, a factor of
                // 1.1 must give 11.
                Vec3 p = Vec3::LerpUnclamped(s.from, s.to, f);
                if (s.local) {
                    t->SetLocalPosition(p);
                } else {
                    t->SetPosition(p);
                }
                break;
            }
            case TweenBuilder::Step::Scale: t->SetLocalScale(Vec3::LerpUnclamped(s.from, s.to, f)); break;
            case TweenBuilder::Step::Rotate: t->SetLocalRotation(Quat::SlerpUnclamped(s.qfrom, s.qto, f)); break;
            case TweenBuilder::Step::Value:
                if (s.set) s.set(s.vfrom + (s.vto - s.vfrom) * f);
                break;
            default: break;
        }
    }
    void Advance(size_t i, float dt) {
        Running* r = &list_[i];
        if (r->dead) return;
        if (!Alive(*r)) {
            r->dead = true;
            return;
        }
        r->elapsed += dt;
        while (r->index < r->steps.size()) {
            size_t end = GroupEnd(*r);
            float groupLen = 0;
            // The group lasts as long as its longest step; shorter ones are applied again at their
            // end value until then.
            for (size_t k = r->index; k < end; ++k) groupLen = std::max(groupLen, r->steps[k].duration);
            for (size_t k = r->index; k < end; ++k) {
                auto& s = r->steps[k];
                GameObject* o = s.target.Get();
                Transform* t = o ? o->transform() : nullptr;
                // Waits and calls have no transform and stop here, though their durations have
                // already counted towards the group's length.
                if (!t && s.kind != TweenBuilder::Step::Value) continue;
                Begin(s, t);
                // A zero duration goes straight to the end value and avoids dividing by zero.
                float f = s.duration > 0 ? std::min(1.f, r->elapsed / s.duration) : 1.f;
                Apply(s, t, Evaluate(s.ease, f));
            }
            if (r->elapsed < groupLen) return;
            // Carries the excess over instead of dropping it: with 0.5 elapsed in a group of 0.3,
            // the next group starts at 0.2 in this same frame.
            r->elapsed -= groupLen;
            // Calls run once the group's time is up and its final values are applied, so a call
            // joined to a move of 0.5 fires when the move ends, not when it starts.
            for (size_t k = r->index; k < end; ++k) {
                if (r->steps[k].kind != TweenBuilder::Step::Call || !r->steps[k].call) continue;
                auto fn = r->steps[k].call;  // the call may add tweens and move list_
                TweenId id = r->id;
                fn();
                // The old pointer may dangle after the call, so the entry is looked up again by
                // id.
                r = Find(id, i);
                // The call may also have destroyed the owner or a target (or killed us).
                if (!r || r->dead) return;
                if (!Alive(*r)) {
                    r->dead = true;
                    return;
                }
            }
            r->index = end;
        }
        r->dead = true;
    }
    Running* Find(TweenId id, size_t hint) {
        // New sequences are appended, which leaves earlier indices alone, so the hint normally
        // matches and the search is a fallback.
        if (hint < list_.size() && list_[hint].id == id) return &list_[hint];
        for (auto& x : list_)
            if (x.id == id) return &x;
        return nullptr;
    }
};

// Killing and querying go through here and so reach just the current scene's sequences; without a
// system they do nothing, or report false or 0.
TweenSystem* CurrentSystem() {
    Scene* s = Scene::Current();
    return s ? s->FindService<TweenSystem>() : nullptr;
}

}  // namespace

TweenBuilder::Step& TweenBuilder::Add(Step s) {
    // Join marks one step only: the flag is used up here, and the step after that starts a new
    // group unless Join is called again.
    s.joined = joinNext_;
    joinNext_ = false;
    steps_.push_back(std::move(s));
    return steps_.back();
}

TweenBuilder& TweenBuilder::Move(Transform* t, const Vec3& to, float d, Ease e, bool local) {
    Step s;
    s.kind = Step::Move;
    s.target = t ? t->gameObject() : nullptr;
    s.to = to;
    s.duration = d;
    s.ease = e;
    s.local = local;
    Add(std::move(s));
    return *this;
}
TweenBuilder& TweenBuilder::MoveFrom(Transform* t, const Vec3& from, const Vec3& to, float d, Ease e, bool local) {
    Move(t, to, d, e, local);
    // Move has just appended its step, so back() is that one. Setting fromSet keeps Begin from
    // replacing the given start with the target's position.
    steps_.back().from = from;
    steps_.back().fromSet = true;
    return *this;
}
TweenBuilder& TweenBuilder::Scale(Transform* t, const Vec3& to, float d, Ease e) {
    Step s;
    s.kind = Step::Scale;
    s.target = t ? t->gameObject() : nullptr;
    s.to = to;
    s.duration = d;
    s.ease = e;
    Add(std::move(s));
    return *this;
}
TweenBuilder& TweenBuilder::Rotate(Transform* t, const Quat& to, float d, Ease e) {
    Step s;
    s.kind = Step::Rotate;
    s.target = t ? t->gameObject() : nullptr;
    s.qto = to;
    s.duration = d;
    s.ease = e;
    Add(std::move(s));
    return *this;
}
TweenBuilder& TweenBuilder::Value(float from, float to, float d, std::function<void(float)> set, Ease e) {
    Step s;
    s.kind = Step::Value;
    s.vfrom = from;
    s.vto = to;
    s.duration = d;
    s.ease = e;
    s.set = std::move(set);
    Add(std::move(s));
    return *this;
}
TweenBuilder& TweenBuilder::Wait(float d) {
    Step s;
    s.kind = Step::Wait;
    s.duration = d;
    Add(std::move(s));
    return *this;
}
TweenBuilder& TweenBuilder::Call(std::function<void()> fn) {
    Step s;
    s.kind = Step::Call;
    s.call = std::move(fn);
    Add(std::move(s));
    return *this;
}
TweenBuilder& TweenBuilder::Join() {
    joinNext_ = true;
    return *this;
}
TweenBuilder& TweenBuilder::SetClock(Clock c) {
    clock_ = c;
    return *this;
}
TweenId TweenBuilder::Play() {
    // Ids start at 1, so 0 can stand for "nothing was started".
    if (steps_.empty()) return 0;
    if (hasOwner_ && !owner_) return 0;  // the owner went before the sequence could start
    // The scene of the owner, else of the first target, else the current one.
    GameObject* anchor = owner_.Get();
    for (size_t i = 0; !anchor && i < steps_.size(); ++i) anchor = steps_[i].target.Get();
    Scene* scene = anchor ? anchor->scene() : Scene::Current();
    if (!scene) return 0;
    // Moving the steps out leaves the builder empty, so playing it a second time returns 0.
    return scene->Service<TweenSystem>()->Add(std::move(steps_), owner_, hasOwner_, clock_);
}

// Also works from inside a callback: Advance checks the flag as soon as the call returns and stops
// there.
void Tweens::Kill(TweenId id) {
    if (auto* sys = CurrentSystem())
        for (auto& r : sys->list_)
            if (r.id == id) r.dead = true;
}
void Tweens::KillAll(const Transform* target) {
    auto* sys = CurrentSystem();
    if (!sys || !target) return;
    // One step on the target is enough to end its whole sequence, including steps that move other
    // objects. Owners are not compared.
    for (auto& r : sys->list_)
        for (auto& s : r.steps)
            if (s.target.Refers(target->gameObject())) r.dead = true;
}
void Tweens::KillAll() {
    if (auto* sys = CurrentSystem())
        for (auto& r : sys->list_) r.dead = true;
}
bool Tweens::IsPlaying(TweenId id) {
    // A killed sequence stays listed until the next sweep, so the flag is checked as well as the
    // id.
    if (auto* sys = CurrentSystem())
        for (auto& r : sys->list_)
            if (r.id == id && !r.dead) return true;
    return false;
}
size_t Tweens::Count() {
    size_t n = 0;
    if (auto* sys = CurrentSystem())
        for (auto& r : sys->list_) n += !r.dead;
    return n;
}

}  // namespace rr
