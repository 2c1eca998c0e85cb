#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace rr {
namespace {

// A frame can cross many passes of a short clip played fast. Past this many in one frame the
// remaining whole passes are counted but their events are not sent: a receiver flooded with
// hundreds of calls in one frame helps nobody, and a zero-ish length must not hang the frame.
constexpr int kMaxPassesPerFrame = 256;

float EventTime(const AnimationEvent& e, float length) { return std::clamp(e.time, 0.f, length); }

}  // namespace

// --- playing --------------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<RuntimeAnimatorController> controller) {
    SettleBones();
    controller_ = std::move(controller);
    state_ = -1;
    time_ = 0.f;
    loops_ = 0;
    finished_ = false;
    fading_ = false;
    poseWritten_ = false;
    bindingValid_ = false;
    ++serial_;
}

bool Animator::Play(std::string_view stateName, float speed) { return StartState(stateName, speed, false); }

bool Animator::PlayFromStart(std::string_view stateName, float speed) {
    return StartState(stateName, speed, true);
}

bool Animator::StartState(std::string_view stateName, float speed, bool restart) {
    SetSpeed(speed);
    if (!controller_) return false;
    const auto& states = controller_->states();
    if (!restart && state_ >= 0 && states[static_cast<size_t>(state_)].name == stateName) return true;
    int i = controller_->FindStateIndex(stateName);
    if (i < 0) {
        // Asked for every frame by the game: say it once, not sixty times a second.
        if (lastMissingState_ != stateName) {
            lastMissingState_.assign(stateName);
            Log::Warn("animator on '", gameObject()->name(), "': controller '", controller_->name(),
                      "' has no state '", stateName, "'");
        }
        return false;
    }
    if (crossFade_ > 0.f && poseWritten_ && bindingValid_) {
        // From the whole pose a seen animator shows, the slots nobody kept too: a reader may yet
        // ask for the whole pose in the middle of this fade.
        CompletePose();
        fadeFrom_ = pose_;  // same size: no allocation
        fadeElapsed_ = 0.f;
        fading_ = true;
    }
    state_ = i;
    time_ = 0.f;
    loops_ = 0;
    fresh_ = true;
    atPassStart_ = true;
    finished_ = false;
    ++serial_;
    return true;
}

bool Animator::IsPlaying(std::string_view stateName) const {
    return controller_ && state_ >= 0 && controller_->states()[static_cast<size_t>(state_)].name == stateName;
}

bool Animator::HasState(std::string_view stateName) const {
    return controller_ && controller_->FindStateIndex(stateName) >= 0;
}

std::string_view Animator::currentStateName() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->states()[static_cast<size_t>(state_)].name;
}

const AnimationClip* Animator::currentClip() const {
    if (!controller_ || state_ < 0) return nullptr;
    return controller_->states()[static_cast<size_t>(state_)].clip.get();
}

float Animator::NormalizedTime() const {
    const AnimationClip* c = currentClip();
    if (!c) return 0.f;
    if (c->length() <= 0.f) return 1.f;
    float f = time_ / c->length();
    return c->loop() ? static_cast<float>(loops_) + f : std::min(f, 1.f);
}

// --- binding --------------------------------------------------------------------------------------

bool Animator::BindingCurrent() const {
    if (!bindingValid_ || boundControllerVersion_ != controller_->version()) return false;
    if (state_ < 0) return true;
    const AnimatorState& st = controller_->states()[static_cast<size_t>(state_)];
    return bindings_[static_cast<size_t>(st.clipIndex)].structureVersion == st.clip->structureVersion();
}

