#pragma once
// Text that leaves the game for a record or a log line: JSON strings for the JSON-lines record
// files (analytics), and control-character escaping for log lines that carry outside text.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace rr {

// Appends `text` as a quoted JSON string. Quotes, backslashes and control characters are
// escaped; bytes that are not valid UTF-8 become U+FFFD, so every line stays valid JSON
// whatever the game passes.
void AppendJsonString(std::string& out, std::string_view text);

// The text with control characters (and DEL) written as \n, \r, \t or \xNN, so that one log
// entry stays one line.
std::string EscapeControl(std::string_view text);

using JsonField = std::pair<std::string_view, std::string_view>;

// Appends one line, a JSON object of text fields in the given order, to the file at `path`
// (created when missing). The line goes out in a single append, so two writers never interleave
// within a line. False, with `error` naming the file, when it cannot be written.
[[nodiscard]] bool AppendJsonLine(const std::string& path, std::initializer_list<JsonField> fields,
                                  std::string* error = nullptr);

}  // namespace rr
