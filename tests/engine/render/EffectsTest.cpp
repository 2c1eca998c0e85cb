// Particles and trails: fixed pools, lifetimes, bursts per cycle, gravity, their own randomness,
// and ribbons that age out and start afresh.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/SceneFixture.h"

namespace rr {
namespace {

class Effects : public test::SceneTest {
protected:
    ParticleSystem* MakeSystem() {
        auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        ps->SetMaxParticles(20);
        return ps;
    }
};

TEST_F(Effects, ThePoolNeverGrows) {
    ParticleSystem* ps = MakeSystem();
    ps->rateOverTime = 1000.f;
    ps->startLifetime = 5.f;
    const ParticleSystem::Particle* storage = ps->particles();
    Step(30);
    EXPECT_EQ(ps->particleCount(), 20);
    EXPECT_EQ(ps->particles(), storage);
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(Effects, BurstsFireOncePerCycleAndAOneShotDies) {
    ParticleSystem* ps = MakeSystem();
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0.f;
    ps->bursts = {{0.f, 5}, {0.25f, 3}};
    ps->startLifetime = 0.2f;
    ps->Play();
    Step(1);
    EXPECT_EQ(ps->particleCount(), 5);
    Step(15);  // past 0.25 s: the second burst; the first has died
    EXPECT_EQ(ps->particleCount(), 3);
    Step(30);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());

    ParticleSystem* loop = MakeSystem();
    loop->duration = 0.5f;
    loop->rateOverTime = 0.f;
    loop->bursts = {{0.f, 2}};
    loop->startLifetime = 10.f;
    loop->Simulate(1.2f);  // cycles starting at 0, 0.5 and 1.0
    EXPECT_EQ(loop->particleCount(), 6);
}

TEST_F(Effects, GravityPullsAndOwnRandomnessLeavesTheGameAlone) {
    Random::Seed(42);
    const auto before = Random::StateHash();
    ParticleSystem* ps = MakeSystem();
    ps->rateOverTime = 0.f;
    ps->startSpeed = 0.f;
    ps->startLifetime = 5.f;
    ps->gravityModifier = 1.f;
    const Vec3 projectGravity = ParticleSystem::gravity;
    ParticleSystem::gravity = {0.f, -100.f, 0.f};  // 12.5 units down in half a second
    ps->Emit(10);
    ps->Simulate(0.5f, true, false);
    ParticleSystem::gravity = projectGravity;
    for (int i = 0; i < ps->particleCount(); ++i) EXPECT_LT(ps->particles()[i].position.y, -10.f);
    EXPECT_EQ(Random::StateHash(), before);
}

TEST_F(Effects, UnscaledParticlesKeepMovingInSlowMotion) {
    ParticleSystem* slow = MakeSystem();
    ParticleSystem* real = MakeSystem();
    for (ParticleSystem* p : {slow, real}) {
        p->rateOverTime = 0.f;
        p->startLifetime = 10.f;
        p->Emit(1);
    }
    real->SetClock(Clock::Real);
    Time::timeScale = 0.01f;
    Step(30);
    EXPECT_LT(slow->particles()[0].age, 0.01f);
    EXPECT_NEAR(real->particles()[0].age, 0.5f, 1e-3f);
}

// Where nothing is drawn particles are not moved, but they must live and die as they would on
// screen: the same counts, ages and end of play, frame by frame.
// Each shape draws its own number of randoms per particle (a sphere's as many as its tries take).
class UndrawnParticles : public Effects, public ::testing::WithParamInterface<ParticleShape> {};

TEST_P(UndrawnParticles, LiveAndDieAsDrawnOnes) {
    Scene unseen;
    unseen.Own<Renderer>(false);
    auto make = [](Scene& s) {
        s.MakeCurrent();
        GameObject* go = GameObject::Create("fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->SetMaxParticles(40);
        ps->SetRandomSeed(77);
        ps->looping = false;
        ps->duration = 1.f;
        ps->rateOverTime = 25.f;
        ps->bursts = {{0.3f, 6}};
        ps->startLifetime = {0.1f, 0.9f};
        ps->startSpeed = {2.f, 9.f};
        ps->gravityModifier = 1.f;
        ps->shape = GetParam();
        ps->Play();
        return ps;
    };
    ParticleSystem* drawn = make(*scene);
    ParticleSystem* idle = make(unseen);
    scene->MakeCurrent();
    int seen = 0;
    for (int frame = 0; frame < 150; ++frame) {
        for (Scene* s : {scene.get(), &unseen}) {
            s->MakeCurrent();
            GameObject::Find("fx")->transform()->SetPosition({frame * 0.5f, 0.f, 0.f});
            s->Frame(1.f / 60.f);
        }
        ASSERT_EQ(idle->particleCount(), drawn->particleCount()) << "frame " << frame;
        ASSERT_EQ(idle->IsAlive(), drawn->IsAlive()) << "frame " << frame;
        for (int i = 0; i < drawn->particleCount(); ++i) {
            ASSERT_EQ(idle->particles()[i].age, drawn->particles()[i].age) << "frame " << frame;
            ASSERT_EQ(idle->particles()[i].lifetime, drawn->particles()[i].lifetime) << "frame " << frame;
        }
        seen = std::max(seen, drawn->particleCount());
    }
    scene->MakeCurrent();
    EXPECT_GT(seen, 10);
    EXPECT_FALSE(drawn->IsAlive()) << "a one-shot system ends";
}

INSTANTIATE_TEST_SUITE_P(Shapes, UndrawnParticles,
                         ::testing::Values(ParticleShape::Point, ParticleShape::Sphere,
                                           ParticleShape::Hemisphere, ParticleShape::Cone,
                                           ParticleShape::Circle));

TEST_F(Effects, TrailsDropByDistanceAgeOutAndRestartWhenShownAgain) {
    GameObject* go = GameObject::Create("ball");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 1.f;
    for (int i = 0; i < 10; ++i) {
        go->transform()->SetPosition({0, 0, i * 0.4f});
        Step(1);
    }
    // 3.6 units in steps of 0.4: a point every third step or so, never closer than 1.
    const int stored = trail->positionCount() - 1;
    EXPECT_GE(stored, 3);
    EXPECT_LE(stored, 5);
    for (int i = 1; i < stored; ++i)
        EXPECT_GE(Vec3::Distance(trail->GetPoint(i).position, trail->GetPoint(i - 1).position), 1.f - 1e-4f);
    CameraBasis cam{{0, 50, -50}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    std::vector<DynVertex> quads;
    EXPECT_EQ(AppendTrailQuads(*trail, cam, Time::time, quads), stored);
    Step(40);  // still: everything ages out but the point it rests on
    EXPECT_LE(trail->positionCount(), 2);
    go->SetActive(false);
    go->transform()->SetPosition({100, 0, 0});
    go->SetActive(true);
    EXPECT_EQ(trail->positionCount(), 0);  // no streak from the old place
}

TEST_F(Effects, ATrailNobodySeesKeepsNoPoints) {
    scene->SetSeen(false);
    GameObject* go = GameObject::Create("ball");
    auto* trail = go->AddComponent<TrailRenderer>();
    for (int i = 0; i < 10; ++i) {
        go->transform()->SetPosition({0, 0, i * 2.f});
        Step(1);
    }
    EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace rr
