#include "game/data/FakeRankManager.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>
#include <utility>

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/Csv.h"
#include "game/data/CsvRecords.h"
#include "game/data/CsvUtils.h"
#include "game/data/LocalDataManager.h"
#include "game/gameplay/HelpUtil.h"
#include "game/platform/FlurryEvent.h"
#include "game/platform/FlurryTitle.h"
#include "game/platform/Platform.h"

namespace rr {
namespace {

using LDM = LocalDataManager;

constexpr int kOpponents = HelpUtil::leagueNumNew;
constexpr uint64_t kStreamSalt = 0x52616e6b4c656167ull;  // tells this stream apart from the game's

// Floor division and a modulo that is never negative: ids, offsets and clocks can all come in
// below zero (an edited save, a clock before the first launch), and C++'s truncating % would
// then index before the start of a list.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) {
    const int64_t m = a % b;
    return m < 0 ? m + b : m;
}
int ClampInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// Higher score first; equal scores by lower id (ids are unique, so the order is total and
// std::sort gives the same list every time).
bool Before(const RankNode& a, const RankNode& b) {
    return a.score != b.score ? a.score > b.score : a.id < b.id;
}

// The saved RankTime must lie in the years a device clock can show (1970 to 9999): outside them
// it was never written by the first launch.
bool PlausibleRankTime(int rankTime) {
    static const int64_t lo = LocalClock::FromDate(1970, 1, 1) / HelpUtil::rankRefreshTime;
    static const int64_t hi = LocalClock::FromDate(9999, 12, 31) / HelpUtil::rankRefreshTime;
    return rankTime >= lo && rankTime <= hi;
}

}  // namespace

void FakeRankManager::Awake() {
    Instance.Set(this);
    random_.seed(Random::CurrentSeed() ^ kStreamSalt);
}

bool FakeRankManager::FirstTime(Bad what) const {
    if (warned_ & what) return false;
    warned_ |= what;
    return true;
}

