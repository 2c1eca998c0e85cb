#pragma once
// A still scene of the game's content for looking at it: a court with the extras of a quality
// level, its zones in two roles' colours and its light, both teams in match poses (a dribbler
// with the ball and its trail, runners, a dunker at the highest point over the far rim), seen by
// a broadcast camera behind the player's team. Or a line-up of all twelve roles, or one role up
// close. Or the dunk's slow motion, moving: on the court at a time scale of 0.2, a ball dropped
// with its trail and a role's ragdoll knocked flying (the scene gets a physics world of its own
// and a floor to land on), for looking at how bodies move between physics steps. Or the
// knock-out ragdolls thrown again and again (RagdollPreview.h, which also needs the table
// queries loaded). Needs the character, ball and court templates registered; builds into the
// current scene.
#include <vector>

namespace rr {

class Camera;
class CourtView;
class GameObject;

struct ContentPreviewOptions {
    enum class View { Match, Lineup, Closeup, SlowMotion, Ragdoll };
    View view = View::Match;
    int courtId = 1;
    int quality = 3;  // 0 Worst .. 3 High: which extras are shown
    int playerRole = 1;
    int enemyRole = 2;
    int ballId = 1;
    // Closeup: the role, the state it plays and how far into it, and the side it is seen from.
    const char* state = "idle01";
    float stateTime = 0.f;
    float yaw = 180.f;
    // SlowMotion: the time scale it runs at.
    float timeScale = 0.2f;
};

struct ContentPreview {
    Camera* camera = nullptr;
    GameObject* court = nullptr;
    CourtView* courtView = nullptr;
    std::vector<GameObject*> actors;
    GameObject* ball = nullptr;
};

ContentPreview BuildContentPreview(const ContentPreviewOptions& options);

}  // namespace rr
