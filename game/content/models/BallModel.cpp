#include "game/content/models/BallModel.h"

#include "engine/render/MeshBuilder.h"
#include "engine/scene/GameObject.h"

namespace rr {

MeshPtr BallMesh(float radius) {
    MeshBuilder b;
    b.SetFlat(true);
    b.AddIcoSphere(radius, 2);
    // Seams: the equator and two meridians, just proud of the surface.
    b.SetFlat(false);
    b.SetColor(Color4::Hex(0x2A1A14));
    const float r = radius * 1.005f, w = radius * 0.05f;
    b.SetTransform(Mat4::Identity());
    b.AddTorus(r, w, 32, 4);
    b.SetTransform(Mat4::Rotate(Quat::Euler(90, 0, 0)));
    b.AddTorus(r, w, 32, 4);
    b.SetTransform(Mat4::Rotate(Quat::Euler(0, 0, 90)));
    b.AddTorus(r, w, 32, 4);
    return b.BuildShared("Ball");
}

GameObject* BuildBallModel(Transform* parent, const Color4& leather) {
    static MeshPtr mesh = BallMesh();
    GameObject* go = GameObject::Create("Ball", parent);
    go->SetLayer(10);
    auto mat = std::make_shared<Material>("Rim/Ball", "Ball");
    mat->SetColor(leather);
    go->AddComponent<MeshRenderer>(mesh, mat);
    return go;
}

}  // namespace rr
