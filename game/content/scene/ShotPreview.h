#pragma once
// A developer view of a shot from range, on the real main scene and the shipped tables: a match
// starts, the user's player stands in the middle band with the ball and lifts the finger, the
// meter sweeps while the game all but stops, the tap lands in the perfect zone on the second
// forward sweep, and the ball flies its arc into the hoop. A camera behind the shooter keeps him
// and the basket in view. Frames (60 a second): the meter sweeps from about 10, slowed from 40;
// the tap near 140; the ball in the air from about 165 to 225.
//
// Needs the character, ball and court templates registered from `csv`; wires the table queries,
// the marker and meter templates and an in-memory save, and builds into the current scene. The
// interface's draw list is returned for the caller's renderer to draw over the scene.

namespace rr {

class Camera;
class Csv;
class UIRoot;

struct ShotPreview {
    Camera* camera = nullptr;
    UIRoot* ui = nullptr;
};

// Needs the game loaded (tables and templates) and builds into the current scene.
ShotPreview BuildShotPreview();

}  // namespace rr
