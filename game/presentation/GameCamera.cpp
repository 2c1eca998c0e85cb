#include "game/presentation/GameCamera.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/platform/Platform.h"
#include "game/presentation/CameraBehaviour.h"

namespace rr {

void GameCamera::Awake() {
    Instance.Set(this);
    CameraTransform = transform();
    MainCamera = GetComponent<Camera>();
    random_.Seed(Random::CurrentSeed());
}

void GameCamera::Start() {
    if (GameManager* gm = GameManager::Instance)
        highestHandler_ = gm->OnHighestAction.Add([this](Actor* a) { OnHighest(a); });
}

void GameCamera::OnDestroy() {
    if (GameManager* gm = GameManager::Instance) gm->OnHighestAction.Remove(highestHandler_);
}

void GameCamera::LateUpdate() {
    rr::CameraBehaviour* states = CameraBehaviour.Get();
    Transform* desired = states ? states->GetDesiredCameraTransform() : nullptr;
    if (!desired) return;
    desiredTransform = desired;
    if (states->isForceChange) {
        states->isForceChange = false;
        CameraTransform->SetPositionAndRotation(desired->position(), desired->rotation());
        return;
    }
    const float k = states->isSp ? 5.f : states->isSlowChange ? 10.f : 100.f;
    const float t = Time::deltaTime * k;
    Vec3 p = Vec3::Lerp(CameraTransform->position(), desired->position(), t);
    // Only the quick follow shakes: a glide or a snap shows the view it is going to.
    if (k == 100.f) p = p + shakePos;
    CameraTransform->SetPositionAndRotation(p,
                                            Quat::Lerp(CameraTransform->rotation(), desired->rotation(), t));
}

void GameCamera::Vibrate(bool isBig) {
    // There is no development editor to keep quiet in: the desktop is a device whose host logs
    // the request, so the saved setting alone decides.
    if (!LocalDataManager::isVibrating()) return;
    if (isBig) {
        Platform::VibrateBig();
    } else {
        Platform::VibrateSmall();
    }
}

void GameCamera::StopShakeRoutine() {
    if (shake_) StopRoutine(shake_);
    shake_ = 0;
    // A shake cut short must not leave its last offset on the camera for good.
    shakePos = {};
}

void GameCamera::StartShake(bool isBig) {
    StopShakeRoutine();
    Vibrate(isBig);
}

void GameCamera::StartShakeDunk() {
    StopShakeRoutine();
    shake_ = StartRoutine(Shake());
    Vibrate(true);
}

void GameCamera::StopShake() { StopShakeRoutine(); }

Routine GameCamera::Shake() {
    // Mostly vertical, a tenth of a second of game time (half a second of the slow moment).
    float t = kShakeTime;
    while (t > 0.f) {
        t -= Time::deltaTime;
        shakePos = {random_.Range(-1.f, 1.f), random_.Range(-5.f, 5.f), random_.Range(-1.f, 1.f)};
        co_await NextFrame();
    }
    shakePos = {};
    shake_ = 0;
}

void GameCamera::RecoverTime() { Time::timeScale = preTimeScale; }

void GameCamera::OnHighest(Actor*) {
    preTimeScale = Time::timeScale;
    Time::timeScale = kSlowScale;
    StartShakeDunk();
    Invoke("RecoverTime", kSlowTime, [this] { RecoverTime(); });
}

}  // namespace rr
