#pragma once
// The league's screens: the league table and the world ranking (with their rows), the season and
// league reward cards, and the cards after a league match (the loss card, the league summary and
// its table rows). Each function registers its templates and their start-up checks.
namespace rr {

void RegisterLeagueTableScreens();   // DialogRankLeagueNewNew, RankGroupItem(Child), DialogRank, RankItem
void RegisterRankRewardScreens();    // DialogRankRewardNew, DialogRankReward
void RegisterLeagueResultScreens();  // DialogResultEasy, DialogResultProgressNew, RankLeagueResult

}  // namespace rr
