#pragma once
// The shop's stage under the main scene's shopRoot, where the character and ball shops stand
// their models: a round platform under the model's spot, a wide floor and a curved backdrop that
// close the view behind it (the shop camera sees nothing of the courts past them), the stage's
// soft shadow under the character ("StageShadow", off until a character is on show) and the glow
// behind the ball ("BallLight", the shell's ball light, off until the ball shop is open).
// Lit by the world's key light like everything else, so models look as they do in a match.
namespace rr {

class GameObject;
class Transform;

struct ShopStage {
    static constexpr const char* kBallLight = "BallLight";
    static constexpr const char* kStageShadow = "StageShadow";
};

// Builds the stage under `shopRoot` (local coordinates: the model's spot at the origin, the shop
// camera on +z looking toward -z).
GameObject* BuildShopStage(Transform* shopRoot);

}  // namespace rr
