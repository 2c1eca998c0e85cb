#pragma once
// The one row of global settings: the first data row of the Global table (later rows are loaded
// but never used).
#include "game/data/Csv.h"

namespace rr {

class GlobalCsv {
public:
    // Keeps the store and selects its first Global row; a table without a data row is a
    // TableError (nothing in the game can run without these settings).
    static void Load(const Csv& csv);
    // The row in use; std::logic_error before Load.
    static const Global& Get();

private:
    static const Csv* csv;
    static const Global* data;
};

}  // namespace rr
