#include "game/gameplay/AIDirection.h"

#include "engine/scene/GameObject.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/HelpUtil.h"

namespace rr {

void AIDirection::Awake() {
    actor = GetComponent<Actor>();
    ball = Ball::Instance.Get();
}

void AIDirection::Init() {
    // Init may run before Awake when the actor's object is still inactive.
    if (!actor) actor = GetComponent<Actor>();
    if (ball.empty()) ball = Ball::Instance.Get();
    fsm.Init(actor);
}

void AIDirection::Reset() { fsm.Reset(); }

Vec2 AIDirection::ClampDirectionInPitch(const Vec3& p, Vec2 d) {
    // In this order; the limits are ±165 across and ±495 along the court.
    if (p.x + d.x > HelpUtil::sizeX - 15) d.x = -1;
    if (p.x + d.x < 15 - HelpUtil::sizeX) d.x = 1;
    if (p.z + d.y > HelpUtil::sizeY - 15) d.y = -1;
    if (p.z + d.y < 15 - HelpUtil::sizeY) d.y = 1;
    return d;
}

void AIDirection::GetDirection() {
    if (!actor) return;
    Ball* b = ball.Get();
    if (!b) {
        // A ball made after this player (a tool that regenerates only the ball) is the ball now.
        b = Ball::Instance;
        if (!b) return;
        ball = b;
    }
    const StateID id =
        fsm.State()->GetStateID(actor->teamType, b->teamType, b->IsBallCatcher(actor), actor->aiGroup);
    if (id == StateID::Idle) return;
    FSMState* state = fsm.Find(id);
    if (!state) return;  // refused at start-up by the table check; nothing to run
    fsm.SetState(state);
    OnDirectionReceived.Invoke(ClampDirectionInPitch(actor->transform()->position(), state->GetDirection()));
}

}  // namespace rr
