/*
 * Slides a material's texture offset by real time elapsed times speed. Start fetches the material
 * and zeroes its offset; Update then adds each step to the axes that `uvDirection` selects.
 */
#include "game/presentation/MySky.h"

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponent.h"
#include "engine/scene/GameObject.h"

namespace rr {

namespace {
float RealNow() { return static_cast<float>(Time::Now(Clock::Real)); }
}  // namespace

void MySky::Start() {
    if (auto* r = GetComponent<RenderComponent>()) materail = r->material();
    if (materail) materail->SetMainTextureOffset({0, 0});
}

// Restarting the clock here keeps time spent disabled out of the next step, so the texture does
// not jump.
void MySky::OnEnable() { preRealTime = RealNow(); }

// Takes off a single turn and keeps the sign: 1.25 becomes 0.25, and -1.25 becomes -0.25.
float MySky::Wrap(float v) {
    if (v > 1.f) return v - 1.f;
    if (v < -1.f) return v + 1.f;
    return v;
}

void MySky::Update() {
    const float now = RealNow();
    const float d = now - preRealTime;
    preRealTime = now;
    if (!materail) return;
    Vec2 o = materail->mainTextureOffset();
    if (uvDirection == UVDirection::X || uvDirection == UVDirection::XY) o.x = Wrap(o.x + d * xSpeed);
    if (uvDirection == UVDirection::Y || uvDirection == UVDirection::XY) o.y = Wrap(o.y + d * ySpeed);
    materail->SetMainTextureOffset(o);
}

}  // namespace rr
