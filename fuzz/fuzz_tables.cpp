// Arbitrary bytes as one of the 19 tables (the first byte picks which); the rest of the store is
// empty tables. Reading must never crash: a TableError is the only allowed failure. When the
// bytes do load, the query layer's derivation runs over them too, which must also either work
// or stop with a TableError.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "game/data/Csv.h"
#include "game/data/CsvUtils.h"
#include "game/data/GlobalCsv.h"
#include "game/data/TableError.h"

namespace {

const std::string kEmptyTable = "h\r\nh\r\nh\r\n";

void Setup() {
    rr::Log::SetTerminalLevel(rr::LogLevel::Off);
    rr::CsvSaved s;
    s.TaskLevel = [] { return 90; };  // past the video levels, so the re-offer slots are used
    s.Exp = [] { return 0; };
    s.Money = [] { return 1000; };
    s.IsHaveInventory = [](rr::E_InventoryType, int id) { return id % 3 == 0; };
    s.SetInventoryFlag = [](rr::E_InventoryType, int, bool) {};
    s.SetInventoryId = [](rr::E_InventoryType, int) {};
    s.HasSceneReward = [](int) { return false; };
    rr::CsvUtils::SetSaved(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (Setup(), true);
    (void)ready;
    if (size == 0) return 0;
    const auto& names = rr::Csv::TableNames();
    const std::string_view table = names[data[0] % names.size()];
    for (std::string_view name : names) rr::Assets::Override("data/" + std::string(name), kEmptyTable);
    // The tutorial rows must exist for the query layer; keep them unless RoleAttri is fuzzed.
    rr::Assets::Override("data/RoleAttri", kEmptyTable +
                                               "101,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\r\n"
                                               "102,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\r\n");
    rr::Assets::Override("data/" + std::string(table),
                         std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    try {
        rr::Csv csv;
        rr::CsvUtils::Load(csv);
        if (!csv.GlobalTable().Empty()) {
            rr::GlobalCsv::Load(csv);
            if (!rr::CsvUtils::BallList().empty()) (void)rr::CsvUtils::GetRandomNum();
            (void)rr::CsvUtils::CanBuyInShop();
        }
        (void)rr::CsvUtils::GetDunkCamera({0, 0, 450});
        (void)rr::CsvUtils::GetRankByScore(100);
        (void)rr::CsvUtils::GetEnmeyNum(1, -1);
        for (int id : rr::CsvUtils::BallList()) (void)rr::CsvUtils::GetBallFxName(id);
    } catch (const rr::TableError&) {
    }
    return 0;
}
