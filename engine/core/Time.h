#pragma once
// Frame time as the game reads it. The loop writes everything here except timeScale, which the
// game sets for slow motion. Scaled values follow timeScale; "unscaled" and "realtime" do not.
namespace rr {

// Which clock a service counts in. Game time follows timeScale (movement, match delays, the
// camera's follow): slow motion stretches it and a scale of 0.0001 all but stops it. Real time
// does not (the shot meter, ragdoll lifetimes, the interface's animations). Every service that
// waits or advances takes this one choice: `SetClock(Clock)` on those that run on (animators,
// particles, widget animations, tween sequences), a last `Clock` argument on those that wait
// (delayed calls, routines' Seconds). Each states its default where it is declared.
enum class Clock : unsigned char { Game, Real };

struct Time {
    // Longest frame the scaled clock will advance by: a hitch must not tunnel the ball.
    static constexpr float MaxDeltaTime = 1.f / 3.f;

    static inline float deltaTime = 0.f;           // scaled; inside FixedUpdate it is the fixed step
    static inline float unscaledDeltaTime = 0.f;
    static inline float timeScale = 1.f;
    static inline double time = 0.0;               // scaled time since start
    static inline double unscaledTime = 0.0;
    static inline double realtimeSinceStartup = 0.0;
    static inline float fixedDeltaTime = 1.f / 50.f;  // in scaled time
    static inline double fixedTime = 0.0;
    // How far the scaled clock has run past the last fixed step, in steps (0 to 1): set after
    // the fixed steps of each frame. What is drawn of physics bodies is blended by it.
    static inline float fixedStepFraction = 0.f;
    static inline int frameCount = 0;
    static inline bool inFixedUpdate = false;

    // This frame's step and the time now on a clock. Real time here is the unscaled clock,
    // capped per frame like the scaled one, so that everything counting real time (a widget
    // animation, a routine's wait, a delayed call) stays in step with everything else.
    static float Delta(Clock c) { return c == Clock::Real ? unscaledDeltaTime : deltaTime; }
    static double Now(Clock c) { return c == Clock::Real ? unscaledTime : time; }

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.f;
        timeScale = 1.f;
        time = unscaledTime = realtimeSinceStartup = fixedTime = 0.0;
        fixedDeltaTime = 1.f / 50.f;
        fixedStepFraction = 0.f;
        frameCount = 0;
        inFixedUpdate = false;
    }
};

}  // namespace rr