std::vector<std::string> FakeRankManager::SplitNames(std::string_view text) {
    std::vector<std::string> names;
    constexpr std::string_view kBlank = " \t\r\n";
    while (true) {
        const size_t comma = text.find(',');
        std::string_view piece = text.substr(0, comma);
        const size_t first = piece.find_first_not_of(kBlank);
        if (first != std::string_view::npos) {
            piece = piece.substr(first, piece.find_last_not_of(kBlank) - first + 1);
            names.emplace_back(piece);
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return names;
}

// --- the world ranking ---------------------------------------------------------------------------

void FakeRankManager::Init() {
    playerName = SplitNames(asset);
    if (playerName.empty() && FirstTime(kBadNames))
        Log::Warn("FakeRankManager: no simulated players' names; every one is shown as a guest");
    RepairSaved();
    playerId = LDM::GetLocalData(LocalDataType::RankFirst, kFirstPlayerId);
    // The one allocation of the list and its scratch: every rebuild refills them in place.
    nodeList.reserve(kRankCount);
    rowScore_.reserve(kRankCount + 1);
    slot_.reserve(kScoreSpan);
    built_ = false;
    preTime = preScore = -1;
    GetRankList(CurrentPeriod());
}

void FakeRankManager::RepairSaved() {
    const int first = LDM::GetLocalData(LocalDataType::RankFirst, 0);
    if (first < kFirstPlayerId || first > kLastPlayerId) {
        const int id = kFirstPlayerId + Draw(kLastPlayerId - kFirstPlayerId + 1);
        if (FirstTime(kBadRankFirst))
            Log::Warn("FakeRankManager: the saved RankFirst ", first, " is not a player's id; ", id,
                      " instead");
        LDM::SetLocalData(LocalDataType::RankFirst, id);
    }
    const int rankTime = LDM::GetLocalData(LocalDataType::RankTime, 0);
    if (!PlausibleRankTime(rankTime)) {
        const int now = ClampInt(FloorDiv(LocalClock::NowTicks(), HelpUtil::rankRefreshTime));
        if (FirstTime(kBadRankTime))
            Log::Warn("FakeRankManager: the saved RankTime ", rankTime, " is no time of a first launch; ",
                      "the ranking's periods count from now");
        LDM::SetLocalData(LocalDataType::RankTime, now);
    }
    const int offset = LDM::GetLocalData(LocalDataType::RankNameIndex, 0);
    if (offset < 0 || offset >= kNameOffsets) {
        const int drawn = Draw(kNameOffsets);
        if (FirstTime(kBadNameIndex))
            Log::Warn("FakeRankManager: the saved RankNameIndex ", offset, " is out of 0..", kNameOffsets - 1,
                      "; ", drawn, " instead");
        LDM::SetLocalData(LocalDataType::RankNameIndex, drawn);
    }
    const int level = LDM::GetLocalData(LocalDataType::LeagueLevel, 1);
    if (level < 1 || level > kTopTier) LDM::SetLocalData(LocalDataType::LeagueLevel, SavedLevel());
    const int64_t t0 = LDM::GetLocalDataLong(LocalDataType::LeagueTime);
    if (t0 < 0) {
        SavedLeagueTime();  // says so once
        LDM::SetLocalDataLong(LocalDataType::LeagueTime, 0);
    }
    // Before the first season the lists are empty by design; within one they hold nine opponents.
    if (SavedLeagueTime() != 0) {
        const int n = static_cast<int>(playerName.size());
        auto sound = [](const std::vector<int>& list, int count) {
            return list.size() == static_cast<size_t>(kOpponents) &&
                   std::all_of(list.begin(), list.end(), [count](int v) { return v >= 0 && v < count; });
        };
        if (!sound(LDM::GetIntArray(LocalDataType::LeagueName), std::max(n, 1)) ||
            !sound(LDM::GetIntArray(LocalDataType::LeagueFlag), HelpUtil::flagNum) ||
            !sound(LDM::GetIntArray(LocalDataType::LeagueIcon), HelpUtil::iconNum)) {
            if (FirstTime(kBadOpponents))
                Log::Warn("FakeRankManager: the saved league opponents are damaged; nine new ones are drawn");
            DrawOpponents();
        }
    }
}

int FakeRankManager::CurrentPeriod() {
    const int64_t now = FloorDiv(LocalClock::NowTicks(), HelpUtil::rankRefreshTime);
    return ClampInt(now - LDM::GetLocalData(LocalDataType::RankTime, 0));
}

int FakeRankManager::GetNum(int rank, int time) {
    const int64_t t = time < 0 ? 0 : time;
    // Single precision, as the scores were always made: rank 1 gives 2999, rank 10000 gives 0.
    const float r = static_cast<float>(rank);
    const float curve = 0.00003f * r * r - 0.6f * r + 3000.f;
    // Far outside the ranking's ids the curve leaves the int range, where a cast is undefined.
    const int64_t base = curve >= 2147483647.f ? INT_MAX : static_cast<int64_t>(curve);
    const int64_t q = t / 30, rem = t % 30;
    const int64_t step = fakeArry[static_cast<size_t>(FloorMod(static_cast<int64_t>(rank) + rem, 26))];
    return ClampInt(base + 75 * q + rem * step);
}

const std::vector<RankNode>& FakeRankManager::GetRankList(int time) {
    const int exp = LDM::GetLocalData(LocalDataType::Exp, 0);
    if (built_ && time == preTime) {
        if (exp == preScore) return nodeList;
        // Only the player's score moved: his row goes to its new place, the others stay sorted.
        auto it = std::find_if(nodeList.begin(), nodeList.end(),
                               [this](const RankNode& n) { return n.id == playerId; });
        if (it != nodeList.end()) {
            const RankNode player{exp, playerId};
            nodeList.erase(it);  // size down, capacity kept: the insert below does not allocate
            nodeList.insert(std::lower_bound(nodeList.begin(), nodeList.end(), player, Before), player);
            preScore = exp;
            return nodeList;
        }
    }
    Rebuild(time, exp);
    built_ = true;
    preTime = time;
    preScore = exp;
    return nodeList;
}

// A counting sort by score: within one period the simulated scores lie in a span of a few
// thousand (the rank curve's 3000, widened by at most 29 steps of -10..15 either way; a block of
// periods lifts them all alike), so placing each row straight into its score's slot beats a
// comparison sort of 10000 rows several times over. Filling the slots in id order keeps equal
// scores by lower id first: the order is exactly the comparison's. The player's row, whose saved
// score can be anything, goes in last by binary search.
void FakeRankManager::Rebuild(int time, int exp) {
    const bool playerListed = playerId >= 1 && playerId <= kRankCount;
    rowScore_.resize(kRankCount + 1);
    int hi = INT_MIN, lo = INT_MAX;
    for (int id = 1; id <= kRankCount; ++id) {
        const int s = GetNum(id, time);
        rowScore_[static_cast<size_t>(id)] = s;
        if (id == playerId) continue;
        hi = std::max(hi, s);
        lo = std::min(lo, s);
    }
    nodeList.clear();
    const int64_t span = static_cast<int64_t>(hi) - lo + 1;
    if (span > static_cast<int64_t>(slot_.capacity())) {
        // Never met by the formula; kept correct (and allocation-free) all the same.
        for (int id = 1; id <= kRankCount; ++id)
            if (id != playerId) nodeList.push_back({rowScore_[static_cast<size_t>(id)], id});
        std::sort(nodeList.begin(), nodeList.end(), Before);
    } else {
        slot_.assign(static_cast<size_t>(span), 0);  // within the capacity: no allocation
        for (int id = 1; id <= kRankCount; ++id)
            if (id != playerId) ++slot_[static_cast<size_t>(hi - rowScore_[static_cast<size_t>(id)])];
        int at = 0;
        for (int& s : slot_) at += std::exchange(s, at);  // counts become each score's first place
        nodeList.resize(static_cast<size_t>(kRankCount - (playerListed ? 1 : 0)));
        for (int id = 1; id <= kRankCount; ++id) {
            if (id == playerId) continue;
            const int s = rowScore_[static_cast<size_t>(id)];
            nodeList[static_cast<size_t>(slot_[static_cast<size_t>(hi - s)]++)] = {s, id};
        }
    }
    if (playerListed) {
        const RankNode player{exp, playerId};
        nodeList.insert(std::lower_bound(nodeList.begin(), nodeList.end(), player, Before), player);
    }
}

int FakeRankManager::GetPlayerRank() const {
    for (size_t i = 0; i < nodeList.size(); ++i)
        if (nodeList[i].id == playerId) return static_cast<int>(i) + 1;
    return 1;
}

int FakeRankManager::NameOffset() const {
    const int a = LDM::GetLocalData(LocalDataType::RankNameIndex, 0);
    if (a >= 0 && a < kNameOffsets) return a;
    if (FirstTime(kBadNameIndex))
        Log::Warn("FakeRankManager: the saved RankNameIndex ", a, " is out of 0..", kNameOffsets - 1,
                  "; 0 instead");
    return 0;
}

std::string FakeRankManager::GuestName(int64_t id) const {
    const int64_t number = primeNum > 0 ? FloorMod(id * factNum, primeNum) : FloorMod(id, 100000);
    char text[32];
    std::snprintf(text, sizeof text, "Guest_%05lld", static_cast<long long>(number));
    return text;
}

std::string FakeRankManager::NameAt(int64_t position) const {
    if (playerName.empty()) return GuestName(position);
    return playerName[static_cast<size_t>(FloorMod(position, static_cast<int64_t>(playerName.size())))];
}

std::string FakeRankManager::GetNameById(int id) const {
    const int n = static_cast<int>(playerName.size());
    if (n == 0 || id > n) {
        if (playerId > 0 && id == playerId) return LDM::GetLocalData(LocalDataType::PlayerName, "Player");
        return GuestName(id);
    }
    return NameAt(static_cast<int64_t>(id) + NameOffset());
}

std::string FakeRankManager::GetRoleIcon(int roleId) {
    const int64_t icon = roleId == 1 ? 9 : roleId == 3 ? 7 : static_cast<int64_t>(roleId) + 6;
    // Only "touxiang1".."touxiang19" exist: a role past them wears the public icon.
    if (icon < 1 || icon >= HelpUtil::iconNum) return "gongongtouxiang";
    return "touxiang" + std::to_string(icon);
}

std::string FakeRankManager::getIconById(int id) const {
    if (playerId > 0 && id == playerId) return GetRoleIcon(LDM::GetInventoryId(E_InventoryType::Role));
    const int64_t icon = FloorMod(id, HelpUtil::iconNum);
    if (icon == 0) return "gongongtouxiang";
    return "touxiang" + std::to_string(icon);
}

int FakeRankManager::Draw(int count) {
    if (count <= 1) return 0;
    // The high half of a 64 x 32-bit product: uniform without a loop, the same on every build.
    const unsigned __int128 m = static_cast<unsigned __int128>(random_()) * static_cast<uint64_t>(count);
    return static_cast<int>(m >> 64);
}

std::string FakeRankManager::GetRdName() {
    if (playerName.empty()) return GuestName(Draw(primeNum > 0 ? primeNum : 100000));
    return playerName[static_cast<size_t>(Draw(static_cast<int>(playerName.size())))];
}

// --- the league ----------------------------------------------------------------------------------

int FakeRankManager::SavedLevel() const {
    const int level = LDM::GetLocalData(LocalDataType::LeagueLevel, 1);
    if (level >= 1 && level <= kTopTier) return level;
    const int sane = std::clamp(level, 1, kTopTier);
    if (FirstTime(kBadLevel))
        Log::Warn("FakeRankManager: the saved LeagueLevel ", level, " is out of 1..", kTopTier, "; tier ",
                  sane, " instead");
    return sane;
}

int64_t FakeRankManager::SavedLeagueTime() const {
    const int64_t t0 = LDM::GetLocalDataLong(LocalDataType::LeagueTime);
    if (t0 >= 0) return t0;
    if (FirstTime(kBadLeagueTime))
        Log::Warn("FakeRankManager: the saved LeagueTime ", t0, " is before any clock; no season has begun");
    return 0;
}

int64_t FakeRankManager::HoursIntoSeason() const {
    const int64_t hours = (LocalClock::NowTicks() - SavedLeagueTime()) / HelpUtil::hourTime;
    return hours < 0 ? 0 : hours;
}

int FakeRankManager::LeagueScoreAt(int level, int index, int64_t hours) const {
    level = std::clamp(level, 1, kTopTier);
    index = std::clamp(index, 1, kLeaguePlaces);
    if (!CsvUtils::Store().GetLeagueNew(index)) {
        if (FirstTime(kBadTables)) Log::Error("FakeRankManager: no LeagueNew row for place ", index);
        return 0;
    }
    const int64_t base = CsvUtils::GetLeagueScore(level, index);
    int64_t growth = 0;
    if (const LeagueConfigNew* c = CsvUtils::GetLeagueConfigNew(level); c && c->growCycle > 0) {
        // Steps past INT_MAX are past any upper limit already (a step grows by at least one):
        // cut there, and the product below stays far inside 64 bits.
        const int64_t steps = std::min<int64_t>(hours / c->growCycle, INT_MAX);
        growth = std::min<int64_t>(steps * c->integral, c->upperlimit);
    }
    return ClampInt(base + growth);
}

int FakeRankManager::GetOtherLeagueScore(int level, int index) const {
    return LeagueScoreAt(level, index, HoursIntoSeason());
}

int FakeRankManager::GetCurrentLeagueScore(int index) const {
    return GetOtherLeagueScore(SavedLevel(), index);
}

FakeRankManager::LeagueTable FakeRankManager::GetLeagueTable() const {
    LeagueTable table;
    table.level = SavedLevel();
    const int64_t hours = HoursIntoSeason();
    const int exp = LDM::GetLocalData(LocalDataType::LeagueExp, 0);
    table.place = kLeaguePlaces;
    for (int k = 1; k <= kOpponents; ++k) {
        const int score = LeagueScoreAt(table.level, k, hours);
        table.score[static_cast<size_t>(k - 1)] = score;
        if (table.place == kLeaguePlaces && score <= exp) table.place = k;
    }
    return table;
}

int FakeRankManager::GetLeagueRank() const { return GetLeagueTable().place; }

std::string FakeRankManager::GetFakeName(int index, int id) const {
    return NameAt(static_cast<int64_t>(id) + static_cast<int64_t>(index) * NameOffset());
}

int FakeRankManager::GetFakeFlag(int index, int id) const {
    return static_cast<int>(
        FloorMod(static_cast<int64_t>(id) + static_cast<int64_t>(index) * NameOffset(), HelpUtil::flagNum));
}

int FakeRankManager::GetFakeIcon(int index, int id) const {
    return static_cast<int>(
        FloorMod(static_cast<int64_t>(id) + static_cast<int64_t>(index) * NameOffset(), HelpUtil::iconNum));
}

std::vector<int> FakeRankManager::SavedOpponents(LocalDataType list) const { return LDM::GetIntArray(list); }

namespace {
// Entry k - 1 of a saved opponents' list when it is there and below `count`.
std::optional<int> Entry(const std::vector<int>& list, int k, int count) {
    if (k < 1 || k > static_cast<int>(list.size())) return std::nullopt;
    const int v = list[static_cast<size_t>(k - 1)];
    if (v < 0 || v >= count) return std::nullopt;
    return v;
}
}  // namespace

std::string FakeRankManager::GetLeagueName(int k) const {
    const int n = static_cast<int>(playerName.size());
    if (auto index = Entry(SavedOpponents(LocalDataType::LeagueName), k, n)) return GetNameById(*index);
    return GetFakeName(SavedLevel(), k - 1);
}

int FakeRankManager::GetLeagueFlag(int k) const {
    if (auto flag = Entry(SavedOpponents(LocalDataType::LeagueFlag), k, HelpUtil::flagNum)) return *flag;
    return GetFakeFlag(SavedLevel(), k - 1);
}

int FakeRankManager::GetLeagueIcon(int k) const {
    if (auto icon = Entry(SavedOpponents(LocalDataType::LeagueIcon), k, HelpUtil::iconNum)) return *icon;
    return GetFakeIcon(SavedLevel(), k - 1);
}

void FakeRankManager::DrawOpponents() {
    std::vector<int> flags, names, icons;
    const int n = static_cast<int>(playerName.size());
    for (int i = 0; i < kOpponents; ++i) {
        flags.push_back(Draw(HelpUtil::flagNum));
        names.push_back(Draw(n));
        icons.push_back(Draw(HelpUtil::iconNum));
    }
    LDM::SetIntArray(LocalDataType::LeagueFlag, flags);
    LDM::SetIntArray(LocalDataType::LeagueName, names);
    LDM::SetIntArray(LocalDataType::LeagueIcon, icons);
}

void FakeRankManager::LogLeague(int tier, int day) const {
    const std::string value = std::to_string(tier);
    Platform::FlurryLogEventMap(FlurryTitle::League, FlurryEvent::PlayerNum, value);
    Platform::FlurryLogEventMap(FlurryTitle::League, std::string(FlurryEvent::Day) + std::to_string(day),
                                value);
}

int FakeRankManager::RewardFor(int level, int place) const {
    if (!CsvUtils::Store().GetLeagueNew(place)) {
        if (FirstTime(kBadTables)) Log::Error("FakeRankManager: no LeagueNew row for place ", place);
        return 0;
    }
    return CsvUtils::GetLeagueReward(level, place);
}

void FakeRankManager::InitLeague() {
    const int64_t now = LocalClock::NowTicks();
    const int64_t span = HelpUtil::leagueRefreshTime;
    const int64_t t0 = SavedLeagueTime();
    bool finished = false;
    if (t0 != 0) {
        if (now >= t0) {
            if (FloorDiv(now, span) == FloorDiv(t0, span)) return;  // the season is still running
            finished = true;
        } else if (t0 - now < span) {
            return;  // the clock was set back into or before the season: it runs on, unpaid
        } else {
            Log::Info("FakeRankManager: the season began more than three days ahead of the clock; ",
                      "a new season starts without a reward");
        }
    }
    int level = 1, reward = 0;
    if (finished) {
        level = SavedLevel();
        reward = RewardFor(level, GetLeagueRank());
    }
    LDM::SetLocalData(LocalDataType::LeagueLevel, 1);
    LogLeague(1, 1);
    LDM::SetLocalDataLong(LocalDataType::LeagueTime, now);
    LDM::SetLocalData(LocalDataType::LeagueExp, 0);
    DrawOpponents();
    // Paid last: the new season is already saved, so no start can pay this season again.
    if (reward > 0) {
        if (onSeasonReward) {
            onSeasonReward(level, reward);
        } else {
            LDM::AddMoney(reward);
        }
    }
}

void FakeRankManager::InitNewLeague() {
    const int level = SavedLevel();
    if (level >= kTopTier) return;
    const int tier = level + 1;
    const int64_t day = HelpUtil::dayTime;
    const int64_t days = FloorDiv(LocalClock::NowTicks(), day) - FloorDiv(SavedLeagueTime(), day) + 1;
    LogLeague(tier, static_cast<int>(std::clamp<int64_t>(days, 1, 3)));
    LDM::SetLocalData(LocalDataType::LeagueLevel, tier);
    LDM::SetLocalData(LocalDataType::LeagueExp, 0);
    DrawOpponents();
}

}  // namespace rr
