#include "game/content/models/BallModel.h"

#include "engine/render/MeshBuilder.h"
#include "engine/scene/GameObject.h"

namespace rr {

MeshPtr BallMesh(float radius, bool lowDetail) {
    MeshBuilder b;
    b.SetFlat(true);
    b.AddIcoSphere(radius, lowDetail ? 1 : 2);
    // Seams: the equator and two meridians, just proud of the surface.
    b.SetFlat(false);
    b.SetColor(Color4::Hex(0x2A1A14));
    // Far away the seams ride a coarser sphere: a little further out so its flat faces do not
    // swallow them between the corners.
    const float r = radius * (lowDetail ? 1.02f : 1.005f), w = radius * (lowDetail ? 0.07f : 0.05f);
    const Quat seams[3] = {Quat::Identity(), Quat::Euler(90, 0, 0), Quat::Euler(0, 0, 90)};
    for (const Quat& q : seams) {
        b.SetTransform(Mat4::Rotate(q));
        if (lowDetail)
            // A few pixels across, a seam's tube reads as a band: its outer side alone, a third
            // of the triangles.
            b.AddCylinder(r, r, 2.f * w, 16, false);
        else
            b.AddTorus(r, w, 32, 4);
    }
    return b.BuildShared(lowDetail ? "BallLow" : "Ball");
}

GameObject* BuildBallModel(Transform* parent, const Color4& leather) {
    static MeshPtr mesh = BallMesh(), low = BallMesh(3.f, true);
    GameObject* go = GameObject::Create("Ball", parent);
    go->SetLayer(10);
    auto mat = std::make_shared<Material>("Rim/Ball", "Ball");
    mat->SetColor(leather);
    go->AddComponent<MeshRenderer>(mesh, mat)->lods.push_back({low, kBallLowDetailBelow});
    return go;
}

}  // namespace rr
