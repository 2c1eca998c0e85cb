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

// One Bullet world with everything it needs. A PhysicsWorld has two: the simulation's, and the
// look's (bodies on look-only layers, with twins of the static solid colliders to land on). Two
// worlds, not one filtered: Bullet's results hang on the order of its objects, pairs and
// manifolds, which every body added, removed or touching anything shuffles; in one world a
// ragdoll that merely lies on the floor (or is not there, headless) would still change how the
// ball's contacts are solved, to the last bit, and a headless match and the window would part.
struct PhysicsWorld::Bullet {
    struct Filter final : btOverlapFilterCallback {
        const PhysicsWorld* world = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            return world->ShouldPair(a->m_clientObject, b->m_clientObject);
        }
    };
    explicit Bullet(const btDefaultCollisionConstructionInfo& pools) : config(pools) {}
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
};

struct PhysicsWorld::Impl : PhysicsWorld::Bullet {
    Impl() : Bullet(btDefaultCollisionConstructionInfo{}) {}
    // Made with the world when the settings have look-only layers.
    std::unique_ptr<Bullet> look;
    int lookBodies = 0;  // bodies in it now: it is stepped only while it has some
};

}  // namespace rr
