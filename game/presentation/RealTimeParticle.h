#pragma once
// Particles that keep their speed while the game is slowed down: below half speed the effect's
// systems are advanced by the real time of the frame on top of their own (game-time) step, so a
// burst at the dunk's slow moment still bursts. At normal speed it does nothing.
//
// Only systems that are alive are advanced: pushing a finished one-shot burst along would not
// bring it back, and it must not be restarted either.
#include <vector>

#include "engine/scene/Component.h"

namespace rr {

class ParticleSystem;

class RealTimeParticle : public Component {
public:
    // Every particle system of the object and its children, taken at creation.
    std::vector<ParticleSystem*> _particle;
    float _deltaTime = 0.f;
    float _timeAtLastFrame = 0.f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace rr
