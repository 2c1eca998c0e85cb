#include "game/gameplay/PlayerDirection.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIEvents.h"

namespace rr {

void PlayerDirection::Awake() {
    m_Camera = Camera::main();
    const float dead = 0.03f * static_cast<float>(Input::screenWidth());
    m_SqrDeadZone = dead * dead;
}

void PlayerDirection::GetDirection() {
    // A press that began on a button belongs to the interface from its start to its end.
    if (UIEventSystem* ui = UIEventSystem::Current(); ui && ui->pressOnUI()) {
        isDown = false;
        return;
    }
    const Vec2 pos = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        isDown = true;
        startPos = pos;
        OnInputDown.Invoke(pos);
    }
    if (Input::GetMouseButtonUp(0)) {
        isDown = false;
        startPos = pos;
        OnInputUp.Invoke(pos);
    }
    if (!Input::GetMouseButton(0)) return;
    if (!isDown) {  // a touch that began unseen (before this component, or on a paused frame)
        isDown = true;
        startPos = pos;
    }
    Vec2 d = pos - startPos;
    if (d.SqrMagnitude() <= m_SqrDeadZone) return;
    d = d.Normalized();
    Vec3 dir{d.x, 0, d.y};
    // The camera may have changed since creation (a court switch): the live main camera turns it.
    if (Camera* cam = Camera::main()) {
        m_Camera = cam;
        dir = cam->transform()->rotation() * dir;
    }
    OnDirectionReceived.Invoke({dir.x, dir.z});
}

}  // namespace rr
