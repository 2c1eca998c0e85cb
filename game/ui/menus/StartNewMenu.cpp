#include "game/ui/menus/StartNewMenu.h"

#include "engine/scene/GameObject.h"
#include "game/data/CsvUtils.h"
#include "game/data/FakeRankManager.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/GameManager.h"
#include "game/modes/ModeStateManager.h"
#include "game/platform/AudioManager.h"
#include "game/platform/FlurryEvent.h"
#include "game/platform/FlurryTitle.h"
#include "game/platform/Platform.h"
#include "game/presentation/BgManager.h"
#include "game/presentation/CameraBehaviour.h"
#include "game/presentation/GameCamera.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/dialogs/DialogSound.h"
#include "game/ui/menus/NewRoadBgItem.h"
#include "game/ui/menus/SoundSettings.h"

namespace rr {
namespace {
void Play(SoundIds id) {
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(id);
}
}  // namespace

void StartNewMenu::Init() {
    SoundSettings::Apply();
    // The road's stones and nodes are made with the screen, not at its first showing: the screen's
    // controller then counts the nodes' touch areas among its own and switches them off while the
    // screen goes (they would lie over the next screen's buttons during its fade).
    if (NewRoadBgItem* road = roadBgItem.Get()) road->FirstInit();
}

bool StartNewMenu::HaveNewInventory() { return CsvUtils::CanBuyInShop(); }

void StartNewMenu::OnEnter() {
    ShellMenu::OnEnter();
    if (BgManager* bg = BgManager::Instance) bg->HideAll();
    if (NewRoadBgItem* road = roadBgItem.Get()) road->Init();
    if (GameObject* mark = newShopRedPoint.Get()) mark->SetActive(HaveNewInventory());
    // A season that is over pays its reward (its dialog may open) and a new one begins.
    Invoke("InitLeague", 0.1f, [] { InitLeague(); });
    GameManager* gm = GameManager::Instance;
    if (gm) gm->SetState(GameManager::E_State::UI);
    if (isInit) {
        // Back from a match (or the shop): the camera still looks where the match or the shop
        // left it; snap, do not glide, the curtain is just opening.
        if (GameCamera* cam = GameCamera::Instance)
            if (CameraBehaviour* cb = cam->CameraBehaviour.Get()) cb->SwitchReadyNow();
        if (ShellManager* shell = ShellManager::Instance) shell->isEndGame = false;
    } else {
        isInit = true;
    }
    // The very first launch keeps its screen clear of ads.
    if (!GameManager::isFirst) Platform::ShowAdsBanner();
}

void StartNewMenu::InitLeague() {
    if (GameManager* gm = GameManager::Instance; gm && gm->fakeRankManager) gm->fakeRankManager->InitLeague();
}

void StartNewMenu::OnExit() {
    ShellMenu::OnExit();
    if (BgManager* bg = BgManager::Instance) {
        const int scene = LocalDataManager::GetInventoryId(E_InventoryType::Scene);
        bg->Show(scene);
        bg->SetBasketAlpha(scene, false);
    }
}

void StartNewMenu::StartAction() {
    ModeStateManager* modes = ModeStateManager::Instance;
    GameManager* gm = GameManager::Instance;
    ShellManager* shell = ShellManager::Instance;
    if (!modes || !gm || !shell) return;
    modes->InitTimeMode(-1);
    gm->skinIdPlayer = LocalDataManager::GetInventoryId(E_InventoryType::Role);
    gm->skinIdEnemy = modes->GetTimeModeFirstRole();
    if (LocalDataManager::GetLocalData(LocalDataType::Tutor, false)) {
        // A league match: everyone stands still behind the versus screen until the match starts.
        gm->isStop = true;
        Platform::HideAdsBanner();
        shell->PlayBlack([] { ShowGame(); }, 1);
    } else {
        // The tutorial starts at once, without the versus screen (the HUD hides the banner).
        ShowGame();
    }
}

void StartNewMenu::ShowGame() {
    if (ShellManager* shell = ShellManager::Instance) shell->SetActiveMenu(E_MenuType::GameMenu);
}

void StartNewMenu::ShopAction() {
    Platform::FlurryLogEventMap(FlurryTitle::Button, FlurryEvent::Button, "shop");
    Play(SoundIds::Ui_click);
    if (ShellManager* shell = ShellManager::Instance) shell->SetActiveMenu(E_MenuType::ShopRoleMenu);
}

void StartNewMenu::RankAction() {
    Platform::FlurryLogEventMap(FlurryTitle::Button, FlurryEvent::Button, "rank");
    Play(SoundIds::Ui_open);
    if (ShellManager* shell = ShellManager::Instance) shell->ShowDialogRankLeague();
}

void StartNewMenu::SoundAction() {
    Play(SoundIds::Ui_open);
    if (ShellManager* shell = ShellManager::Instance)
        shell->OpenDialog<DialogSound>(DialogSound::kPath, [](DialogSound& d) { d.Set(); });
}

}  // namespace rr
