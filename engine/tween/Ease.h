#pragma once
// Easing curves by name, on tweeny's easing functions. Every UI animation and transform tween
// goes through here, so the game's motion has one vocabulary.
namespace rr {

enum class Ease {
    Linear,
    QuadIn, QuadOut, QuadInOut,
    CubicIn, CubicOut, CubicInOut,
    SineIn, SineOut, SineInOut,
    ExpoOut,
    BackIn, BackOut, BackInOut,
    BounceOut,
    ElasticOut,
};

// t in [0, 1] (clamped) to the eased factor; 0 -> 0 and 1 -> 1 (back and elastic overshoot between).
float Evaluate(Ease ease, float t);

}  // namespace rr
