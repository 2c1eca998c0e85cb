#pragma once
// The text form of a table, read exactly as the shipped files are written:
//   1. white space at the end of the text (space, tab, CR, LF) is removed;
//   2. every LF anywhere is deleted;
//   3. the text is split into lines at every CR (so lines end in CR LF or CR alone: a file whose
//      lines end in LF alone reads as one line, which is a header line, and yields no rows);
//   4. lines 0, 1 and 2 are the header and are never parsed;
//   5. each further line is split at every comma, with no quoting and no escaping.
// RowReader converts one line's cells by column number and turns any failure into a TableError
// that names the table, the line, the column and the cell.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

class TableReader {
public:
    static constexpr int kHeaderLines = 3;

    // Applies steps 1-3 to `text` in place and returns its lines (views into `text`).
    static std::vector<std::string_view> SplitLines(std::string& text);
    // Step 5: the cells of one line, into `cells` (cleared first, reused to save allocations).
    static void SplitCells(std::string_view line, std::vector<std::string_view>& cells);
};

class RowReader {
public:
    // `columns` are the table's column names in file order; a line needs at least that many cells.
    RowReader(std::string_view table, int line, std::string_view lineText,
              std::span<const std::string_view> cells, std::span<const char* const> columns);

    int Int(int col) const;
    float Float(int col) const;
    std::string String(int col) const;
    std::vector<int> IntList(int col) const;
    std::vector<float> FloatList(int col) const;
    std::vector<std::vector<int>> IntListList(int col) const;
    std::vector<std::vector<float>> FloatListList(int col) const;

    std::string_view Cell(int col) const { return cells_[col]; }
    int Line() const { return line_; }

private:
    template <typename F>
    auto Convert(int col, const char* what, F f) const;

    std::string_view table_;
    int line_;
    std::span<const std::string_view> cells_;
    std::span<const char* const> columns_;
};

}  // namespace rr
