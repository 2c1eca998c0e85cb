#include "game/data/LocalDataManager.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "game/platform/AudioManager.h"
#include "game/platform/FlurryEvent.h"
#include "game/platform/FlurryTitle.h"
#include "game/platform/Platform.h"

namespace rr {
namespace {
constexpr int64_t kSixHoursTicks = 216000000000LL;

std::string_view Key(LocalDataType type) { return LocalDataTypeName(type); }

template <typename T>
std::optional<T> DecodeDecimal(std::string_view text) {
    // from_chars takes an optional '-' and digits, and reports overflow; it accepts no '+',
    // no blanks and no base prefix, which is what "decimal" means for our own writer.
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value, 10);
    if (ec != std::errc() || p != end) return std::nullopt;
    return value;
}

// The kind name in the analytics values ("role3", "scene1", "ball7").
std::string_view KindName(E_InventoryType type) {
    switch (type) {
        case E_InventoryType::Role:
            return "role";
        case E_InventoryType::Scene:
            return "scene";
        case E_InventoryType::Ball:
            return "ball";
    }
    return "";
}

std::string_view CountTitle(E_InventoryType type) {
    switch (type) {
        case E_InventoryType::Role:
            return FlurryTitle::Role;
        case E_InventoryType::Scene:
            return FlurryTitle::Scene;
        case E_InventoryType::Ball:
            return FlurryTitle::Ball;
    }
    return "";
}

std::string KindValue(E_InventoryType type, int id) {
    std::string v(KindName(type));
    v += std::to_string(id);
    return v;
}

// A write the store could not commit is lost; the game goes on with what it shows, and a later
// write may well work again (a full disk that was freed). Said once when the writes start failing
// and once when they work again, with how many were lost: the game writes on every change, often
// every frame, and one line per write would bury the log.
void Saved(bool ok, std::string_view key) {
    static int lost = 0;
    if (ok) {
        if (lost > 0) Log::Info("saved data: writing works again; ", lost, " change(s) were not saved");
        lost = 0;
        return;
    }
    if (lost++ == 0)
        Log::Error("saved data: '", key, "' could not be saved (", Prefs::Store().lastError(),
                   "); the game goes on, and changes are lost until a write works again");
}
}  // namespace

// --- the encodings --------------------------------------------------------------------------------

std::optional<int> LocalDataManager::DecodeInt(std::string_view text) { return DecodeDecimal<int>(text); }

std::optional<int64_t> LocalDataManager::DecodeLong(std::string_view text) {
    return DecodeDecimal<int64_t>(text);
}

std::string LocalDataManager::EncodeLong(int64_t value) { return std::to_string(value); }

std::optional<std::vector<int>> LocalDataManager::DecodeIntArray(std::string_view text) {
    std::vector<int> out;
    out.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '|')) + 1);
    size_t at = 0;
    while (true) {
        size_t bar = text.find('|', at);
        std::string_view piece =
            text.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at);
        std::optional<int> v = DecodeInt(piece);
        if (!v) return std::nullopt;
        out.push_back(*v);
        if (bar == std::string_view::npos) break;
        at = bar + 1;
    }
    return out;
}

std::string LocalDataManager::EncodeIntArray(std::span<const int> values) {
    std::string out;
    out.reserve(values.size() * 4);
    char buf[16];
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out.push_back('|');
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, values[i]);
        (void)ec;  // 16 bytes always hold a 32-bit int
        out.append(buf, p);
    }
    return out;
}

bool LocalDataManager::DecodeBool(int stored, bool defaultValue) {
    if (stored == -1) return defaultValue;
    return stored == 1;
}

LocalDataType LocalDataManager::FlagOf(E_InventoryType type) {
    switch (type) {
        case E_InventoryType::Role:
            return LocalDataType::RoleFlag;
        case E_InventoryType::Scene:
            return LocalDataType::SceneFlag;
        case E_InventoryType::Ball:
            return LocalDataType::BallFlag;
    }
    return LocalDataType::RoleFlag;
}

LocalDataType LocalDataManager::IdOf(E_InventoryType type) {
    switch (type) {
        case E_InventoryType::Role:
            return LocalDataType::RoleId;
        case E_InventoryType::Scene:
            return LocalDataType::SceneId;
        case E_InventoryType::Ball:
            return LocalDataType::BallId;
    }
    return LocalDataType::RoleId;
}

LocalDataType LocalDataManager::NewListOf(E_InventoryType type) {
    switch (type) {
        case E_InventoryType::Role:
            return LocalDataType::NewRole;
        case E_InventoryType::Scene:
            return LocalDataType::NewScene;
        case E_InventoryType::Ball:
            return LocalDataType::NewBall;
    }
    return LocalDataType::NewRole;
}

// --- generic access -------------------------------------------------------------------------------

void LocalDataManager::SetLocalData(std::string_view key, int value) {
    Saved(Prefs::SetInt(key, value), key);
}
int LocalDataManager::GetLocalData(std::string_view key, int defaultValue) {
    return Prefs::GetInt(key, defaultValue);
}

void LocalDataManager::SetLocalData(LocalDataType type, int value) {
    Saved(Prefs::SetInt(Key(type), value), Key(type));
}
int LocalDataManager::GetLocalData(LocalDataType type, int defaultValue) {
    return Prefs::GetInt(Key(type), defaultValue);
}

