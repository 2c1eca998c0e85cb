#pragma once
// The visual check of the renderer and the toolkit: a court, ten characters in two team
// colours, a ball, particles and a UI overlay, drawn for a fixed number of frames and saved
// as a PNG.
#include <string>

namespace rr {

struct ShowcaseOptions {
    std::string screenshot;  // PNG path; empty: just show it in the window
    int width = 720, height = 1280;
    int frames = 60;         // frames drawn before the screenshot is taken
};

// Opens its own window. Returns the process exit status.
int RunShowcase(const ShowcaseOptions& opt);

}  // namespace rr
