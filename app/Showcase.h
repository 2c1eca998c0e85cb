#pragma once
// The visual check of the renderer and the toolkit: a court, ten characters in two team
// colours, a ball, particles and a UI overlay, drawn for a fixed number of frames and saved
// as a PNG. Or the same check of the game's own content built from its tables: a match scene,
// the line-up of every role, one role up close, a ball and a ragdoll in slow motion,
// ragdolls thrown, a shot from range, the match's effects in play, a dunk played, or the camera
// following a scripted attack and its dunk on the real main scene.
#include <cstdint>
#include <string>

namespace rr {

struct BootedGame;
class Window;

struct ShowcaseOptions {
    std::string screenshot;        // PNG path; empty: just show it in the window
    int frames = 60;               // frames drawn before the screenshot is taken
    bool stopAfterFrames = false;  // without a screenshot: close after `frames` (else when asked)
    std::string preview;     // "match", "lineup", "closeup", "slowmo", "ragdoll", "shot", "fx", "camera", "dunkNN"
    uint64_t seed = 1;       // the camera view's run (its lane, dunk and lens)
};

// Whether `view` names a content preview.
bool IsPreviewView(const std::string& view);

// Builds the showcase (or the preview) into the current scene of a game booted without its
// start screen, and runs it in `window`. Returns the process exit status.
int RunShowcase(Window& window, const BootedGame& game, const ShowcaseOptions& opt);

}  // namespace rr