void Animator::Bind() {
    std::vector<Slot> old;
    old.swap(slots_);
    bindings_.clear();
    Transform* root = transform();
    int missing = 0;
    const std::string* firstMissing = nullptr;
    // The clips of a family key the same bones in the same order, mostly: track t of the clip
    // before, when it has this path, found the bone already (a path look-up walks the model and
    // compares names; a model's first binding did some nine hundred of them).
    struct Found {
        std::string_view path;
        Transform* bone;
        size_t slot;
    };
    std::vector<Found> byTrack;
    bindings_.reserve(controller_->animationClips().size());
    for (auto& clip : controller_->animationClips()) {
        ClipBinding cb;
        cb.clip = clip;
        cb.structureVersion = clip->structureVersion();
        cb.targets.reserve(clip->tracks().size());
        // A clip keyed by hand (not through a builder) works out its spans here, as the model
        // is bound, rather than at its first sample in open play (which allocates).
        clip->FinishKeys();
        for (size_t t = 0; t < clip->tracks().size(); ++t) {
            const BoneTrack& tr = clip->tracks()[t];
            if (t == byTrack.size()) byTrack.push_back({});
            Found& found = byTrack[t];
            if (found.path.data() == nullptr || found.path != tr.path) {
                found.path = tr.path;
                found.bone = root->Find(tr.path);
                found.slot = 0;
                while (found.slot < slots_.size() && slots_[found.slot].bone != found.bone) ++found.slot;
            }
            Transform* bone = found.bone;
            if (!bone) {
                if (missing++ == 0) firstMissing = &tr.path;
                continue;
            }
            const size_t s = found.slot;
            if (s == slots_.size()) {
                Slot slot;
                slot.bone = bone;
                // A bone bound before keeps the rest pose seen then; its current values are a
                // frame of some animation by now.
                auto prev =
                    std::find_if(old.begin(), old.end(), [bone](const Slot& o) { return o.bone == bone; });
                slot.rest = prev != old.end()
                                ? prev->rest
                                : BonePose{bone->localPosition(), bone->localRotation(), bone->localScale()};
                slots_.push_back(slot);
            }
            Slot& slot = slots_[s];
            slot.writesRotation |= tr.HasRotation();
            slot.writesPosition |= tr.HasPosition();
            slot.writesScale |= tr.HasScale();
            AnimationClip::TrackTarget target;
            target.track = static_cast<uint32_t>(t);
            target.pose = static_cast<uint32_t>(s);
            cb.targets.push_back(target);
        }
        bindings_.push_back(std::move(cb));
    }
    // Which channels each slot writes is known only now, after every clip.
    std::vector<uint8_t> keyed;
    auto channels = [](bool rotation, bool position, bool scale) {
        return static_cast<uint8_t>((rotation ? 1 : 0) | (position ? 2 : 0) | (scale ? 4 : 0));
    };
    for (ClipBinding& cb : bindings_) {
        keyed.assign(slots_.size(), 0);
        for (const AnimationClip::TrackTarget& target : cb.targets) {
            const BoneTrack& tr = cb.clip->tracks()[target.track];
            keyed[target.pose] |= channels(tr.HasRotation(), tr.HasPosition(), tr.HasScale());
        }
        // Marked in place (0xff), then gathered into a list of the exact size.
        size_t count = 0;
        for (size_t s = 0; s < slots_.size(); ++s) {
            const uint8_t written =
                channels(slots_[s].writesRotation, slots_[s].writesPosition, slots_[s].writesScale);
            if ((keyed[s] & written) != written) {
                keyed[s] = 0xff;
                ++count;
            }
        }
        cb.restSlots.reserve(count);
        for (size_t s = 0; s < slots_.size(); ++s)
            if (keyed[s] == 0xff) cb.restSlots.push_back(static_cast<uint32_t>(s));
    }
    if (missing > 0)
        Log::Warn("animator on '", gameObject()->name(), "': ", missing, " track(s) of controller '",
                  controller_->name(), "' find no bone (first: '", *firstMissing, "')");
    pose_.resize(slots_.size());
    for (size_t s = 0; s < slots_.size(); ++s) pose_[s] = slots_[s].rest;
    fadeFrom_ = pose_;
    fading_ = false;  // the old pose's slots no longer line up
    poseIsSample_ = false;
    poseComplete_ = true;
    samplePartial_ = false;
    lastBlended_ = false;
    // Room for a few readers, now: they ask in open play (the ball's hand at a catch, the dunk
    // camera's head), where nothing may allocate.
    if (lookOnly_ && keeps_.capacity() < 4) keeps_.reserve(4);
    slotOrder_.resize(slots_.size());
    for (size_t s = 0; s < slots_.size(); ++s) slotOrder_[s] = static_cast<uint32_t>(s);
    boundControllerVersion_ = controller_->version();
    bindingValid_ = true;
    MarkKept();
}