void LocalDataManager::SetLocalData(LocalDataType type, bool value) {
    Saved(Prefs::SetInt(Key(type), value ? 1 : 0), Key(type));
}
bool LocalDataManager::GetLocalData(LocalDataType type, bool defaultValue) {
    return DecodeBool(Prefs::GetInt(Key(type), -1), defaultValue);
}

void LocalDataManager::SetLocalData(LocalDataType type, std::string_view value) {
    Saved(Prefs::SetString(Key(type), value), Key(type));
}
std::string LocalDataManager::GetLocalData(LocalDataType type, std::string_view defaultValue) {
    return Prefs::GetString(Key(type), defaultValue);
}

int64_t LocalDataManager::GetLocalDataLong(LocalDataType type) {
    const std::string text = Prefs::GetString(Key(type), "0");
    if (std::optional<int64_t> v = DecodeLong(text)) return *v;
    Log::Warn("saved data: ", Key(type),
              " does not hold a decimal number; reading 0 and leaving it as it is");
    return 0;
}

void LocalDataManager::SetLocalDataLong(LocalDataType type, int64_t value) {
    Saved(Prefs::SetString(Key(type), EncodeLong(value)), Key(type));
}

void LocalDataManager::SetIntArray(LocalDataType type, const std::vector<int>& values) {
    if (values.empty()) {
        Saved(Prefs::DeleteKey(Key(type)), Key(type));
        return;
    }
    Saved(Prefs::SetString(Key(type), EncodeIntArray(values)), Key(type));
}

std::vector<int> LocalDataManager::GetIntArray(LocalDataType type) {
    const std::string_view key = Key(type);
    const std::string text = Prefs::GetString(key);
    // An empty text is either an absent key (the empty list) or a damaged value: the writer
    // never stores an empty text.
    if (text.empty() && !Prefs::HasKey(key)) return {};
    if (std::optional<std::vector<int>> v = DecodeIntArray(text)) return std::move(*v);
    Log::Warn("saved data: ", key,
              " does not hold a list of decimal numbers; reading an empty list and leaving it as it is");
    return {};
}

// --- the host bridge ------------------------------------------------------------------------------

void LocalDataManager::ConnectPlatform() {
    Platform::SetPurchaseHandler(&AddMoney);
    AudioManager::SetSoundSetting(&isSound);
}

void LocalDataManager::AddMoney(int amount) {
    const int64_t money = static_cast<int64_t>(GetLocalData(LocalDataType::Money, 0)) + amount;
    SetLocalData(LocalDataType::Money, static_cast<int>(std::clamp<int64_t>(money, INT_MIN, INT_MAX)));
}

// --- settings and first launch --------------------------------------------------------------------

bool LocalDataManager::isSound() { return GetLocalData(LocalDataType::Sound, true); }
bool LocalDataManager::isVibrating() { return GetLocalData(LocalDataType::Vibrating, true); }

void LocalDataManager::SetLogin() {
    SetLocalData(LocalDataType::IsFirst, 1);
    SetLocalData(LocalDataType::RankFirst, Random::Range(9900, 10000));
    SetLocalData(LocalDataType::RankTime, static_cast<int>(LocalClock::NowTicks() / kSixHoursTicks));
    SetLocalData(LocalDataType::RankNameIndex, Random::Range(0, 2000));
}

// --- inventory ------------------------------------------------------------------------------------

bool LocalDataManager::IsHaveInventory(E_InventoryType type, int index) {
    return GetLocalData(LocalDataKey(FlagOf(type), index), 0) == 1;
}

void LocalDataManager::SetInventoryFlag(E_InventoryType type, int index, bool addNew) {
    Platform::FlurryLogEventMap(FlurryTitle::Skin, FlurryEvent::Unlock, KindValue(type, index));
    SetLocalData(LocalDataKey(FlagOf(type), index), 1);
    Platform::FlurryLogEventMap(CountTitle(type), FlurryEvent::Count, std::to_string(index));
    if (addNew) AddNewInventory(NewListOf(type), index);
}

int LocalDataManager::GetInventoryId(E_InventoryType type) { return GetLocalData(IdOf(type), 0); }

void LocalDataManager::SetInventoryId(E_InventoryType type, int index) {
    Platform::FlurryLogEventMap(FlurryTitle::Skin, FlurryEvent::Use, KindValue(type, index));
    SetLocalData(IdOf(type), index);
}

void LocalDataManager::AddNewInventory(LocalDataType list, int id) {
    // On a damaged list this writes a fresh one with just this id: the old text was unreadable
    // (the read has said so), and keeping it would lose every new item from now on.
    std::vector<int> ids = GetIntArray(list);
    ids.push_back(id);
    SetIntArray(list, ids);
}

void LocalDataManager::RemoveNewInventory(LocalDataType list, int id) {
    std::vector<int> ids = GetIntArray(list);
    auto it = std::find(ids.begin(), ids.end(), id);
    // Written back only when something was taken out: an unchanged list needs no write, and a
    // damaged one (read as empty) must not be deleted by writing back "nothing".
    if (it == ids.end()) return;
    ids.erase(it);
    SetIntArray(list, ids);
}

bool LocalDataManager::IsNewInventory(LocalDataType list, int id) {
    std::vector<int> ids = GetIntArray(list);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool LocalDataManager::IsNewInventory(E_InventoryType type, int id) {
    return IsNewInventory(NewListOf(type), id);
}

void LocalDataManager::RemoveNewInventory(E_InventoryType type, int id) {
    RemoveNewInventory(NewListOf(type), id);
}

}  // namespace rr
