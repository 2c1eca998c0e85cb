#include "game/gameplay/Wall.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/BumpController.h"

namespace rr {

void Wall::OnTriggerEnter(Collider* other) {
    if (!other) return;
    if (Actor* actor = other->gameObject()->GetComponentInParent<Actor>()) KnockBack(actor);
}

void Wall::KnockBack(Actor* actor) {
    Vec3 p = actor->transform()->position();
    p.x += p.x <= 0.f ? 10.f : -10.f;  // back toward the middle
    actor->transform()->SetPosition(p);
    if (BumpController* b = actor->bumpController) {
        b->speed = 30;
        b->bumpDir = -actor->transform()->forward();
        b->bumpSpeed = 100;
    }
    actor->SetMoveType(E_MoveType::Bump);
}

}  // namespace rr
