#pragma once
// The game's one saved-data store, reached from anywhere (the game reads and writes saved
// values at the moment of use and never caches them). Before a store is installed, an
// in-memory one stands in, so nothing crashes; the app installs the file-backed store at boot.
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"

namespace rr {

class Prefs {
public:
    static void Install(std::unique_ptr<KeyValueStore> store);
    static KeyValueStore& Store();

    static int GetInt(std::string_view key, int def = 0) { return Store().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0.f) { return Store().GetFloat(key, def); }
    static std::string GetString(std::string_view key, std::string_view def = {}) {
        return Store().GetString(key, def);
    }
    // False when the write was not committed (KeyValueStore::lastError says why).
    [[nodiscard]] static bool SetInt(std::string_view key, int v) { return Store().SetInt(key, v); }
    [[nodiscard]] static bool SetFloat(std::string_view key, float v) { return Store().SetFloat(key, v); }
    [[nodiscard]] static bool SetString(std::string_view key, std::string_view v) {
        return Store().SetString(key, v);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    [[nodiscard]] static bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
    [[nodiscard]] static bool DeleteAll() { return Store().DeleteAll(); }
};

}  // namespace rr
