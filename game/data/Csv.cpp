/*
 * Fills the store's maps through one template, LoadTable, which takes the resource name, the
 * column list and the row parser from the record type. A table's text is split into lines and each
 * line into cells; a RowReader over the cells feeds Row::Read, and the row goes into its map under
 * the key KeyOf picks. The constructor runs the loaders one after another, and the first fault
 * leaves it as a TableError.
 */
#include "game/data/Csv.h"

#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Assets.h"
#include "game/data/TableError.h"
#include "game/data/TableReader.h"

namespace rr {
namespace {

// The branch that is not taken is discarded at compile time, so Global needs no `id`, the other
// records need no `role_fireSpeed`, and the return type follows the field chosen.
template <typename Row>
auto KeyOf(const Row& row) {
    if constexpr (std::is_same_v<Row, Global>) {
        return row.role_fireSpeed;
    } else {
        return row.id;
    }
}

template <typename Key, typename Row>
void LoadTable(TableMap<Key, Row>& map) {
    // Without this, loading a map a second time would report its first row as a repeated key.
    map.Clear();
    const std::string path = std::string("data/") + Row::kTable;
    std::optional<std::string> loaded = Assets::LoadText(path);
    if (!loaded) throw TableError(Row::kTable, 0, "", "", "cannot be loaded (no resource \"" + path + "\")");
    // The lines and cells below are string_views, so `text` must stay alive and unchanged until
    // the loop ends. A row that kept such a view would be left dangling when this function
    // returns.
    std::string text = std::move(*loaded);
    const std::vector<std::string_view> lines = TableReader::SplitLines(text);
    std::vector<std::string_view> cells;
    cells.reserve(Row::kColumns.size() + 4);
    // A table with nothing after its header lines loads as empty, without an error.
    for (size_t i = TableReader::kHeaderLines; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        TableReader::SplitCells(lines[i], cells);
        RowReader reader(Row::kTable, lineNo, lines[i], cells, Row::kColumns);
        Row row = Row::Read(reader);
        // Taken before the row is moved into the map, as its fields may not be read afterwards.
        const Key key = KeyOf(row);
        int firstLine = 0;
        if (!map.Add(key, std::move(row), lineNo, &firstLine)) {
            // The message names the first column and its cell, so a table's key has to stay in its
            // first column.
            throw TableError(Row::kTable, lineNo, Row::kColumns[0], std::string(cells[0]),
                             "repeats a key already used on line " + std::to_string(firstLine));
        }
    }
}

}  // namespace

// This list is kept by hand: a new table needs an entry here and a call at the same place in the
// constructor.
const std::vector<std::string_view>& Csv::TableNames() {
    static const std::vector<std::string_view> names = {BasicBall::kTable,
                                                        BasicRole::kTable,
                                                        BasicScene::kTable,
                                                        Dial::kTable,
                                                        Dunk::kTable,
                                                        DunkLens::kTable,
                                                        FinalPoint::kTable,
                                                        Global::kTable,
                                                        League::kTable,
                                                        LeagueConfig::kTable,
                                                        LeagueConfigNew::kTable,
                                                        LeagueNew::kTable,
                                                        LevelChange::kTable,
                                                        Rank::kTable,
                                                        RoleActionAttri::kTable,
                                                        RoleAttri::kTable,
                                                        RoleGroup::kTable,
                                                        Shoot::kTable,
                                                        Team::kTable};
    return names;
}

// A throw from a loader destroys the maps already filled, so a half-loaded store never exists.
Csv::Csv() {
    loadBasicBall();
    loadBasicRole();
    loadBasicScene();
    loadDial();
    loadDunk();
    loadDunkLens();
    loadFinalPoint();
    loadGlobal();
    loadLeague();
    loadLeagueConfig();
    loadLeagueConfigNew();
    loadLeagueNew();
    loadLevelChange();
    loadRank();
    loadRoleActionAttri();
    loadRoleAttri();
    loadRoleGroup();
    loadShoot();
    loadTeam();
}

// Key and Row are deduced from the map passed in: m_Global gives a float key, the other maps an
// int.
void Csv::loadBasicBall() { LoadTable(m_BasicBall); }
void Csv::loadBasicRole() { LoadTable(m_BasicRole); }
void Csv::loadBasicScene() { LoadTable(m_BasicScene); }
void Csv::loadDial() { LoadTable(m_Dial); }
void Csv::loadDunk() { LoadTable(m_Dunk); }
void Csv::loadDunkLens() { LoadTable(m_DunkLens); }
void Csv::loadFinalPoint() { LoadTable(m_FinalPoint); }
void Csv::loadGlobal() { LoadTable(m_Global); }
void Csv::loadLeague() { LoadTable(m_League); }
void Csv::loadLeagueConfig() { LoadTable(m_LeagueConfig); }
void Csv::loadLeagueConfigNew() { LoadTable(m_LeagueConfigNew); }
void Csv::loadLeagueNew() { LoadTable(m_LeagueNew); }
void Csv::loadLevelChange() { LoadTable(m_LevelChange); }
void Csv::loadRank() { LoadTable(m_Rank); }
void Csv::loadRoleActionAttri() { LoadTable(m_RoleActionAttri); }
void Csv::loadRoleAttri() { LoadTable(m_RoleAttri); }
void Csv::loadRoleGroup() { LoadTable(m_RoleGroup); }
void Csv::loadShoot() { LoadTable(m_Shoot); }
void Csv::loadTeam() { LoadTable(m_Team); }

}  // namespace rr
