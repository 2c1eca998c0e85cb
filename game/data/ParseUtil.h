#pragma once
// Cell conversions of the tables. Every cell form is strict: a cell that does not convert is a
// data fault (ParseError), never a silent zero, because a zero would play as a real tuning value.
//   int      decimal, optional sign, spaces around allowed            " -12 "
//   float    decimal with "." and optional exponent, spaces allowed   "0.75", "-1e3"
//   lists    pieces split at "$"; the exact text "none" is the empty list (so an empty cell is
//            an error, as is "None" or " none")
//   lists of lists  pieces split at "|", each piece a list as above   "1$2|none|3"
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

// What is wrong with one cell; the table reader adds the table, line and column.
class ParseError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class ParseUtil {
public:
    static int ParseInt(std::string_view text);
    static float ParseFloat(std::string_view text);
    static std::vector<int> ParseInt2(std::string_view text);
    static std::vector<float> ParseFloat2(std::string_view text);
    static std::vector<std::vector<int>> ParseInt3(std::string_view text);
    static std::vector<std::vector<float>> ParseFloat3(std::string_view text);
};

}  // namespace rr
