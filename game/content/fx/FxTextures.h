#pragma once
// The effects' own pictures, drawn by code on first use and shared for the run (the soft dot,
// the spark and the ring are the engine's built-ins).
#include "engine/render/Texture.h"

namespace rr::fxtex {

// A five-pointed star, white with a dark ink rim, so a tinted star reads on a light floor and a
// dark one alike (the hit stars, the confetti of a scored shot).
const TexturePtr& Star();
// A band across the picture's width that is bright in the middle and fades to nothing at both
// sides, and is the same all along: a trail drawn with it has soft edges and no seams.
const TexturePtr& Band();

}  // namespace rr::fxtex