void Animator::Rebind() {
    SettleBones();
    bindingValid_ = false;
}

// --- who reads the pose ---------------------------------------------------------------------------

bool Animator::Lazy() const {
    if (!lookOnly_) return false;
    const Scene* scene = gameObject()->scene();
    return scene && !scene->seen();
}

void Animator::SetLookOnly(bool on) {
    if (lookOnly_ && !on) {
        lookOnly_ = false;
        SettleBones();
    }
    lookOnly_ = on;
}

bool Animator::KeepCurrent(const Transform* bone) {
    if (!bone || !bone->IsChildOf(transform())) return false;
    for (Keep& k : keeps_)
        if (k.bone == bone) {
            ++k.count;
            return true;
        }
    if (keeps_.capacity() < 4) keeps_.reserve(4);  // as at binding, for a keep asked before it
    keeps_.push_back(Keep{bone, 1});
    if (!bindingValid_) return true;  // marked when bound
    // The slots about to be kept were perhaps left out of the last evaluation: work them out
    // first, while the lists still say which they were.
    CompletePose();
    MarkKept();
    if (poseWritten_)
        for (size_t i = 0; i < keptSlots_; ++i) WriteSlot(slotOrder_[i]);
    return true;
}

void Animator::LetGo(const Transform* bone) {
    auto it = std::find_if(keeps_.begin(), keeps_.end(), [bone](const Keep& k) { return k.bone == bone; });
    if (it == keeps_.end() || --it->count > 0) return;
    keeps_.erase(it);
    // No pose to work out: a slot no longer kept was worked out by the last evaluation, and
    // working it out again (a pure function of the clip, the time and fadeFrom_) gives its bits.
    if (bindingValid_) MarkKept();
}

namespace {

// Moves the entries `kept` says yes to before the others, each part in its old order, without
// the buffer std::stable_partition takes (a keep asked for in open play must not allocate). The
// lists are a model's bones: the quadratic worst case is a few hundred moves.
template <typename T, typename Kept>
size_t KeptFirst(std::vector<T>& v, Kept kept) {
    size_t n = 0;
    for (size_t i = 0; i < v.size(); ++i)
        if (kept(v[i])) {
            std::rotate(v.begin() + static_cast<std::ptrdiff_t>(n),
                        v.begin() + static_cast<std::ptrdiff_t>(i),
                        v.begin() + static_cast<std::ptrdiff_t>(i + 1));
            ++n;
        }
    return n;
}

}  // namespace

void Animator::MarkKept() {
    for (Slot& slot : slots_) slot.kept = false;
    const Transform* root = transform();
    for (const Keep& k : keeps_)
        for (const Transform* t = k.bone; t; t = t->parent()) {
            for (Slot& slot : slots_)
                if (slot.bone == t) slot.kept = true;
            if (t == root) break;
        }
    auto keptSlot = [this](uint32_t s) { return slots_[s].kept; };
    keptSlots_ = KeptFirst(slotOrder_, keptSlot);
    for (ClipBinding& b : bindings_) {
        b.keptTargets =
            KeptFirst(b.targets, [this](const AnimationClip::TrackTarget& t) { return slots_[t.pose].kept; });
        b.keptRest = KeptFirst(b.restSlots, keptSlot);
    }
}

void Animator::CompletePose() {
    if (poseComplete_) return;
    poseComplete_ = true;
    // An incomplete pose was sampled at (sampledClip_, sampledTime_) for the kept slots, then
    // maybe blended by lastWeight_: the same for the others, through the same code.
    ClipBinding& b = bindings_[static_cast<size_t>(sampledClip_)];
    SampleOthers(b, sampledTime_);
    if (lastBlended_) {
        for (size_t i = keptSlots_; i < slotOrder_.size(); ++i) BlendSlot(slotOrder_[i], lastWeight_);
    } else {
        samplePartial_ = false;
    }
}

