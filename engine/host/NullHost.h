#pragma once
// A build without a host: every call is skipped and no query has an answer, so each caller
// falls back on its own "without host" value.
#include "engine/host/Host.h"

namespace rr {

class NullHost final : public Host {
public:
    bool Present() const override { return false; }
    void Call(std::string_view, Args = {}) override {}
    std::optional<int64_t> QueryInt(std::string_view, Args = {}) override { return std::nullopt; }
    std::optional<std::string> QueryString(std::string_view, Args = {}) override { return std::nullopt; }
};

}  // namespace rr
