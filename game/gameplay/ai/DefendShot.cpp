#include "game/gameplay/ai/DefendShot.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/data/CsvRecords.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/ai/FSMUtils.h"

namespace rr {

DefendShot::DefendShot(Actor* owner, const RoleActionAttri& attri) : FSMState(StateID::DefendShot, owner) {
    // Two draws in this order: the match's random sequence depends on it.
    m_BallOffset = Random::Range(attri.m_BallOffMin, attri.m_BallOffMax);
    m_TouchDownOffset = Random::Range(attri.m_TouchDownOffMin, attri.m_TouchDownOffMax);
    disTime = attri.m_TurnBackRetime;
}

Vec2 DefendShot::GetDirection() {
    return Timed([this] {
        Ball* ball = Ball::Instance;
        if (!ball) return dir;
        const Vec3 p = actor->transform()->position();
        const float ballZ = ball->transform()->position().z;
        const Vec2 w = FSMUtils::ActorMoveTowardsTarget(actor, ball->transform()->position());
        // The player's team defends the -z end, the enemy the +z end.
        const bool player = actor->teamType == E_TeamType::Player;
        const bool nearBaseline =
            player ? p.z < m_TouchDownOffset - HelpUtil::sizeY : p.z > HelpUtil::sizeY - m_TouchDownOffset;
        const bool goalSide = player ? p.z < ballZ - m_BallOffset : p.z > ballZ + m_BallOffset;
        float z = dir.y;  // between the ball and the baseline already: as before
        if (nearBaseline) {
            z = w.y;  // nowhere left to fall back to: go for the ball
        } else if (!goalSide) {
            z = player ? -1.f : 1.f;  // ahead of the ball: run back
        }
        return Vec2{w.x, z};
    });
}

}  // namespace rr
