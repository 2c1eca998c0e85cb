#pragma once
// A fault in the shipped tables. There is no way to play on broken tuning, so the loader throws
// this and the program's entry point prints what() and exits non-zero. The message names the
// table, the line (1-based, counting the three header lines), the column and the offending text
// wherever they apply, so whoever edits the data can go straight to the cell.
#include <stdexcept>
#include <string>
#include <string_view>

namespace rr {

class TableError : public std::runtime_error {
public:
    // line 0 and an empty column mean "the table as a whole" (a missing resource, no data row).
    TableError(std::string table, int line, std::string column, std::string text, std::string problem);

    const std::string& Table() const { return table_; }
    int Line() const { return line_; }
    const std::string& Column() const { return column_; }
    const std::string& Text() const { return text_; }
    const std::string& Problem() const { return problem_; }

    // The offending text as it goes into a message: control bytes escaped, long text shortened.
    static std::string Quote(std::string_view text);

private:
    std::string table_;
    int line_;
    std::string column_;
    std::string text_;
    std::string problem_;
};

}  // namespace rr
