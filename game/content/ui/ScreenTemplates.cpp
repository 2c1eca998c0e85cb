#include "game/content/ui/ScreenTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/ui/GameMenuTemplate.h"
#include "game/content/ui/LeagueTemplates.h"
#include "game/content/ui/RewardDialogTemplates.h"
#include "game/content/ui/RoadTemplates.h"
#include "game/content/ui/ScoreDialogTemplates.h"
#include "game/content/ui/ScreenCheck.h"
#include "game/content/ui/ShellTemplate.h"
#include "game/content/ui/ShopItemTemplate.h"
#include "game/content/ui/ShopTemplates.h"
#include "game/content/ui/StartMenuTemplates.h"

namespace rr {

void RegisterScreens() {
    ShellTemplate::Register();
    // --- start and top menus, score cards and small dialogs ---
    StartMenuTemplates::Register();
    ScoreDialogTemplates::Register();
    // --- in-match screen ---
    GameMenuTemplate::Register();
    // --- league table, ranking, rewards and results ---
    RegisterLeagueTableScreens();
    RegisterRankRewardScreens();
    RegisterLeagueResultScreens();
    // --- chests, cards, videos and money ---
    RegisterDialogOpenBoxNew();
    RegisterDialogOpenCard();
    RegisterDialogAdRewardNew();
    RegisterDialogGetMoney();
    // --- shop ---
    ShopTemplates::Register();
    ShopItemTemplate::Register();
    // --- progress road ---
    RoadTemplates::Register();
}

std::vector<std::string> CheckScreens() { return ScreenCheck::RunAll(); }

}  // namespace rr
