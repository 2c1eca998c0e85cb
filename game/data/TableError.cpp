/*
 * Builds the one-line message of a table fault and keeps its parts for the accessors, with the
 * cell text quoted so that no raw control byte reaches the output.
 */
#include "game/data/TableError.h"

#include <cstdio>

namespace rr {
namespace {

std::string Compose(const std::string& table, int line, const std::string& column, const std::string& text,
                    const std::string& problem) {
    std::string m = "Table " + table;
    if (line > 0) m += ", line " + std::to_string(line);
    if (!column.empty()) m += ", column " + column;
    m += ": ";
    if (line > 0 || !column.empty()) m += TableError::Quote(text) + " ";
    m += problem;
    return m;
}

}  // namespace

// The base class is initialised before the members, so Compose reads the parameters while they are
// still whole; the moves come after.
TableError::TableError(std::string table, int line, std::string column, std::string text, std::string problem)
    : std::runtime_error(Compose(table, line, column, text, problem)),
      table_(std::move(table)),
      line_(line),
      column_(std::move(column)),
      text_(std::move(text)),
      problem_(std::move(problem)) {}

std::string TableError::Quote(std::string_view text) {
    // A fuzzed or mangled file can hold any byte; the message must stay one readable line.
    constexpr size_t kMax = 160;
    std::string q = "\"";
    size_t n = 0;
    // Unsigned, so a byte such as 0xE9 prints as \xE9 instead of being sign-extended.
    for (unsigned char c : text) {
        // Counts input bytes, not output: 160 escaped bytes still give 640 characters.
        if (n++ == kMax) {
            q += "...";
            break;
        }
        if (c == '"' || c == '\\') {
            q += '\\';
            q += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            q += buf;
        } else {
            q += static_cast<char>(c);
        }
    }
    q += '"';
    return q;
}

}  // namespace rr
