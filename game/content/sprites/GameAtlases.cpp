#include "game/content/sprites/GameAtlases.h"

#include <vector>

#include "game/content/sprites/SpriteSets.h"

namespace rr {

std::vector<AtlasBuilder> GameAtlasBuilders() {
    std::vector<AtlasBuilder> builders;
    builders.reserve(4);
    AtlasBuilder& common = builders.emplace_back(kAtlasCommon);
    AddWidgetSprites(common);
    AddRewardSprites(common);
    AddRewardFxSprites(common);
    AddSymbolSprites(common);
    AddHudSprites(common);
    AddHintSprites(common);
    AddBallIndicatorSprites(common);
    AddShopSprites(common);
    AddMenuSprites(common);
    AddRoadSprites(common);
    AtlasBuilder& players = builders.emplace_back(kAtlasPlayers);
    AddFlagSprites(players);
    AddAvatarSprites(players);
    AtlasBuilder& rank = builders.emplace_back(kAtlasRank);
    AddRankSprites(rank);
    AtlasBuilder& scenes = builders.emplace_back(kAtlasScenes);
    AddScoreBackgroundSprites(scenes);
    AddCourtRewardSprites(scenes);
    return builders;
}

void LayOutGameAtlases(AtlasRegistry& registry) {
    // Cells are listed on this thread (the score backgrounds read the role table here); the
    // painters are pure functions of their captured values, so the atlases can be drawn later,
    // on any thread, in any order.
    for (const AtlasBuilder& b : GameAtlasBuilders())
        for (Atlas& page : b.Layout()) registry.Add(std::move(page));
}

void BuildGameAtlases(AtlasRegistry& registry) {
    LayOutGameAtlases(registry);
    registry.DrawAll();
}

}  // namespace rr
