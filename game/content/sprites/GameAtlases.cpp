#include "game/content/sprites/GameAtlases.h"

#include <future>
#include <vector>

#include "game/content/sprites/SpriteSets.h"

namespace rr {

std::vector<AtlasBuilder> GameAtlasBuilders() {
    std::vector<AtlasBuilder> builders;
    builders.reserve(4);
    AtlasBuilder& common = builders.emplace_back(kAtlasCommon);
    AddWidgetSprites(common);
    AddRewardSprites(common);
    AddSymbolSprites(common);
    AddHudSprites(common);
    AddBallIndicatorSprites(common);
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

void BuildGameAtlases(AtlasRegistry& registry) {
    // Cells are listed on this thread (the score backgrounds read the role table here); the
    // painters are pure functions of their captured values, so the atlases draw in parallel.
    const std::vector<AtlasBuilder> builders = GameAtlasBuilders();
    std::vector<std::future<std::vector<Atlas>>> pending;
    for (const AtlasBuilder& b : builders)
        // Deferred as well: without a spare thread libstdc++ falls back to drawing on this one.
        pending.push_back(std::async(std::launch::async | std::launch::deferred, [&b] { return b.Build(); }));
    // Registered in a fixed order whatever finishes first, so lookups never depend on timing.
    for (auto& f : pending)
        for (Atlas& page : f.get()) registry.Add(std::move(page));
}

}  // namespace rr
