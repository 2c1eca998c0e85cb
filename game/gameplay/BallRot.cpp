/*
 * Turns the displayed ball a little each frame about an axis redrawn once more than 3 s have
 * passed, and holds a follower at a constant offset from its target. A follower that has switched
 * itself off gets no further updates; if it is the ball's shadow, the ball's next update switches
 * it on again.
 */
#include "game/gameplay/BallRot.h"

#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/scene/GameObject.h"

namespace rr {

void BallRot::Update() {
    if (GameObject* sh = shadow.Get(); sh && !sh->activeSelf()) {
        sh->SetActive(true);
        return;
    }
    if (isPressed) return;
    fTime += Time::deltaTime;
    if (fTime > 3.f) {
        fTime = 0;
        // A display spin: not the game's random source, so the shop never shifts a match's draws.
        auto next = [this] {
            // The top 24 bits fit a float exactly: 8388608 / 16777216 * 2 - 1 gives 0.
            spinSeed_ = spinSeed_ * 1664525u + 1013904223u;
            return static_cast<float>(spinSeed_ >> 8) / 16777216.f * 2.f - 1.f;  // [-1, 1)
        };
        dir = Vec3{next(), next(), next()}.Normalized();
    }
    const Vec3 e = dir * (Time::deltaTime * speed);
    transform()->SetLocalRotation(transform()->localRotation() * Quat::Euler(e.x, e.y, e.z));
}

void ShadowFollow::Start() {
    if (GameObject* t = target.Get()) pos = transform()->position() - t->transform()->position();
}

void ShadowFollow::Update() {
    GameObject* t = target.Get();
    if (!t) return;
    if (!t->activeInHierarchy()) {
        gameObject()->SetActive(false);
        return;
    }
    transform()->SetPosition(t->transform()->position() + pos);
}

}  // namespace rr
