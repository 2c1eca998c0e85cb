/*
 * Shows and hides pooled effects by countdowns. InitFx makes them inactive, the show calls
 * activate one and set its seconds, and Update counts down and hides what has run out; a negative
 * countdown means idle. The subscribeHighest and courtPoint links must be set before InitFx, which
 * reads them once, while the other two are read when needed.
 */
#include "game/presentation/FxManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/fx/FxTemplates.h"
#include "game/platform/QualityManager.h"

namespace rr {

void FxManager::Awake() { Instance.Set(this); }

GameObject* FxManager::Make(const char* path, Transform* parent, const Vec3& at) {
    GameObject* go = Resources::Instantiate(path, parent);  // a missing template is logged there
    if (!go) return nullptr;
    go->transform()->SetLocalPositionAndRotation(at, Quat::Identity());
    go->transform()->SetLocalScale(Vec3::One());
    // Starts inactive, so nothing plays until Restart or ShowFire activates it.
    go->SetActive(false);
    return go;
}

void FxManager::InitFx() {
    if (initDone_) return;  // the pools are made once; a second call would double them
    initDone_ = true;
    if (match.subscribeHighest) {
        // The handler keeps a handle instead of a bare pointer, so a call that comes after this
        // component is gone does nothing.
        Handle<FxManager> self(this);
        match.subscribeHighest([self](bool isPlayerTeam) {
            if (FxManager* fx = self.Get()) fx->HighAction(isPlayerTeam);
        });
    }
    // The quality level is read only here, so changing it later neither makes nor removes effects.
    // The subscription above is made either way, and HighAction returns by itself when banned.
    isBan = !QualityManager::isShowFx();
    if (isBan) return;
    Transform* t = transform();
    for (int team = 0; team < 2; ++team) {
        const Vec3 at = team == 0 ? kPlayerBurstPos : kEnemyBurstPos;
        // The opponents' effects stand over the other basket, turned to face the court from it.
        const Quat facing = team == 0 ? Quat::Identity() : Quat::Euler(0, 180, 0);
        for (auto* pool : {&dunkFx, &shotFx}) {
            GameObject* fx = Make(pool == &dunkFx ? FxTemplates::kDunk : FxTemplates::kShot, t, at);
            if (fx) fx->transform()->SetLocalRotation(facing);
            (*pool)[static_cast<size_t>(team)] = fx;
        }
    }
    fireFx = Make(FxTemplates::kSprintFire, t, {});
    for (auto& hit : bumpFx) hit = Make(FxTemplates::kHit, t, {});
    for (int i = 0; i < kPointCount; ++i) {
        Transform* point = match.courtPoint ? match.courtPoint(i) : nullptr;
        if (!point) {
            Log::Warn("effects: no court point ", i, " for its spawn glow");
            // The handle of this point stays empty, and ShowFor then leaves its countdown alone.
            continue;
        }
        fxObj[static_cast<size_t>(i)] = Make(FxTemplates::kBorn, point, {0, 0.5f, 0});
    }
    dunkLeft_ = shotLeft_ = -1.f;
    // The arrays start out as zeros, which Update would take for countdowns still running; -1
    // marks them idle.
    bumpLeft_.fill(-1.f);
    bornLeft_.fill(-1.f);
}

void FxManager::Restart(const ObjectHandle& fx) {
    GameObject* go = fx.Get();
    if (!go) return;
    // Shown again while still playing: start it over (activation restarts its emitters).
    if (go->activeSelf()) go->SetActive(false);
    go->SetActive(true);
}

void FxManager::ShowFor(const ObjectHandle& fx, float* countdown, float seconds) {
    if (!fx) return;
    Restart(fx);
    *countdown = seconds;
}

void FxManager::Hide(const ObjectHandle& fx, float* countdown) {
    // The countdown is cleared even when the object is gone, so Update does not keep working on
    // it.
    if (GameObject* go = fx.Get()) go->SetActive(false);
    *countdown = -1.f;
}

int FxManager::PointOf(int actorId) const {
    return match.currentPointId ? match.currentPointId(actorId) : actorId;
}

void FxManager::Update() {
    if (isBan) return;
    const float dt = Time::deltaTime;
    // Returns true once, on the step that crosses zero: 0.01 left with a dt of 0.016 gives -0.006
    // and true, and the next step stops at the first test.
    auto tick = [dt](float& left) {
        if (left < 0.f) return false;
        left -= dt;
        return left < 0.f;
    };
    // Both teams share one countdown per kind, so a new burst for one team also prolongs a burst
    // of the other that is still showing.
    for (auto [pool, left] : {std::pair{&dunkFx, &dunkLeft_}, std::pair{&shotFx, &shotLeft_}})
        if (tick(*left)) {
            Hide((*pool)[0], left);
            Hide((*pool)[1], left);
        }
    for (size_t i = 0; i < bumpFx.size(); ++i)
        if (tick(bumpLeft_[i])) Hide(bumpFx[i], &bumpLeft_[i]);
    for (size_t i = 0; i < fxObj.size(); ++i)
        if (tick(bornLeft_[i])) Hide(fxObj[i], &bornLeft_[i]);
    if (fireTime >= 0.f) {
        fireTime -= dt;
        if (fireTime < 0.f)
            if (GameObject* fire = fireFx.Get()) fire->SetActive(false);
    }
}

void FxManager::ShotAction(bool isPlayerTeam) {
    if (isBan) return;
    Restart(shotFx[isPlayerTeam ? 0 : 1]);
    shotLeft_ = kBurstTime;  // one countdown hides both
}

void FxManager::HighAction(bool isPlayerTeam) {
    if (isBan) return;
    Restart(dunkFx[isPlayerTeam ? 0 : 1]);
    dunkLeft_ = kBurstTime;
}

void FxManager::ShowBump(const Vec3& pos) {
    if (isBan) return;
    const size_t i = static_cast<size_t>(bumpNum);
    if (GameObject* hit = bumpFx[i].Get()) hit->transform()->SetLocalPosition(pos);
    ShowFor(bumpFx[i], &bumpLeft_[i], kBurstTime);
    // After entry 4 comes 0 again, so a sixth bump within a second takes over the first effect,
    // moving it and starting it over.
    bumpNum = (bumpNum + 1) % bumpMax;
}

void FxManager::ShowFire() {
    if (isBan) return;
    if (!fireFx) {
        // The fire went with a character destroyed while it hung there: make a new one.
        fireFx = Make(FxTemplates::kSprintFire, transform(), {});
        initFire = false;
    }
    GameObject* fire = fireFx.Get();
    if (!fire) return;
    if (!initFire) {
        GameObject* player = match.playerObject ? match.playerObject() : nullptr;
        // initFire is still false here, so the next ShowFire tries again to attach the fire.
        if (!player) {
            Log::Warn("effects: no player to carry the fire");
            return;
        }
        fire->transform()->SetParent(player->transform(), false);
        fire->transform()->SetLocalPositionAndRotation({}, Quat::Identity());
        fire->transform()->SetLocalScale(Vec3::One());
        initFire = true;
    }
    // Already burning: it goes on (its ribbon unbroken) and the 3 s start again.
    if (!fire->activeSelf()) fire->SetActive(true);
    fireTime = kFireTime;
}

void FxManager::HideFire() {
    if (isBan) return;
    if (GameObject* fire = fireFx.Get()) fire->SetActive(false);
    fireTime = -1.f;
}

// Brings the fire back under the manager so that it outlives the character. With initFire cleared,
// the next ShowFire attaches it to whichever object playerObject returns then.
void FxManager::RemoveFire() {
    if (isBan) return;
    HideFire();
    if (GameObject* fire = fireFx.Get()) {
        fire->transform()->SetParent(transform(), false);
        fire->transform()->SetLocalPositionAndRotation({}, Quat::Identity());
    }
    initFire = false;
}

// The fire goes out but stays attached to the player, unlike in RemoveFire, and bumpNum keeps its
// place in the turn.
void FxManager::Reset() {
    if (isBan) return;
    HideFire();
    Hide(dunkFx[0], &dunkLeft_);
    Hide(dunkFx[1], &dunkLeft_);
    Hide(shotFx[0], &shotLeft_);
    Hide(shotFx[1], &shotLeft_);
    for (size_t i = 0; i < bumpFx.size(); ++i) Hide(bumpFx[i], &bumpLeft_[i]);
    for (size_t i = 0; i < fxObj.size(); ++i) Hide(fxObj[i], &bornLeft_[i]);
}

void FxManager::ShowBornFx(int num) {
    if (isBan) return;
    const int p = PointOf(num);
    // The id may come straight from the link or from the caller, so -1 or 10 is ignored here
    // before it can index the arrays.
    if (p < 0 || p >= kPointCount) return;
    ShowFor(fxObj[static_cast<size_t>(p)], &bornLeft_[static_cast<size_t>(p)], kBornTime);
}

void FxManager::HideBornInFx(int num) {
    if (isBan) return;
    // The point is looked up afresh: if the actor's point has changed since ShowBornFx, the
    // earlier glow is not hidden here but runs out its own countdown.
    const int p = PointOf(num);
    if (p < 0 || p >= kPointCount) return;
    Hide(fxObj[static_cast<size_t>(p)], &bornLeft_[static_cast<size_t>(p)]);
}

// Counts by activeSelf, so an effect switched on under an inactive parent is still counted.
int FxManager::ShownCount() const {
    int n = 0;
    auto count = [&n](const ObjectHandle& h) {
        if (GameObject* go = h.Get()) n += go->activeSelf() ? 1 : 0;
    };
    count(fireFx);
    for (const auto& h : dunkFx) count(h);
    for (const auto& h : shotFx) count(h);
    for (const auto& h : bumpFx) count(h);
    for (const auto& h : fxObj) count(h);
    return n;
}

}  // namespace rr
