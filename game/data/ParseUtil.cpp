/*
 * Converts the text of table cells into numbers, lists and lists of lists, and throws on the first
 * piece that does not fit. The two scalar parsers do the real checking. The list forms share one
 * splitter that hands each piece to the parser one level down, so a bad number deep in a nested
 * cell surfaces as the same ParseError. No state is kept between calls.
 */
#include "game/data/ParseUtil.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "game/data/TableError.h"

namespace rr {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only narrows the view; the result still points into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

[[noreturn]] void Bad(std::string_view piece, const char* what) {
    throw ParseError("the piece " + TableError::Quote(piece) + " is not " + what);
}

// Cuts at each separator and converts the pieces in order, so n separators give n + 1 pieces. A
// trailing separator therefore leaves an empty last piece: "1$" becomes "1" and "", and the number
// parser refuses the second.
template <typename T, typename Convert>
std::vector<T> SplitList(std::string_view text, char sep, Convert convert) {
    std::vector<T> out;
    if (text == "none") return out;
    size_t start = 0;
    while (true) {
        size_t end = text.find(sep, start);
        std::string_view piece = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        out.push_back(convert(piece));
        if (end == std::string_view::npos) break;
        // After a trailing separator this equals the text's length, which substr still accepts and
        // answers with an empty piece.
        start = end + 1;
    }
    return out;
}

}  // namespace

// Gathers the digits as a positive 64-bit number and applies the sign last. The loop lets
// 2147483648 through because it is valid with a minus sign: "-2147483648" converts, while
// "2147483648" is refused by the check after the loop.
int ParseUtil::ParseInt(std::string_view text) {
    std::string_view s = Trim(text);
    std::string_view digits = s;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) Bad(text, "a whole number");
    int64_t v = 0;
    for (char c : digits) {
        if (!IsDigit(c)) Bad(text, "a whole number");
        v = v * 10 + (c - '0');
        // Checked per digit so that a long run of digits cannot overflow the accumulator.
        if (v > int64_t{2147483648}) Bad(text, "a 32-bit whole number");
    }
    if (negative) v = -v;
    if (v > int64_t{2147483647}) Bad(text, "a 32-bit whole number");
    return static_cast<int>(v);
}

// Walks the text once to check its form, then lets from_chars compute the value from the same
// characters.
float ParseUtil::ParseFloat(std::string_view text) {
    std::string_view s = Trim(text);
    // The grammar is checked by hand: from_chars alone would also take "inf", "nan" and hex forms.
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // The number is handed over without its sign, because from_chars does not accept a leading
    // plus.
    const size_t numberStart = i;
    size_t mantissaDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
    }
    // Digits on both sides of the point count together, so ".5" and "5." pass while "." alone
    // fails.
    if (mantissaDigits == 0) Bad(text, "a decimal number");
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) Bad(text, "a decimal number");
    }
    // Anything left over, such as the "x" in "1.5x" or a space inside the number, is refused here.
    if (i != s.size()) Bad(text, "a decimal number");
    std::string_view number = s.substr(numberStart);
    float v = 0;
    auto [ptr, ec] =
        std::from_chars(number.data(), number.data() + number.size(), v, std::chars_format::general);
    if (ec != std::errc() || ptr != number.data() + number.size() || !std::isfinite(v)) {
        Bad(text, "a decimal number in the range of a 32-bit float");
    }
    return negative ? -v : v;
}

std::vector<int> ParseUtil::ParseInt2(std::string_view text) {
    return SplitList<int>(text, '$', [](std::string_view p) { return ParseInt(p); });
}

std::vector<float> ParseUtil::ParseFloat2(std::string_view text) {
    return SplitList<float>(text, '$', [](std::string_view p) { return ParseFloat(p); });
}

// "1$2|none|3" gives {1, 2}, an empty list and {3}. The text "none" on its own is taken by the
// outer split, so it means no lists at all, not one empty list.
std::vector<std::vector<int>> ParseUtil::ParseInt3(std::string_view text) {
    return SplitList<std::vector<int>>(text, '|', [](std::string_view p) { return ParseInt2(p); });
}

std::vector<std::vector<float>> ParseUtil::ParseFloat3(std::string_view text) {
    return SplitList<std::vector<float>>(text, '|', [](std::string_view p) { return ParseFloat2(p); });
}

}  // namespace rr
