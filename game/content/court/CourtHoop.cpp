// The two baskets: a stanchion behind the baseline, its arm, the backboard, the rim at 48 and a
// net, with the pieces the reactions move:
//   Basket<Player|Opponents>   the Animator (the shared basket controller)
//   +- Frame                   pivots at the stanchion's foot: the heavy slam rocks it
//      +- Stanchion            pole, arm, padding and base
//      +- Backboard            the board (the player's basket fades through "_Alpha")
//      +- Hoop                 pivots at the back of the rim: dunks pull it down
//         +- Rim
//         +- Net               hangs from the rim's plane: stretches on a swish
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/content/court/CourtKit.h"
#include "game/content/court/CourtPieces.h"
#include "game/content/court/CourtView.h"

namespace rr::courtkit {
namespace {

// In the basket's own frame the court lies toward -z and the rim's centre is at (0, 48, 0).
constexpr float kBoardFront = 6.5f;  // the rim's back edge is 1 short of the board
constexpr float kPoleZ = kHalfLength + 24.f - kBasketZ;
constexpr float kHoopPivotZ = kRimRadius + 0.5f;

// Positions relative to the frame's pivot, the pole's foot.
void FrameAt(MeshBuilder& b, const Vec3& p) { b.SetTransform(Mat4::Translate(p - Vec3{0, 0, kPoleZ})); }

// The backboard with its border and target square.
MeshPtr BoardMesh(const CourtMood& mood) {
    MeshBuilder b;
    b.SetFlat(true);
    b.SetColor(mood.board);
    FrameAt(b, {0, 59, kBoardFront + 0.6f});
    b.AddBox({44, 28, 1.2f});
    b.SetColor(mood.kind == CourtKind::Night ? mood.linesAlt : Color4::Hex(0xE8453C));
    for (float sx : {-1.f, 1.f}) {
        FrameAt(b, {sx * 7.f, 52.5f, kBoardFront - 0.05f});
        b.AddBox({1.f, 10.f, 0.3f});
        FrameAt(b, {sx * 21.5f, 59, kBoardFront - 0.05f});
        b.AddBox({1.2f, 28.f, 0.3f});
    }
    FrameAt(b, {0, 57.5f, kBoardFront - 0.05f});
    b.AddBox({15.f, 1.f, 0.3f});
    for (float sy : {45.4f, 72.6f}) {
        FrameAt(b, {0, sy, kBoardFront - 0.05f});
        b.AddBox({44.f, 1.2f, 0.3f});
    }
    return b.BuildShared("Backboard");
}

// The arm, the pole, its padding and the weighted base.
MeshPtr StanchionMesh(const CourtMood& mood) {
    MeshBuilder b;
    b.SetFlat(true);
    b.SetColor(mood.frame);
    FrameAt(b, {0, 60, (kBoardFront + 1.2f + kPoleZ) * 0.5f});
    b.AddBox({3.f, 3.f, kPoleZ - kBoardFront - 1.2f});
    FrameAt(b, {0, 31, kPoleZ});
    b.AddCylinder(2.2f, 2.2f, 62, 8, true);
    FrameAt(b, {0, 2.5f, kPoleZ + 5});
    b.AddBox({16, 5, 24});
    b.SetColor(mood.pad);
    FrameAt(b, {0, 11, kPoleZ});
    b.AddCylinder(3.4f, 3.4f, 18, 8, true);
    FrameAt(b, {0, 5.2f, kPoleZ + 5});
    b.AddBox({16.4f, 0.8f, 24.4f});
    return b.BuildShared("Stanchion");
}

MeshPtr RimMesh(const CourtMood& mood) {
    MeshBuilder b;
    b.SetFlat(true);
    b.SetColor(mood.rim);
    // Relative to the hoop's pivot at the rim's back edge.
    b.SetTransform(Mat4::Translate({0, 0, -kHoopPivotZ}));
    b.AddTorus(kRimRadius, 0.45f, 16, 5);
    b.SetTransform(Mat4::Translate({0, -0.4f, 0.0f}));
    b.AddBox({2.4f, 1.2f, 1.6f});
    return b.BuildShared("Rim");
}

MeshPtr NetMesh() {
    MeshBuilder b;
    b.SetTransform(Mat4::Translate({0, -4.6f, -kHoopPivotZ}));
    b.AddCylinder(3.3f, kRimRadius - 0.2f, 9.f, 12, false);
    Mesh m = b.Build("Net");
    for (Vec2& uv : m.uvs) uv = {uv.x * 3.f, uv.y * 1.5f};  // a few diamonds round and down
    MakeDoubleSided(m);
    return std::make_shared<Mesh>(std::move(m));
}

void Basket(const CourtMood& mood, Transform* root, CourtView& view, int team) {
    // Team 0's basket is the one the player's team attacks, at +z.
    const float s = team == 0 ? 1.f : -1.f;
    GameObject* basket = AddChild(team == 0 ? "BasketPlayer" : "BasketOpponents", root, {0, 0, s * kBasketZ},
                                  Quat::Euler(0, team == 0 ? 0.f : 180.f, 0));
    GameObject* frame = AddChild("Frame", basket->transform(), {0, 0, kPoleZ});
    // The player's board is see-through on demand; a transparent mesh does not hide itself, so
    // the stanchion behind it is its own, opaque, renderer.
    AddRenderer("Stanchion", frame->transform(), StanchionMesh(mood), MakeMaterial("Rim/Lit", "Stanchion"));
    auto boardMat =
        team == 0 ? MakeMaterial("Rim/Transparent", "Backboard") : MakeMaterial("Rim/Lit", "Backboard");
    // Solid until it fades: the dunk camera fills half the screen with it.
    if (team == 0) boardMat->SetSolidForm(Shader::Find("Rim/Lit"));
    MeshRenderer* board = AddRenderer("Backboard", frame->transform(), BoardMesh(mood), boardMat);
    if (team == 0) view.playerBasket = board;
    GameObject* hoop = AddChild("Hoop", frame->transform(), {0, kRimHeight, kHoopPivotZ - kPoleZ});
    AddRenderer("Rim", hoop->transform(), RimMesh(mood), MakeMaterial("Rim/Lit", "Rim"));
    GameObject* net = AddChild("Net", hoop->transform(), {0, -0.3f, 0});
    auto netMat = MakeMaterial("Rim/Transparent", "Net");
    netMat->SetMainTexture(LatticeTexture(Color4::Hex(0xF8F8F8), 4));
    net->AddComponent<MeshRenderer>(NetMesh(), netMat);
    auto* anim = basket->AddComponent<Animator>(BasketController());
    // The reactions are for the eye: nothing in play reads the rim, the net or the frame.
    anim->SetLookOnly(true);
    view.baskets[static_cast<size_t>(team)] = anim;
}

std::shared_ptr<AnimationClip> Reaction(const char* name, float length,
                                        const std::vector<std::pair<float, float>>& hoop,
                                        const std::vector<std::pair<float, float>>& stretch,
                                        const std::vector<std::pair<float, Vec3>>& rock) {
    auto clip = std::make_shared<AnimationClip>(name, length, false);
    for (const auto& [t, deg] : hoop) clip->AddRotationKey("Frame/Hoop", t, Quat::Euler(deg, 0, 0));
    for (const auto& [t, k] : stretch)
        clip->AddScaleKey("Frame/Hoop/Net", t, {1.f / std::sqrt(k), k, 1.f / std::sqrt(k)});
    for (const auto& [t, e] : rock) clip->AddRotationKey("Frame", t, Quat::Euler(e));
    return clip;
}

}  // namespace

std::shared_ptr<RuntimeAnimatorController> BasketController() {
    static std::shared_ptr<RuntimeAnimatorController> c = [] {
        auto ctl = std::make_shared<RuntimeAnimatorController>("Basket");
        // Negative pitch pulls the rim's front edge down toward the court.
        ctl->AddState("Anim01",
                      Reaction("Anim01", 0.6f, {{0, 0}, {0.05f, -14}, {0.17f, 5}, {0.3f, -2}, {0.45f, 0}},
                               {{0, 1}, {0.07f, 1.35f}, {0.22f, 0.9f}, {0.4f, 1}}, {}));
        ctl->AddState(
            "Anim02",
            Reaction("Anim02", 1.6f,
                     {{0, 0}, {0.08f, -18}, {0.5f, -15}, {0.95f, -17}, {1.1f, 6}, {1.28f, -2}, {1.45f, 0}},
                     {{0, 1}, {0.1f, 1.3f}, {0.3f, 0.95f}, {0.5f, 1}}, {}));
        ctl->AddState(
            "Anim03",
            Reaction("Anim03", 0.9f, {{0, 0}, {0.05f, -20}, {0.18f, 8}, {0.32f, -4}, {0.5f, 1}, {0.65f, 0}},
                     {{0, 1}, {0.06f, 1.45f}, {0.2f, 0.85f}, {0.4f, 1.05f}, {0.6f, 1}},
                     {{0, {0, 0, 0}},
                      {0.06f, {-1.6f, 0, 0.8f}},
                      {0.2f, {1.1f, 0, -0.6f}},
                      {0.36f, {-0.6f, 0, 0.3f}},
                      {0.55f, {0.2f, 0, 0}},
                      {0.7f, {0, 0, 0}}}));
        return ctl;
    }();
    return c;
}

void BuildBaskets(const CourtMood& mood, Transform* root, CourtView& view) {
    Basket(mood, root, view, 0);
    Basket(mood, root, view, 1);
}

}  // namespace rr::courtkit
