#pragma once
// The themes of the game's sprites; each adds its cells to the builder of the atlas it belongs to.
// BuildGameAtlases (GameAtlases.h) decides which atlas holds which theme.
#include "engine/ui/AtlasBuilder.h"

namespace rr {

// "UI_flag_0".."UI_flag_19" and the round badges "UI_main_country_0".."UI_main_country_19".
void AddFlagSprites(AtlasBuilder& b);
// Player icons "touxiang1".."touxiang19" and the public icon "gongongtouxiang".
void AddAvatarSprites(AtlasBuilder& b);
// The seven tier badges and "duanweilanqiu", each also as the "UI_rank_" dialog variant.
void AddRankSprites(AtlasBuilder& b);
// Ball-holder indicators "zhandou qiu", "lvqiu", "hongqiu".
void AddBallIndicatorSprites(AtlasBuilder& b);
// "UI_zhanDou_deFen_di_" + each role's resource without "BM_", from the role table.
// Returns the number of backgrounds added (0 with a warning when the table cannot be read).
int AddScoreBackgroundSprites(AtlasBuilder& b);
// Court pictures "UI_main_level_award_changjing1".."4".
void AddCourtRewardSprites(AtlasBuilder& b);
// Buttons, panels, the dim overlay, progress bars, white helpers.
void AddWidgetSprites(AtlasBuilder& b);
// Keys, chests, coins, diamonds, stars.
void AddRewardSprites(AtlasBuilder& b);
// The glow behind a reward just won, "ui_rays".
void AddRewardFxSprites(AtlasBuilder& b);
// Lock, check, cross, arrows, close, video, notification dot, tutorial hand.
void AddSymbolSprites(AtlasBuilder& b);
// The joystick and the shot meter.
void AddHudSprites(AtlasBuilder& b);
// The progress road's node badges, score pill, reward bubble and ball reward.
void AddRoadSprites(AtlasBuilder& b);
// The shop's tab icons "ui_shop_role", "ui_shop_ball", "ui_shop_court" and the open lock
// "ui_lock_open" of the unlock banner.
void AddShopSprites(AtlasBuilder& b);
// The start screen's icons: "ui_icon_sound", "ui_icon_sound_off", "ui_icon_shop", "ui_icon_rank".
void AddMenuSprites(AtlasBuilder& b);
// The in-match hints: pins "ui_hint_<word>" and edge arrows "ui_hint_edge_<word>", for the words
// pick, strike, protect, dunk and shoot.
void AddHintSprites(AtlasBuilder& b);

}  // namespace rr
