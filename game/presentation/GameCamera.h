#pragma once
// The component on the game's camera ("Main Camera"), reached through GameCamera::Instance.
// After all other updates of every frame it moves the camera toward the desired transform of
// the current camera state (CameraBehaviour): snapping, gliding slowly, or following quickly,
// all in scaled time, so slow motion slows the follow too. At the high point of a dunk it slows
// the game for a moment and shakes the camera; on collisions of the user's own player and on
// dunks it asks the host to vibrate.
//
// The shake is an offset added to the camera's position only, never to its rotation: the
// finger's steering turns by the camera's rotation, so a shake that turned the camera would
// steer the player. Its random numbers come from a source of its own (PresentationRandom): a
// shake never moves the match's random stream, so a match plays the same with or without it.
#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneInstance.h"
#include "game/presentation/PresentationRandom.h"

namespace rr {

class Actor;
class Camera;
class CameraBehaviour;
class Transform;

class GameCamera : public Component {
public:
    static inline SceneInstance<GameCamera> Instance;

    // Set with the scene.
    Handle<rr::CameraBehaviour> CameraBehaviour;  // the camera state machine, on the rig
    Transform* CameraTransform = nullptr;         // this object's transform
    Camera* MainCamera = nullptr;                 // the camera on this object; the states set its lens
    Vec3 nowPoint{};                              // the point the view of one road point looks at
    Transform* desiredTransform = nullptr;        // the last desired transform
    float preTimeScale = 1.f;                     // the time scale the dunk's slow moment returns to
    Vec3 shakePos{};                              // the shake offset, zero when not shaking

    // How long the dunk shake lasts, in game time, and the slow moment at the high point.
    static constexpr float kShakeTime = 0.1f;
    static constexpr float kSlowScale = 0.2f;
    static constexpr float kSlowTime = 0.1f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // A collision of the user's own player: the vibration only (it does not move the camera).
    void StartShake(bool isBig);
    // The dunk's high point: the shake and a big vibration.
    void StartShakeDunk();
    void StopShake();
    void RecoverTime();
    // Handler of GameManager::OnHighestAction.
    void OnHighest(Actor* actor);

private:
    void StopShakeRoutine();
    void Vibrate(bool isBig);
    Routine Shake();
    RoutineId shake_ = 0;
    PresentationRandom random_{1};
    uint64_t highestHandler_ = 0;
};

}  // namespace rr
