/*
 * Builds and runs a match from saved data and table rows, and keeps the schedule of court rewards.
 * Awake collects the sibling managers; Start calls Init, which applies first-launch defaults,
 * converts old experience and fills sceneRewardMap. StartMatch then makes the ball, the teams and
 * the key, while ResetGame reuses those actors and that ball. Most of the match code shares
 * actorList: InitTeam fills it, DestroyTeams empties it, and the reset, skin, search and dunk code
 * walks it. A missing table row or sibling leads to a fallback or a skipped step, so a match can
 * run without a ball or teams.
 */
#include "game/gameplay/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/data/CsvRecords.h"
#include "game/data/CsvSaved.h"
#include "game/data/CsvUtils.h"
#include "game/data/FakeRankManager.h"
#include "game/data/GlobalCsv.h"
#include "game/data/LocalDataManager.h"
#include "game/data/StatusManager.h"
#include "game/modes/ModeStateManager.h"
#include "game/presentation/BgManager.h"
#include "game/presentation/FxManager.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/AnimationPos.h"
#include "game/gameplay/Ball.h"
#include "game/gameplay/BumpController.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/MatchRecord.h"
#include "game/gameplay/MoveController.h"
#include "game/gameplay/PointManager.h"
#include "game/gameplay/RagdollManager.h"
#include "game/platform/AudioManager.h"
#include "game/platform/FlurryEvent.h"
#include "game/platform/FlurryTitle.h"
#include "game/platform/Platform.h"
#include "game/platform/QualityManager.h"
#include "game/presentation/CameraBehaviour.h"
#include "game/presentation/GameCamera.h"
#include "game/ui/base/ShellManager.h"

