/*
 * Passes match events on to the court's materials, animators and light; a handle that is null is
 * skipped.
 */
#include "game/content/court/CourtView.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"

namespace rr {

void CourtView::SetZoneColors(const Color4& playerTeam, const Color4& opponents) {
    // The shared material of each zone: a court has one pair, and both ends change together.
    if (zones[0] && zones[0]->sharedMaterial())
        zones[0]->sharedMaterial()->SetColor(playerTeam.WithAlpha(1.f));
    if (zones[1] && zones[1]->sharedMaterial())
        zones[1]->sharedMaterial()->SetColor(opponents.WithAlpha(1.f));
}

// Overwrites the global settings as a whole, so the court applied last wins.
void CourtView::ApplyLight() const { RenderSettings::Current() = mood.light; }

bool CourtView::PlayBasket(int basketId, bool playerTeamAttacks) {
    Animator* a = baskets[playerTeamAttacks ? 0 : 1];
    if (!a) return false;
    char state[16];
    // Basket 1 becomes "Anim01". Sixteen characters hold any 32-bit id with its sign and the
    // closing zero.
    std::snprintf(state, sizeof state, "Anim%02d", basketId);
    return a->PlayFromStart(state);
}

void CourtView::SetBasketAlpha(bool seeThrough) {
    // Goes through the shared material, so whatever else uses it fades too.
    if (playerBasket && playerBasket->sharedMaterial())
        playerBasket->sharedMaterial()->SetFloat("_Alpha", seeThrough ? 0.5f : 1.f);
}

}  // namespace rr
