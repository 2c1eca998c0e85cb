#pragma once
// The match manager: the one object of the game that lives for the whole run, through
// GameManager::Instance. At start-up it loads the tables, applies the first-launch defaults and
// makes the court's marker objects; when a menu starts a match it makes the ball, both teams and
// the bonus key; between attacks it resets the court; it owns the three match events through
// which dunks and shots report; and it keeps the progression of courts ("scenes") earned on the
// progress road. It is also the match's blackboard: flags and counters that menus, dialogs and
// modes set and read.
//
// Start-up order: Awake (instance, siblings, the OnHighest handler), then before the first
// frame Start (Init, the EndDunk handler, the cover's removal 1 s later, the markers).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneInstance.h"
#include "game/gameplay/MatchTypes.h"

namespace rr {

class Actor;
class GameObject;
class ModeStateManager;
class RagdollManager;
class FakeRankManager;
class FxManager;
class StatusManager;
class Transform;
struct Rank;

class GameManager : public Component {
public:
    enum class E_State : int32_t { UI = 0, GAME = 1, Half = 2 };

    static inline SceneInstance<GameManager> Instance;
    // True from program start until the host's loading cover has gone.
    static inline bool isFirst = true;

    GameObject* shadow = nullptr;     // the characters' shadow; shown with the actors
    Transform* actorRoot = nullptr;   // parent of every actor and of the ball (at the origin)
    Transform* shopRoot = nullptr;    // parent of the menus' models
    // The player's team first (0 is the user's), then the enemies. Raw pointers are safe here
    // because only team generation destroys actors, and it empties the list in the same call.
    std::vector<Actor*> actorList;
    int actorNum = 5, enemyNum = 5;
    E_TeamType lastWinTeamType = E_TeamType::None;
    const Rank* rankData = nullptr;
    int skinIdPlayer = 1, skinIdEnemy = 2;

    Event<Actor*> OnExitDunkAction, OnEnterDunkAction, OnHighestAction;

    // Siblings on the same object, fetched at creation (they go with it).
    StatusManager* statusManager = nullptr;
    ModeStateManager* modeManager = nullptr;
    RagdollManager* ragdollManager = nullptr;
    FxManager* fxManager = nullptr;
    FakeRankManager* fakeRankManager = nullptr;

    bool isStop = false;             // every actor idles, bumps suspended
    bool isTimeStop = false;         // the match clock stands
    bool isPlayerTutorStop = false;  // the user's player ignores steering
    bool tutorStepStart = false;     // bumps suspended (the tutorial's instruction box)
    bool isStopUpdateTime = false;   // the HUD's clock display is frozen

    int leagueExp = 0, leagueMoney = 0, leagueRewardNum = 0, leagueStarNum = 0, leagueSceneNum = 0;
    int leagueScore0 = 0, leagueScore1 = 0;
    bool isShowTaskLevel = false;

    // Court markers, made at start-up and inactive until used (children of the game's root).
    GameObject* dirObj0 = nullptr;
    GameObject* dirObj1 = nullptr;
    GameObject* dirObj = nullptr;
    GameObject* footObj0 = nullptr;
    GameObject* footObj1 = nullptr;
    GameObject* ballShadow = nullptr;
    GameObject* keyObj = nullptr;

    float gameTime = 0.f;
    bool isGetKey = false;
    // Progress-road level -> the court awarded when it is completed, in insertion order.
    std::vector<std::pair<int, int>> sceneRewardMap;

    E_State State() const { return state_; }
    void SetState(E_State s);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    void InitCsv();
    // What the in-match menu does to start a match: State GAME, the ball, the teams, the key
    // (the ball first: every actor's movement takes the ball as it is made).
    void StartMatch();
    void GenBall();
    void GenTeams();
    // Teams of the given sizes with the enemy set-up `level` (what GenTeams does with the
    // current mode's numbers; tools and benchmarks ask for sizes of their own).
    void GenTeams(int playerNum, int enemyNumber, int level);
    void GenKey();
    void ResetGame();
    void RessetPos();
    void HideAllActor();
    void ShowAllActor();
    void SetActorSkin(GameObject* obj, bool isGame);
    void SetSkinInDunk(bool isGame);
    int GetInitLevel() const;
    std::vector<Actor*> GetActor(bool isMate, E_TeamType type) const;
    // The other actors of (isMate) or against actor's team whose SQUARED distance is below
    // `distance`: the argument is compared with the squared distance, as it always was.
    std::vector<Actor*> GetActorByDistance(const Actor* actor, bool isMate, float distance) const;

    void UpdateScene();
    int GetNextScene(int level) const;
    int GetSceneReward(int level) const;
    int GetCloestSceneReward(int level) const;
    int GetSceneNum() const;

private:
    void InitBall();
    void DestroyBall();
    void InitTeam(int playerNum, int enemyNumber, int level);
    void DestroyTeams();
    void FirstInit();
    void OnHighest(Actor* dunker);
    void EndDunk(Actor* scorer);
    void HideFake();
    GameObject* MakeMarker(const char* path);
    void RefreshRank();

    E_State state_ = E_State::UI;
    int hideFakeNum_ = 0;
    std::vector<std::string> hash_;
    bool isPlayerDunk_ = false;
    ObjectHandle ball_;
    uint64_t highestHandler_ = 0, exitHandler_ = 0;
};

}  // namespace rr
