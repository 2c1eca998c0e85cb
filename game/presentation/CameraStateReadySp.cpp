/*
 * Samples nowPoint once per activation, so later changes to it do not move the markers; without a
 * GameCamera the origin is used.
 */
#include "game/presentation/CameraStateReadySp.h"

#include "engine/scene/Transform.h"
#include "game/presentation/GameCamera.h"

namespace rr {

void CameraStateReadySp::Activate(Actor*) {
    GameCamera* gc = GameCamera::Instance;
    const Vec3 p = gc ? gc->nowPoint : Vec3{};
    posTs->SetPosition(p + Vec3{0, 14, 0} - Vec3{0, 0, 10});
    lookAtTs->SetPosition(p);
}

}  // namespace rr
