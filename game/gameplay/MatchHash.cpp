/*
 * Folds the match state into one running hash, field by field in a fixed order, and hands the
 * running value to the ragdoll manager to continue. Reordering or adding a field changes every
 * digest, so only digests made by the same sequence can be compared.
 */
#include "game/gameplay/MatchHash.h"

#include "engine/core/Hash.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BumpController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/RagdollManager.h"

namespace rr {
namespace {
// Floats by their bits, so any change at all shows.
struct Digest : Fnv1a {
    void F(float v) { Float(v); }
    void I(int64_t v) { Int(v); }
    void V(const Vec3& v) { F(v.x), F(v.y), F(v.z); }
};}  // namespace

uint64_t MatchStateHash(const GameManager& gm) {
    Digest d;
    d.I(static_cast<int>(gm.State()));
    d.F(gm.gameTime);
    d.I(static_cast<int64_t>(gm.actorList.size()));
    // Actors are hashed in list order, so the same actors in another order normally give another
    // digest.
    for (const Actor* a : gm.actorList) {
        d.V(a->transform()->position());
        d.V(a->transform()->forward());
        d.I(static_cast<int>(a->MoveType()));
        if (const BumpController* b = a->bumpController) {
            d.F(b->speed), d.F(b->desiredSpeed), d.F(b->bumpSpeed);
            d.V(b->desiredDir), d.V(b->bumpDir);
        }
    }
    if (const Ball* ball = Ball::Instance) {
        d.V(ball->transform()->position());
        if (ball->body) d.V(ball->body->velocity());
        const Actor* holder = ball->Catcher();
        // A ball without a holder enters -1, while a missing ball enters -2 below, which keeps the
        // two cases apart.
        d.I(holder ? holder->actorId : -1);
        d.I(ball->isDunk ? 1 : 0);
    } else {
        d.I(-2);
    }
    if (const RagdollManager* r = gm.ragdollManager) d.value = r->StateHash(d.value);
    return d.value;
}

}  // namespace rr
