#include "game/presentation/StartBackdrop.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/content/characters/CharacterMotions.h"
#include "game/content/characters/CharacterTemplates.h"
#include "game/content/court/CourtTemplates.h"
#include "game/content/court/CourtView.h"
#include "game/data/CsvUtils.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/HelpUtil.h"

namespace rr {

namespace {
// The saved role when the table still has it, else the first one.
int BackdropRole() {
    const int roleId = LocalDataManager::GetInventoryId(E_InventoryType::Role);
    return CsvUtils::GetRole(roleId) ? roleId : 1;
}
}  // namespace

// Asking for the role's controller makes everything the role shares (its mesh, pictures and
// the clips under the controller), the same that its first instance would make.
void StartBackdrop::Prepare() { CharacterTemplates::RoleController(BackdropRole()); }

GameObject* StartBackdrop::Build() {
    GameObject* root = GameObject::Create("StartBackdrop");
    int courtId = LocalDataManager::GetInventoryId(E_InventoryType::Scene);
    if (!CsvUtils::GetScene(courtId)) courtId = 1;
    GameObject* court = CourtTemplates::BuildCourt(courtId, root->transform());
    if (!court) {
        Log::Warn("start backdrop: no court ", courtId);
        return root;
    }
    const int roleId = BackdropRole();
    const BasicRole* role = CsvUtils::GetRole(roleId);
    if (auto* view = court->GetComponent<CourtView>()) {
        view->ApplyLight();
        // The player's own colour on his end; the opponents' zone in the accent teal.
        Color4 mine = role && role->colorValue.size() >= 3
                          ? HelpUtil::GetColor(role->colorValue[0], role->colorValue[1], role->colorValue[2])
                          : Color4::Hex(0xFF8A1F);
        view->SetZoneColors(mine, Color4::Hex(0x19C3B3));
    }
    if (GameObject* player = CharacterTemplates::Instantiate(roleId, root->transform())) {
        player->transform()->SetPosition({0, 0, -40});
        if (auto* anim = player->GetComponentInChildren<Animator>()) anim->Play(CharacterStates::kIdle);
    }
    GameObject* camObj = GameObject::Create("Main Camera", root->transform());
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 42.f;
    cam->nearClipPlane = 1.f;
    cam->farClipPlane = 3000.f;
    if (auto* view = court->GetComponent<CourtView>()) cam->backgroundColor = view->mood.sky;
    cam->SetAsMain();
    // Behind and above the team's own end, looking down the court at the basket it attacks.
    camObj->transform()->SetPosition({0, 95, -240});
    camObj->transform()->LookAt({0, 18, 60});
    return root;
}

}  // namespace rr
