#include "engine/store/KeyValueStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"

namespace rr {
namespace fs = std::filesystem;

namespace {
bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (error) *error = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

std::string QuickCheck(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db);
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    } else {
        out = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    return out;
}

// "<file>.damaged-20261223-031500", with a counter if that name is taken.
std::string MoveAside(const std::string& path) {
    char stamp[32];
    time_t now = time(nullptr);
    struct tm tmv;
    localtime_r(&now, &tmv);
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tmv);
    std::string target = path + ".damaged-" + stamp;
    std::error_code ec;
    for (int i = 2; fs::exists(target, ec); ++i)
        target = path + ".damaged-" + stamp + "-" + std::to_string(i);
    fs::rename(path, target, ec);
    if (ec) return {};
    // The journal files belong to the damaged database: keep them with it, never replay them
    // into the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
    }
    return target;
}
}  // namespace

KeyValueStore::~KeyValueStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(put_);
    sqlite3_finalize(del_);
    if (db_) sqlite3_close(db_);
}

bool KeyValueStore::Prepare(std::string* error) {
    if (!Exec(db_,
              "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
              "WITHOUT ROWID",
              error))
        return false;
    auto prep = [&](const char* sql, sqlite3_stmt** st) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr) != SQLITE_OK) {
            if (error) *error = sqlite3_errmsg(db_);
            return false;
        }
        return true;
    };
    return prep("SELECT type, value FROM kv WHERE key = ?1", &get_) &&
           prep("INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)", &put_) &&
           prep("DELETE FROM kv WHERE key = ?1", &del_);
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
    auto s = std::unique_ptr<KeyValueStore>(new KeyValueStore());
    if (sqlite3_open_v2(":memory:", &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return nullptr;
    std::string err;
    if (!s->Prepare(&err)) {
        Log::Error("in-memory store: ", err);
        return nullptr;
    }
    return s;
}

KeyValueStore::OpenResult KeyValueStore::OpenFile(const std::string& path) {
    OpenResult result;
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto s = std::unique_ptr<KeyValueStore>(new KeyValueStore());
        s->path_ = path;
        std::string err;
        int rc = sqlite3_open_v2(path.c_str(), &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        bool ok = rc == SQLITE_OK;
        if (!ok) err = s->db_ ? sqlite3_errmsg(s->db_) : sqlite3_errstr(rc);
        if (ok) {
            sqlite3_busy_timeout(s->db_, 2000);
            // WAL with synchronous=NORMAL: each commit is in the log before the call returns,
            // so a killed process loses nothing; only a power cut can drop the newest commit.
            ok = Exec(s->db_, "PRAGMA journal_mode=WAL", &err) &&
                 Exec(s->db_, "PRAGMA synchronous=NORMAL", &err);
            // Closing leaves the log to the next opening, which carries on from it, instead of
            // copying it into the database and syncing both to disk on the way out: 3-20 ms of
            // every quit on a busy disk, for commits the log already holds as safely as above.
            // The log is copied over while the game runs, every thousand pages as usual.
            if (ok && sqlite3_db_config(s->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) != SQLITE_OK)
                Log::Warn("saved data: the log is copied into the database at every close");
        }
        if (ok) {
            std::string check = QuickCheck(s->db_);
            if (check != "ok") {
                ok = false;
                err = "integrity check failed: " + check;
            }
        }
        if (ok) ok = s->Prepare(&err);
        if (ok) {
            result.store = std::move(s);
            result.error.clear();
            return result;
        }
        result.error = err;
        s.reset();  // close before moving the file
        std::error_code ec;
        if (attempt == 0 && fs::exists(path, ec)) {
            std::string moved = MoveAside(path);
            if (moved.empty()) break;  // cannot move it: never overwrite it either
            result.movedAside = moved;
            Log::Warn("saved data at '", path, "' could not be read (", err, "); it was moved to '", moved,
                      "' and a fresh store was started");
            continue;
        }
        break;
    }
    return result;
}

int KeyValueStore::Find(std::string_view key) const {
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(get_) != SQLITE_ROW) return -1;
    return sqlite3_column_int(get_, 0);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = ints_.find(key);
    if (it == ints_.end() || it->second.type == kUnread) {
        const int type = Find(key);
        const IntRead read{type, type == kInt ? sqlite3_column_int(get_, 1) : 0};
        sqlite3_reset(get_);
        if (it == ints_.end())
            it = ints_.emplace(std::string(key), read).first;
        else
            it->second = read;
    }
    return it->second.type == kInt ? it->second.value : defaultValue;
}

void KeyValueStore::Forget(std::string_view key) {
    // The entry stays, marked to be read again: a counter written on every knock-down would
    // otherwise give its node back and allocate a new one at the next read, mid-match.
    if (auto it = ints_.find(key); it != ints_.end()) it->second.type = kUnread;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    float v = Find(key) == kFloat ? static_cast<float>(sqlite3_column_double(get_, 1)) : defaultValue;
    sqlite3_reset(get_);
    return v;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string v;
    if (Find(key) == kText) {
        const unsigned char* t = sqlite3_column_text(get_, 1);
        int n = sqlite3_column_bytes(get_, 1);
        v.assign(reinterpret_cast<const char*>(t), static_cast<size_t>(n));
    } else {
        v.assign(defaultValue);
    }
    sqlite3_reset(get_);
    return v;
}

std::optional<std::string> KeyValueStore::GetRaw(std::string_view key) const {
    std::optional<std::string> v;
    if (Find(key) >= 0) {
        const unsigned char* t = sqlite3_column_text(get_, 1);
        v = std::string(t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_reset(get_);
    return v;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    bool has = Find(key) >= 0;
    sqlite3_reset(get_);
    return has;
}

bool KeyValueStore::Write(std::string_view key, int type, const void* value, int textLen) {
    Forget(key);  // read again from the file: a refused write leaves the old value there
    sqlite3_reset(put_);
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(put_, 2, type);
    switch (type) {
        case kInt:
            sqlite3_bind_int(put_, 3, *static_cast<const int*>(value));
            break;
        case kFloat:
            sqlite3_bind_double(put_, 3, *static_cast<const float*>(value));
            break;
        default:
            sqlite3_bind_text(put_, 3, static_cast<const char*>(value), textLen, SQLITE_STATIC);
            break;
    }
    int rc = sqlite3_step(put_);
    // Read before the reset, which may replace the message.
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(put_);
    if (rc != SQLITE_DONE) return false;
    lastError_.clear();
    return true;
}

bool KeyValueStore::SetInt(std::string_view key, int value) { return Write(key, kInt, &value, 0); }
bool KeyValueStore::SetFloat(std::string_view key, float value) { return Write(key, kFloat, &value, 0); }
bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, kText, value.data(), static_cast<int>(value.size()));
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    Forget(key);
    sqlite3_reset(del_);
    sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(del_);
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(del_);
    if (rc != SQLITE_DONE) return false;
    lastError_.clear();
    return true;
}

bool KeyValueStore::DeleteAll() {
    ints_.clear();
    std::string error;
    if (!Exec(db_, "DELETE FROM kv", &error)) {
        lastError_ = std::move(error);
        return false;
    }
    lastError_.clear();
    return true;
}

std::string KeyValueStore::IntegrityCheck() const {
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK)
        return sqlite3_errmsg(db_);
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (!out.empty()) out += "; ";
        out += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    return out;
}

}  // namespace rr
