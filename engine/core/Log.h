#pragma once
// The engine's log: levels, the terminal (stderr) and one file in the log folder.
// Messages are built from any streamable arguments: Log::Info("loaded ", n, " rows").
#include <sstream>
#include <string>
#include <string_view>

namespace rr {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

class Log {
public:
    // Opens (appends to) the log file. Without a file the log still writes to the terminal. False
    // when the file cannot be opened.
    [[nodiscard]] static bool OpenFile(const std::string& path);
    static void CloseFile();
    static void SetTerminalLevel(LogLevel level);
    static void SetFileLevel(LogLevel level);
    static LogLevel TerminalLevel();

    static void Write(LogLevel level, std::string_view message);

    // Tests capture what was logged; the hook sees every message at any level.
    using Hook = void (*)(LogLevel, std::string_view, void* user);
    static void SetHook(Hook hook, void* user);

    template <typename... A> static void Debug(const A&... a) { Emit(LogLevel::Debug, a...); }
    template <typename... A> static void Info(const A&... a) { Emit(LogLevel::Info, a...); }
    template <typename... A> static void Warn(const A&... a) { Emit(LogLevel::Warn, a...); }
    template <typename... A> static void Error(const A&... a) { Emit(LogLevel::Error, a...); }

    static bool Enabled(LogLevel level);

private:
    template <typename... A> static void Emit(LogLevel level, const A&... a) {
        if (!Enabled(level)) return;
        std::ostringstream s;
        (s << ... << a);
        Write(level, s.str());
    }
};

}  // namespace rr
