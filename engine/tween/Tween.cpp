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
    size_t index = 0;                        // first step of the current group
    float elapsed = 0;                       // within the current group
    bool real = false;
    bool dead = false;
};

// Runs the sequences in the animation slot of the current scene. It re-registers itself with
// whatever scene is current, so tests that make a fresh scene get a fresh runner.
class TweenSystem : public SceneSystem {
public:
    static TweenSystem& Get() {
        static TweenSystem s;
        Scene* cur = Scene::Current();
        if (cur && (s.scene_ != cur || !cur->HasSystem(&s))) {
            s.list_.clear();
            s.scene_ = cur;
            cur->AddSystem(&s);
        }
        return s;
    }
    TweenId Add(std::vector<TweenBuilder::Step> steps, bool real) {
        Running r;
        r.id = next_++;
        r.steps = std::move(steps);
        r.real = real;
        list_.push_back(std::move(r));
        return list_.back().id;
    }
    void Animate(float dt) override {
        for (size_t i = 0; i < list_.size(); ++i) {
            // Index, not iterator: a callback may start another sequence.
            Advance(i, list_[i].real ? Time::unscaledDeltaTime : dt);
        }
        std::erase_if(list_, [](const Running& r) { return r.dead; });
    }
    void OnObjectDestroyed(GameObject* obj) override {
        const Transform* t = obj->transform();
        for (auto& r : list_)
            for (auto& s : r.steps)
                if (s.target == t) r.dead = true;
    }
    std::vector<Running> list_;

private:
    // The steps from `index` that run together: the first and every joined one after it.
    static size_t GroupEnd(const Running& r) {
        size_t e = r.index + 1;
        while (e < r.steps.size() && r.steps[e].joined) ++e;
        return e;
    }
    static void Begin(TweenBuilder::Step& s) {
        if (!s.target) return;
        if (!s.fromSet) {
            if (s.kind == TweenBuilder::Step::Move) s.from = s.local ? s.target->localPosition() : s.target->position();
            if (s.kind == TweenBuilder::Step::Scale) s.from = s.target->localScale();
        }
        if (s.kind == TweenBuilder::Step::Rotate) s.qfrom = s.target->localRotation();
        s.fromSet = true;
    }
    static void Apply(TweenBuilder::Step& s, float f) {
        switch (s.kind) {
            case TweenBuilder::Step::Move: {
                Vec3 p = Vec3::LerpUnclamped(s.from, s.to, f);
                if (s.local) {
                    s.target->SetLocalPosition(p);
                } else {
                    s.target->SetPosition(p);
                }
                break;
            }
            case TweenBuilder::Step::Scale: s.target->SetLocalScale(Vec3::LerpUnclamped(s.from, s.to, f)); break;
            case TweenBuilder::Step::Rotate: s.target->SetLocalRotation(Quat::SlerpUnclamped(s.qfrom, s.qto, f)); break;
            case TweenBuilder::Step::Value:
                if (s.set) s.set(s.vfrom + (s.vto - s.vfrom) * f);
                break;
            default: break;
        }
    }
    void Advance(size_t i, float dt) {
        Running* r = &list_[i];
        if (r->dead) return;
        r->elapsed += dt;
        while (r->index < r->steps.size()) {
            size_t end = GroupEnd(*r);
            float groupLen = 0;
            for (size_t k = r->index; k < end; ++k) groupLen = std::max(groupLen, r->steps[k].duration);
            for (size_t k = r->index; k < end; ++k) {
                auto& s = r->steps[k];
                Begin(s);
                float f = s.duration > 0 ? std::min(1.f, r->elapsed / s.duration) : 1.f;
                Apply(s, Evaluate(s.ease, f));
            }
            if (r->elapsed < groupLen) return;
            r->elapsed -= groupLen;
            for (size_t k = r->index; k < end; ++k) {
                if (r->steps[k].kind != TweenBuilder::Step::Call || !r->steps[k].call) continue;
                auto fn = r->steps[k].call;  // the call may add tweens and move list_
                TweenId id = r->id;
                fn();
                r = Find(id, i);
                if (!r || r->dead) return;
            }
            r->index = end;
        }
        r->dead = true;
    }
    Running* Find(TweenId id, size_t hint) {
        if (hint < list_.size() && list_[hint].id == id) return &list_[hint];
        for (auto& x : list_)
            if (x.id == id) return &x;
        return nullptr;
    }
    Scene* scene_ = nullptr;
    TweenId next_ = 1;
};

}  // namespace

TweenBuilder::Step& TweenBuilder::Add(Step s) {
    s.joined = joinNext_;
    joinNext_ = false;
    steps_.push_back(std::move(s));
    return steps_.back();
}

TweenBuilder& TweenBuilder::Move(Transform* t, const Vec3& to, float d, Ease e, bool local) {
    Step s;
    s.kind = Step::Move;
    s.target = t;
    s.to = to;
    s.duration = d;
    s.ease = e;
    s.local = local;
    Add(std::move(s));
    return *this;
}
TweenBuilder& TweenBuilder::MoveFrom(Transform* t, const Vec3& from, const Vec3& to, float d, Ease e, bool local) {
    Move(t, to, d, e, local);
    steps_.back().from = from;
    steps_.back().fromSet = true;
    return *this;
}
TweenBuilder& TweenBuilder::Scale(Transform* t, const Vec3& to, float d, Ease e) {
    Step s;
    s.kind = Step::Scale;
    s.target = t;
    s.to = to;
    s.duration = d;
    s.ease = e;
    Add(std::move(s));
    return *this;
}
TweenBuilder& TweenBuilder::Rotate(Transform* t, const Quat& to, float d, Ease e) {
    Step s;
    s.kind = Step::Rotate;
    s.target = t;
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
TweenBuilder& TweenBuilder::RealTime(bool real) {
    real_ = real;
    return *this;
}
TweenId TweenBuilder::Play() {
    if (steps_.empty()) return 0;
    return TweenSystem::Get().Add(std::move(steps_), real_);
}

void Tweens::Kill(TweenId id) {
    for (auto& r : TweenSystem::Get().list_)
        if (r.id == id) r.dead = true;
}
void Tweens::KillAll(const Transform* target) {
    for (auto& r : TweenSystem::Get().list_)
        for (auto& s : r.steps)
            if (s.target == target) r.dead = true;
}
void Tweens::KillAll() {
    for (auto& r : TweenSystem::Get().list_) r.dead = true;
}
bool Tweens::IsPlaying(TweenId id) {
    for (auto& r : TweenSystem::Get().list_)
        if (r.id == id && !r.dead) return true;
    return false;
}
size_t Tweens::Count() {
    size_t n = 0;
    for (auto& r : TweenSystem::Get().list_) n += !r.dead;
    return n;
}

}  // namespace rr
