#pragma once
// What happened in the matches of a run, counted as it happens, for the headless runner's
// report and for balance measurements: points by dunk and by shot per team, steals,
// knock-downs, and each match's start and end. A component on the game's root object; the game
// only counts, the app prints.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneInstance.h"
#include "game/gameplay/MatchTypes.h"

namespace rr {

class Actor;

struct MatchSummary {
    std::string mode;  // "league" or "tutorial"
    int levelStart = 0, levelEnd = 0;
    std::array<int, 2> score{};  // the player's team, the enemy team
    std::array<int, 2> dunks{};
    std::array<int, 2> shots{};
    int steals = 0;
    int knockdowns = 0;
    bool suddenDeath = false;
    bool won = false;
    int frames = 0;
    double seconds = 0;  // match time
    uint64_t hash = 0;
};

class MatchRecord : public Component {
public:
    static inline SceneInstance<MatchRecord> Instance;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The match under way (its counts so far), and every finished one in order.
    const MatchSummary& current() const { return current_; }
    const std::vector<MatchSummary>& finished() const { return finished_; }
    bool inMatch() const { return inMatch_; }
    // Matches begun so far (the one under way included).
    int begun() const { return begun_; }

    // Called by the match manager when a match starts, and by the modes when one ends.
    void BeginMatch(const std::string& mode, int level);
    void EndMatch(bool won, bool suddenDeath, int level, int score0, int score1);
    // Every move type change of an actor (the match manager connects its actors).
    void Watch(Actor* actor);

private:
    void OnPoint(Actor* scorer);
    MatchSummary current_;
    std::vector<MatchSummary> finished_;
    bool inMatch_ = false;
    int begun_ = 0;
    E_TeamType lastTeam_ = E_TeamType::None;
    uint64_t exitHandler_ = 0, enterHandler_ = 0;
    Handle<Actor> dunker_;  // who entered the dunk area in this attack
};

}  // namespace rr
