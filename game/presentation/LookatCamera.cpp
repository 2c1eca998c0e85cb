/*
 * Copies the main camera's rotation onto the object, which keeps its own when there is no main
 * camera.
 */
#include "game/presentation/LookatCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace rr {

void LookatCamera::LateUpdate() {
    if (Camera* cam = Camera::main()) transform()->SetRotation(cam->transform()->rotation());
}

}  // namespace rr
