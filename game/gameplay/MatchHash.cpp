#include "game/gameplay/MatchHash.h"

#include <cstring>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BumpController.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/RagdollManager.h"

namespace rr {
namespace {
// FNV-1a over the bytes of each value: floats by their bits, so any change at all shows.
struct Digest {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void F(float v) { Bytes(&v, sizeof v); }
    void I(int64_t v) { Bytes(&v, sizeof v); }
    void V(const Vec3& v) { F(v.x), F(v.y), F(v.z); }
};
}  // namespace

uint64_t MatchStateHash(const GameManager& gm) {
    Digest d;
    d.I(static_cast<int>(gm.State()));
    d.F(gm.gameTime);
    d.I(static_cast<int64_t>(gm.actorList.size()));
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
        d.I(holder ? holder->actorId : -1);
        d.I(ball->isDunk ? 1 : 0);
    } else {
        d.I(-2);
    }
    if (const RagdollManager* r = gm.ragdollManager) d.h = r->StateHash(d.h);
    return d.h;
}

}  // namespace rr
