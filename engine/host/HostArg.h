#pragma once
// One plain argument of a call into the host: a bool, an integer, a number or a text. Calls
// are made with an initializer list of these, so a text argument only borrows its characters
// for the length of the call; a host that keeps an argument must copy it.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace rr {

class HostArg {
public:
    enum class Kind : uint8_t { Bool, Int, Double, Text };

    HostArg(bool v) : value_(v) {}
    HostArg(int v) : value_(static_cast<int64_t>(v)) {}
    HostArg(int64_t v) : value_(v) {}
    HostArg(double v) : value_(v) {}
    HostArg(std::string_view v) : value_(v) {}
    // Without these a string literal would convert to bool (a standard conversion beats the
    // user-defined one to string_view): "abc" would arrive as true.
    HostArg(const char* v) : value_(std::string_view(v ? v : "")) {}
    HostArg(const std::string& v) : value_(std::string_view(v)) {}

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool AsBool() const;    // a number is true when not zero; a text when not empty
    int64_t AsInt() const;  // a bool is 0 or 1; a double is truncated; a text is 0
    double AsDouble() const;
    std::string_view AsText() const;  // empty unless the argument is a text
    // For logs and records: true/false, decimal numbers, the text as it is.
    std::string ToString() const;

private:
    std::variant<bool, int64_t, double, std::string_view> value_;
};

}  // namespace rr
