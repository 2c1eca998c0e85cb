/*
 * Load keeps only pointers to the caller's store and its first Global row, so that store must
 * outlive every later Get.
 */
#include "game/data/GlobalCsv.h"

#include <stdexcept>

#include "game/data/TableError.h"

namespace rr {

const Csv* GlobalCsv::csv = nullptr;
const Global* GlobalCsv::data = nullptr;

void GlobalCsv::Load(const Csv& store) {
    const auto& table = store.GlobalTable();
    if (table.Empty()) {
        // Cleared before the throw, so that after a failed reload Get throws too instead of
        // returning the previous store's row.
        csv = nullptr;
        data = nullptr;
        throw TableError(Global::kTable, 0, "", "", "has no data row (the game needs its first row)");
    }
    csv = &store;
    data = &table.Rows().front();
}

const Global& GlobalCsv::Get() {
    if (!data) throw std::logic_error("GlobalCsv::Get before GlobalCsv::Load");
    return *data;
}

}  // namespace rr
