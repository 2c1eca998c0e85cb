#pragma once
// The developer view of the match's effects (`--preview fx`): the street court with both teams
// in play, and the effect manager showing each effect where the match shows it, over and over:
// a sprinter with the fire of a won charge, speed lines and dust, runners kicking up dust, a
// knock-down with hit stars, spawn glows under players back on their points, and at the far
// basket the dunk's slam (at 0.85 s into every 4 s) and the hoop's burst (at 2.85 s). A picture
// taken after the default 60 frames catches the slam; after 180 frames the hoop's burst.
// Needs the character, ball, court and effect templates registered; builds into the current
// scene (and gives it an animation system).
namespace rr {

class Camera;

struct FxPreview {
    Camera* camera = nullptr;
};

FxPreview BuildFxPreview();

}  // namespace rr