namespace rr {

// --- creation and start-up ----------------------------------------------------------------------

void GameManager::Awake() {
    Instance.Set(this);
    fxManager = GetComponent<FxManager>();
    statusManager = GetComponent<StatusManager>();
    modeManager = GetComponent<ModeStateManager>();
    ragdollManager = GetComponent<RagdollManager>();
    fakeRankManager = GetComponent<FakeRankManager>();
    if (ragdollManager && actorRoot) ragdollManager->SetActorRoot(actorRoot->gameObject());
    if (statusManager) {
        // Both run while this manager is alive: the sibling goes with this object.
        statusManager->showTaskLevel = [this] { isShowTaskLevel = true; };
        statusManager->setLeagueRewardNum = [this](int num) { leagueRewardNum = num; };
    }
    highestHandler_ = OnHighestAction.Add([this](Actor* a) { OnHighest(a); });
}

void GameManager::Start() {
    // Init comes first because it wires the table queries and settles the saved values; the
    // markers and the arrow choice below follow it.
    Init();
    exitHandler_ = OnExitDunkAction.Add([this](Actor* a) { EndDunk(a); });
    Invoke("HideFake", 1.f, [this] { HideFake(); });
    dirObj0 = MakeMarker("Misc/playerDir");
    dirObj1 = MakeMarker("Misc/playerDir1");
    footObj0 = MakeMarker("Misc/ballShape0");
    footObj1 = MakeMarker("Misc/ballShape1");
    ballShadow = MakeMarker("Misc/BallShadow");
    keyObj = MakeMarker("Misc/keyObj");
    // The court manager chooses the arrow by court: the fourth court's reads on its dark floor.
    BgManager* bg = BgManager::Instance;
    // The condition groups as one test before the question mark: the second arrow is used only if
    // the court wants it and its object was made. Otherwise dirObj falls back to dirObj0, which
    // may itself be null.
    dirObj = bg && BgManager::UsesDirObj1(bg->ShownSlot()) && dirObj1 ? dirObj1 : dirObj0;
}

void GameManager::OnDestroy() {
    // The table queries must not reach a map that went with us.
    CsvUtils::SetSaved(CsvSaved::FromLocalData(nullptr));
}

// Markers hang under actorRoot, or under this object when no root is set. The result is null if
// the resource could not be made, so users of a marker must check it, as GenKey does.
GameObject* GameManager::MakeMarker(const char* path) {
    GameObject* o = Resources::Instantiate(path, actorRoot ? actorRoot : transform());
    if (o) o->SetActive(false);
    return o;
}

void GameManager::HideFake() { Platform::HideFakeLoading(); }

void GameManager::InitCsv() {
    // The tables are loaded once per run, before any scene object exists (the boot does it, so
    // that the templates registered from them exist too); the match manager only wires the court
    // reward map into the queries that read it.
    CsvUtils::SetSaved(CsvSaved::FromLocalData([](int level) {
        // The manager is looked up at each query instead of being captured, and the map is
        // searched as it stands then, so the answer follows each refill by UpdateScene. With no
        // manager alive, no level counts as a court reward.
        GameManager* gm = Instance;
        if (!gm) return false;
        for (const auto& [k, v] : gm->sceneRewardMap)
            if (k == level) return true;
        return false;
    }));
}

void GameManager::FirstInit() {
    // An unsaved IsFirst reads as 0, so an empty save takes this branch.
    if (LocalDataManager::GetLocalData(LocalDataType::IsFirst, 0) == 0) {
        CsvUtils::InitFirst();
        LocalDataManager::SetLogin();
        Platform::FlurryLogEventMap(FlurryTitle::Device, FlurryEvent::Device,
                                    QualityName(QualityManager::CurrentQuality()));
        Platform::FlurryLogEventMap(FlurryTitle::Guide, FlurryEvent::Step, "OpenGameNum");
    }
    // The clips come from the characters' controllers, not from this manager, so events added here
    // outlast it. Update clears the static isFirst, which keeps a manager created later in the run
    // from adding them a second time.
    if (!isFirst) return;
    if (const std::vector<int>* roles = CsvUtils::GetInventoryKey(E_InventoryType::Role))
        for (int id : *roles) {
            auto controller = CharacterTemplates::RoleController(id);
            if (!controller) {
                Log::Error("dribble sounds: no character template for role ", id);
                continue;
            }
            // Two roles may have controllers of the same name. Without this check their clips
            // would receive the event twice, and each dribble would call HandleClip twice.
            if (std::find(hash_.begin(), hash_.end(), controller->name()) != hash_.end()) continue;
            hash_.push_back(controller->name());
            for (const auto& clip : controller->animationClips()) {
                const std::string& n = clip->name();
                // The event time is a fraction of the clip's own length: for a clip of 0.8 s the
                // idle dribbles fire at 0.36 s and the running ones below at 0.4 s.
                if (n == "idleLeftDribble01" || n == "idleRightDribble01") clip->AddEvent(0.45f * clip->length(), "HandleClip");
                if (n == "runLeftDribble01" || n == "runRightDribble01") clip->AddEvent(0.5f * clip->length(), "HandleClip");
            }
        }
}

void GameManager::Init() {
    InitCsv();
    FirstInit();
    if (fxManager) fxManager->InitFx();
    // After the first-launch set-up, which draws the player's place in the world ranking.
    if (fakeRankManager) fakeRankManager->Init();
    if (statusManager) statusManager->FlurryRank();
    if (AnimationPos* placement = AnimationPos::Instance) placement->Init();
    const auto& area = GlobalCsv::Get().dunkAreaNum;
    // Both numbers are needed; with a shorter table entry HelpUtil keeps the dunk area it already
    // has.
    if (area.size() >= 2) HelpUtil::ApplyDunkArea(area[0], area[1]);
    if (BgManager* bg = BgManager::Instance) bg->InitColor();
    // An old saved experience becomes a league tier, at every start-up.
    const int exp = LocalDataManager::GetLocalData(LocalDataType::Exp, 0);
    if (exp > 0) {
        // Exp is zeroed only when a rank was found, so a score without one is tried again at the
        // next start-up, and a converted one is not converted twice.
        if (const Rank* r = CsvUtils::GetRankByScore(exp)) {
            LocalDataManager::SetLocalData(LocalDataType::Exp, 0);
            // Three ranks make one tier: ids 1 to 3 give 1, ids 4 to 6 give 2, and id 19 or more
            // gives 7, the highest.
            LocalDataManager::SetLocalData(LocalDataType::LeagueLevel, Mathf::Clamp((r->id - 1) / 3 + 1, 1, 7));
        }
    }
    const int sceneNum = LocalDataManager::GetLocalData(LocalDataType::sceneNum, -1);
    // The court being worked towards must be one the player does not own yet. If none is chosen,
    // or the chosen one is already owned, a new one is picked, and it must be saved before
    // UpdateScene reads it.
    if (sceneNum == -1 || LocalDataManager::IsHaveInventory(E_InventoryType::Scene, sceneNum))
        LocalDataManager::SetLocalData(LocalDataType::sceneNum, CsvUtils::GetInitAdScene());
    UpdateScene();
}

// --- every frame --------------------------------------------------------------------------------

void GameManager::Update() {
    if (isFirst) {
        ++hideFakeNum_;
        // Both conditions must hold: 30 updates counted and no time left on the platform side. At
        // 60 frames a second the count alone takes half a second. Until then each update returns
        // early, so the match clock does not advance.
        if (hideFakeNum_ >= 30 && Platform::GetTimeLeft() <= 0) {
            isFirst = false;
            Platform::HideFakeLoading();
            Platform::ShowAdsBanner();
        }
        return;
    }
    Ball* ball = Ball::Instance;
    // The clock counts only in state GAME with a ball present; a dunk or isTimeStop holds it, so
    // gameTime is playing time and not time since the match began.
    if (state_ == E_State::GAME && ball && !ball->isDunk && !isTimeStop) gameTime += Time::deltaTime;
}

void GameManager::RefreshRank() {
    rankData = CsvUtils::GetRankByScore(LocalDataManager::GetLocalData(LocalDataType::Exp, 0));
}

// There is no test for an unchanged state: ResetGame enters GAME again, so the start sounds, the
// mode's Init and the status call run on each reset too. The rank is refreshed before the mode's
// Init. Half changes nothing but the field.
void GameManager::SetState(E_State s) {
    state_ = s;
    AudioManager* audio = AudioManager::Instance;
    if (s == E_State::GAME) {
        if (audio) {
            audio->StopSound(SoundIds::Bgm_ui);
            audio->PlaySound(SoundIds::Game_strat);
            audio->PlaySound(SoundIds::Bgm_game);
        }
        RefreshRank();
        if (modeManager) modeManager->Init();
        if (statusManager) statusManager->StatusGame();
        if (ShellManager* shell = ShellManager::Instance) shell->UpdateGameMenu();
    } else if (s == E_State::UI) {
        if (audio) {
            audio->StopSound(SoundIds::Bgm_game);
            audio->PlaySound(SoundIds::Bgm_ui);
        }
    }
}

// --- generation ---------------------------------------------------------------------------------

void GameManager::StartMatch() {
    // A fresh match: its mode is chosen anew, nothing is left stopped from the last one.
    if (modeManager) modeManager->isInit = false;
    isStop = false;
    isShowTaskLevel = false;
    SetState(E_State::GAME);
    GenBall();
    GenTeams();
    GenKey();
    ShowAllActor();
    if (GameCamera* cam = GameCamera::Instance; cam && cam->CameraBehaviour) cam->CameraBehaviour->Switch3RD();
}

void GameManager::DestroyBall() {
    if (GameObject* b = ball_.Get()) GameObject::Destroy(b);
    ball_.Reset();
}

void GameManager::GenBall() {
    DestroyBall();
    InitBall();
}

void GameManager::InitBall() {
    int id = LocalDataManager::GetLocalData(LocalDataType::BallId, 0);
    const BasicBall* row = CsvUtils::GetBall(id);
    if (!row) {
        // A save from another version, or damaged: play with the first-launch ball. The saved
        // choice is the shop's to repair, not ours.
        const int first = GlobalCsv::Get().baseBallID;
        // Only the local id is replaced. The second lookup can fail as well, which ends in the
        // error below and a match without a ball.
        Log::Warn("the saved ball ", id, " is not in the ball table: the first ball ", first, " instead");
        id = first;
        row = CsvUtils::GetBall(id);
    }
    if (!row) {
        Log::Error("no ball ", id, " in the ball table: no ball this match");
        return;
    }
    GameObject* obj = Resources::Instantiate("Ball/" + row->resource, actorRoot);
    if (!obj) return;
    obj->transform()->SetPosition({0, 10, 0});
    Ball* ball = obj->AddComponent<Ball>();
    ball->Init(id);
    // The handle is set only after the ball was made and initialised. Every earlier exit leaves it
    // empty, as DestroyBall left it, and the show and hide calls then skip the ball.
    ball_ = obj;
}

void GameManager::DestroyTeams() {
    if (fxManager) fxManager->RemoveFire();
    // Destroying the objects and clearing the list belong together: a pointer left in actorList
    // would be used by the next loop over the actors.
    for (Actor* a : actorList)
        if (a) GameObject::Destroy(a->gameObject());
    actorList.clear();
}

void GameManager::GenTeams() {
    RefreshRank();
    int level = GetInitLevel();
    // A league level of -1 means none is set, and the level derived from the player's rank stands.
    // Without a mode manager the match is one against one.
    if (modeManager && modeManager->leagueLevel != -1) level = modeManager->leagueLevel;
    GenTeams(modeManager ? modeManager->GetPlayerNum() : 1, modeManager ? modeManager->GetEnemyNum() : 1, level);
}

void GameManager::GenTeams(int playerNum, int enemyNumber, int level) {
    DestroyTeams();
    InitTeam(playerNum, enemyNumber, level);
}

void GameManager::InitTeam(int playerNum, int enemyNumber, int level) {
    actorList.clear();
    // An unknown role (a save from another version) plays as the first-launch role.
    for (int* skin : {&skinIdPlayer, &skinIdEnemy})
        if (!CsvUtils::GetRole(*skin)) {
            const int first = GlobalCsv::Get().baseRoleID;
            Log::Warn("role ", *skin, " is not in the role table: the first role ", first, " instead");
            *skin = first;
        }
    const BasicRole* playerRole = CsvUtils::GetRole(skinIdPlayer);
    const BasicRole* enemyRole = CsvUtils::GetRole(skinIdEnemy);
    if (!playerRole || !enemyRole) {
        Log::Error("no role ", playerRole ? skinIdEnemy : skinIdPlayer, " in the role table: no teams this match");
        return;
    }
    if (ragdollManager) {
        // The ragdolls are prepared with the role ids as corrected above, so this must stay after
        // the fallback loop.
        ragdollManager->Init(skinIdPlayer, skinIdEnemy);
        ragdollManager->KeepReady();
    }
    const std::string playerPath = "Actor/" + playerRole->resource, enemyPath = "Actor/" + enemyRole->resource;
    // Both templates are checked before any actor is made, so a missing one gives no teams at all
    // instead of one team without opponents. The list is already empty at this point.
    if (!Resources::Has(playerPath) || !Resources::Has(enemyPath)) {
        Log::Error("no character template ", Resources::Has(playerPath) ? enemyPath : playerPath, ": no teams this match");
        return;
    }
    // Team sizes are held to 0 to 5, and the members keep the clamped values: a request for 7
    // enemies stores and makes 5.
    actorNum = std::clamp(playerNum, 0, 5);
    enemyNum = std::clamp(enemyNumber, 0, 5);
    auto make = [&](const std::string& path, int roleId, const std::string& name) -> Actor* {
        GameObject* obj = Resources::Instantiate(path, actorRoot);
        if (!obj) return nullptr;
        obj->transform()->SetLocalPosition({0, 0, 0});
        // The skin is set before the Actor component is added; on low quality this swaps the
        // material, and the shadow object made below stands in for the real shadow.
        SetActorSkin(obj, true);
        Actor* a = obj->AddComponent<Actor>();
        a->roleId = roleId;
        obj->SetName(name);
        if (!QualityManager::isShowShadowAndOutline()) {
            if (GameObject* s = Resources::Instantiate("Misc/RoleShadow", obj->transform())) {
                s->transform()->SetLocalPosition({0, 0.2f, 0});
                a->shadowObj = s;
            }
        }
        return a;
    };
    for (int i = 0; i < actorNum; ++i) {
        Actor* a = make(playerPath, skinIdPlayer, "Player " + std::to_string(i + 1));
        if (!a) continue;
        a->teamType = E_TeamType::Player;
        // Index 0 is the user's own player and the rest of the team is run by the computer. With a
        // size of 0 there is no user's player in the list.
        a->actorType = i == 0 ? E_ActorType::MyPlayer : E_ActorType::Ai;
        a->actorId = i;
        a->teamId = 0;
        a->teamPlayerId = i + 1;
        actorList.push_back(a);
        RefreshRank();
        if (MatchRecord* r = MatchRecord::Instance) r->Watch(a);
    }
    for (int i = 0; i < enemyNum; ++i) {
        Actor* a = make(enemyPath, skinIdEnemy, "Enemy " + std::to_string(i + 1));
        if (!a) continue;
        a->teamType = E_TeamType::Enmey;
        a->actorType = E_ActorType::Ai;
        // Enemy ids continue after the player's team: with 3 players the enemies get 3, 4 and so
        // on. The count used is actorNum, not the list's size, so ids stay distinct even if an
        // actor could not be made.
        a->actorId = actorNum + i;
        // On the enemy side teamId carries the set-up level, while the player's team has 0;
        // ResetGame writes a new level into the same field.
        a->teamId = level;
        a->teamPlayerId = i + 1;
        actorList.push_back(a);
        if (MatchRecord* r = MatchRecord::Instance) r->Watch(a);
    }
    // Init runs in a second pass, when actorList is complete, so an actor can find both teams in
    // it whatever its own place. The start positions are set after that.
    for (Actor* a : actorList) a->Init();
    RessetPos();
}

void GameManager::GenKey() {
    isGetKey = false;
    if (keyObj) keyObj->SetActive(false);
    const int task = LocalDataManager::GetLocalData(LocalDataType::TaskLevel, 1);
    // Once the key is recorded as taken, none is placed. The old marker was hidden above, so each
    // early return leaves the court without a key.
    if (LocalDataManager::GetLocalData(LocalDataType::GetKey, false)) return;
    PointManager* points = PointManager::Instance;
    if (!keyObj || !points) return;
    // Levels 1 to 3 have a position that depends on the level, except in the tutorial. Level 4
    // falls between the two branches and gets no key.
    if (task < 4) {
        if (modeManager && modeManager->type == E_ModeStateType::Tutorial) return;
        keyObj->transform()->SetPosition(points->GetInitKeyPos(task));
        keyObj->SetActive(true);
    } else if (task > 4) {
        const int keyNum = LocalDataManager::GetLocalData(LocalDataType::KeyNum, HelpUtil::keyRecyleNum);
        // Later levels show a key only when they have no video role and the saved count equals
        // keyRecyleNum, which is also the value assumed when nothing is saved.
        if (CsvUtils::GetLevelVideoRole(task) != 0 || keyNum != HelpUtil::keyRecyleNum) return;
        keyObj->transform()->SetPosition(points->GetKeyPos());
        keyObj->SetActive(true);
    }
}

// Puts the existing actors and ball back for the next attack without creating any. The enemies'
// level is read after SetState, which calls the mode's Init, and SetTeam is called so that the new
// teamId takes effect.
void GameManager::ResetGame() {
    SetState(E_State::GAME);
    if (fxManager) fxManager->Reset();
    for (Actor* a : actorList) a->ResetHalf();
    const int level = modeManager ? modeManager->GetLevel() : 1;
    for (Actor* a : actorList)
        if (a->teamType == E_TeamType::Enmey) {
            a->teamId = level;
            a->SetTeam();
        }
    if (Ball* b = Ball::Instance) b->Reset();
    if (ragdollManager) ragdollManager->KeepReady();
    if (GameCamera* cam = GameCamera::Instance; cam && cam->CameraBehaviour) cam->CameraBehaviour->Switch3RD();
    if (BgManager* bg = BgManager::Instance)
        bg->SetBasketAlpha(LocalDataManager::GetLocalData(LocalDataType::SceneId, 0), true);
    SetSkinInDunk(true);
}

void GameManager::RessetPos() {
    for (Actor* a : actorList) a->ResetPos(false);
}

void GameManager::HideAllActor() {
    for (Actor* a : actorList) a->gameObject()->SetActive(false);
    if (GameObject* b = ball_.Get()) b->SetActive(false);
    if (shadow) shadow->SetActive(false);
}

void GameManager::ShowAllActor() {
    for (Actor* a : actorList) a->gameObject()->SetActive(true);
    if (GameObject* b = ball_.Get()) b->SetActive(true);
    if (shadow) shadow->SetActive(true);
}

// --- skins --------------------------------------------------------------------------------------

void GameManager::SetActorSkin(GameObject* obj, bool) {
    // The second parameter has no name and no effect: both values of isGame give the same look,
    // which depends on the quality setting alone.
    auto* skin = obj ? obj->GetComponentInChildren<SkinnedMeshRenderer>(true) : nullptr;
    if (!skin) return;
    Material* m = skin->material();
    if (!m) return;
    if (QualityManager::isShowShadowAndOutline()) {
        m->SetFloat("_OutLineRange", 0.03f);
        return;
    }
    // The low-quality look: the unlit shader over the baked picture.
    TexturePtr simple = m->GetTexture("_MinTex");
    // The baked picture was fetched before the shader changes. If the shader is not found the old
    // one stays, and without a picture the present main texture is kept.
    if (Shader* unlit = Shader::Find("Unlit/Texture")) m->SetShader(unlit);
    if (simple) m->SetTexture("_MainTex", simple);
}

void GameManager::SetSkinInDunk(bool isGame) {
    for (Actor* a : actorList) SetActorSkin(a->gameObject(), isGame);
}

int GameManager::GetInitLevel() const {
    const int id = rankData ? rankData->id : 1;
    // A quarter of the rank id, rounded down and held to 1 to 5: ids up to 7 give 1, id 8 gives 2,
    // id 20 or more gives 5. Without a rank the id counts as 1.
    return Mathf::Clamp(static_cast<int>(std::floor(id * 5 / 20.0)), 1, 5);
}

std::vector<Actor*> GameManager::GetActor(bool isMate, E_TeamType type) const {
    std::vector<Actor*> out;
    // With isMate true this picks the actors of the given type, with false all others; the
    // equality of the two booleans covers both cases.
    for (Actor* a : actorList)
        if ((a->teamType == type) == isMate) out.push_back(a);
    return out;
}

std::vector<Actor*> GameManager::GetActorByDistance(const Actor* actor, bool isMate, float distance) const {
    std::vector<Actor*> out;
    if (!actor) return out;
    const Vec3 p = actor->transform()->position();
    for (Actor* a : actorList) {
        if (a == actor || (a->teamType == actor->teamType) != isMate) continue;
        // No square root is taken, so the caller passes the square of the reach: 25 finds actors
        // closer than 5 units. One at exactly that distance is left out.
        if ((a->transform()->position() - p).SqrMagnitude() < distance) out.push_back(a);
    }
    return out;
}

// --- match events -------------------------------------------------------------------------------

void GameManager::EndDunk(Actor* scorer) {
    // Normal speed is restored before the null check, so the game does not stay slowed when the
    // event comes without a scorer.
    Time::timeScale = 1.f;
    if (!scorer) return;
    lastWinTeamType = scorer->teamType;
    if (statusManager && scorer->teamType == E_TeamType::Player) {
        statusManager->StatusScore();
        if (scorer->isMyPlayer()) statusManager->StatusScorePlayer();
    }
}

// Knocks down everyone near the dunker, his own team included, since no team is compared. The
// limit of 100 is a true distance here, unlike the squared one in GetActorByDistance.
void GameManager::OnHighest(Actor* dunker) {
    if (!dunker) return;
    const Vec3 p = dunker->transform()->position();
    for (Actor* a : actorList) {
        if (a == dunker || !a->roleAttri) continue;
        if ((a->transform()->position() - p).Magnitude() >= 100.f) continue;
        // The knock-back speed is set before the move type, so whatever reacts to the change to
        // Fly already finds the new value.
        if (a->bumpController) a->bumpController->bumpSpeed = a->roleAttri->m_HeavyHitStr;
        a->SetMoveType(E_MoveType::Fly);
    }
    AudioManager* audio = AudioManager::Instance;
    if (audio) audio->PlaySound(SoundIds::Game_dunk);
    // The side is stored as a flag because the cheer comes 0.2 s later; the delayed call then
    // needs no pointer to the dunker, who may have been destroyed by then.
    isPlayerDunk_ = dunker->teamType == E_TeamType::Player;
    Invoke("DunkCheer", 0.2f, [this] {
        if (AudioManager* au = AudioManager::Instance) au->PlaySound(isPlayerDunk_ ? SoundIds::dunkCheer : SoundIds::jeerNew);
    });
}

// --- scene progression --------------------------------------------------------------------------

void GameManager::UpdateScene() {
    // Rebuilds the schedule from the saved progress. The map is cleared first, so each early
    // return below leaves it empty and no court is promised.
    sceneRewardMap.clear();
    const int sceneNum = LocalDataManager::GetLocalData(LocalDataType::sceneNum, -1);
    const int loop = LocalDataManager::GetLocalData(LocalDataType::sceneLoopNum, 0);
    int progress = LocalDataManager::GetLocalData(LocalDataType::sceneProgress, 0);
    int level = LocalDataManager::GetLocalData(LocalDataType::TaskLevel, 1);
    int max = CsvUtils::GetProgressMax(loop);
    if (sceneNum == -1) return;
    std::vector<int> missing;
    if (const std::vector<int>* scenes = CsvUtils::GetInventoryKey(E_InventoryType::Scene))
        for (int id : *scenes)
            if (!LocalDataManager::IsHaveInventory(E_InventoryType::Scene, id)) missing.push_back(id);
    auto at = std::find(missing.begin(), missing.end(), sceneNum);
    // The chosen court must be among those not owned, since the order of rewards starts from it.
    if (at == missing.end()) return;
    const size_t n = missing.size(), p = static_cast<size_t>(at - missing.begin());
    for (size_t i = 0; i < n; ++i) {
        // The first reward falls where the current bar fills: level 5, progress 1 and a bar of 4
        // give 5 + 4 - 1 - 1 = 7. Progress is then set to -1, which cancels the final -1, so a
        // next bar of 5 gives 7 + 5 = 12.
        level = level + max - progress - 1;
        for (const auto& [k, v] : sceneRewardMap)
            if (k == level) {
                Log::Error("court rewards: level ", level, " twice (a progress bar of less than 1); the map stops here");
                return;
            }
        // The courts are taken in a circle from the chosen one: with 2, 3 and 5 missing and 3
        // chosen, the order is 3, 5, 2.
        sceneRewardMap.emplace_back(level, missing[(p + i) % n]);
        max = CsvUtils::GetProgressMax(loop + static_cast<int>(i) + 1);
        progress = -1;
    }
}

int GameManager::GetNextScene(int level) const {
    int bestKey = 0, scene = -1;
    for (const auto& [k, v] : sceneRewardMap) {
        // Only rewards strictly after the level count, and courts that came into the player's
        // hands since the map was built are passed over. The smallest remaining key wins; -1 means
        // there is none.
        if (k <= level || LocalDataManager::IsHaveInventory(E_InventoryType::Scene, v)) continue;
        if (scene == -1 || k < bestKey) bestKey = k, scene = v;
    }
    return scene;
}

int GameManager::GetSceneReward(int level) const {
    for (const auto& [k, v] : sceneRewardMap)
        if (k == level) return v;
    // Here 0 stands for no reward at this level, whereas GetNextScene uses -1.
    return 0;
}

int GameManager::GetCloestSceneReward(int level) const {
    int bestKey = 0, scene = 0;
    bool found = false;
    for (const auto& [k, v] : sceneRewardMap) {
        // Unlike GetNextScene, a reward at the level itself counts and ownership is not checked.
        // For keys 7 and 12, level 7 gives the court of 7 and level 8 that of 12; past the last
        // key the result is 0.
        if (k < level) continue;
        if (!found || k < bestKey) bestKey = k, scene = v, found = true;
    }
    return scene;
}

int GameManager::GetSceneNum() const {
    const int sceneNum = LocalDataManager::GetLocalData(LocalDataType::sceneNum, -1);
    if (sceneNum == -1) return -1;
    const int task = LocalDataManager::GetLocalData(LocalDataType::TaskLevel, 1);
    for (const auto& [k, v] : sceneRewardMap)
        if (k >= task && v == sceneNum) return sceneNum;
    return -1;
}

}  // namespace rr
