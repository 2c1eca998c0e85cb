#include "game/gameplay/Wall.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/BumpController.h"

namespace rr {

void Wall::OnTriggerEnter(Collider* other) {
    if (!other) return;
    Actor* actor = other->gameObject()->GetComponentInParent<Actor>();
    if (!actor) return;
    // The wall's side of the court decides which way is in: a side wall lies farther out
    // across the court than along it, a baseline wall the other way round.
    const Vec3 w = transform()->position();
    const Vec3 inward =
        std::fabs(w.x) > std::fabs(w.z) ? Vec3{w.x > 0 ? -1.f : 1.f, 0, 0} : Vec3{0, 0, w.z > 0 ? -1.f : 1.f};
    KnockBack(actor, inward);
}

void Wall::KnockBack(Actor* actor, const Vec3& inward) {
    Vec3 p = actor->transform()->position();
    p.x += p.x <= 0.f ? 10.f : -10.f;  // back toward the middle
    actor->transform()->SetPosition(p);
    if (BumpController* b = actor->bumpController) {
        b->speed = 30;
        b->bumpDir = -actor->transform()->forward();
        // A player knocked backward into the wall faces the court: the opposite of his facing
        // would carry him on through the wall and off the court. Mirrored off the wall instead.
        const float out = Vec3::Dot(b->bumpDir, inward);
        if (out < 0.f) b->bumpDir = b->bumpDir - inward * (2.f * out);
        b->bumpSpeed = 100;
    }
    actor->SetMoveType(E_MoveType::Bump);
}

}  // namespace rr