void Animator::SettleBones() {
    if (!bindingValid_ || poseComplete_) return;
    CompletePose();
    for (size_t i = keptSlots_; i < slotOrder_.size(); ++i) WriteSlot(slotOrder_[i]);
}

void Animator::WritePoseNow() {
    if (!bindingValid_ || !poseWritten_) return;
    CompletePose();
    for (size_t s = 0; s < slots_.size(); ++s) WriteSlot(s);
}

void Animator::ForgetBone(const Transform* bone) {
    for (auto& s : slots_)
        if (s.bone == bone) s.bone = nullptr;
    const size_t keeps = keeps_.size();
    std::erase_if(keeps_, [bone](const Keep& k) { return k.bone == bone; });
    if (keeps_.size() != keeps && bindingValid_) MarkKept();
}

// --- evaluation -----------------------------------------------------------------------------------

void Animator::Evaluate(float dt) {
    if (!controller_) return;
    if (!BindingCurrent()) {
        SettleBones();
        Bind();
    }
    if (state_ < 0) return;
    const AnimatorState& st = controller_->states()[static_cast<size_t>(state_)];
    const AnimationClip& clip = *st.clip;
    const float step = fresh_ ? 0.f : std::max(0.f, dt * speed_ * st.speed);
    fresh_ = false;

    const float from = time_;
    const bool includeFrom = atPassStart_;
    const bool wasFinished = finished_;
    const uint32_t serial = serial_;
    Advance(clip, from, includeFrom, step, false);
    WritePose(clip, std::max(0.f, dt));
    if (!wasFinished && !clip.events().empty() && serial == serial_) {
        // Held while its events are sent (a receiver may swap the controller away), and only
        // then: a copy per evaluation is two atomic counts for nothing.
        const std::shared_ptr<AnimationClip> hold = st.clip;
        Advance(*hold, from, includeFrom, step, true);
    }
}

void Animator::Advance(const AnimationClip& clip, float from, bool includeFrom, float step, bool fire) {
    const float length = clip.length();
    const bool loop = clip.loop() && length > 0.f;
    if (!loop) {
        const float to = std::min(from + step, length);
        if (fire) {
            FireRange(clip, from, to, includeFrom);
            return;
        }
        time_ = to;
        atPassStart_ = false;
        finished_ = to >= length;
        return;
    }
    float cur = from, remaining = step;
    int passes = 0, loops = loops_;
    bool include = includeFrom;
    while (cur + remaining >= length) {
        if (fire && !FireRange(clip, cur, length, include)) return;
        remaining -= length - cur;
        cur = 0.f;
        include = true;
        ++loops;
        if (++passes == kMaxPassesPerFrame) {
            const float whole = std::floor(remaining / length);
            loops += static_cast<int>(whole);
            remaining = std::max(0.f, remaining - whole * length);
            if (remaining >= length) remaining = 0.f;  // rounding
        }
    }
    if (fire) {
        FireRange(clip, cur, cur + remaining, include);
        return;
    }
    time_ = cur + remaining;
    loops_ = loops;
    atPassStart_ = false;
}

bool Animator::FireRange(const AnimationClip& clip, float from, float to, bool includeFrom) {
    const float length = clip.length();
    const uint32_t serial = serial_;
    const auto& events = clip.events();
    clip.BeginFiring();
    for (size_t i = 0; i < events.size(); ++i) {
        const AnimationEvent& e = events[i];
        const float t = EventTime(e, length);
        if (t > to) break;
        if (t < from || (t == from && !includeFrom)) continue;
        if (!gameObject()->SendMessage(e.method, e.arg) && !warnedNoReceiver_) {
            warnedNoReceiver_ = true;
            Log::Warn("animation event '", e.method, "' of clip '", clip.name(), "' has no receiver on '",
                      gameObject()->name(), "'");
        }
        // A receiver that played another state, swapped the controller or switched this
        // animator off ends this frame's events.
        if (serial != serial_ || !isActiveAndEnabled()) {
            clip.EndFiring();
            return false;
        }
    }
    clip.EndFiring();
    return true;
}

