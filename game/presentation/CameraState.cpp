/*
 * Shared groundwork of the camera views: the constructor finds the markers and creates the helper
 * objects, PlaceOffset turns two points into a camera pose, and the lens setters write straight to
 * the main camera.
 */
#include "game/presentation/CameraState.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/presentation/GameCamera.h"

namespace rr {

CameraState::CameraState(CameraBehaviour& owner, Transform* anchor, Kind kind, const char* posMarker,
                         const char* lookMarker, const char* offsetName, const char* posName,
                         const char* lookName)
    : owner_(owner) {
    posTs = anchor ? anchor->Find(posMarker) : nullptr;
    lookAtTs = anchor ? anchor->Find(lookMarker) : nullptr;
    for (const auto& [marker, name] : {std::pair{posTs, posMarker}, std::pair{lookAtTs, lookMarker}})
        if (!marker) missing_ += std::string(missing_.empty() ? "" : ", ") + '"' + name + '"';
    // Leaves the three public transforms null, so such a view may only be asked for missing() and
    // then dropped. A null anchor ends here too, with both markers listed.
    if (!missing_.empty()) return;
    OffsetTransform = GameObject::Create(offsetName, anchor)->transform();
    if (kind == Kind::Following) {
        DefaultPos = GameObject::Create(posName, anchor)->transform();
        DefaultLookat = GameObject::Create(lookName, anchor)->transform();
        DefaultPos->SetPosition(posTs->position());
        DefaultLookat->SetPosition(lookAtTs->position());
    } else {
        // Shared, not copied: moving DefaultPos in a fixed view would move the marker itself.
        DefaultPos = posTs;
        DefaultLookat = lookAtTs;
    }
    PlaceOffset();
}

void CameraState::Activate(Actor*) {}
void CameraState::Deactivate() {}

// Position comes first because the look direction is worked out from where the offset stands.
Transform* CameraState::PlaceOffset() {
    OffsetTransform->SetPosition(DefaultPos->position());
    OffsetTransform->LookAt(DefaultLookat->position());
    return OffsetTransform;
}

void CameraState::SetLens(float fieldOfView, float nearPlane, float farPlane) {
    GameCamera* gc = GameCamera::Instance;
    if (!gc || !gc->MainCamera) return;
    gc->MainCamera->fieldOfView = fieldOfView;
    gc->MainCamera->nearClipPlane = nearPlane;
    gc->MainCamera->farClipPlane = farPlane;
}

// Leaves the clip planes as the last SetLens set them.
void CameraState::SetFieldOfView(float fieldOfView) {
    GameCamera* gc = GameCamera::Instance;
    if (gc && gc->MainCamera) gc->MainCamera->fieldOfView = fieldOfView;
}

}  // namespace rr
