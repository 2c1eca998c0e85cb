#include "game/presentation/RealTimeParticle.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace rr {

namespace {
float RealNow() { return static_cast<float>(Time::Now(Clock::Real)); }
}  // namespace

void RealTimeParticle::Awake() {
    gameObject()->GetComponentsInChildren<ParticleSystem>(_particle, true);
    _timeAtLastFrame = RealNow();
}

// An effect is shown by activating it: the time it spent hidden is not a frame.
void RealTimeParticle::OnEnable() { _timeAtLastFrame = RealNow(); }

void RealTimeParticle::Update() {
    const float now = RealNow();
    _deltaTime = now - _timeAtLastFrame;
    _timeAtLastFrame = now;
    if (std::fabs(Time::timeScale) >= 0.5f) return;
    for (ParticleSystem* p : _particle)
        if (p->IsAlive()) p->Simulate(_deltaTime, false, false);
}

}  // namespace rr
