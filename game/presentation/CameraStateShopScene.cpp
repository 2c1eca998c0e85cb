/*
 * Turns DefaultPos itself, by time or by drag, and derives the look-at point from it, so each
 * change of rotation has to be followed by KeepLookAhead.
 */
#include "game/presentation/CameraStateShopScene.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "game/presentation/CameraBehaviour.h"

namespace rr {

CameraStateShopScene::CameraStateShopScene(CameraBehaviour& owner, Transform* anchor)
    : CameraState(owner, anchor, Kind::Fixed, "ShopPos", "ShopDir", "CameraOffsetShopScene") {}

void CameraStateShopScene::KeepLookAhead() {
    DefaultLookat->SetPosition(DefaultPos->position() + DefaultPos->forward());
}

void CameraStateShopScene::Activate(Actor*) {
    DefaultPos->SetLocalPosition({0, 13, 25});
    DefaultPos->SetLocalEulerAngles({0, 180, 0});
    KeepLookAhead();
}

Transform* CameraStateShopScene::GetDesiredCameraTransform() {
    if (!owner_.isShowModel && !owner_.isPressInScene)
        DefaultPos->Rotate({0, speed * Time::deltaTime, 0}, true);
    KeepLookAhead();
    return PlaceOffset();
}

void CameraStateShopScene::onDrag(Vec2 delta) {
    if (owner_.isShowModel) return;
    // Starts from the current angles, not from the last rot, since the automatic turn has changed
    // the yaw in between.
    rot = DefaultPos->localEulerAngles();
    rot.y += Time::deltaTime * delta.x * dragSpeedX;
    rot.x -= Time::deltaTime * delta.y * dragSpeedY;
    // The angles read back in [0, 360): a view pitched up reads as 350, not -10.
    if (rot.x >= 270) rot.x -= 360;
    // With limitX at 15, a read-back of 350 has become -10 and stays, while 340 has become -20 and
    // is held at -15.
    rot.x = Mathf::Clamp(rot.x, -limitX, limitX);
    DefaultPos->SetLocalEulerAngles(rot);
    KeepLookAhead();
}

}  // namespace rr
