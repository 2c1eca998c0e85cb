#pragma once
// The game's main scene, built by code: the game's root object with the match manager, the
// actors' root at the origin, the menus' model root, the main camera, the court of the saved
// choice with its floor (the main camera with its rig), the ten spawn points and the key places, and the invisible walls round
// the court. Needs the character, ball, court and marker templates registered; builds into the
// current scene, inside one batch, so every component wakes seeing the whole tree. The dunk and
// shot placement (AnimationPos, ShotAnimationPos) get their curves from the loaded dunk table.
//
// Spawn points: the player's team (actors 0-4) in its own half, the enemies (5-9) in theirs,
// spread so that nobody touches at the start; each faces the centre spot when placed.
#include <array>

#include "engine/math/Vec.h"

namespace rr {

class Camera;
class CameraBehaviour;
class GameCamera;
class GameManager;
class GameObject;
class PointManager;
class Transform;

struct MainScene {
    GameObject* root = nullptr;
    GameManager* gameManager = nullptr;
    PointManager* pointManager = nullptr;
    Transform* actorRoot = nullptr;
    Transform* shopRoot = nullptr;
    Camera* camera = nullptr;
    GameObject* courts = nullptr;  // the court manager's object, with the four court roots
    GameObject* stage = nullptr;   // the menus' model stage
    int courtId = 0;               // the court shown
    CameraBehaviour* cameraBehaviour = nullptr;  // the camera rig's state machine
    GameCamera* gameCamera = nullptr;            // the follower on the main camera
};

struct MainSceneOptions {
    int courtId = 0;  // 0: the saved choice (the first court when the saved one is unknown)
};

// Where the spawn points and key places stand (court units).
extern const std::array<Vec3, 10> kSpawnPoints;

MainScene BuildMainScene(const MainSceneOptions& options);

}  // namespace rr
