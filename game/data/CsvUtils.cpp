/*
 * Answers the game's questions about the tuning tables: what a level rewards, what can be bought,
 * which rank, camera, opponent or meter applies. Load walks the role, ball and court tables once
 * and builds the static id lists and reward maps; the queries then combine these with the table
 * store and the saved-data hooks. SetSaved must come before Load, because Load itself reads the
 * current level and the owned roles. The video offers are therefore fixed as of that Load, while
 * experience, money and the ownership checks in the queries are read live.
 */
#include "game/data/CsvUtils.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/GlobalCsv.h"
#include "game/data/TableCheck.h"
#include "game/data/TableError.h"

namespace rr {

// Not owned: the store given to Load must outlive every query and every row pointer handed out.
// Null means Load has not run, which Store() reports.
const Csv* CsvUtils::csv = nullptr;
CsvSaved CsvUtils::saved;
std::vector<int> CsvUtils::roleList, CsvUtils::ballList, CsvUtils::sceneList;
// Keys are levels and values item ids, except in cardReward, whose key is a chest count. The
// "level" maps hold level rewards, the "new" maps video offers.
std::map<int, int> CsvUtils::levelRoleReward, CsvUtils::levelBallReward, CsvUtils::newRoleReward,
    CsvUtils::newBallReward, CsvUtils::cardReward;
// Levels marked as reward levels by the tables, whether or not the item is already owned.
std::set<int> CsvUtils::rewardFlag;
std::vector<int> CsvUtils::sceneUnlockList;

namespace {

// The three court levels the road always marks as reward levels.
constexpr int kCourtRewardLevels[] = {5, 13, 25};

// Returns the caller's own function by reference, so nothing is copied; the result stays usable
// only as long as the hook it refers to.
template <typename F>
const F& Hook(const F& f, const char* name) {
    if (!f) throw std::logic_error(std::string("CsvUtils: the saved-data hook ") + name + " is not wired");
    return f;
}

// Uses find rather than operator[], which would insert an entry for each missing key and so make
// the count() tests in IsHaveReward true.
int Lookup(const std::map<int, int>& m, int key, int absent) {
    auto it = m.find(key);
    return it == m.end() ? absent : it->second;
}

std::string Num(int v) { return std::to_string(v); }

// Null comes back only for a type outside the three cases. A known type with no such row breaks
// out of the switch and throws, so callers that check the type first may dereference the result.
const IntList* UnlockTypeOf(const Csv& csv, E_InventoryType type, int index) {
    switch (type) {
        case E_InventoryType::Role:
            if (const BasicRole* r = csv.GetBasicRole(index)) return &r->unlockType;
            break;
        case E_InventoryType::Scene:
            if (const BasicScene* s = csv.GetBasicScene(index)) return &s->unlockType;
            break;
        case E_InventoryType::Ball:
            if (const BasicBall* b = csv.GetBasicBall(index)) return &b->unlockType;
            break;
        default:
            return nullptr;
    }
    throw std::out_of_range("CsvUtils: no item " + Num(index) + " of inventory type " +
                            Num(static_cast<int>(type)));
}

bool IsKnownInventoryType(E_InventoryType type) {
    return type == E_InventoryType::Role || type == E_InventoryType::Scene || type == E_InventoryType::Ball;
}

}  // namespace

void CsvUtils::SetSaved(CsvSaved s) { saved = std::move(s); }
const CsvSaved& CsvUtils::Saved() { return saved; }

const Csv& CsvUtils::Store() {
    if (!csv) throw std::logic_error("CsvUtils used before CsvUtils::Load");
    return *csv;
}

// Gives the first of 73, 88, 103 ... that is not below c. For c = 80 it is 80 + 14 - 6 = 88; 88
// itself gives 88 + 14 - 14 = 88, and 89 moves on to 103.
int CsvUtils::FirstSpareSlot(int c) {
    if (c <= 73) return 73;
    return c + 14 - ((c - 74) % 15);
}

// Rebuilds everything from the store. The containers are cleared first because a second Load would
// otherwise meet its own old entries and report them as duplicates.
void CsvUtils::Load(const Csv& store) {
    csv = &store;
    roleList.clear();
    ballList.clear();
    sceneList.clear();
    levelRoleReward.clear();
    levelBallReward.clear();
    newRoleReward.clear();
    newBallReward.clear();
    cardReward.clear();
    rewardFlag.clear();
    sceneUnlockList.clear();
    for (int level : kCourtRewardLevels) rewardFlag.insert(level);

    // Shapes that later readers index without checking (lists of a fixed length, rows that
    // other rows name): a fault there would crash a match, so it stops the start-up instead.
    TableCheck::CheckShapes(store);

    const int c = Hook(saved.TaskLevel, "TaskLevel")();
    // The next free slot for a passed video role; it moves on by 15 each time one is used.
    int s = FirstSpareSlot(c);
    const auto& isHave = Hook(saved.IsHaveInventory, "IsHaveInventory");

    const auto& roles = store.BasicRoleTable();
    // Walks by index because the error messages need the row's line in the file, which is looked
    // up by the same index.
    for (size_t i = 0; i < roles.Size(); ++i) {
        const BasicRole& role = roles.Rows()[i];
        const int line = roles.Line(i);
        roleList.push_back(role.id);
        if (role.levelUnlock != 0) {
            // try_emplace leaves an existing entry alone, so on a clash it->second still names the
            // role that came first.
            auto [it, fresh] = levelRoleReward.try_emplace(role.levelUnlock, role.id);
            if (!fresh) {
                throw TableError(BasicRole::kTable, line, "levelUnlock", Num(role.levelUnlock),
                                 "is already the level reward of role " + Num(it->second));
            }
        }
        if (role.videoUnlock != 0) {
            // Marks the level from the table even when the role is owned or its offer moves below,
            // so the level still counts as a reward level once done.
            rewardFlag.insert(role.videoUnlock);
            if (!isHave(E_InventoryType::Role, role.id)) {
                // A video role whose level has passed untaken is offered again at the next free
                // slot 73, 88, 103 ... at or after the current level, one role per slot.
                int level = role.videoUnlock;
                // A role whose level equals the current one keeps it. At level 80, unowned roles
                // with video levels 20 and 40 go to 88 and 103 in file order, while one at 95
                // stays there.
                if (level < c) {
                    level = s;
                    s += 15;
                }
                auto [it, fresh] = newRoleReward.try_emplace(level, role.id);
                if (!fresh) {
                    throw TableError(BasicRole::kTable, line, "videoUnlock", Num(role.videoUnlock),
                                     "puts the video offer of role " + Num(role.id) + " on level " +
                                         Num(level) + ", which already offers role " + Num(it->second) +
                                         " (passed video roles come back at 73, 88, 103 ...; no video level "
                                         "may fall on one of those)");
                }
            }
        }
        // Keyed by chest count, so it cannot clash with the level maps; only two roles with the
        // same count do.
        if (role.chestUnlock != 0) {
            auto [it, fresh] = cardReward.try_emplace(role.chestUnlock, role.id);
            if (!fresh) {
                throw TableError(BasicRole::kTable, line, "chestUnlock", Num(role.chestUnlock),
                                 "is already the chest count of role " + Num(it->second));
            }
        }
    }

    const auto& balls = store.BasicBallTable();
    for (size_t i = 0; i < balls.Size(); ++i) {
        const BasicBall& ball = balls.Rows()[i];
        const int line = balls.Line(i);
        ballList.push_back(ball.id);
        if (ball.levelUnlock != 0) {
            auto [it, fresh] = levelBallReward.try_emplace(ball.levelUnlock, ball.id);
            if (!fresh) {
                throw TableError(BasicBall::kTable, line, "levelUnlock", Num(ball.levelUnlock),
                                 "is already the level reward of ball " + Num(it->second));
            }
        }
        // Unlike a role, a ball keeps its video level after it has passed and is entered whether
        // or not it is owned.
        if (ball.videoUnlock != 0) {
            const int v = ball.videoUnlock;
            if (std::find(std::begin(kCourtRewardLevels), std::end(kCourtRewardLevels), v) !=
                std::end(kCourtRewardLevels)) {
                throw TableError(BasicBall::kTable, line, "videoUnlock", Num(v),
                                 "is a court reward level (5, 13 and 25 are kept for the courts)");
            }
            // Compares with the levels written in the role table, not with newRoleReward, so the
            // clash is found even when that role is owned or its offer has been moved.
            for (const BasicRole& role : roles.Rows()) {
                if (role.videoUnlock == v) {
                    throw TableError(BasicBall::kTable, line, "videoUnlock", Num(v),
                                     "is also the video level of role " + Num(role.id));
                }
            }
            auto [it, fresh] = newBallReward.try_emplace(v, ball.id);
            if (!fresh) {
                throw TableError(BasicBall::kTable, line, "videoUnlock", Num(v),
                                 "is already the video level of ball " + Num(it->second));
            }
            rewardFlag.insert(v);
        }
    }

    for (const BasicScene& scene : store.BasicSceneTable().Rows()) {
        sceneList.push_back(scene.id);
        // Zeros are left out, so an index into this list is a ladder step and not a court row: 0,
        // 3, 5 in the table becomes {3, 5}.
        if (scene.unlockNumber != 0) sceneUnlockList.push_back(scene.unlockNumber);
    }

    for (const RoleGroup& group : store.RoleGroupTable().Rows()) {
        // A role listed among its own opponents is only logged; start-up goes on.
        if (std::find(group.enemySkin.begin(), group.enemySkin.end(), group.role) != group.enemySkin.end()) {
            Log::Warn("role group data wrong ", group.id);
        }
    }
}

// Grants every item without an unlock condition, then stores the base role, ball and court.
// Nothing here checks for an earlier launch, so the caller must decide when to run it. Both hooks
// are fetched before the loops so that a missing one throws before anything is written.
void CsvUtils::InitFirst() {
    const Csv& store = Store();
    const auto& setFlag = Hook(saved.SetInventoryFlag, "SetInventoryFlag");
    const auto& setId = Hook(saved.SetInventoryId, "SetInventoryId");
    for (const BasicBall& b : store.BasicBallTable().Rows()) {
        if (b.unlockType.empty()) setFlag(E_InventoryType::Ball, b.id, false);
    }
    for (const BasicRole& r : store.BasicRoleTable().Rows()) {
        if (r.unlockType.empty()) setFlag(E_InventoryType::Role, r.id, false);
    }
    for (const BasicScene& s : store.BasicSceneTable().Rows()) {
        if (s.unlockType.empty()) setFlag(E_InventoryType::Scene, s.id, false);
    }
    const Global& g = GlobalCsv::Get();
    setId(E_InventoryType::Role, g.baseRoleID);
    setId(E_InventoryType::Ball, g.baseBallID);
    setId(E_InventoryType::Scene, g.baseSceneID);
}

// These forwarders return pointers into the store, so callers must not free them and should check
// for null, as GetUnlockCell does.
const LevelChange* CsvUtils::GetLevelChange(int id) { return Store().GetLevelChange(id); }
const RoleAttri* CsvUtils::GetRoleAttri(int id) { return Store().GetRoleAttri(id); }
const RoleActionAttri* CsvUtils::GetRoleActionAttri(int id) { return Store().GetRoleActionAttri(id); }
const Rank* CsvUtils::GetRank(int id) { return Store().GetRank(id); }
const BasicBall* CsvUtils::GetBall(int id) { return Store().GetBasicBall(id); }
const LeagueConfig* CsvUtils::GetLeagueConfig(int id) { return Store().GetLeagueConfig(id); }
const LeagueConfigNew* CsvUtils::GetLeagueConfigNew(int id) { return Store().GetLeagueConfigNew(id); }
const BasicScene* CsvUtils::GetScene(int id) { return Store().GetBasicScene(id); }
const BasicRole* CsvUtils::GetRole(int id) { return Store().GetBasicRole(id); }
const Dunk* CsvUtils::GetDunk(int id) { return Store().GetDunk(id); }
const Shoot* CsvUtils::GetShoot(int index) { return Store().GetShoot(index); }

// A missing entry gives -1 here but 0 in the four level lookups that follow, so the two kinds of
// result need different tests.
int CsvUtils::GetRoleByCardShow(int num) { return Lookup(cardReward, num, -1); }
int CsvUtils::GetLevelVideoBall(int level) { return Lookup(newBallReward, level, 0); }
int CsvUtils::GetLevelVideoRole(int level) { return Lookup(newRoleReward, level, 0); }
int CsvUtils::GetLevelRewardBall(int level) { return Lookup(levelBallReward, level, 0); }
int CsvUtils::GetLevelRewardRole(int level) { return Lookup(levelRoleReward, level, 0); }

// Steps past the end repeat the last one: with a ladder of {3, 5, 8}, step 1 gives 5 and step 7
// gives 8.
int CsvUtils::GetProgressMax(int loopNum) {
    if (sceneUnlockList.empty())
        throw std::out_of_range("CsvUtils::GetProgressMax: the court ladder is empty");
    // Must come before the cast to size_t, which would turn -1 into a huge number and return the
    // last step.
    if (loopNum < 0) throw std::out_of_range("CsvUtils::GetProgressMax: negative step " + Num(loopNum));
    const size_t i = std::min(static_cast<size_t>(loopNum), sceneUnlockList.size() - 1);
    return sceneUnlockList[i];
}

// Gives the first court in file order that is not owned, or -1 when all are.
int CsvUtils::GetInitAdScene() {
    const auto& isHave = Hook(saved.IsHaveInventory, "IsHaveInventory");
    for (int id : sceneList) {
        if (!isHave(E_InventoryType::Scene, id)) return id;
    }
    return -1;
}

const Team* CsvUtils::GetTeam(int teamId, int playerId) {
    for (const Team& t : Store().TeamTable().Rows()) {
        if (t.teamID == teamId && t.teamPlayerID == playerId) return &t;
    }
    return nullptr;
}

// Takes the last row whose rankExp does not exceed the score. With steps at 0, 100 and 250, a
// score of 180 or exactly 100 gives the row at 100.
const Rank* CsvUtils::GetRankByScore(int score) {
    const Csv& store = Store();
    const Rank* passed = nullptr;
    for (const Rank& r : store.RankTable().Rows()) {
        if (r.rankExp > score) break;
        passed = &r;
    }
    // A score below the first step falls back to the row with id 0; GetEnmeyNum still allows for
    // null.
    return passed ? passed : store.GetRank(0);
}

const DunkLens* CsvUtils::GetDunkCamera(const Vec3& pos) {
    return GetDunkCamera(pos, [](int count) { return Random::Range(0, count); });
}

// pick receives the number of areas covering pos and must return an index from 0 to count - 1. The
// result is null only when the table is empty.
const DunkLens* CsvUtils::GetDunkCamera(const Vec3& pos, const std::function<int(int)>& pick) {
    const auto& rows = Store().DunkLensTable().Rows();
    if (rows.empty()) return nullptr;
    // Tests the ground plane only and ignores y. The comparisons are strict, so a point on the
    // edge is outside: centre x 0 with length 4 covers x between -2 and 2, both excluded.
    auto covers = [&pos](const DunkLens& d) {
        const float cx = d.areaPosition[0], cz = d.areaPosition[2];
        const float hx = d.areaLength / 2, hz = d.areaWidth / 2;
        return pos.x > cx - hx && pos.x < cx + hx && pos.z > cz - hz && pos.z < cz + hz;
    };
    // Two passes instead of a collected list: this runs at every dunk and allocates nothing.
    int count = 0;
    for (const DunkLens& d : rows) count += covers(d) ? 1 : 0;
    // The last row doubles as the default camera for places no area covers.
    if (count == 0) return &rows.back();
    int chosen = pick(count);
    for (const DunkLens& d : rows) {
        // The countdown runs only on covering rows, because && skips it for the others. If rows 0,
        // 2 and 5 cover the point and chosen is 1, row 0 lowers it to 0 and row 2 is returned.
        if (covers(d) && chosen-- == 0) return &d;
    }
    return &rows.back();
}

// Picks an opponent role for role num at the player's current rank, trying to avoid preNum. If no
// group yields one, the answer is the next role number, wrapping to 1 at 13: 5 gives 6 and 12
// gives 1.
int CsvUtils::GetEnmeyNum(int num, int preNum) {
    const Rank* r = GetRankByScore(Hook(saved.Exp, "Exp")());
    if (r) {
        const int rankId = r->id;
        for (const RoleGroup& g : Store().RoleGroupTable().Rows()) {
            if (g.role != num || rankId < g.start || rankId > g.end || g.enemySkin.empty()) continue;
            // The limit ends the search when the list holds nothing but preNum; the loop then goes
            // on to later matching groups.
            for (int attempt = 0; attempt < 10; ++attempt) {
                const int skin = g.enemySkin[Random::Range(0, static_cast<int>(g.enemySkin.size()))];
                if (skin != preNum) return skin;
            }
        }
    }
    // No rank row at all (an empty ladder) is treated like no matching group.
    return num + 1 >= 13 ? 1 : num + 1;
}

bool CsvUtils::CanBuyInShop() { return CanBuyInventory(E_InventoryType::Ball); }

// Only balls can be bought. The price depends on how many listed balls are owned, not on which:
// with three owned it is prices[3], and having exactly that much money is enough.
bool CsvUtils::CanBuyInventory(E_InventoryType type) {
    if (type != E_InventoryType::Ball) return false;
    const auto& isHave = Hook(saved.IsHaveInventory, "IsHaveInventory");
    int owned = 0;
    for (int id : ballList) owned += isHave(E_InventoryType::Ball, id) ? 1 : 0;
    // Comes before the price lookup, so owning every ball is a plain no and needs no extra entry
    // in the price list.
    if (owned >= static_cast<int>(ballList.size())) return false;
    const IntList& prices = GlobalCsv::Get().unlockBall;
    if (owned >= static_cast<int>(prices.size())) {
        throw std::out_of_range("CsvUtils::CanBuyInventory: Global.unlockBall has no price for " +
                                Num(owned) + " balls owned");
    }
    return Hook(saved.Money, "Money")() >= prices[owned];
}

// Points at the live static list in file order, which the next Load clears and refills; other
// types give null.
const std::vector<int>* CsvUtils::GetInventoryKey(E_InventoryType type) {
    switch (type) {
        case E_InventoryType::Role:
            return &roleList;
        case E_InventoryType::Scene:
            return &sceneList;
        case E_InventoryType::Ball:
            return &ballList;
        default:
            return nullptr;
    }
}

// Null stands for an unknown type or a missing item, while a pointer to an empty list means the
// item has no unlock condition. GetUnlockType and GetUnlockNum throw in both item cases instead.
const std::vector<int>* CsvUtils::GetUnlockCell(E_InventoryType type, int id) {
    switch (type) {
        case E_InventoryType::Role:
            if (const BasicRole* r = GetRole(id)) return &r->unlockType;
            break;
        case E_InventoryType::Scene:
            if (const BasicScene* s = GetScene(id)) return &s->unlockType;
            break;
        case E_InventoryType::Ball:
            if (const BasicBall* b = GetBall(id)) return &b->unlockType;
            break;
    }
    return nullptr;
}

// An unknown type gives 0. The type check also guarantees that UnlockTypeOf does not return null
// below.
int CsvUtils::GetUnlockType(E_InventoryType type, int index) {
    if (!IsKnownInventoryType(type)) return 0;
    const IntList* u = UnlockTypeOf(Store(), type, index);
    if (u->empty()) {
        throw std::out_of_range("CsvUtils::GetUnlockType: item " + Num(index) + " has no unlock condition");
    }
    return (*u)[0];
}

int CsvUtils::GetUnlockNum(E_InventoryType type, int index) {
    if (!IsKnownInventoryType(type)) return 0;
    const IntList* u = UnlockTypeOf(Store(), type, index);
    // The count is the second element, so a list with only the type is refused too.
    if (u->size() < 2) {
        throw std::out_of_range("CsvUtils::GetUnlockNum: item " + Num(index) + " has no unlock count");
    }
    return (*u)[1];
}

std::string CsvUtils::GetBallFxName(int id) {
    const BasicBall* b = Store().GetBasicBall(id);
    if (!b) throw std::out_of_range("CsvUtils::GetBallFxName: no ball " + Num(id));
    std::optional<std::string> suffix = TableCheck::BallFxSuffix(b->resource);
    if (!suffix) throw std::out_of_range("CsvUtils::GetBallFxName: ball " + Num(id) + " has no trail number");
    return "Fx/effect_ballTail" + *suffix;
}

// rank is the id of a LeagueNew row and level picks the tier column: level 3, rank 2 gives
// Scoregold of row 2. Any level outside 1 to 6, zero and negatives included, reads the challenger
// column.
int CsvUtils::GetLeagueScore(int level, int rank) {
    const LeagueNew* row = Store().GetLeagueNew(rank);
    if (!row) throw std::out_of_range("CsvUtils::GetLeagueScore: no LeagueNew row for place " + Num(rank));
    switch (level) {
        case 1:
            return row->Scorebronze;
        case 2:
            return row->Scoresilver;
        case 3:
            return row->Scoregold;
        case 4:
            return row->Scoreplatinum;
        case 5:
            return row->Scorediamond;
        case 6:
            return row->Scoremaster;
        default:
            return row->Scorechallenger;
    }
}

// Uses the same level-to-tier mapping as GetLeagueScore; change both switches together.
int CsvUtils::GetLeagueReward(int level, int rank) {
    const LeagueNew* row = Store().GetLeagueNew(rank);
    if (!row) throw std::out_of_range("CsvUtils::GetLeagueReward: no LeagueNew row for place " + Num(rank));
    switch (level) {
        case 1:
            return row->rewardbronze;
        case 2:
            return row->rewardsilver;
        case 3:
            return row->rewardgold;
        case 4:
            return row->rewardplatinum;
        case 5:
            return row->rewarddiamond;
        case 6:
            return row->rewardmaster;
        default:
            return row->rewardchallenger;
    }
}

// Gives the price of the next random ball without looking at the player's money. The index equals
// the number owned: 10 balls with 4 missing gives entry 6.
int CsvUtils::GetRandomNum() {
    const auto& isHave = Hook(saved.IsHaveInventory, "IsHaveInventory");
    int missing = 0;
    for (int id : ballList) missing += isHave(E_InventoryType::Ball, id) ? 0 : 1;
    // With every ball owned the last price is returned, entry 9 of 10, instead of running past the
    // end.
    if (missing == 0) missing = 1;
    const int index = static_cast<int>(ballList.size()) - missing;
    const IntList& prices = GlobalCsv::Get().unlockBall;
    // The negative case arises when the ball list is empty: 0 - 1 gives -1.
    if (index < 0 || index >= static_cast<int>(prices.size())) {
        throw std::out_of_range("CsvUtils::GetRandomNum: Global.unlockBall has no entry " + Num(index));
    }
    return prices[index];
}

// A finished level is judged by the fixed marks in rewardFlag, an unfinished one by the offers
// made at Load or a court reward. The hook is reached only when both maps lack the level.
bool CsvUtils::IsHaveReward(bool isDone, int level) {
    if (isDone) return rewardFlag.count(level) != 0;
    return newRoleReward.count(level) != 0 || newBallReward.count(level) != 0 ||
           Hook(saved.HasSceneReward, "HasSceneReward")(level);
}

namespace {

// Counts the rows of the difficulty, draws a number below that count, then walks to that match
// without building a list. Row must have a difficulty field and kTable. The reference points into
// the store.
template <typename Row>
const Row& DrawByDifficulty(const TableMap<int, Row>& table, int diff) {
    int count = 0;
    for (const Row& r : table.Rows()) count += r.difficulty == diff ? 1 : 0;
    if (count == 0) {
        throw std::out_of_range(std::string("CsvUtils: no ") + Row::kTable + " row for difficulty " +
                                Num(diff));
    }
    int pick = Random::Range(0, count);
    for (const Row& r : table.Rows()) {
        // pick drops only on matching rows, so it counts matches and not table rows.
        if (r.difficulty == diff && pick-- == 0) return r;
    }
    return table.Rows().back();  // not reached: pick < count
}

}  // namespace

const Dial& CsvUtils::GetDial(int diff) { return DrawByDifficulty(Store().DialTable(), diff); }
const FinalPoint& CsvUtils::GetFinalPoint(int diff) {
    return DrawByDifficulty(Store().FinalPointTable(), diff);
}

}  // namespace rr
