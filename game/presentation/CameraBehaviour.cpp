/*
 * Builds the camera views from the rig's anchors and runs the switches between them. The named
 * Switch methods pick a view, an actor and snap or glide, then go through SwitchState, which
 * closes the old view, sets the two movement flags and opens the new one.
 * GetDesiredCameraTransform then asks the current view for its transform. Awake has to fill States
 * before Start makes the first switch, because a switch only finds views stored there.
 */
#include "game/presentation/CameraBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/GameManager.h"
#include "game/platform/Platform.h"
#include "game/presentation/CameraState3RD.h"
#include "game/presentation/CameraStateDunk.h"
#include "game/presentation/CameraStateReady.h"
#include "game/presentation/CameraStateReadyNew.h"
#include "game/presentation/CameraStateReadySp.h"
#include "game/presentation/CameraStateShop.h"
#include "game/presentation/CameraStateShopScene.h"
#include "game/presentation/CameraStateShot.h"
#include "game/presentation/GameCamera.h"

namespace rr {

template <typename T>
void CameraBehaviour::MakeState(E_State state, const char* anchorName) {
    Transform* anchor = transform()->Find(anchorName);
    if (!anchor) {
        Log::Error("camera rig '", gameObject()->name(), "': no anchor \"", anchorName,
                   "\": that view is left out");
        return;
    }
    auto s = std::make_unique<T>(*this, anchor);
    if (!s->missing().empty()) {
        Log::Error("camera rig '", gameObject()->name(), "': anchor \"", anchorName, "\" lacks ",
                   s->missing(), ": that view is left out");
        return;
    }
    // The map owns the view and state_ merely points into it, so replacing or erasing an entry
    // while it is current would leave state_ dangling.
    States[state] = std::move(s);
}

void CameraBehaviour::Awake() {
    lensRandom_.Seed(Random::CurrentSeed());
    // The rig was built with the scene, so every anchor is here; in this order.
    MakeState<CameraState3RD>(E_State::ThirdPerson, "3RDCamera");
    MakeState<CameraStateDunk>(E_State::Dunk, "DunkCamera");
    MakeState<CameraStateReady>(E_State::Ready, "ReadyCamera");
    MakeState<CameraStateShop>(E_State::Shop, "ShopCamera");
    MakeState<CameraStateShopScene>(E_State::ShopScene, "ShopSceneCamera");
    MakeState<CameraStateReadyNew>(E_State::ReadyNew, "ReadyNewCamera");
    MakeState<CameraStateReadySp>(E_State::ReadySp, "ReadySpCamera");
    MakeState<CameraStateShot>(E_State::Shot, "ShotCamera");
}

void CameraBehaviour::Start() {
    // The handler captures this, so its id is kept for OnDestroy to remove it; left subscribed, a
    // later dunk would call into a destroyed component.
    if (GameManager* gm = GameManager::Instance)
        enterDunkHandler_ = gm->OnEnterDunkAction.Add([this](Actor* dunker) {
            if (GameCamera* gc = GameCamera::Instance) gc->StopShake();
            SwitchDunk(dunker);
        });
    SwitchState(E_State::Ready, nullptr, false);
}

void CameraBehaviour::OnDestroy() {
    if (GameManager* gm = GameManager::Instance) gm->OnEnterDunkAction.Remove(enterDunkHandler_);
}

// Null without a game manager or while its actor list is empty; the third person view then has
// nobody to follow and returns no transform.
Actor* CameraBehaviour::UserPlayer() const {
    GameManager* gm = GameManager::Instance;
    return gm && !gm->actorList.empty() ? gm->actorList[0] : nullptr;
}

void CameraBehaviour::SwitchState(E_State state, Actor* actor, bool slow) {
    // Swapped before the lookup, so it is the ReadyNew view that must exist, and StateType()
    // reports ReadyNew, not Ready.
    if (state == E_State::Ready && Platform::GetVersion30()) state = E_State::ReadyNew;
    auto it = States.find(state);
    if (it == States.end()) {
        Log::Error("camera: no view ", static_cast<int>(state), " on the rig: the camera keeps its view");
        return;
    }
    if (state != E_State::ReadySp) isSp = false;
    // The old view closes before the new one opens, since both may set the lens: the dunk view
    // puts the field of view back to 90 on leaving, which would overwrite the new view's lens if
    // the order were reversed.
    if (state_) state_->Deactivate();
    isForceChange = !slow;
    isSlowChange = slow;
    state_ = it->second.get();
    stateType_ = state;
    state_->Activate(actor);
}

void CameraBehaviour::Switch3RD() { SwitchState(E_State::ThirdPerson, UserPlayer(), false); }

void CameraBehaviour::Switch3RDSlow() {
    SwitchState(E_State::ThirdPerson, UserPlayer(), true);
    // A second slow switch within the second restarts the glide's second, not the first's.
    CancelInvoke("SetSlow");
    Invoke("SetSlow", 1.f, [this] { SetSlow(); });
}

void CameraBehaviour::SwitchShot() { SwitchState(E_State::Shot, UserPlayer(), true); }
void CameraBehaviour::SwitchReadyNow() { SwitchState(E_State::Ready, nullptr, false); }
void CameraBehaviour::SwitchReady() { SwitchState(E_State::Ready, nullptr, true); }
void CameraBehaviour::SwitchShop() { SwitchState(E_State::Shop, nullptr, false); }
void CameraBehaviour::SwitchShopScene() { SwitchState(E_State::ShopScene, nullptr, true); }

void CameraBehaviour::SwitchReadySp() {
    // Set before the switch: the ready view leaving must see it to keep its lens.
    isSp = true;
    SwitchState(E_State::ReadySp, nullptr, true);
}

void CameraBehaviour::SwitchDunk(Actor* dunker) { SwitchState(E_State::Dunk, dunker, false); }

// The timer may fire after another view took over, hence the check. With Switch3RDSlow at 0 s and
// SwitchShot at 0.5 s, the call at 1 s finds Shot and leaves that view's glide running.
void CameraBehaviour::SetSlow() {
    if (stateType_ == E_State::ThirdPerson) isSlowChange = false;
}

Transform* CameraBehaviour::GetDesiredCameraTransform() {
    return state_ ? state_->GetDesiredCameraTransform() : nullptr;
}

void CameraBehaviour::OnDragScene(Vec2 delta) {
    auto it = States.find(E_State::ShopScene);
    // The cast holds because Awake stores only a CameraStateShopScene under this key. The drag
    // reaches that view even while another is current.
    if (it != States.end()) static_cast<CameraStateShopScene*>(it->second.get())->onDrag(delta);
}

}  // namespace rr
