#pragma once
// The camera at work on the real main scene, for looking at it: a match started as the in-match
// menu starts it, the user's player steered by a scripted finger to the ball in the centre and
// on into one lane of the dunk area, the third-person camera following; there the dunk camera
// takes over, the dunk's high point slows the game and shakes the view, and after the score the
// attack is reset and the camera snaps back behind the player.
//
// The match has no animation driver yet, so this view stands in for it, plainly: it plays the
// running and dribbling clips by speed and, at the dunk, the dunk's clip while it carries the
// dunker up to the rim on a straight line (the dunk placement's curves are not used), raises
// the high point and ends the dunk. Nothing of that is the game's: it only lets the camera be
// seen on something that moves like a match.
//
// The seed chooses the lane (centre, left or right of the area's far band, or the left or right
// of its near band, reached by running up the side and cutting in), the dunk among the role's
// dunks and, through the camera's own random source, the lens. Needs the tables loaded into the
// queries and every template registered; builds into the current scene.
#include <cstdint>

namespace rr {

class Camera;
class ScriptedInput;

struct CameraPreviewOptions {
    uint64_t seed = 1;
    int courtId = 1;
};

// Writes the finger's script into `finger` as the run goes (the caller feeds it to the input).
Camera* BuildCameraPreview(const CameraPreviewOptions& options, ScriptedInput& finger);

}  // namespace rr
