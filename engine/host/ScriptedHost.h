#pragma once
// A host for tests: it records every call and query in order, answers queries from a script,
// and fires callbacks on demand through the same path as a real host (posted to the main
// thread, delivered to the receiver at the start of the next frame).
#include <map>
#include <string>
#include <vector>

#include "engine/host/Host.h"

namespace rr {

class ScriptedHost final : public Host {
public:
    struct Arg {
        HostArg::Kind kind;
        std::string text;  // HostArg::ToString
    };
    struct Record {
        std::string method;
        std::vector<Arg> args;
        bool query = false;
    };

    bool Present() const override { return true; }
    void Call(std::string_view method, Args args = {}) override;
    // Unscripted methods have no answer, like a host that does not know them.
    std::optional<int64_t> QueryInt(std::string_view method, Args args = {}) override;
    std::optional<std::string> QueryString(std::string_view method, Args args = {}) override;

    void SetIntAnswer(std::string method, int64_t value) { ints_[std::move(method)] = value; }
    void SetStringAnswer(std::string method, std::string value) {
        texts_[std::move(method)] = std::move(value);
    }
    void ClearAnswer(const std::string& method) {
        ints_.erase(method);
        texts_.erase(method);
    }

    const std::vector<Record>& records() const { return records_; }
    // How often `method` was called or queried.
    int CountOf(std::string_view method) const;
    // The latest record of `method`, or nothing.
    const Record* Last(std::string_view method) const;
    void ClearRecords() { records_.clear(); }

    // Sends a callback as the host would; false when nothing receives callbacks.
    bool Fire(std::string method, std::string arg = {}) { return Deliver(std::move(method), std::move(arg)); }

private:
    void Note(std::string_view method, Args args, bool query);
    std::vector<Record> records_;
    std::map<std::string, int64_t, std::less<>> ints_;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace rr
