/*
 * Builds the character models from indexList and turns whichever one the panel reports as current.
 * A drag and the idle turn share sinceDrag_: onDrag zeroes it, and Update adds real time to it and
 * leaves the model alone until it reaches turnPause. This code hides the models on exit, but
 * leaves showing one to the panel.
 */
#include "game/ui/menus/ShopRoleMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/data/CsvUtils.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/platform/QualityManager.h"
#include "game/presentation/CameraBehaviour.h"
#include "game/ui/menus/ShopItem.h"

namespace rr {

std::vector<ObjectHandle> ShopRoleMenu::MakePreviews() {
    GameManager* gm = GameManager::Instance;
    Transform* stage = gm ? gm->shopRoot : nullptr;
    roleList.clear();
    for (int id : indexList) {
        const BasicRole* row = CsvUtils::GetRole(id);
        GameObject* model = row && stage ? Resources::Instantiate("Actor/" + row->resource, stage) : nullptr;
        if (!model) {
            Log::Warn("shop: no model for character ", id, "; the shop shows none for it");
            // An empty handle keeps the slot, so roleList[i] still belongs to indexList[i]: if the
            // second of three models fails, the third stays at index 2.
            roleList.emplace_back();
            continue;
        }
        model->transform()->SetLocalPositionAndRotation(HelpUtil::defRolePos, Quat::Identity());
        model->transform()->SetLocalScale(HelpUtil::GetActorScale(row->modelType));
        gm->SetActorSkin(model, false);
        if (!QualityManager::isShowShadowAndOutline())
            if (GameObject* s = Resources::Instantiate("Misc/RoleShadow", model->transform()))
                s->transform()->SetLocalPosition({});
        model->SetActive(false);
        roleList.emplace_back(model);
    }
    return roleList;
}

void ShopRoleMenu::OnEnter() {
    // The panel first, so that the menu's bring-in takes its buttons along.
    SetUp();
    ShellMenu::OnEnter();
    if (CameraBehaviour* cam = Camera()) cam->SwitchShop();
    // Any value of at least turnPause (1.5) lets the model turn from the first Update instead of
    // waiting as after a drag.
    sinceDrag_ = 100.f;
    if (ShopItem* item = shopItem.Get()) item->onEnter();
}

void ShopRoleMenu::OnExit() {
    ShellMenu::OnExit();
    for (const ObjectHandle& h : roleList)
        if (GameObject* o = h.Get()) o->SetActive(false);
    if (ShopItem* item = shopItem.Get()) item->onExit();
}

void ShopRoleMenu::Update() {
    sinceDrag_ += Time::unscaledDeltaTime;
    if (sinceDrag_ < turnPause) return;
    ShopItem* item = shopItem.Get();
    GameObject* obj = item ? item->GetCurrentObj() : nullptr;
    if (!obj || !obj->activeSelf()) return;
    // Unscaled time keeps the turn going at a changed time scale; at 14 degrees per second a full
    // circle takes about 26 seconds.
    obj->transform()->Rotate({0, turnSpeed * Time::unscaledDeltaTime, 0});
}

void ShopRoleMenu::onDrag(GameObject*, Vec2 delta) {
    ShopItem* item = shopItem.Get();
    currentObj = item ? item->GetCurrentObj() : nullptr;
    GameObject* obj = currentObj.Get();
    if (!obj) return;
    sinceDrag_ = 0.f;
    // Read afresh on each drag, because Update turns the model between drags and an old rot would
    // make it jump back. With speed 1, a drag of 30 units takes a yaw of 90 to 60.
    rot = obj->transform()->localEulerAngles();
    rot.y -= speed * delta.x;
    obj->transform()->SetLocalEulerAngles(rot);
}

}  // namespace rr
