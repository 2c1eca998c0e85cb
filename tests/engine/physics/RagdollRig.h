#pragma once
// A test ragdoll of eleven capsule bones, about 30 units tall, standing with its feet on its
// root: pelvis, chest, head, upper arms, forearms, thighs and shins. Bones are nested like a
// character's skeleton; each bone but the pelvis is jointed to its parent bone (cone joints at
// the spine, neck, shoulders and hips, hinges at the elbows and knees). Shared by the tests and
// the physics benchmark.
//
// Masses total 30 with the pelvis at about a quarter: the game knocks a player flying with one
// push of 2000 on the first body, which then lifts this ragdoll about 25 units. A much lighter
// pelvis gets most of that push alone and tears its joints open for the first steps.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace rr::test {

struct RagdollRig {
    GameObject* root = nullptr;
    std::vector<Rigidbody*> bodies;  // pelvis first
    std::vector<Joint*> joints;
};

inline RagdollRig BuildRagdoll(const Vec3& position, Transform* parent = nullptr) {
    struct Bone {
        const char* name;
        int parent;   // index into this table, -1 for the root
        Vec3 origin;  // where the bone's joint sits, relative to the root
        CapsuleCollider::Axis axis;
        Vec3 center;
        float radius, height, mass;
        int joint;  // 0 none, 1 cone, 2 hinge
        Vec3 jointAxis, swingAxis;
        float a, b, c;  // cone: twist, swing1, swing2; hinge: min, max
    };
    using A = CapsuleCollider::Axis;
    // clang-format off
    static const Bone bones[] = {
        {"Pelvis",   -1, {0, 15, 0},       A::X, {0, 0, 0},      3.f,  10.f, 8.f,  0, {},         {},        0,    0,   0},
        {"Chest",     0, {0, 17, 0},       A::Y, {0, 4, 0},      3.f,  8.f,  5.f,  1, {0, 1, 0},  {1, 0, 0}, 15,   30,  20},
        {"Head",      1, {0, 25, 0},       A::Y, {0, 2.5f, 0},   2.5f, 5.f,  2.f,  1, {0, 1, 0},  {1, 0, 0}, 30,   40,  30},
        {"ArmL",      1, {-4, 24, 0},      A::X, {-3.5f, 0, 0},  1.5f, 7.f,  1.5f, 1, {-1, 0, 0}, {0, 0, 1}, 30,   70,  70},
        {"ForearmL",  3, {-11, 24, 0},     A::X, {-3.5f, 0, 0},  1.3f, 7.f,  1.f,  2, {0, 1, 0},  {},        0,    120, 0},
        {"ArmR",      1, {4, 24, 0},       A::X, {3.5f, 0, 0},   1.5f, 7.f,  1.5f, 1, {1, 0, 0},  {0, 0, 1}, 30,   70,  70},
        {"ForearmR",  5, {11, 24, 0},      A::X, {3.5f, 0, 0},   1.3f, 7.f,  1.f,  2, {0, 1, 0},  {},        -120, 0,   0},
        {"ThighL",    0, {-2.5f, 14, 0},   A::Y, {0, -3.25f, 0}, 2.f,  6.5f, 3.f,  1, {0, -1, 0}, {1, 0, 0}, 20,   60,  30},
        {"ShinL",     7, {-2.5f, 7.5f, 0}, A::Y, {0, -3.5f, 0},  1.7f, 7.f,  2.f,  2, {1, 0, 0},  {},        0,    120, 0},
        {"ThighR",    0, {2.5f, 14, 0},    A::Y, {0, -3.25f, 0}, 2.f,  6.5f, 3.f,  1, {0, -1, 0}, {1, 0, 0}, 20,   60,  30},
        {"ShinR",     9, {2.5f, 7.5f, 0},  A::Y, {0, -3.5f, 0},  1.7f, 7.f,  2.f,  2, {1, 0, 0},  {},        0,    120, 0},
    };
    // clang-format on
    RagdollRig rig;
    rig.root = GameObject::Create("Ragdoll", parent);
    rig.root->transform()->SetLocalPosition(position);
    std::vector<GameObject*> made;
    for (const Bone& b : bones) {
        GameObject* p = b.parent < 0 ? rig.root : made[static_cast<size_t>(b.parent)];
        Vec3 parentOrigin = b.parent < 0 ? Vec3{} : bones[b.parent].origin;
        GameObject* o = GameObject::Create(b.name, p->transform());
        o->transform()->SetLocalPosition(b.origin - parentOrigin);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(b.mass);
        rb->SetAngularDrag(0.1f);
        auto* cap = o->AddComponent<CapsuleCollider>();
        cap->SetDirection(b.axis);
        cap->SetCenter(b.center);
        cap->SetRadius(b.radius);
        cap->SetHeight(b.height);
        cap->SetFriction(0.8f);
        if (b.joint == 1) {
            auto* j = o->AddComponent<CharacterJoint>();
            j->SetAxis(b.jointAxis);
            j->SetSwingAxis(b.swingAxis);
            j->SetLimits(b.a, b.b, b.c);
            j->SetConnectedBody(rig.bodies[static_cast<size_t>(b.parent)]);
            rig.joints.push_back(j);
        } else if (b.joint == 2) {
            auto* j = o->AddComponent<HingeJoint>();
            j->SetAxis(b.jointAxis);
            j->SetLimits(b.a, b.b);
            j->SetConnectedBody(rig.bodies[static_cast<size_t>(b.parent)]);
            rig.joints.push_back(j);
        }
        made.push_back(o);
        rig.bodies.push_back(rb);
    }
    return rig;
}

}  // namespace rr::test
