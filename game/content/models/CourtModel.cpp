#include "game/content/models/CourtModel.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/content/models/CourtBuild.h"

namespace rr {
namespace court {

MeshRenderer* AddMeshObject(const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material) {
    GameObject* go = GameObject::Create(name, parent);
    return go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

}  // namespace court

namespace {

using namespace CourtMetrics;
constexpr float kLine = 2.6f;  // painted line width

void Rect(MeshBuilder& b, float x0, float z0, float x1, float z1, float y = 0.f) {
    b.SetTransform(Mat4::Translate({(x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f}));
    b.AddPlane(x1 - x0, z1 - z0);
}

void Arc(MeshBuilder& b, float cx, float cz, float r, float w, float a0, float a1, int segs) {
    b.SetTransform(Mat4::Translate({cx, 0, cz}));
    b.AddRing(r - w * 0.5f, r + w * 0.5f, segs, a0, a1);
}

// The lines of one half; `s` is +1 for the +z end, -1 for the -z end.
void HalfLines(MeshBuilder& b, float s) {
    const float end = HalfLength, ft = FreeThrowZ;
    auto zr = [s](float a, float c) { return s > 0 ? std::pair{a, c} : std::pair{-c, -a}; };
    // Lane sides and free-throw line.
    auto [l0, l1] = zr(ft, end);
    Rect(b, -LaneHalfWidth - kLine * 0.5f, l0, -LaneHalfWidth + kLine * 0.5f, l1);
    Rect(b, LaneHalfWidth - kLine * 0.5f, l0, LaneHalfWidth + kLine * 0.5f, l1);
    Rect(b, -LaneHalfWidth, s * ft - kLine * 0.5f, LaneHalfWidth, s * ft + kLine * 0.5f);
    // Free-throw circle, the half toward the centre.
    Arc(b, 0, s * ft, LaneHalfWidth, kLine, s > 0 ? 180.f : 0.f, s > 0 ? 360.f : 180.f, 16);
    // Three-point line: the corners straight, then the arc around the basket.
    auto [c0, c1] = zr(BasketZ, end);
    Rect(b, -ThreePointRadius - kLine * 0.5f, c0, -ThreePointRadius + kLine * 0.5f, c1);
    Rect(b, ThreePointRadius - kLine * 0.5f, c0, ThreePointRadius + kLine * 0.5f, c1);
    // Segments a few degrees apart: the chord stays within a tenth of a unit of the circle.
    Arc(b, 0, s * BasketZ, ThreePointRadius, kLine, s > 0 ? 180.f : 0.f, s > 0 ? 360.f : 180.f, 32);
    // The small no-charge arc under the rim.
    Arc(b, 0, s * BasketZ, 22.f, kLine * 0.8f, s > 0 ? 180.f : 0.f, s > 0 ? 360.f : 180.f, 12);
}

// Few, large triangles: a software rasteriser pays for every partly covered block along a
// triangle's edges, so the floor is one quad for the boards and four for the apron.
MeshPtr BuildBoards() {
    MeshBuilder b;
    Rect(b, -HalfWidth, -HalfLength, HalfWidth, HalfLength);
    return b.BuildShared("CourtBoards");
}

MeshPtr BuildFloor(const CourtStyle& st) {
    MeshBuilder b;
    // The apron, as a frame around the court (no overlap, no fighting for depth).
    const float ax = HalfWidth + 60.f, az = HalfLength + 80.f;
    b.SetColor(st.apron);
    Rect(b, -ax, -az, -HalfWidth, az);
    Rect(b, HalfWidth, -az, ax, az);
    Rect(b, -HalfWidth, -az, HalfWidth, -HalfLength);
    Rect(b, -HalfWidth, HalfLength, HalfWidth, az);
    return b.BuildShared("CourtFloor");
}

MeshPtr BuildLines(const CourtStyle& st) {
    MeshBuilder b;
    // The centre logo first: the lines are drawn over it.
    b.SetColor(st.centreLogo);
    b.SetTransform(Mat4::Identity());
    b.AddRing(0.f, 30.f, 32);
    b.SetColor(st.lines);
    b.AddRing(16.f, 18.5f, 32);
    // Boundary, centre line and circle.
    Rect(b, -HalfWidth, -HalfLength, -HalfWidth + kLine, HalfLength);
    Rect(b, HalfWidth - kLine, -HalfLength, HalfWidth, HalfLength);
    Rect(b, -HalfWidth, -HalfLength, HalfWidth, -HalfLength + kLine);
    Rect(b, -HalfWidth, HalfLength - kLine, HalfWidth, HalfLength);
    Rect(b, -HalfWidth, -kLine * 0.5f, HalfWidth, kLine * 0.5f);
    Arc(b, 0, 0, 40.f, kLine, 0, 360, 40);
    HalfLines(b, 1.f);
    HalfLines(b, -1.f);
    return b.BuildShared("CourtLines");
}

// Inside the three-point line of one end.
MeshPtr BuildZone(float s) {
    MeshBuilder b;
    const float r = ThreePointRadius;
    if (s > 0)
        Rect(b, -r, BasketZ, r, HalfLength);
    else
        Rect(b, -r, -HalfLength, r, -BasketZ);
    b.SetTransform(Mat4::Translate({0, 0, s * BasketZ}));
    b.AddRing(0.f, r, 48, s > 0 ? 180.f : 0.f, s > 0 ? 360.f : 180.f);
    return b.BuildShared(s > 0 ? "Zone1" : "Zone0");
}

}  // namespace

CourtParts BuildCourt(const CourtStyle& st, Transform* parent) {
    CourtParts parts;
    parts.root = GameObject::Create("Court", parent);
    Transform* root = parts.root->transform();

    // The floor and the stands are the background: drawn before the players (see RenderQueue).
    auto lit = std::make_shared<Material>("Rim/Lit", "CourtLit");
    lit->SetRenderQueue(RenderQueue::Background);
    // 32 boards across the court, alternating between the style's two tones.
    auto boards = std::make_shared<Material>("Rim/Boards", "CourtBoards");
    boards->SetColor("_BoardLight", st.floorLight);
    boards->SetColor("_BoardDark", st.floorDark);
    boards->SetFloat("_Boards", 32.f);
    boards->SetRenderQueue(RenderQueue::Background);
    court::AddMeshObject("Boards", root, BuildBoards(), boards);
    court::AddMeshObject("Floor", root, BuildFloor(st), lit);

    auto decal = std::make_shared<Material>("Rim/Decal", "CourtLines");
    court::AddMeshObject("Lines", root, BuildLines(st), decal);

    for (int i = 0; i < 2; ++i) {
        auto zoneMat = std::make_shared<Material>("Rim/Zone", i ? "Zone1" : "Zone0");
        zoneMat->SetFloat("_Alpha", 0.42f);
        parts.zones[static_cast<size_t>(i)] = court::AddMeshObject(i ? "Zone1" : "Zone0", root, BuildZone(i ? 1.f : -1.f), zoneMat);
    }

    auto netMat = std::make_shared<Material>("Rim/Transparent", "Net");
    netMat->SetMainTexture(court::NetTexture());
    for (int i = 0; i < 2; ++i) {
        MeshBuilder solid, net, farSolid, farNet;
        // Basket 1 (+z) is built in place; basket 0 is the same turned round.
        court::AddBasket(st, solid, net, Mat4::Identity());
        court::AddBasket(st, farSolid, farNet, Mat4::Identity(), true);
        GameObject* basket = GameObject::Create(i ? "Basket1" : "Basket0", root);
        if (!i) basket->transform()->SetLocalRotation(Quat::Euler(0, 180, 0));
        auto mat = std::make_shared<Material>(i ? "Rim/Fade" : "Rim/Lit", i ? "PlayerBasket" : "Basket");
        MeshRenderer* frame = court::AddMeshObject("Frame", basket->transform(), solid.BuildShared("Basket"), mat);
        MeshRenderer* netRenderer = court::AddMeshObject("Net", basket->transform(), net.BuildShared("Net"), netMat);
        frame->lods.push_back({farSolid.BuildShared("BasketFar"), court::kBasketLowDetailBelow});
        // The net's own bounds are smaller: its threshold scaled so both switch together.
        auto side = [](const Bounds& b) { return std::max(b.size().x, std::max(b.size().y, b.size().z)); };
        const float netShare = side(netRenderer->mesh->bounds()) / side(frame->mesh->bounds());
        netRenderer->lods.push_back({farNet.BuildShared("NetFar"), court::kBasketLowDetailBelow * netShare});
        parts.baskets[static_cast<size_t>(i)] = basket;
        if (i) parts.playerBasket = frame;
    }

    MaterialPtr crowd = court::StandsMaterial(st);
    crowd->SetRenderQueue(RenderQueue::Background);
    for (const court::StandSegment& seg : court::BuildStands(st)) {
        MeshRenderer* r = court::AddMeshObject("Stands", root, seg.mesh, lit);
        r->SetSharedMaterials({lit, crowd});
        r->transform()->SetLocalPosition(seg.offset);
    }
    return parts;
}

void SetCourtZoneColors(const CourtParts& court, const Color4& playerTeam, const Color4& enemyTeam) {
    if (court.zones[0]) court.zones[0]->sharedMaterial()->SetColor(playerTeam.WithAlpha(1));
    if (court.zones[1]) court.zones[1]->sharedMaterial()->SetColor(enemyTeam.WithAlpha(1));
}

}  // namespace rr
