#pragma once
// The bare court the physics benchmarks run on, in the current scene: the floor, the side walls
// (triggers, as in the game), the two end walls, and a bouncing ball dropped at the centre.
#include "engine/math/Vec.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace rr::bench {

// Returns the ball's body.
inline Rigidbody* BuildBenchCourt() {
    auto box = [](const char* name, Vec3 pos, Vec3 size, bool trigger) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(pos);
        auto* b = o->AddComponent<BoxCollider>();
        b->SetSize(size);
        b->SetTrigger(trigger);
    };
    box("Floor", {0, -10, 0}, {360, 20, 1020}, false);
    box("WallL", {-185, 20, 0}, {10, 40, 1020}, true);
    box("WallR", {185, 20, 0}, {10, 40, 1020}, true);
    box("EndN", {0, 20, 515}, {360, 40, 10}, false);
    box("EndS", {0, 20, -515}, {360, 40, 10}, false);

    GameObject* b = GameObject::Create("Ball");
    b->transform()->SetPosition({0, 10, 0});
    Rigidbody* ball = b->AddComponent<Rigidbody>();
    ball->SetMass(0.6f);
    ball->SetContinuousCollision(true);
    auto* s = b->AddComponent<SphereCollider>();
    s->SetRadius(3.f);
    s->SetBounciness(0.7f);
    return ball;
}

}  // namespace rr::bench
