#pragma once
// What a contact callback and a query receive. Everything is copied out of the physics engine
// after the step: holding on to a Collision after the callback returns is safe, but the pointers
// in it are only as good as the objects they point to (destroyed objects go at the end of the
// frame).
#include "engine/math/Vec.h"

namespace rr {

class Collider;
class Rigidbody;
class GameObject;

// Handed to OnCollisionEnter of every live component of each of the two objects; each side sees
// the other one.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, or null for a static collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Vec3 point;                        // the deepest contact point, in world space
    Vec3 normal;                       // unit, from the other object toward this one
    Vec3 relativeVelocity;             // this body's velocity minus the other's, before the step
    float impulse = 0.f;               // total impulse the contact applied in the step (>= 0)
};

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0.f;
};

}  // namespace rr
