/*
 * Builds the courts under one root and fills the manager's slots with them and their baskets and
 * zones. It makes either all courts at once, or a single one with a callback that builds the
 * others when a slot is asked for. Everything happens inside a batch, so the manager wakes with
 * its fields ready.
 */
#include "game/content/scene/CourtRoots.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "game/content/court/CourtTemplates.h"
#include "game/content/court/CourtView.h"
#include "game/content/scene/RoadBackground.h"

namespace rr {

namespace {
// The court of id `id` into its slot of `bm`, under `parent`, hidden; false when there is none.
bool BuildCourt(BgManager* bm, Transform* parent, int id) {
    const int slot = BgManager::Slot(id);
    GameObject* court = Resources::Instantiate(CourtTemplates::kCourtPrefix + std::to_string(id), parent);
    if (!court) return false;  // logged by the registry; that slot stays empty
    // Built hidden; showing a court is left to others.
    court->SetActive(false);
    bm->bg[static_cast<size_t>(slot)] = court;
    auto* view = court->GetComponent<CourtView>();
    if (!view) {
        // The court itself still counts as built; only its basket and zone links stay unset.
        Log::Warn("courts: court ", id, " has no view of its zones and baskets");
        return true;
    }
    for (int side = 0; side < 2; ++side) {
        // Each slot owns two neighbouring entries, one per side: slot 2 fills 4 and 5.
        const size_t e = static_cast<size_t>(2 * slot + side);
        bm->basket[e] = view->baskets[static_cast<size_t>(side)];
        bm->zone[e] = view->zones[static_cast<size_t>(side)];
    }
    bm->playerBasket[static_cast<size_t>(slot)] = view->playerBasket;
    return true;
}
}  // namespace

GameObject* BuildCourtRoots(Transform* parent, BgManager::MatchLinks links, int firstCourt) {
    Scene* scene = Scene::Current();
    // The manager wakes when the batch closes, with its fields set.
    scene->BeginBatch();
    GameObject* root = GameObject::Create("Courts", parent);
    auto* bm = root->AddComponent<BgManager>();
    bm->match = std::move(links);
    // A firstCourt of 0 means all of them, and then no callback is set.
    for (int id = 1; id <= CourtTemplates::kCourtCount; ++id)
        if (firstCourt == 0 || id == firstCourt) BuildCourt(bm, root->transform(), id);
    if (firstCourt != 0) {
        // The callback may run much later, so it holds a handle and returns false once the root is
        // gone.
        ObjectHandle courts = root;
        bm->buildSlot = [bm, courts](int slot) {
            GameObject* at = courts.Get();
            const int id = BgManager::CourtOfSlot(slot);
            return at && id > 0 && BuildCourt(bm, at->transform(), id);
        };
    }
    bm->bgRoot = GameObject::Create("RoadBg", root->transform());
    BuildRoadBackground(*bm);
    scene->EndBatch();
    return root;
}

}  // namespace rr
