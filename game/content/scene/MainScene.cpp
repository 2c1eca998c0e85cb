#include "game/content/scene/MainScene.h"

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/content/characters/PlacementCurves.h"
#include "game/content/court/CourtTemplates.h"
#include "game/content/court/CourtView.h"
#include "game/content/scene/CameraRig.h"
#include "game/data/CsvRecords.h"
#include "game/data/CsvUtils.h"
#include "game/data/FakeRankManager.h"
#include "game/data/GlobalCsv.h"
#include "game/data/LocalDataManager.h"
#include "game/data/StatusManager.h"
#include "game/data/UnlockManager.h"
#include "game/content/scene/CourtRoots.h"
#include "game/content/scene/ModelStage.h"
#include "game/content/scene/ShopStage.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/AnimationPos.h"
#include "game/gameplay/GameManager.h"
#include "game/modes/ModeStateManager.h"
#include "game/modes/TutorMananger.h"
#include "game/presentation/BgManager.h"
#include "game/presentation/FxManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/gameplay/MatchRecord.h"
#include "game/gameplay/PointManager.h"
#include "game/gameplay/RagdollManager.h"
#include "game/gameplay/ShotAnimationPos.h"
#include "game/gameplay/Wall.h"

namespace rr {

// The player's team in the -z half facing the ball, the enemies mirrored in +z; the first of
// each is the one nearest the centre spot.
const std::array<Vec3, 10> kSpawnPoints = {{
    {0, 0, -90},
    {-80, 0, -150},
    {80, 0, -150},
    {-130, 0, -260},
    {130, 0, -260},
    {0, 0, 90},
    {80, 0, 150},
    {-80, 0, 150},
    {130, 0, 260},
    {-130, 0, 260},
}};

namespace {

// Where the bonus key can lie: sixteen places in both halves, away from the spawn points and the
// dunk areas. "Point8", "Point13" and "Point11" are the first three levels' (near the centre,
// on the run to the basket, where a newcomer finds them).
constexpr std::array<Vec3, 16> kKeyPoints = {{
    {-120, 0, -380}, {120, 0, -380}, {-140, 0, -60}, {140, 0, -60},
    {-60, 0, -320},  {60, 0, -320},  {-150, 0, 180}, {150, 0, 180},
    {-45, 0, 40},    {40, 0, 330},   {-100, 0, 330}, {0, 0, 240},
    {100, 0, 330},   {45, 0, 160},   {-40, 0, -200}, {40, 0, -200},
}};

GameObject* MakeWall(const char* name, Transform* parent, const Vec3& center, const Vec3& size) {
    GameObject* w = GameObject::Create(name, parent);
    w->transform()->SetPosition(center);
    auto* box = w->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    w->AddComponent<Wall>();
    return w;
}

}  // namespace

MainScene BuildMainScene(const MainSceneOptions& o) {
    MainScene m;
    Scene* scene = Scene::Current();
    scene->BeginBatch();

    m.root = GameObject::Create("Game");
    m.actorRoot = GameObject::Create("actorRoot")->transform();
    m.shopRoot = GameObject::Create("shopRoot")->transform();
    m.shopRoot->SetPosition({0, 0, -2000});  // the menus' stage, out of the court camera's sight
    BuildShopStage(m.shopRoot);

    // The four courts under their manager (all hidden, the road background shown, as on the
    // start screens); the court of the saved choice is shown below. A solid floor for the ball:
    // the courts' meshes have no colliders (the players are moved by code and only the ball and
    // the ragdolls fall).
    BgManager::MatchLinks courtLinks;
    courtLinks.showPoints = [](int slot) {
        if (PointManager* p = PointManager::Instance) p->Show(slot);
    };
    courtLinks.chooseDirObj = [](bool useDirObj1) {
        if (GameManager* gm = GameManager::Instance; gm && gm->dirObj0)
            gm->dirObj = useDirObj1 && gm->dirObj1 ? gm->dirObj1 : gm->dirObj0;
    };
    int courtId = o.courtId;
    if (courtId <= 0) {
        courtId = LocalDataManager::GetInventoryId(E_InventoryType::Scene);
        if (!CsvUtils::GetScene(courtId)) {
            const int first = GlobalCsv::Get().baseSceneID;
            Log::Warn("the saved court ", courtId, " is not in the court table: the first court ", first, " instead");
            courtId = first;
        }
    }
    m.courtId = courtId;
    // The court that is shown now is built now; the others when first shown.
    m.courts = BuildCourtRoots(m.root->transform(), courtLinks, courtId);
    m.stage = BuildModelStage(m.root->transform());
    GameObject* floor = GameObject::Create("Floor", m.root->transform());
    floor->transform()->SetPosition({0, -10, 0});
    floor->AddComponent<BoxCollider>()->SetSize({HelpUtil::sizeX * 2 + 200, 20, HelpUtil::sizeY * 2 + 200});

    // Invisible walls along the sides and behind the baskets.
    const float x = HelpUtil::sizeX + 10, z = HelpUtil::sizeY + 10;
    MakeWall("WallLeft", m.root->transform(), {-x, 30, 0}, {20, 60, z * 2 + 40});
    MakeWall("WallRight", m.root->transform(), {x, 30, 0}, {20, 60, z * 2 + 40});
    MakeWall("WallFar", m.root->transform(), {0, 30, z}, {x * 2 + 40, 60, 20});
    MakeWall("WallNear", m.root->transform(), {0, 30, -z}, {x * 2 + 40, 60, 20});

    GameObject* points = GameObject::Create("Points", m.root->transform());
    for (size_t i = 0; i < kSpawnPoints.size(); ++i) {
        GameObject* p = GameObject::Create("Point" + std::to_string(i), points->transform());
        p->transform()->SetPosition(kSpawnPoints[i]);
    }
    GameObject* keys = GameObject::Create("KeyPoints", m.root->transform());
    for (size_t i = 0; i < kKeyPoints.size(); ++i) {
        GameObject* k = GameObject::Create("Point" + std::to_string(i), keys->transform());
        k->transform()->SetPosition(kKeyPoints[i]);
    }
    m.pointManager = points->AddComponent<PointManager>();
    m.pointManager->point1 = points->transform();
    m.pointManager->keyRoot = keys->transform();

    // The broadcast view behind the player's team until the camera follower's first update puts
    // it where the camera rig's current state says.
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->transform()->SetPosition({0, 330, -620});
    camObj->transform()->LookAt({0, 0, -60});
    m.camera = camObj->AddComponent<Camera>();
    m.camera->fieldOfView = 50;
    m.camera->nearClipPlane = 1.f;
    m.camera->farClipPlane = 4000.f;
    m.camera->SetAsMain();

    // The match manager's siblings first: it takes them when it wakes.
    auto* fx = m.root->AddComponent<FxManager>();
    fx->match.subscribeHighest = [](std::function<void(bool)> handler) {
        if (GameManager* gm = GameManager::Instance)
            gm->OnHighestAction.Add([handler](Actor* a) { handler(a && a->teamType == E_TeamType::Player); });
    };
    fx->match.playerObject = []() -> GameObject* {
        GameManager* gm = GameManager::Instance;
        return gm && !gm->actorList.empty() ? gm->actorList[0]->gameObject() : nullptr;
    };
    fx->match.courtPoint = [](int i) -> Transform* {
        PointManager* p = PointManager::Instance;
        return p && i >= 0 && i < PointManager::kPointCount ? p->point[static_cast<size_t>(i)] : nullptr;
    };
    fx->match.currentPointId = [](int actorId) {
        PointManager* p = PointManager::Instance;
        return p ? p->GetCurrentId(actorId) : actorId;
    };
    m.root->AddComponent<StatusManager>();
    m.root->AddComponent<UnlockManager>();
    // The record hears of a point before the mode, which may end the match on it.
    m.root->AddComponent<MatchRecord>();
    m.root->AddComponent<ModeStateManager>();
    m.root->AddComponent<RagdollManager>();
    // The names were checked when the game loaded; a scene built without them (a tool's, a
    // test's) shows guests.
    m.root->AddComponent<FakeRankManager>()->asset = Assets::LoadText(FakeRankManager::kNamesPath).value_or("");
    GameObject* tutor = GameObject::Create("Tutor", m.root->transform());
    tutor->AddComponent<TutorMananger>()->ts = tutor->transform();

    // The dunk and shot placement, with the curves made for the dunk table.
    GameObject* placement = GameObject::Create("AnimationPos", m.root->transform());
    ApplyPlacementCurves(*placement->AddComponent<AnimationPos>(),
                         *placement->AddComponent<ShotAnimationPos>(), CsvUtils::Store());
    const CameraRig rig = BuildCameraRig(camObj, m.root->transform(), m.shopRoot);
    m.cameraBehaviour = rig.behaviour;
    m.gameCamera = rig.follower;

    m.gameManager = m.root->AddComponent<GameManager>();
    m.gameManager->actorRoot = m.actorRoot;
    m.gameManager->shopRoot = m.shopRoot;

    scene->EndBatch();
    // Everything is awake: the court manager shows the saved court and tells the match.
    if (BgManager* bg = BgManager::Instance) bg->Show(m.courtId);
    return m;
}

}  // namespace rr
