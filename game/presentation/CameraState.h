#pragma once
// One view of the camera state machine (CameraBehaviour). Each frame the current state works
// out the transform the camera should have, its desired transform, and the camera follower
// (GameCamera) moves the real camera toward it after every other update of the frame.
//
// Every state is built on an anchor, a child of the camera rig, and two markers under the
// anchor: a position and a look-at point. Two kinds:
//   - following states (third person, dunk, shot and the ready views) make three empty objects
//     under the anchor: the offset they return and the position and look-at objects they move
//     every frame (DefaultPos, DefaultLookat); the anchor's markers (posTs, lookAtTs) are read;
//   - fixed states (the shops) make only the offset: their markers are DefaultPos and
//     DefaultLookat themselves.
// Either way construction places the offset at DefaultPos looking at DefaultLookat.
//
// The anchors stand at the world origin (or, for the shop, at the menus' stage), so a marker's
// world position is an offset the states add to what they follow.
#include <string>

#include "engine/scene/Handle.h"

namespace rr {

class Actor;
class CameraBehaviour;
class Transform;

class CameraState {
public:
    virtual ~CameraState() = default;
    CameraState(const CameraState&) = delete;
    CameraState& operator=(const CameraState&) = delete;

    // Where the camera should be this frame; null when the state cannot say (its actor went):
    // the camera then stays where it is.
    virtual Transform* GetDesiredCameraTransform() = 0;
    virtual void Activate(Actor* actor);
    virtual void Deactivate();

    // The names of the markers the anchor lacks (empty when the state is whole). A state that
    // lacks one is not made: CameraBehaviour reports it at start-up.
    const std::string& missing() const { return missing_; }

    Transform* OffsetTransform = nullptr;  // the desired transform handed out
    Transform* DefaultPos = nullptr;
    Transform* DefaultLookat = nullptr;

protected:
    enum class Kind { Following, Fixed };
    // Fixed states pass no position or look object names.
    CameraState(CameraBehaviour& owner, Transform* anchor, Kind kind, const char* posMarker,
                const char* lookMarker, const char* offsetName, const char* posName = nullptr,
                const char* lookName = nullptr);

    // Moves OffsetTransform to DefaultPos, turns it to look at DefaultLookat and returns it.
    Transform* PlaceOffset();
    // The main camera's lens (through GameCamera); nothing without a game camera.
    static void SetLens(float fieldOfView, float nearPlane, float farPlane);
    static void SetFieldOfView(float fieldOfView);

    CameraBehaviour& owner_;
    Transform* posTs = nullptr;     // the anchor's position marker
    Transform* lookAtTs = nullptr;  // the anchor's look-at marker
    Handle<Actor> actorTs;          // the followed actor (following states)

private:
    std::string missing_;
};

}  // namespace rr
