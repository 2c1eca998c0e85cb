#pragma once
// A dunk played by the game's own match code, for looking at it: the main scene on the shipped
// tables, the user's player carrying the ball toward the far basket from a start point outside
// the dunk area; he crosses into it and the dunk runs exactly as in a match (the animation
// driver, the placement, the events), with the dunk id asked for instead of his role's random
// choice. Seen from the side of the basket by a fixed camera (the match's dunk camera is the
// camera's business). Logs the frames at which the dunk starts, peaks and ends, to pick
// screenshots by. Needs the tables loaded and the character, ball, court and marker templates
// registered; builds into the current scene.
namespace rr {

class Camera;

struct DunkPreviewOptions {
    int dunkId = 1;
    float startX = 0.f;  // where he starts his run, on the player's half toward +z
    float startZ = 330.f;
    int role = 1;
};

struct DunkPreview {
    Camera* camera = nullptr;
};

// "dunk" followed by two digits names a dunk preview; gives the id, or 0 for any other view.
int DunkPreviewId(const char* view);

DunkPreview BuildDunkPreview(const DunkPreviewOptions& options);

}  // namespace rr
