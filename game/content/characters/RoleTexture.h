#pragma once
// The one small picture a character is drawn with: flat colour swatches for every part and the
// jersey number, front and back. A whole player is one mesh with one material (the game's white
// flash and outline switch act on that one material), so each part picks its colour by pointing
// its texture coordinates at a swatch.
#include "engine/render/Texture.h"
#include "game/content/characters/RoleLook.h"

namespace rr {

enum class Swatch : int {
    Skin,
    SkinShade,  // nose, ears, lips: a touch darker than the skin
    Hair,
    Jersey,
    Trim,
    Shorts,
    Shoe,
    ShoeAccent,
    Sole,
    Sock,
    Band,
    Eye,
    EyeWhite,
    Mouth,
    White,
    Brow,
    Count
};

struct UvRect {
    float u0, v0, u1, v1;
};

namespace RoleTexture {

inline constexpr int kSize = 128;

// The middle of the swatch's cell: bilinear filtering never reaches a neighbour.
UvRect SwatchRect(Swatch s);
// The whole number cell, front or back; u runs left to right as seen on the picture.
UvRect NumberRect(bool back);

// The picture: swatches in the look's colours and its number. `prelit` brightens it a little for
// the unlit low-quality skin ("_MinTex"), which gets no light to lift it.
Image Paint(const RoleLook& look, bool prelit);
TexturePtr Build(const RoleLook& look, bool prelit);

// The colour painted for a swatch (before `prelit`).
Color4 SwatchColor(const RoleLook& look, Swatch s);

}  // namespace RoleTexture

}  // namespace rr
