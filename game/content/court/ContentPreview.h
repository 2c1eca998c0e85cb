#pragma once
// A still scene of the game's content for looking at it: a court with the extras of a quality
// level, its zones in two roles' colours and its light, both teams in match poses (a dribbler
// with the ball and its trail, runners, a dunker at the highest point over the far rim), seen by
// a broadcast camera behind the player's team. Or a line-up of all twelve roles, or one role up
// close; or the knock-out ragdolls thrown again and again (RagdollPreview.h, which also needs the
// table queries loaded). Needs the character, ball and court templates registered; builds into
// the current scene.
#include <vector>

namespace rr {

class Camera;
class CourtView;
class GameObject;

struct ContentPreviewOptions {
    enum class View { Match, Lineup, Closeup, Ragdoll };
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
