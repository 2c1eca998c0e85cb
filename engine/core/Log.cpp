/*
 * Sends messages that pass a level test to stderr, to an appended log file and to an optional
 * hook. The levels, the file and the hook live in one shared state object. The header's templates
 * ask Enabled before they build a text, then hand it to Write, which tests the levels again for
 * the separate outputs.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace rr {
namespace {
struct LogState {
    std::mutex mutex;  // audio and host threads may log too
    FILE* file = nullptr;
    LogLevel terminal = LogLevel::Info;
    LogLevel fileLevel = LogLevel::Debug;
    Log::Hook hook = nullptr;
    void* hookUser = nullptr;
};
// Built on first use, so code that logs during static initialization finds it ready.
LogState& State() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warning";
        case LogLevel::Error: return "error";
        default: return "";
    }
}
}  // namespace

bool Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) fclose(s.file);
    s.file = fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) fclose(s.file);
    s.file = nullptr;
}

void Log::SetTerminalLevel(LogLevel level) { State().terminal = level; }
void Log::SetFileLevel(LogLevel level) { State().fileLevel = level; }
LogLevel Log::TerminalLevel() { return State().terminal; }
void Log::SetHook(Hook hook, void* user) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.hook = hook;
    s.hookUser = user;
}

bool Log::Enabled(LogLevel level) {
    auto& s = State();
    // With a hook set, no level is skipped here. Without a hook or a file, the default Info level
    // makes Debug fail (0 >= 1), so its text is never built.
    return s.hook || level >= s.terminal || (s.file && level >= s.fileLevel);
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Runs with the mutex held, so a hook must not log: the lock is not recursive.
    if (s.hook) s.hook(level, message, s.hookUser);
    if (level >= s.terminal) {
        fprintf(stderr, "rimrumble: %s: %.*s\n", LevelName(level), static_cast<int>(message.size()),
                message.data());
    }
    if (s.file && level >= s.fileLevel) {
        char stamp[32];
        time_t now = time(nullptr);
        struct tm tmv;
        localtime_r(&now, &tmv);
        strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tmv);
        fprintf(s.file, "%s %s: %.*s\n", stamp, LevelName(level), static_cast<int>(message.size()),
                message.data());
        // Flushed after each line, so what was logged before a crash is not left in the buffer.
        fflush(s.file);
    }
}

}  // namespace rr
