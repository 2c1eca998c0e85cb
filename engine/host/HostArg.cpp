/*
 * Converts one host argument, held as a bool, integer, double or text, to the type a host asks
 * for. Each conversion switches on the stored kind and gives a plain default where none makes
 * sense, so a mismatched argument does not throw. Text is never parsed as a number.
 */
#include "engine/host/HostArg.h"

#include <cstdio>

namespace rr {

bool HostArg::AsBool() const {
    switch (kind()) {
        case Kind::Bool:
            return std::get<bool>(value_);
        case Kind::Int:
            return std::get<int64_t>(value_) != 0;
        case Kind::Double:
            return std::get<double>(value_) != 0.0;
        case Kind::Text:
            // Any non-empty text is true, even "false" or "0".
            return !std::get<std::string_view>(value_).empty();
    }
    return false;
}

int64_t HostArg::AsInt() const {
    switch (kind()) {
        case Kind::Bool:
            return std::get<bool>(value_) ? 1 : 0;
        case Kind::Int:
            return std::get<int64_t>(value_);
        case Kind::Double: {
            // Out-of-range doubles would be undefined behaviour in a plain cast.
            double d = std::get<double>(value_);
            // Written as a negation so that NaN, which fails both comparisons, also gives 0. The
            // bounds lie just inside the int64_t range: 1e19 gives 0, while -2.7 is cut to -2.
            if (!(d > -9.2e18 && d < 9.2e18)) return 0;
            return static_cast<int64_t>(d);
        }
        case Kind::Text:
            return 0;
    }
    return 0;
}

double HostArg::AsDouble() const {
    switch (kind()) {
        case Kind::Bool:
            return std::get<bool>(value_) ? 1.0 : 0.0;
        case Kind::Int:
            // Beyond 2^53 a double cannot hold every integer, so large values may be rounded.
            return static_cast<double>(std::get<int64_t>(value_));
        case Kind::Double:
            return std::get<double>(value_);
        case Kind::Text:
            return 0.0;
    }
    return 0.0;
}

// The view refers to the caller's characters, which must outlive its use; ToString makes a copy.
std::string_view HostArg::AsText() const {
    return kind() == Kind::Text ? std::get<std::string_view>(value_) : std::string_view{};
}

std::string HostArg::ToString() const {
    switch (kind()) {
        case Kind::Bool:
            return std::get<bool>(value_) ? "true" : "false";
        case Kind::Int:
            return std::to_string(std::get<int64_t>(value_));
        case Kind::Double: {
            char buf[32];
            // 17 significant digits let the text read back as the same double, so 0.1 prints as
            // 0.10000000000000001. The longest result, with sign and exponent, is 24 characters
            // and fits the buffer.
            std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(value_));
            return buf;
        }
        case Kind::Text:
            return std::string(std::get<std::string_view>(value_));
    }
    return {};
}

}  // namespace rr
