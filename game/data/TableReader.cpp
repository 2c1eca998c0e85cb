/*
 * Cuts a table's text into views of lines and cells, then converts single cells on request.
 * SplitLines edits the string before it hands out views, SplitCells cuts one line, and RowReader
 * borrows the resulting cells and the column names. The text and the cell vector must therefore
 * stay alive and unchanged while a reader uses them. Conversions that can fail go through Convert,
 * which adds the position to the parser's message.
 */
#include "game/data/TableReader.h"

#include <algorithm>

#include "game/data/ParseUtil.h"
#include "game/data/TableError.h"

namespace rr {

std::vector<std::string_view> TableReader::SplitLines(std::string& text) {
    // Trailing CRs go too, so a final line break leaves no empty last line.
    while (!text.empty()) {
        char c = text.back();
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
        text.pop_back();
    }
    // Must come before any view is taken, since erasing shifts the bytes: "a\r\nb" becomes "a\rb",
    // lines "a" and "b".
    std::erase(text, '\n');
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\r')) + 1);
    std::string_view all(text);
    size_t start = 0;
    while (true) {
        size_t end = all.find('\r', start);
        if (end == std::string_view::npos) {
            // Reached even for empty text, so the result holds at least one line.
            lines.push_back(all.substr(start));
            break;
        }
        lines.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Empty cells are kept: "1,,3" gives "1", "" and "3", and an empty line gives one empty cell.
void TableReader::SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
    cells.clear();
    size_t start = 0;
    while (true) {
        size_t end = line.find(',', start);
        if (end == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return;
        }
        cells.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

RowReader::RowReader(std::string_view table, int line, std::string_view lineText,
                     std::span<const std::string_view> cells, std::span<const char* const> columns)
    : table_(table), line_(line), cells_(cells), columns_(columns) {
    // The getters index cells_ unchecked and rely on this test. With 3 cells for 5 columns,
    // columns[3], the first one missing, is named; extra cells are accepted.
    if (cells.size() < columns.size()) {
        throw TableError(std::string(table), line, columns[cells.size()], std::string(lineText),
                         "has " + std::to_string(cells.size()) + " cells where " +
                             std::to_string(columns.size()) + " are needed (the column is missing)");
    }
}

// Only ParseError is translated; other exceptions pass through unchanged.
template <typename F>
auto RowReader::Convert(int col, const char* what, F f) const {
    try {
        return f(cells_[col]);
    } catch (const ParseError& e) {
        throw TableError(std::string(table_), line_, columns_[col], std::string(cells_[col]),
                         std::string("is not ") + what + ": " + e.what());
    }
}

int RowReader::Int(int col) const {
    return Convert(col, "an int", [](std::string_view s) { return ParseUtil::ParseInt(s); });
}
float RowReader::Float(int col) const {
    return Convert(col, "a float", [](std::string_view s) { return ParseUtil::ParseFloat(s); });
}
// Takes any text, so it needs no Convert; the copy outlives the table's text.
std::string RowReader::String(int col) const { return std::string(cells_[col]); }
std::vector<int> RowReader::IntList(int col) const {
    return Convert(col, "an int list (write none for an empty list)",
                   [](std::string_view s) { return ParseUtil::ParseInt2(s); });
}
std::vector<float> RowReader::FloatList(int col) const {
    return Convert(col, "a float list (write none for an empty list)",
                   [](std::string_view s) { return ParseUtil::ParseFloat2(s); });
}
std::vector<std::vector<int>> RowReader::IntListList(int col) const {
    return Convert(col, "a list of int lists", [](std::string_view s) { return ParseUtil::ParseInt3(s); });
}
std::vector<std::vector<float>> RowReader::FloatListList(int col) const {
    return Convert(col, "a list of float lists",
                   [](std::string_view s) { return ParseUtil::ParseFloat3(s); });
}

}  // namespace rr
