/*
 * Keeps a log of what the game asked of the host and looks up prepared answers by method name.
 * Calls and queries both go through Note, so records_ holds them in one common order. Integer and
 * text answers live in separate maps, so a method scripted for one kind has no answer for the
 * other.
 */
#include "engine/host/ScriptedHost.h"

namespace rr {

void ScriptedHost::Note(std::string_view method, Args args, bool query) {
    Record r;
    r.method = std::string(method);
    r.query = query;
    r.args.reserve(args.size());
    // Arguments are stored as text because a HostArg only borrows its characters.
    for (const HostArg& a : args) r.args.push_back({a.kind(), a.ToString()});
    records_.push_back(std::move(r));
}

void ScriptedHost::Call(std::string_view method, Args args) { Note(method, args, false); }

std::optional<int64_t> ScriptedHost::QueryInt(std::string_view method, Args args) {
    // Noted before the lookup, so an unanswered query is counted as well.
    Note(method, args, true);
    if (auto it = ints_.find(method); it != ints_.end()) return it->second;
    return std::nullopt;
}

std::optional<std::string> ScriptedHost::QueryString(std::string_view method, Args args) {
    Note(method, args, true);
    if (auto it = texts_.find(method); it != texts_.end()) return it->second;
    return std::nullopt;
}

int ScriptedHost::CountOf(std::string_view method) const {
    int n = 0;
    for (const Record& r : records_)
        if (r.method == method) ++n;
    return n;
}

const ScriptedHost::Record* ScriptedHost::Last(std::string_view method) const {
    // Searches from the newest back. The pointer refers into records_, so a later call, query or
    // ClearRecords can invalidate it.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if (it->method == method) return &*it;
    return nullptr;
}

}  // namespace rr
