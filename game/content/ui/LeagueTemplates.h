#pragma once
// The league's screens: the league table and the world ranking (with their rows), the season and
// league reward cards, and the cards after a league match (the loss card, the league summary and
// its table rows). Each function registers its templates and their start-up checks.
#include <functional>

#include "engine/scene/GameObject.h"
#include "game/content/ui/UiKit.h"

namespace rr {

void RegisterLeagueTableScreens();   // DialogRankLeagueNewNew, RankGroupItem(Child), DialogRank, RankItem
void RegisterRankRewardScreens();    // DialogRankRewardNew, DialogRankReward
void RegisterLeagueResultScreens();  // DialogResultEasy, DialogResultProgressNew, RankLeagueResult

namespace leaguekit {
// A button action that calls `fn` on the dialog component of `root`, looked up at the click (the
// component is added after the buttons), guarded like every button of the game.
template <typename D, typename F>
std::function<void()> On(GameObject* root, F fn) {
    ObjectHandle h = root;
    return uikit::Guarded(root, [h, fn] {
        if (GameObject* r = h.Get())
            if (D* d = r->GetComponent<D>()) fn(*d);
    });
}
}  // namespace leaguekit

}  // namespace rr
