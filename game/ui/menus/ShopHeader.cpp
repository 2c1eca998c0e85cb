/*
 * Turns a press on one of the three shop tabs into a click sound and a menu change asked of the
 * shell, and sets the tabs' red marks again on each entry.
 */
#include "game/ui/menus/ShopHeader.h"

#include "engine/scene/GameObject.h"
#include "game/data/CsvUtils.h"
#include "game/platform/AudioManager.h"
#include "game/ui/base/ShellManager.h"

namespace rr {
namespace {
void Pass(E_MenuType type) {
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Ui_click);
    if (ShellManager* shell = ShellManager::Instance) shell->MenuPassed(type);
}
}  // namespace

void ShopHeader::RoleAction() { Pass(E_MenuType::ShopRoleMenu); }
void ShopHeader::BallAction() { Pass(E_MenuType::ShopBallMenu); }
void ShopHeader::SceneAction() { Pass(E_MenuType::ShopSceneMenu); }

void ShopHeader::OnEnter() {
    ShellHeader::OnEnter();
    RefreshRedPoint();
}

void ShopHeader::RefreshRedPoint() {
    constexpr E_InventoryType kinds[3] = {E_InventoryType::Role, E_InventoryType::Ball,
                                          E_InventoryType::Scene};
    // The loop pairs kinds[i] with redPoint[i], so both must keep the same order and length; a
    // mark with no object is skipped.
    for (size_t i = 0; i < redPoint.size(); ++i)
        if (GameObject* o = redPoint[i].Get()) o->SetActive(CsvUtils::CanBuyInventory(kinds[i]));
}

}  // namespace rr
