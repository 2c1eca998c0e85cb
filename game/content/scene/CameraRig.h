#pragma once
// The camera rig of the main scene: the object that carries the camera state machine, at the
// world origin, with one anchor per camera state and the two markers of each; and the camera
// follower on the main camera, pointed at it. Where the markers stand is the game's framing:
//   - third person and shot: the camera 105 behind and 134 above the player, looking down at a
//     point 110 ahead of his feet (32 degrees): on a portrait screen he stands a third of the way
//     up the picture with the run ahead of him, the basket shows from mid-court on and is over
//     the middle of the picture by the time he reaches the dunk area, and little sky is left;
//   - the ready views look down at the progress road's place from close by (their far plane is
//     100), the view of one road point is placed by the state itself;
//   - the shop's camera stands on the menus' model stage in front of the model;
//   - the court shop's and the dunk camera's markers are placed by their states.
// Builds into the current scene (inside the main scene's batch).
namespace rr {

class CameraBehaviour;
class GameCamera;
class GameObject;
class Transform;

struct CameraRig {
    GameObject* rig = nullptr;
    CameraBehaviour* behaviour = nullptr;
    GameCamera* follower = nullptr;
};

// `camera` is the object of the main camera; `shopRoot` the menus' model stage.
CameraRig BuildCameraRig(GameObject* camera, Transform* parent, const Transform* shopRoot);

}  // namespace rr
