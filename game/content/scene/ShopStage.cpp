#include "game/content/scene/ShopStage.h"

#include "engine/render/BlobShadow.h"
#include "engine/render/MeshBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/content/court/CourtKit.h"
#include "game/gameplay/HelpUtil.h"

namespace rr {
namespace {
using courtkit::AddRenderer;
using courtkit::MakeMaterial;

constexpr Color4 kFloor = Color4::FromBytes(0x16, 0x22, 0x3E, 255);
constexpr Color4 kPlatform = Color4::FromBytes(0x2B, 0x3F, 0x69, 255);
constexpr Color4 kPlatformTop = Color4::FromBytes(0x3A, 0x5A, 0x8C, 255);
constexpr Color4 kRim = Color4::FromBytes(0xFF, 0x8A, 0x1F, 255);
constexpr Color4 kBackdrop = Color4::FromBytes(0x1B, 0x2A, 0x4A, 255);
constexpr Color4 kBackdropBand = Color4::FromBytes(0x24, 0x36, 0x5C, 255);
constexpr Color4 kHalo = Color4::FromBytes(0x7C, 0xD8, 0xFF, 255);
constexpr Color4 kGlow = Color4::FromBytes(0xFF, 0xD3, 0x4D, 255);

constexpr float kPlatformRadius = 24.f;
constexpr float kBackdropRadius = 90.f;  // the curved wall round the back of the stage
constexpr float kBackdropHeight = 160.f;

void Solid(const char* name, Transform* parent, const MeshBuilder& b, const Color4& tint = Color4::White()) {
    AddRenderer(name, parent, b.BuildShared(name), MakeMaterial("Rim/Lit", name, tint));
}

}  // namespace

GameObject* BuildShopStage(Transform* shopRoot) {
    GameObject* stage = GameObject::Create("ShopStage", shopRoot);

    // The floor reaching out to the backdrop, and the round platform with its orange rim.
    MeshBuilder floor;
    floor.SetColor(kFloor);
    floor.SetTransform(Mat4::TRS({0, -0.05f, -20}, Quat::Identity(), {1, 1, 1}));
    floor.AddPlane(2 * kBackdropRadius + 60, 2 * kBackdropRadius + 80);
    Solid("Floor", stage->transform(), floor);

    MeshBuilder platform;
    platform.SetFlat(true);
    platform.SetColor(kPlatform);
    platform.SetTransform(Mat4::TRS({0, -0.8f, 0}, Quat::Identity(), {1, 1, 1}));
    platform.AddCylinder(kPlatformRadius + 1.5f, kPlatformRadius, 1.6f, 40);
    platform.SetColor(kPlatformTop);
    platform.SetTransform(Mat4::TRS({0, 0.01f, 0}, Quat::Identity(), {1, 1, 1}));
    platform.AddRing(0, kPlatformRadius - 2.f, 40);
    platform.SetColor(kRim);
    platform.SetTransform(Mat4::TRS({0, 0.02f, 0}, Quat::Identity(), {1, 1, 1}));
    platform.AddRing(kPlatformRadius - 2.f, kPlatformRadius, 40);
    Solid("Platform", stage->transform(), platform);

    // The backdrop: a half cylinder behind the stage, inside out so its inner face is the one
    // seen, in two bands of the panels' navy.
    MeshBuilder wall;
    wall.SetInsideOut(true);
    wall.SetColor(kBackdrop);
    wall.SetTransform(Mat4::TRS({0, kBackdropHeight / 2 - 1, -10}, Quat::Identity(), {1, 1, 1}));
    wall.AddCylinder(kBackdropRadius, kBackdropRadius, kBackdropHeight, 48, false);
    wall.SetColor(kBackdropBand);
    wall.SetTransform(Mat4::TRS({0, 6, -10}, Quat::Identity(), {0.995f, 1, 0.995f}));
    wall.AddCylinder(kBackdropRadius, kBackdropRadius, 12, 48, false);
    Solid("Backdrop", stage->transform(), wall);

    // A soft light on the backdrop behind the model's spot: the stage reads as lit, the model
    // stands out against it.
    MeshBuilder halo;
    for (int i = 0; i < 6; ++i) {
        const float r = 10.f + 8.f * static_cast<float>(i);
        halo.SetColor(Color4{kHalo.r, kHalo.g, kHalo.b, 0.13f - 0.02f * static_cast<float>(i)});
        halo.SetTransform(Mat4::TRS({0, 0, 0.02f * static_cast<float>(i)}, Quat::Identity(), {1, 1, 1}));
        halo.AddRing(0, r, 48);
    }
    GameObject* haloObj = GameObject::Create("StageGlow", stage->transform());
    haloObj->transform()->SetLocalPositionAndRotation({0, 24, -55}, Quat::Euler(90, 0, 0));
    AddRenderer("Glow", haloObj->transform(), halo.BuildShared("StageGlow"),
                MakeMaterial("Rim/Transparent", "StageGlow"));

    // The character's soft shadow on the platform (the shop switches it with the character).
    GameObject* shadow = GameObject::Create(ShopStage::kStageShadow, stage->transform());
    shadow->transform()->SetLocalPosition(HelpUtil::defRolePos);
    auto* blob = shadow->AddComponent<BlobShadow>();
    blob->size = 22.f;
    blob->opacity = 0.35f;
    blob->fadeHeight = 40.f;
    blob->SetEnabled(false);

    // The glow behind the ball: gold rings fading outward, standing up behind its spot.
    GameObject* light = GameObject::Create(ShopStage::kBallLight, stage->transform());
    light->transform()->SetLocalPositionAndRotation(
        {HelpUtil::defBallPos.x, HelpUtil::defBallPos.y, HelpUtil::defBallPos.z - 16}, Quat::Euler(90, 0, 0));
    MeshBuilder glow;
    constexpr int kRings = 5;
    for (int i = 0; i < kRings; ++i) {
        const float t = static_cast<float>(i) / kRings;
        glow.SetColor(Color4{kGlow.r, kGlow.g, kGlow.b, 0.28f * (1.f - t)});
        glow.SetTransform(Mat4::TRS({0, 0.01f * static_cast<float>(i), 0}, Quat::Identity(), {1, 1, 1}));
        glow.AddRing(8.f + 4.f * static_cast<float>(i), 12.f + 4.f * static_cast<float>(i), 40);
    }
    AddRenderer("Glow", light->transform(), glow.BuildShared("BallGlow"),
                MakeMaterial("Rim/Transparent", "BallGlow"));
    light->SetActive(false);
    return stage;
}

}  // namespace rr
