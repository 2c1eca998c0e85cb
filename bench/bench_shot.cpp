// A shot in a match, headless: the real main scene on the shipped tables, both teams of five
// running about as in open play, and the user's player shooting from the middle band.
//   BM_ShotMeterFrame   one 60 Hz frame while the meter sweeps (the game at 0.0001, so almost
//                       no fixed steps: what the meter and the interface cost on their own)
//   BM_ShotFlightFrame  one 60 Hz frame with the ball on its arc (everything else as in play)
// Both report heap allocations per frame, which must be 0: a new meter or a new flight (between
// the timed frames) may allocate, the frames between never.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "AllocCounter.h"
#include "MatchBench.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UIRoot.h"
#include "game/content/ball/BallTemplates.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/content/court/CourtTemplates.h"
#include "game/content/scene/MainScene.h"
#include "game/content/scene/MiscTemplates.h"
#include "game/content/ui/ShotItemTemplate.h"
#include "game/data/Csv.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/ShotItem.h"

namespace {

using namespace rr;

struct ShotMatch : bench::MatchBench {
    ShotItem* meter = nullptr;
    int frame = 0;

    ShotMatch() {
        ShotItemTemplate::Register();
        GameObject* ui = GameObject::Create("UI Root");
        ui->AddComponent<UIRoot>();
        meter = Resources::Instantiate(ShotItemTemplate::kPath, ui->transform())->GetComponent<ShotItem>();
        for (int i = 0; i < 120; ++i) Tick();  // past every first-use cost
    }
    Actor* me() const { return gm->actorList[0]; }
    // Everyone but the shooter round his own circle, as in bench_match.
    void Tick() {
        for (Actor* a : gm->actorList) {
            if (a == me()) continue;
            const float t = static_cast<float>(frame) * 0.02f + static_cast<float>(a->actorId) * 0.63f;
            a->SetMaxSpeed({std::cos(t), std::sin(t)});
        }
        scene->Frame(1.f / 60.f);
        ++frame;
    }
    // A fresh attack: the ball in the shooter's hand in the middle band.
    void Hold() {
        Ball* ball = Ball::Instance;
        meter->CancelInvoke();  // an earlier meter's release must not reach this attack
        ball->Reset();
        Time::timeScale = 1.f;
        me()->transform()->SetPosition({30, 0, 310});
        ball->SetCatcher(me());
        me()->SetMoveType(E_MoveType::Hold);
        Tick();
    }
    // A meter swept into its slow motion.
    void Meter() {
        Hold();
        HelpUtil::IsCanShot(me()->transform()->position(), true);
        Ball::Instance->Shot(me());
        while (Time::timeScale > ShotItem::kSlowScale) Tick();
    }
    // A ball on its arc, a few frames in.
    void Flight() {
        Hold();
        Ball::Instance->shotPlayer = me();
        Ball::Instance->isDunk = true;
        Ball::Instance->ShotAction(1);
        Tick();
    }
};

void BM_ShotMeterFrame(benchmark::State& state) {
    ShotMatch m;
    m.Meter();
    size_t allocs = 0;
    for (auto _ : state) {
        if (m.meter->isClick) {  // the last sweep took the tap by itself: a new shot
            state.PauseTiming();
            m.Meter();
            state.ResumeTiming();
        }
        const size_t before = bench::Allocations();
        m.Tick();
        allocs += bench::Allocations() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_ShotMeterFrame)->Unit(benchmark::kMicrosecond);

void BM_ShotFlightFrame(benchmark::State& state) {
    ShotMatch m;
    m.Flight();
    size_t allocs = 0;
    for (auto _ : state) {
        if (!Ball::Instance->body->isKinematic()) {  // in: throw the next one
            state.PauseTiming();
            m.Flight();
            state.ResumeTiming();
        }
        const size_t before = bench::Allocations();
        m.Tick();
        allocs += bench::Allocations() - before;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_ShotFlightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
