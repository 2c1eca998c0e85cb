#pragma once
// The Bullet side of PhysicsWorld, shared by its source files (world, contacts, queries). Internal
// to engine/physics.
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace rr {

namespace detail {
btCollisionShape* EmptyShape();  // Rigidbody.cpp
}

struct PhysicsWorld::Side {
    const Rigidbody* body;  // the body the object moves with, if any
    bool dynamic;
    bool trigger;
    int layer;
};

struct PhysicsWorld::Impl {
    struct Filter final : btOverlapFilterCallback {
        const PhysicsWorld* world = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            return world->ShouldPair(a->m_clientObject, b->m_clientObject);
        }
    };
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
};

}  // namespace rr
