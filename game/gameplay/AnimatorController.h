#pragma once
// The per-player animation driver. Every frame it picks what the model plays from the match
// state, the player's speed and whether he holds the ball, and sets the ordinary move types
// that follow from it (Idle, Hold, Runing, Sprinting; Win and Lose in the pause after a score).
// It also runs the two scripted moves: the dunk, started by the ball's dunk-area event and
// placed by AnimationPos, and the shot turn, placed by ShotAnimationPos.
//
// The dunk, frame by frame: the clip plays in place while the player is put where AnimationPos
// says; the first frame past the highest point raises OnHighestAction, the first past the
// basket's frame starts the rim's reaction, and the frame past the end releases the ball through
// the hoop and raises OnExitDunkAction (the score), back to Idle. Nothing cancels a running dunk
// or shot turn: the attack's reset comes only after either has ended.
//
// Danger: it asks for the wanted state every frame and relies on the animator continuing a state
// that is already playing; the state names it asks for are made once (a dunk's at its start, a
// cheer's when chosen), never per frame.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace rr {

class Actor;
class Animator;
class SphereCollider;

class AnimatorController : public Component {
public:
    Actor* actor = nullptr;
    SphereCollider* sphereCollider = nullptr;
    Animator* animator = nullptr;

    // The dunk.
    float dunkTime = 0.f;  // seconds since the dunk began (game time)
    Vec3 stPos{};          // where the dunk or shot began, on the ground
    Vec3 endPos{};         // not read
    int dunkId = 0;
    bool isHightest = false;     // the highest point was reported
    bool isBasketStart = false;  // the rim's reaction was started
    Vec3 nowPos{};
    float highPointTime = 0.f, basketPointTime = 0.f, dunkLen = 0.f;

    float runAnimSpeed = 1.3f;  // playback speed of the sprint and the dribbles
    int showNum = -1;           // the cheer of this pause; -1 until chosen
    float idleAnimTime = 0.f;   // real time of the last idle-cheer choice
    float idleDuration = 0.f;   // game time stood still without the ball
    int idleNum = -1;           // the idle cheer; -1 until chosen
    bool isPlayLose = false;    // the disappointment was started in this pause
    float leftTime = 0.f;       // game time until the dribbling hand is looked at again
    bool leftFlag = false;      // the cached dribbling hand: true for the left
    int shotNum = 0;            // the shot curve of the current shot (ShotAnimationPos)
    // The shot curve set of each role, by role id.
    static constexpr std::array<int, 13> shotArry = {0, 3, 2, 3, 2, 0, 1, 3, 3, 3, 3, 1, 3};

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Sets the speed and plays `name`; the state already playing continues.
    void PlayAnimation(std::string_view name, float speed);
    // The role the player wears: his team's skin.
    int GetSkinId() const;
    // The handler of OnEnterDunkAction: only the dunker's driver acts; a random dunk of his role.
    void StartDunk(Actor* dunker);
    // The dunk sequence with a given dunk id (StartDunk's choice, or a tool's). False, and
    // nothing started, when the id has no Dunk row.
    bool StartDunk(int id);
    // The shot turn: the player turns to the basket over 0.5 s, fades on his role's curves for
    // 2 s, and is Idle again 1 s after.
    void StartShot();

    // The state name played now by the dunk (empty outside a dunk).
    std::string_view dunkStateName() const { return dunkName_; }

private:
    void MoveTypeStep();
    void LocomotionStep();
    void DunkStep();
    bool isLeft();
    std::string_view getShowName();
    std::string_view getIdleName();
    Routine ShotRoutine();
    void HideFx();

    uint64_t enterHandler_ = 0;
    char dunkName_[16] = {};
    char showName_[16] = {};
    char idleName_[16] = {};
};

}  // namespace rr
