#pragma once
// The match's effects, made once at start-up and only shown and hidden afterwards: the dunk's
// slam and the hoop's burst for each team, five hit effects used in turn for knock-downs, one
// spawn glow per court point, and the fire of a player who won a charge. A component on the
// game's root object beside the match manager, reached through `Instance`.
//
// Hiding after a delay counts scaled game time, like every delay of the match: a dunk's slow
// motion stretches it. Each pooled effect keeps its own countdown, so an effect shown again
// before its earlier hide came due is hidden a full delay after the new show, never cut short.
//
// On the lowest quality level nothing is made and every call does nothing (`isBan`).
#include <array>
#include <functional>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneInstance.h"

namespace rr {

class GameObject;
class Transform;

class FxManager : public Component {
public:
    static inline SceneInstance<FxManager> Instance;

    // What the effects need of the match (its manager, its players and its court points). The
    // match sets these where it builds its scene; each is used in one place below, and an unset
    // one skips what needs it (spawn points count as their own ids).
    struct MatchLinks {
        // Adds `handler` to the match manager's OnHighestAction: called with whether the dunker
        // is on the player's team (E_TeamType.Player).
        std::function<void(std::function<void(bool isPlayerTeam)> handler)> subscribeHighest;
        // The user's own player's object (the match manager's first actor), or nothing.
        std::function<GameObject*()> playerObject;
        // Court point i of the point manager (i = 0 .. 9), or nothing.
        std::function<Transform*(int point)> courtPoint;
        // PointManager.GetCurrentId: the spawn point an actor stands on.
        std::function<int(int actorId)> currentPointId;
    };
    MatchLinks match;

    static constexpr int bumpMax = 5;
    static constexpr int kPointCount = 10;
    // Seconds an effect stays shown, in game time.
    static constexpr float kBurstTime = 1.f;
    static constexpr float kBornTime = 2.5f;
    static constexpr float kFireTime = 3.f;
    // Where the dunk and shot effects stand: over the rim of the basket each team attacks (the
    // player's team toward +z). Height 50: just over the rim at 48.
    static constexpr Vec3 kPlayerBurstPos{0, 50, 485};
    static constexpr Vec3 kEnemyBurstPos{0, 50, -485};

    // --- fields ---------------------------------------------------------------------------------
    ObjectHandle fireFx;
    std::array<ObjectHandle, 2> dunkFx{}, shotFx{};  // 0 the player's team, 1 the opponents
    std::array<ObjectHandle, bumpMax> bumpFx{};
    std::array<ObjectHandle, kPointCount> fxObj{};  // the spawn glows, by court point
    int bumpNum = 0;                                // the hit effect used next
    bool isBan = false;                             // effects off (the lowest quality level)
    bool initFire = false;                          // the fire hangs under the player's character
    float fireTime = -1.f;                          // seconds the fire still burns; -1 off

    void Awake() override;
    void Update() override;

    // Makes the pools (once, at start-up).
    void InitFx();

    // A scoring shot: the hoop burst of the shooter's team; both hidden a second later.
    void ShotAction(bool isPlayerTeam);
    // The dunk's high point (the OnHighestAction handler): the slam of the dunker's team.
    void HighAction(bool isPlayerTeam);
    // A knock-down at `pos` (in the manager's space): the next hit effect, hidden a second later.
    void ShowBump(const Vec3& pos);
    // The fire on the user's player (attached on the first show after a RemoveFire), burning 3 s.
    void ShowFire();
    void HideFire();
    // Takes the fire off the character before the teams are destroyed.
    void RemoveFire();
    // At every kick-off: the fire out and every pooled effect put away.
    void Reset();
    // The spawn glow of the court point actor `num` stands on, hidden 2.5 s later; or at once.
    void ShowBornFx(int num);
    void HideBornInFx(int num);

    // Effects shown now (tests and tools).
    int ShownCount() const;

private:
    GameObject* Make(const char* path, Transform* parent, const Vec3& at);
    static void Restart(const ObjectHandle& fx);
    static void ShowFor(const ObjectHandle& fx, float* countdown, float seconds);
    static void Hide(const ObjectHandle& fx, float* countdown);
    int PointOf(int actorId) const;

    bool initDone_ = false;
    float dunkLeft_ = -1.f, shotLeft_ = -1.f;
    std::array<float, bumpMax> bumpLeft_{};
    std::array<float, kPointCount> bornLeft_{};
};

}  // namespace rr
