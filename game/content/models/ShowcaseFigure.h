#pragma once
// A simple stylised player for the showcase and the renderer's tests, until the real character
// templates exist: chunky low-poly parts (big head, hands and sneakers) in one skinned mesh with
// a bone per part, drawn with the outlined toon shader.
#include <array>

#include "engine/math/Vec.h"

namespace rr {

class GameObject;
class Transform;
class SkinnedMeshRenderer;

struct FigureStyle {
    Color4 jersey = Color4::Hex(0x2F6FE4);
    Color4 trim = Color4::Hex(0xFFFFFF);
    Color4 shorts = Color4::Hex(0x1D4FB8);
    Color4 skin = Color4::Hex(0xD9A066);
    Color4 hair = Color4::Hex(0x2A1A12);
    Color4 shoes = Color4::Hex(0xF4F4F4);
    Color4 soles = Color4::Hex(0xE8453C);
    float scale = 1.f;  // the large size class is 1.1
};

enum class FigureBone {
    Hips, Spine, Head, UpperArmL, ForeArmL, HandL, UpperArmR, ForeArmR, HandR,
    ThighL, ShinL, FootL, ThighR, ShinR, FootR, Basketball, Count
};

struct FigureParts {
    GameObject* root = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
    std::array<Transform*, static_cast<size_t>(FigureBone::Count)> bones{};
    Transform* bone(FigureBone b) const { return bones[static_cast<size_t>(b)]; }
};

// Below this screen size (Camera::ScreenSize of the figure's bounds, which are 44 units for a
// player 31 tall: he is then some 110 pixels tall in a 1280-pixel view) the figure is drawn with
// its lighter mesh.
inline constexpr float kFigureLowDetailBelow = 0.16f;

FigureParts BuildShowcaseFigure(const FigureStyle& style, Transform* parent = nullptr);

enum class FigurePose { Stand, Run, Defend, Dribble, Shoot, Cheer };
// `phase` 0..1 moves through a run cycle.
void PoseShowcaseFigure(const FigureParts& f, FigurePose pose, float phase = 0.f);

}  // namespace rr
