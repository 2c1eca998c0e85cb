#pragma once
// One player on the court: the user's own or a computer one, of either team. The match manager
// attaches it to each character it instantiates; at creation it attaches the movement and bump
// companions, and in Init the steering source. It keeps the player's identity (team, slot, id),
// his table attributes, his move type (the small state machine all match code reads and
// writes) and the extras of one player: sprint and run effects, blob shadow, the white flash.
//
// Setting MoveType raises OnStateChange(new) while the old value is still stored, so handlers
// see both; the value is stored after them. Setting the value it already has raises nothing. Handlers: the bump component first (speeds, turning,
// whether he may move, turn and collide), then the movement component (dropping the ball and
// the recovery of a knock). None of them sets MoveType again.
#include <array>

#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/gameplay/MatchTypes.h"

namespace rr {

class AnimatorController;
class BumpController;
class DirectionController;
class GameObject;
class MoveController;
class ParticleSystem;
class SkinnedMeshRenderer;
class Transform;
struct RoleActionAttri;
struct RoleAttri;

class Actor : public Component {
public:
    int teamId = 0;        // Team row group: 0 for the player's team, the difficulty for the enemy
    int teamPlayerId = 0;  // slot within the set-up, 1-based
    E_TeamType teamType = E_TeamType::None;
    E_ActorType actorType = E_ActorType::Ai;
    int actorId = 0;  // index in the match's actor list, and the spawn point
    GameObject* shadowObj = nullptr;  // a child of this actor: goes with it
    Event<E_MoveType> OnStateChange;
    MoveController* moveController = nullptr;
    BumpController* bumpController = nullptr;
    AnimatorController* animatorController = nullptr;
    DirectionController* directionController = nullptr;
    std::array<int, 4> aiGroup{};
    const RoleAttri* roleAttri = nullptr;
    const RoleActionAttri* roleActionAttri = nullptr;
    Transform* basketballBone = nullptr;
    int basketId = 0;
    int dunkId = 0;

    E_MoveType MoveType() const { return moveType_; }
    void SetMoveType(E_MoveType v);

    void Awake() override;
    void Update() override;

    // Once, after every actor of the match exists.
    void Init();
    // (Re)reads the Team row and the attributes; false when the row is missing.
    bool SetTeam();
    void ResetPos(bool isNeedFx);
    void ResetHalf();
    void SetMaxSpeed(Vec2 dir);
    void SetMinSpeed(Vec2 dir = {});
    void ResetSpeed();
    float SqrtDisTarget(const Vec3& target) const;
    float SqrtDisTarget(const GameObject* target) const;

    void StartWhite();
    void StopWhite();
    bool isWhite() const { return isWhite_; }
    void ShowShadow();
    void HideShadow();
    void SetLineFx();
    void HideLineFx();
    void SetRunFx();
    void HideRunFx();

    // The role this player wears (the skin id of his team at generation).
    int roleId = 0;
    bool isMyPlayer() const { return actorType == E_ActorType::MyPlayer; }

private:
    void SetWhiteProperty(float white, float outline);
    E_MoveType moveType_ = E_MoveType::None;
    GameObject* sprintFx_ = nullptr;  // children: go with the actor
    GameObject* runFx_ = nullptr;
    SkinnedMeshRenderer* skin_ = nullptr;
    bool isWhite_ = false;
    float whiteTime_ = 0.f;
    int whiteNumNow_ = 0;
    float whiteSpeed_ = 2.f;
    Vec3 dirPos_{};
};

}  // namespace rr
