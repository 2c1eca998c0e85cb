#pragma once
// The match ball: a physics body that lies free on the court, sticks to the hand of its holder,
// notices when the holder reaches his dunk area, comes back when it leaves the court, and drives
// its shadow and the possession ring under the holder. One at a time, through Ball::Instance.
//
// Possession: free (no holder, teamType None, dynamic), held (holder set, attached to his
// "Basketball" bone, kinematic), in a dunk (held, isDunk), in a shot (no holder, isDunk).
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneInstance.h"
#include "game/gameplay/MatchTypes.h"

namespace rr {

class Actor;
class GameObject;
class MeshRenderer;
class Rigidbody;
class TrailRenderer;
struct Collision;

class Ball : public Component {
public:
    static inline SceneInstance<Ball> Instance;

    Rigidbody* body = nullptr;
    E_TeamType teamType = E_TeamType::None;
    GameObject* fxObj = nullptr;  // a child: goes with the ball
    std::vector<TrailRenderer*> trail;
    int m_ballId = 0;
    bool isBlink = false;
    MeshRenderer* rd = nullptr;
    float bLight = 0.f, initLight = 0.f, lSpeed = 2.f;
    Vec3 parentDir{};
    bool isDunk = false;
    Vec3 shadowPos{};
    float ballY = 0.f;
    float shotTime = 5.f, shotAimTime = 0.f;
    bool isTimeChange = false;
    // The shot: its path, horizontal flight speed, target, shooter and (for a computer shooter)
    // its drawn result.
    std::vector<Vec3> positions;
    float speed = 170.f;
    Vec3 aimPoint{};
    Handle<Actor> shotPlayer;
    int _index = 0;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Collision& c) override;

    void Init(int ballId);
    Actor* Catcher() const;
    void SetCatcher(Actor* v);
    bool IsBallCatcher(const Actor* a) const;
    void DropBall(Actor* a);
    void Reset();
    void ResetDunk(int type = 0);
    void ResetResult();
    // Starts a shot by the holder: he stops, the ball is taken out of play (isDunk), and the
    // user's player gets the meter while a computer shooter scores or misses at even odds and
    // lets go 0.9 s later. Nothing while a dunk or shot is on, or for the user without a meter.
    void Shot(Actor* actor);
    // Lets go of the ball on its arc to the point the result chooses: 0 air ball, 1 clean score,
    // 2 off the rim and out, 3 off the rim and in.
    void ShotAction(int index);
    void StartBlink();
    void StopBlink();

    void ShowTrail();
    void HideTrail();

    // Whether the ball is attached to a parent (a hand).
    bool attached() const;

private:
    void Detach();
    void BoundaryCheck();
    void UpdateShadow();
    void DunkAreaCheck();
    void UpdateBlink();
    void ShotTimer();
    Routine Flight(int index);
    void StopShot();
    void BackToPlayCamera();
    RoutineId flight_ = 0;
    Handle<Actor> catcher_;
};

}  // namespace rr
