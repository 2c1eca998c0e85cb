#include "game/ui/menus/TopMenu.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UILabel.h"
#include "game/data/LocalDataManager.h"
#include "game/platform/AudioManager.h"
#include "game/ui/base/ShellManager.h"

namespace rr {
namespace {
// Sets the text only when it differs: the label re-renders its picture on every set. Compared with
// the text itself, not a remembered figure, because the money animation writes the label too.
// (A figure fits the string's inline buffer: no allocation either way.)
void Show(UILabel* l, int value) {
    if (!l) return;
    std::string text = std::to_string(value);
    if (l->text() != text) l->SetText(std::move(text));
}
}  // namespace

void TopMenu::Start() { RefreshLabels(); }

void TopMenu::RefreshLabels() {
    Show(label.Get(), LocalDataManager::GetLocalData(LocalDataType::Money, 0));
    Show(labelStarNum.Get(), LocalDataManager::GetLocalData(LocalDataType::LeagueExp, 0));
}

void TopMenu::Update() {
    if (const ShellManager* shell = ShellManager::Instance; shell && shell->stopUpdateMoney) return;
    time += Time::deltaTime;
    if (time <= kRefreshSeconds) return;
    time = 0.f;
    RefreshLabels();
}

void TopMenu::OnEnter() {
    ShellMenu::OnEnter();
    if (GameObject* b = back.Get()) b->SetActive(true);
}

void TopMenu::BackAction() {
    if (ShellManager* shell = ShellManager::Instance) shell->BackPressed();
}

void TopMenu::PurchaseAction() {
    if (AudioManager* a = AudioManager::Instance) a->PlaySound(SoundIds::Ui_open);
}

Vec3 TopMenu::GetMoneyLocalPosition() const {
    const GameObject* m = money.Get();
    if (!m) return {};
    Vec3 p = m->transform()->localPosition();
    if (const Transform* parent = m->transform()->parent()) p = p + parent->localPosition();
    return p;
}

}  // namespace rr
