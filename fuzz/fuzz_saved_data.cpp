// Arbitrary bytes as a saved value: the long, int, int-list and bool decoders must never crash,
// must accept only what the writer could have written (anything they accept re-encodes to a
// text that decodes to the same value), and the store-backed reads must answer the default for
// anything else without touching the stored text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/Prefs.h"
#include "game/data/LocalDataManager.h"

namespace {
using rr::LocalDataManager;
using rr::LocalDataType;

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

bool IsDecimalText(std::string_view s) {
    size_t i = s.starts_with('-') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    rr::Log::SetTerminalLevel(rr::LogLevel::Off);
    rr::Prefs::Install(rr::KeyValueStore::InMemory());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto v = LocalDataManager::DecodeLong(text)) {
        Check(IsDecimalText(text));
        Check(LocalDataManager::DecodeLong(LocalDataManager::EncodeLong(*v)) == v);
    }
    if (auto v = LocalDataManager::DecodeInt(text)) {
        Check(IsDecimalText(text));
        Check(LocalDataManager::DecodeLong(text) == static_cast<int64_t>(*v));
    }
    if (auto list = LocalDataManager::DecodeIntArray(text)) {
        Check(!list->empty());
        Check(list->size() == static_cast<size_t>(std::count(text.begin(), text.end(), '|')) + 1);
        const std::string again = LocalDataManager::EncodeIntArray(*list);
        Check(LocalDataManager::DecodeIntArray(again) == list);
    }
    if (size >= sizeof(int)) {
        int stored;
        std::memcpy(&stored, data, sizeof stored);
        const bool def = (size & 1) != 0;
        const bool b = LocalDataManager::DecodeBool(stored, def);
        Check(stored == -1 ? b == def : b == (stored == 1));
    }

    // The store-backed reads: a value that does not decode gives the default and stays as it was.
    // An in-memory store takes every text; a refusal would be a fault of the store itself.
    Check(rr::Prefs::SetString("LeagueTime", text));
    Check(rr::Prefs::SetString("TaskScore", text));
    const int64_t asLong = LocalDataManager::GetLocalDataLong(LocalDataType::LeagueTime);
    Check(asLong == LocalDataManager::DecodeLong(text).value_or(0));
    const std::vector<int> asList = LocalDataManager::GetIntArray(LocalDataType::TaskScore);
    Check(asList == LocalDataManager::DecodeIntArray(text).value_or(std::vector<int>{}));
    // A removal from a list that did not decode must not delete or rewrite it either.
    if (asList.empty()) LocalDataManager::RemoveNewInventory(LocalDataType::TaskScore, 0);
    Check(rr::Prefs::GetString("LeagueTime") == text);
    Check(rr::Prefs::GetString("TaskScore") == text);
    return 0;
}