void Animator::WritePose(const AnimationClip& clip, float fadeDt) {
    const int clipIndex = controller_->states()[static_cast<size_t>(state_)].clipIndex;
    ClipBinding& b = bindings_[static_cast<size_t>(clipIndex)];
    const bool lazy = Lazy();
    // Bit for bit: a -0 and a +0 play head need not wrap alike.
    const bool held = poseIsSample_ && sampledClip_ == clipIndex && sampledKeys_ == clip.keyVersion() &&
                      std::memcmp(&sampledTime_, &time_, sizeof time_) == 0;
    if (!held) {
        if (lazy) {
            for (size_t i = 0; i < b.keptRest; ++i) pose_[b.restSlots[i]] = slots_[b.restSlots[i]].rest;
            // Most models keep nothing: not even a call then.
            if (b.keptTargets > 0) clip.SampleTracks(time_, b.targets.data(), b.keptTargets, pose_.data());
        } else {
            for (uint32_t s : b.restSlots) pose_[s] = slots_[s].rest;
            clip.SampleTracks(time_, b.targets.data(), b.targets.size(), pose_.data());
        }
        samplePartial_ = lazy;
        poseIsSample_ = true;
        sampledClip_ = clipIndex;
        sampledTime_ = time_;
        sampledKeys_ = clip.keyVersion();
    } else if (samplePartial_ && !lazy) {
        // Held since unseen evaluations that sampled the kept slots only: the rest now.
        SampleOthers(b, time_);
        samplePartial_ = false;
    }
    lastBlended_ = false;
    if (fading_) {
        fadeElapsed_ += fadeDt;
        const float w = crossFade_ > 0.f ? fadeElapsed_ / crossFade_ : 1.f;
        if (w >= 1.f) {
            fading_ = false;
        } else {
            poseIsSample_ = false;  // blended below
            lastBlended_ = true;
            lastWeight_ = w;
            if (lazy) {
                for (size_t i = 0; i < keptSlots_; ++i) BlendSlot(slotOrder_[i], w);
            } else {
                for (size_t s = 0; s < pose_.size(); ++s) BlendSlot(s, w);
            }
        }
    }
    poseComplete_ = !lazy || (!lastBlended_ && !samplePartial_);
    if (lazy) {
        for (size_t i = 0; i < keptSlots_; ++i) WriteSlot(slotOrder_[i]);
    } else {
        for (size_t s = 0; s < slots_.size(); ++s) WriteSlot(s);
    }
    poseWritten_ = true;
}

void Animator::SampleOthers(ClipBinding& b, float time) {
    for (size_t i = b.keptRest; i < b.restSlots.size(); ++i)
        pose_[b.restSlots[i]] = slots_[b.restSlots[i]].rest;
    b.clip->SampleTracks(time, b.targets.data() + b.keptTargets, b.targets.size() - b.keptTargets,
                         pose_.data());
}

inline void Animator::BlendSlot(size_t s, float w) {
    BonePose& p = pose_[s];
    const BonePose& f = fadeFrom_[s];
    p.position = Vec3::LerpUnclamped(f.position, p.position, w);
    p.rotation = Quat::Lerp(f.rotation, p.rotation, w);
    p.scale = Vec3::LerpUnclamped(f.scale, p.scale, w);
}

inline void Animator::WriteSlot(size_t s) const {
    const Slot& slot = slots_[s];
    if (!slot.bone) return;
    const BonePose& p = pose_[s];
    if (slot.writesPosition && slot.writesRotation) {
        slot.bone->SetLocalPositionAndRotation(p.position, p.rotation);
    } else if (slot.writesRotation) {
        slot.bone->SetLocalRotation(p.rotation);
    } else if (slot.writesPosition) {
        slot.bone->SetLocalPosition(p.position);
    }
    if (slot.writesScale) slot.bone->SetLocalScale(p.scale);
}

// --- lifecycle ------------------------------------------------------------------------------------

Animator::~Animator() {
    // OnDisable normally took it off the list already; never leave the system a freed pointer.
    if (system_) system_->Remove(this);
}

void Animator::OnEnable() {
    system_ = AnimationSystem::Of(gameObject()->scene());
    if (system_) system_->Add(this);
}

void Animator::OnDisable() {
    if (system_) system_->Remove(this);
    system_ = nullptr;
}

}  // namespace rr
