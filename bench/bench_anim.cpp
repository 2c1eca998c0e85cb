// Animation evaluation of a match's worth of characters: ten models of 20 bones each.
// Goal: at most 20 us per frame seen, a tenth of it unseen; no allocations per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocCounter.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using rr::GameObject;
using rr::Pose;
using rr::Vec3;

// 20 bones: hips, a spine chain of four, two arms of four, two legs of three, and a hold point.
GameObject* MakeCharacter() {
    GameObject* root = GameObject::Create("Model");
    auto bone = [](const char* name, GameObject* parent, Vec3 at) {
        GameObject* b = GameObject::Create(name, parent->transform());
        b->transform()->SetLocalPosition(at);
        return b;
    };
    GameObject* hips = bone("Hips", root, {0, 16, 0});
    GameObject* spine = bone("Spine", hips, {0, 3, 0});
    GameObject* chest = bone("Chest", spine, {0, 3, 0});
    GameObject* neck = bone("Neck", chest, {0, 4, 0});
    bone("Head", neck, {0, 2, 0});
    for (const char* side : {"Left", "Right"}) {
        const float x = side[0] == 'L' ? -1.f : 1.f;
        std::string s = side;
        GameObject* shoulder = bone((s + "Shoulder").c_str(), chest, {x * 2, 3, 0});
        GameObject* upper = bone((s + "Arm").c_str(), shoulder, {x * 2, 0, 0});
        GameObject* fore = bone((s + "ForeArm").c_str(), upper, {x * 4, 0, 0});
        bone((s + "Hand").c_str(), fore, {x * 4, 0, 0});
        GameObject* thigh = bone((s + "UpLeg").c_str(), hips, {x * 2, -1, 0});
        GameObject* shin = bone((s + "Leg").c_str(), thigh, {0, -7, 0});
        bone((s + "Foot").c_str(), shin, {0, -7, 0});
    }
    bone("BallHold", hips, {3, 2, 2});
    return root;
}

std::shared_ptr<rr::RuntimeAnimatorController> MakeController(const rr::BoneMap& bones) {
    // A dribbling run keyed on every bone at five moments, and an idle on half of them.
    Pose stride;
    stride.Move("Hips", {0, 0.5f, 0})
        .Turn("Spine", {5, 3, 0})
        .Turn("Chest", {3, -4, 0})
        .Turn("Neck", {-4, 2, 0});
    stride.Turn("Head", {-3, 0, 0}).Turn("BallHold", {0, 0, 0}).Turn("LeftShoulder", {0, 0, 3});
    stride.Turn("LeftArm", {40, 0, 60}).Turn("LeftForeArm", {0, 30, 0}).Turn("LeftHand", {10, 0, 0});
    stride.Turn("RightArm", {-30, 0, -60}).Turn("RightForeArm", {0, -40, 0}).Turn("RightHand", {-20, 0, 0});
    stride.Turn("RightShoulder", {0, 0, -3}).Turn("LeftUpLeg", {-35, 0, 0}).Turn("LeftLeg", {20, 0, 0});
    stride.Turn("LeftFoot", {-10, 0, 0}).Turn("RightUpLeg", {25, 0, 0}).Turn("RightLeg", {50, 0, 0});
    stride.Turn("RightFoot", {10, 0, 0});
    Pose pass;
    for (auto& b : bones.bones()) pass.Rest(b.name);
    auto run = rr::ClipBuilder(bones, "runLeftDribble01", 0.8f, true)
                   .Key(0.f, stride)
                   .Key(0.2f, pass)
                   .Key(0.4f, stride.Mirrored())
                   .Key(0.6f, pass)
                   .Key(0.7f, stride)
                   .Event(0.4f, "HandleClip")
                   .Build();
    Pose breathe;
    breathe.Turn("Spine", {3, 0, 0}).Turn("Chest", {2, 0, 0}).Turn("Head", {-2, 0, 0});
    breathe.Turn("LeftArm", {0, 0, 70}).Turn("RightArm", {0, 0, -70}).Move("Hips", {0, -0.2f, 0});
    auto idle = rr::ClipBuilder(bones, "idle01", 2.f, true).Key(0.f, pass).Key(1.f, breathe).Build();
    auto c = std::make_shared<rr::RuntimeAnimatorController>("Role1");
    c->AddState("runLeftDribble01", run, 1.3f);
    c->AddState("idle01", idle);
    return c;
}

struct Receiver : rr::Component {
    int dribbles = 0;
    void Awake() override {
        RegisterMessage("HandleClip", [this](const rr::MessageArg&) { ++dribbles; });
    }
};

struct Match {
    rr::Scene scene;
    std::unique_ptr<rr::AnimationSystem> system;
    std::vector<rr::Animator*> animators;
    std::shared_ptr<rr::RuntimeAnimatorController> controller;

    // Unseen (a headless match): look-only models, one of them with the ball in its hand.
    explicit Match(bool unseen = false) {
        rr::Time::Reset();
        scene.MakeCurrent();
        scene.SetSeen(!unseen);
        system = std::make_unique<rr::AnimationSystem>(scene);
        for (int i = 0; i < 10; ++i) {
            GameObject* model = MakeCharacter();
            if (!controller) controller = MakeController(rr::BoneMap::FromHierarchy(*model->transform()));
            model->AddComponent<Receiver>();
            auto* a = model->AddComponent<rr::Animator>(controller);
            a->SetCrossFade(0.1f);
            a->SetLookOnly(unseen);
            a->Play("runLeftDribble01");
            animators.push_back(a);
        }
        if (unseen) animators[0]->KeepCurrent(animators[0]->transform()->FindDeep("BallHold"));
    }
    ~Match() { system.reset(); }
};

// Steady running and dribbling: every bone of every character sampled and written each frame.
void BM_AnimateTenCharacters(benchmark::State& state) {
    Match m;
    rr::Time::unscaledDeltaTime = 1.f / 60.f;
    for (int i = 0; i < 60; ++i) m.system->Animate(1.f / 60.f);
    size_t before = rr::bench::Allocations();
    for (auto _ : state) m.system->Animate(1.f / 60.f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(rr::bench::Allocations() - before) / static_cast<double>(state.iterations());
    state.counters["bones"] = 10 * 20;
}
BENCHMARK(BM_AnimateTenCharacters)->Unit(benchmark::kMicrosecond);

// The same with each character switching state every 20 frames, so a cross-fade is in progress
// a good part of the time (the dearer path). Argument 1: unseen, as in a headless match, where
// only the held ball's bone is written (and each fade's start works out the whole pose).
void BM_AnimateTenCharactersWithCrossFades(benchmark::State& state) {
    Match m(state.range(0) != 0);
    rr::Time::unscaledDeltaTime = 1.f / 60.f;
    for (int i = 0; i < 60; ++i) m.system->Animate(1.f / 60.f);
    size_t before = rr::bench::Allocations();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < m.animators.size(); ++i)
            m.animators[i]->Play(((frame + static_cast<int>(i) * 2) / 20) % 2 ? "idle01"
                                                                              : "runLeftDribble01");
        m.system->Animate(1.f / 60.f);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(rr::bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnimateTenCharactersWithCrossFades)
    ->ArgName("unseen")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
