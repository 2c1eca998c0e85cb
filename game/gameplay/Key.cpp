/*
 * Handles the key's pickup: the touch is filtered to the user's own player, the key flag and card
 * count are saved, the screen is told, and the key is switched off.
 */
#include "game/gameplay/Key.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/Actor.h"
#include "game/gameplay/GameManager.h"
#include "game/ui/base/ShellManager.h"
#include "game/ui/menus/GameMenu.h"

namespace rr {

void Key::OnTriggerEnter(Collider* other) {
    if (!other) return;
    // The collider may sit on a child of the actor, so the search goes up the parents.
    Actor* actor = other->gameObject()->GetComponentInParent<Actor>();
    if (!actor || actor->actorType != E_ActorType::MyPlayer) return;
    if (GameManager* gm = GameManager::Instance) gm->isGetKey = true;
    LocalDataManager::SetLocalData(LocalDataType::GetKey, true);
    // Capped at 3: a stored 2 becomes 3, and 3 stays 3.
    const int cards = std::min(LocalDataManager::GetLocalData(LocalDataType::CardNum, 0) + 1, 3);
    LocalDataManager::SetLocalData(LocalDataType::CardNum, cards);
    // The key flies from where it lay to the key bar of the in-match screen.
    if (ShellManager* shell = ShellManager::Instance)
        if (GameMenu* hud = shell->ActiveGameMenu()) hud->ShowKey(transform()->position(), cards);
    gameObject()->SetActive(false);
}

}  // namespace rr
