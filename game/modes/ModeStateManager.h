#pragma once
// The modes of play and the one of this match: it selects the tutorial or the league mode at
// the start of every match, forwards the points to it, ends the match when the mode says so, and
// answers the rest of the game's questions about it (level, team sizes, the clock's text, the
// next opponent). A component on the game's root object, beside the match manager.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/SceneInstance.h"
#include "game/modes/ModeState.h"

namespace rr {

class Actor;
class MatchScreens;

class ModeStateManager : public Component {
public:
    static inline SceneInstance<ModeStateManager> Instance;

    std::map<E_ModeStateType, std::unique_ptr<ModeState>> modeMap;
    ModeState* current = nullptr;
    E_ModeStateType type = E_ModeStateType::League;
    int tutorNum = 0;       // the tutorial step reached this run (not saved)
    int leagueLevel = -1;   // the level the next league match starts at; -1: computed afresh
    int leagueNum = 0;      // league wins in the current block of four
    int leagueGameNum = 0;  // league matches finished this run
    bool isInit = false;
    int timeLen = 60;
    int enemyflagNum = 0;
    // A tuning switch, not the game's: 1-5 fixes the league's enemy level (no adaption), so that
    // balance can be measured level by level; 0 lets it adapt as the game does.
    int fixedLevel = 0;
    std::array<int, 4> timeModeRank{};
    std::array<std::string, 4> timeModeName{};
    std::array<int, 4> timeModeRole{};

    // The screens the modes talk to (the shell, or the headless runner's stand-in); may be null.
    MatchScreens* screens = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Selects and initialises the mode of the match that is starting (once per match).
    void Init();
    // Draws the next opponent: ranks near the player's, names, roles.
    void InitTimeMode(int lastId);
    int GetPlayerNum() const;
    int GetEnemyNum() const;
    int GetLevel() const;
    int GetTimeModeRole() const { return timeModeRole[0]; }
    int GetTimeModeFirstRole() const { return timeModeRole[0]; }
    const std::string& GetTimeModeName() const { return timeModeName[0]; }
    int GetTimeModeRank() const { return timeModeRank[0]; }
    // The match clock as text: one and a half clock seconds per second of match time ("01:30"
    // for a full match), counting up with a "+" in sudden death.
    std::string GetTime() const;

    void EndDunk(Actor* actor);

private:
    uint64_t exitHandler_ = 0;
};

}  // namespace rr
