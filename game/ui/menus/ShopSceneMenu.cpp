/*
 * Runs the court shop on cards that already exist, so its set-up only hides them and hands them
 * on. Entering turns the camera to the court view and stops the scene animation; drags and presses
 * go straight to the camera. Leaving undoes this and puts the chosen court back.
 */
#include "game/ui/menus/ShopSceneMenu.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/data/CsvUtils.h"
#include "game/data/LocalDataManager.h"
#include "game/presentation/BgManager.h"
#include "game/presentation/CameraBehaviour.h"
#include "game/presentation/FakeManager.h"
#include "game/ui/menus/ShopItem.h"

namespace rr {

std::vector<ObjectHandle> ShopSceneMenu::MakePreviews() {
    // A mismatch is only logged: the list goes on at its own length, so code that pairs cards with
    // ids by index must check both sizes.
    if (sceneList.size() != indexList.size())
        Log::Warn("shop: ", sceneList.size(), " court cards for ", indexList.size(), " courts");
    for (const ObjectHandle& h : sceneList)
        if (GameObject* o = h.Get()) o->SetActive(false);
    return sceneList;
}

void ShopSceneMenu::OnEnter() {
    SetUp();
    ShellMenu::OnEnter();
    if (CameraBehaviour* cam = Camera()) cam->SwitchShopScene();
    if (ShopItem* item = shopItem.Get()) item->onEnter();
    if (FakeManager* fake = FakeManager::Instance) fake->HideSceneAnim();
}

void ShopSceneMenu::OnExit() {
    ShellMenu::OnExit();
    for (const ObjectHandle& h : sceneList)
        if (GameObject* o = h.Get()) o->SetActive(false);
    if (ShopItem* item = shopItem.Get()) item->onExit();
    // Cleared here as well as in onPress, so a press still held while the menu closes does not
    // leave the flag set.
    if (CameraBehaviour* cam = Camera()) cam->isPressInScene = false;
    FakeManager* fake = FakeManager::Instance;
    if (fake) fake->HideScene();
    // Back to the court the player chose (the panel repaired the choice on entry).
    if (BgManager* bg = BgManager::Instance) {
        int id = LocalDataManager::GetInventoryId(E_InventoryType::Scene);
        // A saved id without a table row falls back to the first court; with an empty indexList
        // the id is passed on unchanged.
        if (!CsvUtils::GetScene(id) && !indexList.empty()) id = indexList[0];
        bg->Show(id);
        bg->InitColor();
    }
    if (fake) fake->ShowSceneAnim();
}

void ShopSceneMenu::onDrag(GameObject*, Vec2 delta) {
    if (CameraBehaviour* cam = Camera()) cam->OnDragScene(delta);
}

void ShopSceneMenu::onPress(GameObject*, bool isPress) {
    if (CameraBehaviour* cam = Camera()) cam->isPressInScene = isPress;
}

}  // namespace rr
