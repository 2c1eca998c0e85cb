#pragma once
// The query layer over the table store: the rest of the game asks these instead of touching the
// tables. Load derives, once per run, which item each road level, chest and reward belongs to;
// the queries answer every table question that needs more than a lookup.
//
// Load checks the invariants the derived maps rely on and throws TableError when the data breaks
// one (a level or chest count given to two items, a ball video level on a court or role level, a
// ball resource that does not name its trail effect). Queries whose answer the data must provide
// (a Dial row for the difficulty, a non-empty ladder, an unlock condition) throw std::out_of_range
// when it does not; lookups by id return null for an absent id.
//
// The derived maps use the owned flags and the road level saved when Load ran: items bought or
// levels passed later in the run move nothing until the next start.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "game/data/Csv.h"
#include "game/data/CsvSaved.h"
#include "game/data/E_InventoryType.h"

namespace rr {

class CsvUtils {
public:
    // The saved-data hooks; set before Load (see CsvSaved).
    static void SetSaved(CsvSaved saved);
    static const CsvSaved& Saved();

    // Keeps the store (owned by its creator, alive for the run) and builds the derived state.
    static void Load(const Csv& csv);
    // First-launch grant: owns every item without an unlock condition, selects the base items.
    static void InitFirst();
    static const Csv& Store();

    // Lookups: the row, or null when the id is absent.
    static const LevelChange* GetLevelChange(int id);
    static const RoleAttri* GetRoleAttri(int id);
    static const RoleActionAttri* GetRoleActionAttri(int id);
    static const Rank* GetRank(int id);
    static const BasicBall* GetBall(int id);
    static const LeagueConfig* GetLeagueConfig(int id);
    static const LeagueConfigNew* GetLeagueConfigNew(int id);
    static const BasicScene* GetScene(int id);
    static const BasicRole* GetRole(int id);
    static const Dunk* GetDunk(int id);
    static const Shoot* GetShoot(int index);

    // Rewards by level and chest count (0, or -1 for the chest, when none).
    static int GetRoleByCardShow(int num);
    static int GetLevelVideoBall(int level);
    static int GetLevelVideoRole(int level);
    static int GetLevelRewardBall(int level);
    static int GetLevelRewardRole(int level);
    // The court-progress ladder entry for a step; past the end, the last entry again.
    static int GetProgressMax(int loopNum);
    // The first court in file order that the player does not own; -1 when all are owned.
    static int GetInitAdScene();
    // The first Team row in file order for this set-up and slot; null when none matches.
    static const Team* GetTeam(int teamId, int playerId);
    // The last rank whose rankExp the score reaches (the row with id 0, if any, below the first).
    static const Rank* GetRankByScore(int score);
    // A camera set-up covering the court position (x, z); the last row when none covers it.
    static const DunkLens* GetDunkCamera(const Vec3& pos);
    // The same, with the draw among the covering rows made by `pick(count)` (an index below
    // count): the camera draws from its own source, so which lens films a dunk never moves the
    // match's random stream.
    static const DunkLens* GetDunkCamera(const Vec3& pos, const std::function<int(int)>& pick);
    // The role an opponent of a player in role `num` wears, avoiding `preNum` when it can.
    static int GetEnmeyNum(int num, int preNum);
    static bool CanBuyInShop();
    static bool CanBuyInventory(E_InventoryType type);
    // roleList, sceneList or ballList; null for any other type value.
    static const std::vector<int>* GetInventoryKey(E_InventoryType type);
    static int GetUnlockType(E_InventoryType type, int index);
    // The item's unlockType cell as it stands, or null when the item has no row. Unlike
    // GetUnlockType/GetUnlockNum it never throws for a free item's empty cell, so the per-steal
    // unlock check and the shop's pages can ask it of every item.
    static const std::vector<int>* GetUnlockCell(E_InventoryType type, int id);
    static int GetUnlockNum(E_InventoryType type, int index);
    // "Fx/effect_ballTail" + the ball's number in at least two digits (ball7 -> ...Tail07).
    static std::string GetBallFxName(int id);
    static int GetLeagueScore(int level, int rank);
    static int GetLeagueReward(int level, int rank);
    // The price of the next random ball.
    static int GetRandomNum();
    static bool IsHaveReward(bool isDone, int level);
    static const Dial& GetDial(int diff);
    static const FinalPoint& GetFinalPoint(int diff);

    // The derived state, read-only (for the screens and the checks of the shipped data).
    static const std::vector<int>& RoleList() { return roleList; }
    static const std::vector<int>& BallList() { return ballList; }
    static const std::vector<int>& SceneList() { return sceneList; }
    static const std::map<int, int>& NewRoleReward() { return newRoleReward; }
    static const std::map<int, int>& NewBallReward() { return newBallReward; }
    static const std::map<int, int>& CardReward() { return cardReward; }
    static const std::set<int>& RewardFlag() { return rewardFlag; }
    static const std::vector<int>& SceneUnlockList() { return sceneUnlockList; }

    // The first re-offer slot for passed video roles at road level c: 73, or the first level of
    // the form 73 + 15k at or after c.
    static int FirstSpareSlot(int c);

private:
    static const Csv* csv;
    static CsvSaved saved;
    static std::vector<int> roleList, ballList, sceneList;
    static std::map<int, int> levelRoleReward, levelBallReward, newRoleReward, newBallReward, cardReward;
    static std::set<int> rewardFlag;
    static std::vector<int> sceneUnlockList;
};

}  // namespace rr
