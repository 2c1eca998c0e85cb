/*
 * Moves a player, turns him and settles his collisions with the other team, one fixed step at a
 * time. Move-type changes reach OnMoveType, which sets the permissions (canMove, canRot, canBump)
 * and the speed limits the step obeys. CollisionTest looks for an opponent within reach, takes a
 * snapshot of both sides and has both controllers react. React sets speed, push and move type, so
 * Turn and Move, which run after it, already follow the outcome in the same step.
 */
#include "game/gameplay/BumpController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/data/CsvRecords.h"
#include "game/data/GlobalCsv.h"
#include "game/data/LocalDataManager.h"
#include "game/data/UnlockManager.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/GameManager.h"
#include "game/platform/AudioManager.h"
#include "game/presentation/FxManager.h"
#include "game/presentation/GameCamera.h"
#include "game/ui/base/ShellManager.h"

namespace rr {

void BumpController::Awake() {
    actor = GetComponent<Actor>();
    sphereCollider = GetComponent<SphereCollider>();
    // The first handler of the actor's move-type event: speeds and abilities change before the
    // movement component reacts to the same change.
    if (actor) stateHandler_ = actor->OnStateChange.Add([this](E_MoveType v) { OnMoveType(v); });
    // Room for the other team of five as the actor is made: the first attack's set-up comes in
    // open play, where growing the list allocated.
    opList.reserve(5);
}

// The handler captures this controller, so it must not outlive it; an actor destroyed first is
// left alone.
void BumpController::OnDestroy() {
    if (actor && !actor->destroyed()) actor->OnStateChange.Remove(stateHandler_);
}

// Works only if the event comes while MoveType() still returns the old state; a repeat of the
// current state is ignored. Among these cases only Idle gives canMove back: Hold and the running
// states leave it as it was.
void BumpController::OnMoveType(E_MoveType v) {
    if (!actor || v == actor->MoveType()) return;
    // Without attributes the permissions still change, but the speed limits keep their last
    // values.
    const RoleAttri* a = actor->roleAttri;
    switch (v) {
        case E_MoveType::Idle:
            canMove = canRot = canBump = true;
            if (a) maxSpeed = a->m_MaxSpeed;
            break;
        case E_MoveType::Bump:
            // canMove is left as it is, because Move has to carry the push.
            canRot = false;
            canBump = false;
            break;
        case E_MoveType::Hold:
            canRot = canBump = true;
            if (a) {
                maxSpeed = a->m_MaxSpeedWithBall;
                acceleration = a->m_AccelWithBall;
                minAngularSpeed = maxAngularSpeed = a->m_TurnSpeedWithBall;
            }
            minSpeed = 0;
            bumpSpeed = 0;
            break;
        case E_MoveType::Runing:
        case E_MoveType::Sprinting:
            canRot = canBump = true;
            if (a) {
                maxSpeed = a->m_MaxSpeed;
                acceleration = a->m_Accel;
                minAngularSpeed = a->m_TurnSpeedMin;
                maxAngularSpeed = a->m_TurnSpeedMax;
            }
            bumpSpeed = 0;
            if (v == E_MoveType::Sprinting) minSpeed = 0;
            // The player has got the hang of the swipe: the hint fades.
            if (v == E_MoveType::Runing && actor->isMyPlayer())
                if (ShellManager* shell = ShellManager::Instance) shell->StartHideHand();
            break;
        default:  // Fly, Dunk, Win, Lose, Shot, None
            canMove = canRot = canBump = false;
            break;
    }
}

float BumpController::GetAngularSpeed() const {
    const float range = maxSpeed - minSpeed;
    // Turning gets slower with speed. With angular limits 2 and 10 and a speed range of 100,
    // standing still gives 10 - 2 = 8, speed 50 gives 10 - (2 + 4) = 4, and speed 100 gives 0,
    // raised to 2. With equal limits, as in Hold, the clamp returns that one value.
    const float k = range != 0.f ? speed * (maxAngularSpeed - minAngularSpeed) / range : 0.f;
    return Mathf::Clamp(maxAngularSpeed - (minAngularSpeed + k), minAngularSpeed, maxAngularSpeed);
}

// A displacement over dt, not a speed: at speed 50 with no push, a step of 0.02 s gives a vector 1
// unit long.
Vec3 BumpController::GetVelocity(float dt) const {
    return (transform()->forward() * speed + bumpDir * bumpSpeed) * dt;
}

Vec3 BumpController::GetVelocity() const { return GetVelocity(Time::fixedDeltaTime); }

bool BumpController::IsBallCatcher() const {
    Ball* ball = Ball::Instance;
    return ball && ball->IsBallCatcher(actor);
}

void BumpController::StatusSteal() {
    int count = LocalDataManager::GetLocalData(LocalDataType::Steal, 0) + 1;
    LocalDataManager::SetLocalData(LocalDataType::Steal, count);
    if (UnlockManager* u = UnlockManager::Instance) u->Unlock(E_UnlockType::Steal, count);
}

void BumpController::CountFly() {
    bumpFly = LocalDataManager::GetLocalData(LocalDataType::Bump, 0) + 1;
    LocalDataManager::SetLocalData(LocalDataType::Bump, bumpFly);
    if (UnlockManager* u = UnlockManager::Instance) u->Unlock(E_UnlockType::Bump, bumpFly);
}

void BumpController::FixedUpdate() {
    GameManager* gm = GameManager::Instance;
    if (gm && (gm->isStop || gm->tutorStepStart)) return;
    const float dt = Time::deltaTime;  // the fixed step
    // Collisions come first, so a bump decided now already governs this step's turn and move.
    CollisionTest(dt);
    Turn(dt);
    Move(dt);
}

void BumpController::SetUpCollisions() {
    bumpFlag = true;
    // The world radius: the template's sphere grows with the character's display scale.
    if (sphereCollider) {
        Vec3 s = transform()->lossyScale();
        // The largest axis counts: a radius of 5 at scale 3 gives 15.
        radius = sphereCollider->radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }
    // The opponents straight from the match's list (GetActor's own list would be a fresh vector
    // at every attack set-up, in a frame of open play); the handles keep their room.
    opList.clear();
    if (GameManager* gm = GameManager::Instance)
        for (Actor* a : gm->actorList)
            if (a->teamType != actor->teamType) opList.push_back(a);
    // A spread of up to 5 either way, which lasts until the next move type that sets maxSpeed.
    if (actor->roleAttri) maxSpeed = actor->roleAttri->m_MaxSpeed + Random::Range(-5.f, 5.f);
}

BumpBuffer BumpController::Buffer(const Vec3& hitPoint) const {
    BumpBuffer b;
    b.state = actor->MoveType();
    b.pos = transform()->position();
    const Vec3 fwd = transform()->forward();
    b.vel = {speed, bumpSpeed, fwd, bumpDir};
    Vec3 toHit = (hitPoint - b.pos).Normalized();
    // -0.5 is the cosine of 120 degrees, so a hit square on the side (0) still counts as an
    // attack; only one further behind does not.
    b.isAttack = Vec3::Dot(fwd, toHit) > -0.5f;
    b.isHaveBall = IsBallCatcher();
    return b;
}

void BumpController::CollisionTest(float dt) {
    if (!actor || !canBump) return;
    if (!bumpFlag) SetUpCollisions();
    const Vec3 myVel = GetVelocity(dt);
    // The opponent's own radius and step are not added: with radius 15 and a step of 2, centres 16
    // apart collide and centres 17 apart do not.
    const float reach = myVel.Magnitude() + radius;
    const Vec3 myPos = transform()->position();
    for (const Handle<Actor>& h : opList) {
        Actor* other = h.Get();
        if (!other || !other->bumpController || !other->bumpController->canBump) continue;
        const Vec3 d = other->transform()->position() - myPos;
        if (d.SqrMagnitude() >= reach * reach) continue;
        BumpController* ob = other->bumpController;
        const Vec3 v = myVel + ob->GetVelocity(dt);
        const Vec3 hit = myPos + d.Normalized() * radius;
        if (FxManager* fx = FxManager::Instance) fx->ShowBump(hit);
        BumpData a, b;
        a.velocity = b.velocity = v;
        a.hitPoint = b.hitPoint = hit;
        a.isPlayerBump = b.isPlayerBump = actor->isMyPlayer() || other->isMyPlayer();
        // Both snapshots are taken before either side reacts, since React changes state, speed and
        // the ball's holder. Each side finds itself as caster, so the two records mirror each
        // other.
        a.caster = b.target = Buffer(hit);
        a.target = b.caster = ob->Buffer(hit);
        React(a);
        ob->React(b);
        return;  // at most one collision per actor per step
    }
}

void BumpController::React(const BumpData& data) {
    Ball* ball = Ball::Instance;
    const bool dunking = ball && ball->isDunk;
    const bool mine = actor->isMyPlayer();
    if (mine && !dunking)
        if (AudioManager* audio = AudioManager::Instance) audio->PlaySound(SoundIds::Game_bump);
    const RoleAttri* a = actor->roleAttri;
    if (!a) {
        Log::Error("bump: ", gameObject()->name(), " has no attributes");
        return;
    }
    // The direction the other participant was moving.
    const Vec3 k = data.target.vel.Value(1.f).Normalized();
    // The numeric order of E_MoveType decides who wins, so reordering its values changes the
    // outcome of collisions.
    const int self = static_cast<int>(data.caster.state), other = static_cast<int>(data.target.state);
    // Only the user's own player feels a collision, and not while the ball is in a dunk or shot.
    auto shake = [&](bool big) {
        if (GameCamera* cam = GameCamera::Instance; cam && mine && !dunking) cam->StartShake(big);
    };

    auto knockedOrLose = [&](float userStrength) {
        // The strength passed in is used for the user's player alone; anyone else gets the heavy
        // hit and flies. The move-type handler leaves bumpSpeed alone for Bump and Fly, so setting
        // it first is enough.
        if (mine) {
            bumpSpeed = userStrength;
            actor->SetMoveType(E_MoveType::Bump);
        } else {
            bumpSpeed = a->m_HeavyHitStr;
            actor->SetMoveType(E_MoveType::Fly);
            if (data.isPlayerBump) CountFly();
        }
        bumpDir = k;
    };
    auto burn = [&] {
        // Speed is set, not added to, so repeated wins do not pile up; Move then eases it towards
        // desiredSpeed.
        speed = GlobalCsv::Get().role_fireSpeed;
        if (FxManager* fx = FxManager::Instance) fx->ShowFire();
        actor->SetMoveType(E_MoveType::Sprinting);
    };

    if (!data.caster.isAttack) {  // hit from the side or behind
        shake(false);
        knockedOrLose(a->m_LightHitStr);
    } else if (self > other) {  // win
        shake(true);
        if (mine) {
            // Possession comes from the snapshot, so the steal holds whichever side reacts first.
            if (data.target.isHaveBall && ball) {
                ball->SetCatcher(actor);
                actor->SetMoveType(E_MoveType::Hold);
                StatusSteal();
            } else {
                burn();
            }
        } else {
            // Winning still stops a computer player: his run is dropped and he is pushed lightly
            // along the other's direction.
            speed = 0;
            bumpDir = k;
            bumpSpeed = a->m_LightHitStr;
            actor->SetMoveType(E_MoveType::Bump);
        }
    } else if (self < other) {  // lose
        shake(false);
        // A light strength of 50 pushes the user's player at 40.
        knockedOrLose(0.8f * a->m_LightHitStr);
    } else if (data.caster.state == E_MoveType::Sprinting) {  // both charging
        shake(true);
        if (mine) {
            burn();
        } else {
            speed = 0;
            bumpSpeed = a->m_HeavyHitStr;
            // Two computer players only push each other back; a flight needs the user's player in
            // the collision, and is then counted.
            actor->SetMoveType(data.isPlayerBump ? E_MoveType::Fly : E_MoveType::Bump);
            bumpDir = k;
            if (data.isPlayerBump) CountFly();
        }
    } else if (data.caster.state == E_MoveType::Runing) {  // both running: a push
        shake(false);
        bumpSpeed = a->m_LightHitStr;
        bumpDir = k;
        actor->SetMoveType(E_MoveType::Bump);
    }
}

void BumpController::Turn(float dt) {
    if (!canRot) return;
    const Vec3 f = transform()->forward();
    const Vec3 g = Vec3::Lerp(f, desiredDir, dt * GetAngularSpeed());
    // Opposite directions can blend to a zero vector, which has no heading to look along, so that
    // step keeps the old rotation.
    if (f != desiredDir && g.SqrMagnitude() > 0.f) transform()->SetRotation(Quat::LookRotation(g, Vec3::Up()));
}

void BumpController::Move(float dt) {
    if (!canMove) return;
    const float rate = speed < desiredSpeed ? acceleration : deceleration;
    // The blend below covers only a share of the gap each step and would creep on; a player under
    // 10 who is not speeding up is therefore cut to 0 first.
    if (speed < 10.f && speed >= desiredSpeed) speed = 0.f;
    speed = Mathf::Lerp(speed, desiredSpeed, rate * dt);
    // During a bump only the push moves him, though speed keeps easing; otherwise run and push add
    // up.
    const Vec3 step = actor && actor->MoveType() == E_MoveType::Bump ? bumpDir * bumpSpeed * dt : GetVelocity(dt);
    transform()->SetPosition(transform()->position() + step);
}

}  // namespace rr
