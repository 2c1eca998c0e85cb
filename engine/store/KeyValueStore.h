#pragma once
// Ints, floats and texts by key, each read with a default. File-backed stores keep one SQLite
// database in write-ahead-log mode and commit every write before the call returns, so progress
// survives a crash or a killed process. A damaged database is never overwritten: it is moved
// aside under a time-stamped name and a fresh one is started.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace rr {

class KeyValueStore {
public:
    struct OpenResult {
        std::unique_ptr<KeyValueStore> store;  // nothing when even a fresh database failed
        std::string movedAside;                // the damaged file's new name, when one was moved
        std::string error;                     // why it failed, for the message naming the file
    };
    [[nodiscard]] static OpenResult OpenFile(const std::string& path);
    static std::unique_ptr<KeyValueStore> InMemory();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Ints (the flags and counters a frame may read) are answered from memory after their first
    // read; every write or delete through this store updates that. Nothing else may write the
    // same file while it is open (one game process, one store), or its ints would read stale.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The stored type and text, whatever the type: for tools and diagnostics.
    std::optional<std::string> GetRaw(std::string_view key) const;

    // False when the write could not be committed; lastError() says why. Callers say which value
    // was lost (a setting, a reward): the store cannot know what a key means to the player.
    [[nodiscard]] bool SetInt(std::string_view key, int value);
    [[nodiscard]] bool SetFloat(std::string_view key, float value);
    [[nodiscard]] bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    [[nodiscard]] bool DeleteKey(std::string_view key);
    [[nodiscard]] bool DeleteAll();
    // Why the last write or delete failed (the database's message); empty after one that worked.
    const std::string& lastError() const { return lastError_; }

    const std::string& path() const { return path_; }  // empty in memory
    bool persistent() const { return !path_.empty(); }
    // Runs PRAGMA integrity_check: "ok" when sound.
    std::string IntegrityCheck() const;

private:
    enum Type { kInt = 0, kFloat = 1, kText = 2 };
    KeyValueStore() = default;
    bool Prepare(std::string* error);
    bool Write(std::string_view key, int type, const void* value, int textLen);
    // Binds the key and steps the get statement; returns the stored type or -1 when absent.
    int Find(std::string_view key) const;
    void Forget(std::string_view key);

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static constexpr int kUnread = -2;  // cached key whose value must be read from the file again
    struct IntRead {
        int type;   // the stored type, -1 when absent, kUnread after a write or delete
        int value;  // when the type is kInt
    };
    mutable std::unordered_map<std::string, IntRead, KeyHash, std::equal_to<>> ints_;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    std::string path_;
    std::string lastError_;
};

}  // namespace rr
