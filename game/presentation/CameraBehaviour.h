#pragma once
// The camera state machine: one camera serves every screen, and each screen switches it to a
// state by name (Switch3RD, SwitchShop, ...). The current state says every frame where the
// camera should be; GameCamera moves the camera there after all other updates. A switch either
// snaps the camera to the new view on the next camera update (isForceChange) or lets it glide
// (isSlowChange).
//
// It lives on the camera rig, an object at the world origin with one anchor child per state and
// two markers under each (see CameraState). At creation it makes the eight states from the
// anchors (a state whose anchor or markers are missing is reported and left out: a switch to it
// keeps the current view); before the first frame it shows the ready view, and from then on it
// switches to the dunk camera whenever a dunk starts (GameManager::OnEnterDunkAction), stopping
// any shake first.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "game/presentation/CameraState.h"
#include "game/presentation/PresentationRandom.h"

namespace rr {

class Actor;
class Transform;

class CameraBehaviour : public Component {
public:
    enum class E_State : int32_t {
        Ready = 0,
        ThirdPerson = 1,
        Dunk = 2,
        Shop = 3,
        End = 4,
        ShopScene = 5,
        Result = 6,
        Time = 7,
        ReadyNew = 8,
        ReadySp = 9,
        Shot = 10,
    };

    // The current state (null before the first switch), and which one it is.
    CameraState* State() const { return state_; }
    E_State StateType() const { return stateType_; }

    bool isSlowChange = false;                         // glide slowly to the desired transform
    bool isForceChange = false;                        // snap to it on the next camera update
    bool isPressInScene = false, isShowModel = false;  // set by the shop screens
    std::map<E_State, std::unique_ptr<CameraState>> States;
    bool isSp = false;  // the view of one road point is on: the camera glides there at a gentler 5

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The user's player (the match's first actor) from behind: snap / glide, then after 1 s of
    // game time the normal follow (SetSlow).
    void Switch3RD();
    void Switch3RDSlow();
    void SwitchShot();
    void SwitchReadyNow();
    void SwitchReady();
    void SwitchShop();
    void SwitchShopScene();
    void SwitchReadySp();
    // The dunk camera on the dunker (snap).
    void SwitchDunk(Actor* dunker);
    void SwitchState(E_State state, Actor* actor, bool slow);
    // In third person, the glide becomes the normal follow.
    void SetSlow();
    Transform* GetDesiredCameraTransform();
    void OnDragScene(Vec2 delta);

    // The random source of the dunk camera's choice among the lenses covering a dunk.
    PresentationRandom& lensRandom() { return lensRandom_; }

private:
    template <typename T>
    void MakeState(E_State state, const char* anchor);
    Actor* UserPlayer() const;
    CameraState* state_ = nullptr;
    E_State stateType_ = E_State::Ready;
    PresentationRandom lensRandom_{2};
    uint64_t enterDunkHandler_ = 0;
};

}  // namespace rr
