#pragma once
// A player for headless runs and soak tests. It plays only through what a person has: the
// finger (it is an input source, like the window or a script) and what is on screen (the
// players it can see by name, the ball, the possession ring under the holder, widgets by name).
// It never calls match code, so whatever it does, a person could do.
//
// How it plays, like a decent player: it runs to a free ball; with the ball it carries it to the
// dunk area, and when an opponent stands in its way inside the shooting range it lifts the
// finger to shoot (and taps the shot meter when it shows, a little early or late as a thumb
// is); when an opponent holds the ball it chases him to steal it; when a teammate holds it, it
// runs ahead toward the basket.
//
// Deterministic: its choices come from what it sees and from its own seed, never from the
// game's random source or the clock.
#include <cstdint>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vec.h"
#include "engine/scene/Handle.h"

namespace rr {

class GameObject;

class MatchBot final : public InputSource {
public:
    explicit MatchBot(uint64_t seed = 1) : rng_(seed * 2654435761u + 1) {}

    // Called by Input at the start of every frame: the bot looks, decides and moves the finger.
    void Poll(std::vector<InputEvent>& out) override;
    // Lifts the finger if it is down (a menu or dialog wants it).
    void Release(std::vector<InputEvent>& out) { Lift(out); }

    // How far from the touch-down point the finger is held (pixels).
    float reach = 140.f;
    // Frames between two changes of the thumb's direction (a person's reaction time).
    int reactionFrames = 12;
    // Shoot when an opponent is this close in front (court units) inside the range.
    float blockedDistance = 45.f;
    // How far a meter tap strays from the perfect zone's middle: the spread of the error, in
    // frames (3.5 frames is about 60 ms).
    float tapSpread = 3.5f;

    // What it did, for reports and tests.
    int shotsTried = 0;
    int meterTaps = 0;

private:
    struct View;  // what the bot sees this frame
    bool Look(View& v) const;
    Vec2 ScreenDirection(const Vec3& worldDir) const;
    void Hold(std::vector<InputEvent>& out, Vec2 dir);
    void Lift(std::vector<InputEvent>& out);
    void Tap(std::vector<InputEvent>& out, Vec2 at);
    // Plays the shot meter when it shows; false when it does not.
    bool Meter(std::vector<InputEvent>& out);
    // How many frames late (negative: early) the next meter tap comes.
    int TapError();
    float Noise();

    ObjectHandle player_;  // the user's player the finger is steering
    bool down_ = false;
    Vec2 downAt_{};
    int liftFrames_ = 0;   // frames the finger stays up after a shot (the meter's turn)
    int meterFrames_ = 0;  // frames the meter has shown; negative: waiting after a tap
    int reactLeft_ = 0;
    Vec2 held_{0, 1};     // the direction the thumb holds until it next reacts
    int tapLate_ = 0;     // this shot's tap error, in frames
    int sincePass_ = -1;  // frames since the marker passed the zone's middle; -1 before
    float thumbX_ = 0.f;  // where the marker stood last frame
    uint32_t rng_;
};

}  // namespace rr
