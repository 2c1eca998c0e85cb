#pragma once
// A scene with a physics world, stepped one physics step per frame, and a component that records
// the contacts its object hears about.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

namespace rr::test {

struct ContactLog : Component {
    int collisions = 0, enters = 0, exits = 0;
    std::vector<Collision> hits;
    std::vector<Collider*> entered, exited;
    uint64_t stepAtFirstHit = 0;
    PhysicsWorld* world = nullptr;
    std::function<void(const Collision&)> onCollision;
    std::function<void(Collider*)> onEnter;
    void OnCollisionEnter(const Collision& c) override {
        if (collisions++ == 0 && world) stepAtFirstHit = world->stepCount();
        hits.push_back(c);
        if (onCollision) onCollision(c);
    }
    void OnTriggerEnter(Collider* other) override {
        ++enters;
        entered.push_back(other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider* other) override {
        ++exits;
        exited.push_back(other);
    }
};

// These tests build at the scale of a court game: units of about 6 cm (a court 1020 long, a ball
// of radius 3), with the project settings such a game registers at boot. The engine's own defaults
// are for metres; a game at this scale would pass through floors and never sleep with them.
inline PhysicsSettings CourtScaleSettings() {
    PhysicsSettings s;
    s.gravity = {0.f, -98.1f, 0.f};
    s.solverIterations = 4;
    s.jointErrorReduction = 0.8f;
    s.restitutionThreshold = 5.f;
    s.teleportDistance = 30.f;
    s.contactDistance = 0.05f;
    s.sleepLinearSpeed = 2.f;
    s.sleepAngularSpeed = 1.5f;
    return s;
}

class PhysicsTest : public SceneTest {
protected:
    static constexpr float kStep = 1.f / 50.f;

    void SetUp() override {
        SceneTest::SetUp();
        saved_ = PhysicsSettings::Project();
        PhysicsSettings::SetProject(CourtScaleSettings());
        world = std::make_unique<PhysicsWorld>(*scene);
    }
    // The world goes before its scene.
    void TearDown() override {
        world.reset();
        PhysicsSettings::SetProject(saved_);
        SceneTest::TearDown();
    }
    void Steps(int n) { Step(n, kStep); }

    // A court-sized floor whose top is at y = 0.
    GameObject* Floor() {
        GameObject* o = GameObject::Create("floor");
        o->transform()->SetPosition({0, -10, 0});
        o->AddComponent<BoxCollider>()->SetSize({400, 20, 1100});
        return o;
    }
    Rigidbody* Ball(const Vec3& pos, float radius = 3.f, float bounciness = 0.f) {
        GameObject* o = GameObject::Create("ball");
        o->transform()->SetPosition(pos);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetMass(0.6f);
        auto* sc = o->AddComponent<SphereCollider>();
        sc->SetRadius(radius);
        sc->SetBounciness(bounciness);
        return rb;
    }
    ContactLog* Log(GameObject* o) {
        auto* log = o->AddComponent<ContactLog>();
        log->world = world.get();
        return log;
    }

    std::unique_ptr<PhysicsWorld> world;

private:
    PhysicsSettings saved_;
};

}  // namespace rr::test
