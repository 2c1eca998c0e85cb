/*
 * Lays out the camera's anchors as named objects and connects the follower on the main camera to
 * the state machine on the rig. Each anchor has two children, one for where the camera stands and
 * one for what it looks at.
 */
#include "game/content/scene/CameraRig.h"

#include "engine/scene/GameObject.h"
#include "game/presentation/CameraBehaviour.h"
#include "game/presentation/GameCamera.h"

namespace rr {
namespace {

// The anchor is placed in the world, its two markers relative to it, so moving an anchor carries
// both along.
void Anchor(Transform* rig, const char* name, const Vec3& at, const char* posName, const Vec3& pos,
            const char* lookName, const Vec3& look) {
    GameObject* a = GameObject::Create(name, rig);
    a->transform()->SetPosition(at);
    GameObject::Create(posName, a->transform())->transform()->SetLocalPosition(pos);
    GameObject::Create(lookName, a->transform())->transform()->SetLocalPosition(look);
}

}  // namespace

CameraRig BuildCameraRig(GameObject* camera, Transform* parent, const Transform* shopRoot) {
    CameraRig r;
    r.rig = GameObject::Create("CameraRig", parent);
    r.rig->transform()->SetPosition({});
    Transform* t = r.rig->transform();
    const Vec3 origin{};
    const Vec3 behind{0, 134, -105}, ahead{0, 0, 110};
    Anchor(t, "3RDCamera", origin, "3RDPos", behind, "3RDDir", ahead);
    Anchor(t, "ShotCamera", origin, "3RDPos", behind, "3RDDir", ahead);
    // The look marker is one unit ahead, so the pair gives a valid direction even before it is
    // placed.
    Anchor(t, "DunkCamera", origin, "Pos0", {}, "Dir0", {0, 0, 1});
    const Vec3 readyPos{0, 40, -45}, readyLook{0, 0, 0};
    Anchor(t, "ReadyCamera", origin, "ReadyPos", readyPos, "ReadyDir", readyLook);
    Anchor(t, "ReadyNewCamera", origin, "ReadyPos", readyPos, "ReadyDir", readyLook);
    Anchor(t, "ReadySpCamera", origin, "ReadyPos", readyPos, "ReadyDir", readyLook);
    // Without a shop stage the anchor goes far behind the court, at z = -2000.
    Anchor(t, "ShopCamera", shopRoot ? shopRoot->position() : Vec3{0, 0, -2000}, "ShopPos", {0, 18, 42},
           "ShopDir", {0, 14, 0});
    Anchor(t, "ShopSceneCamera", origin, "ShopPos", {0, 13, 25}, "ShopDir", {0, 13, 24});
    r.behaviour = r.rig->AddComponent<CameraBehaviour>();

    r.follower = camera->AddComponent<GameCamera>();
    r.follower->CameraBehaviour = r.behaviour;
    // Starts the follower's point at the ready view's target, the origin.
    r.follower->nowPoint = readyLook;
    return r;
}

}  // namespace rr
