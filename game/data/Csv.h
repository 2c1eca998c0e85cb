#pragma once
// The table store: the 19 tuning tables, read once at start-up from the text resources
// "data/<Name>" and shared read-only for the whole run. Construction throws TableError on any
// fault (a missing resource, too few cells, a cell that does not convert, a repeated key): the
// game cannot be played on broken data, and the message says where to mend it.
//
// Every table is keyed by its 32-bit `id`, except Global, keyed by its first column (a float).
// Keys enumerate in file order. Get returns null for an absent key; the caller decides what that
// means. The store owns the rows; pointers into it stay valid as long as the store lives.
#include <string_view>
#include <vector>

#include "game/data/CsvRecords.h"
#include "game/data/TableMap.h"

namespace rr {

class Csv {
public:
    // Creates the 19 maps and loads them in table order (BasicBall ... Team).
    Csv();
    Csv(const Csv&) = delete;
    Csv& operator=(const Csv&) = delete;

    // The table names in load order; the resource of table N is "data/" + N.
    static const std::vector<std::string_view>& TableNames();

    const BasicBall* GetBasicBall(int id) const { return m_BasicBall.Get(id); }
    const BasicRole* GetBasicRole(int id) const { return m_BasicRole.Get(id); }
    const BasicScene* GetBasicScene(int id) const { return m_BasicScene.Get(id); }
    const Dial* GetDial(int id) const { return m_Dial.Get(id); }
    const Dunk* GetDunk(int id) const { return m_Dunk.Get(id); }
    const DunkLens* GetDunkLens(int id) const { return m_DunkLens.Get(id); }
    const FinalPoint* GetFinalPoint(int id) const { return m_FinalPoint.Get(id); }
    const Global* GetGlobal(float key) const { return m_Global.Get(key); }
    const League* GetLeague(int id) const { return m_League.Get(id); }
    const LeagueConfig* GetLeagueConfig(int id) const { return m_LeagueConfig.Get(id); }
    const LeagueConfigNew* GetLeagueConfigNew(int id) const { return m_LeagueConfigNew.Get(id); }
    const LeagueNew* GetLeagueNew(int id) const { return m_LeagueNew.Get(id); }
    const LevelChange* GetLevelChange(int id) const { return m_LevelChange.Get(id); }
    const Rank* GetRank(int id) const { return m_Rank.Get(id); }
    const RoleActionAttri* GetRoleActionAttri(int id) const { return m_RoleActionAttri.Get(id); }
    const RoleAttri* GetRoleAttri(int id) const { return m_RoleAttri.Get(id); }
    const RoleGroup* GetRoleGroup(int id) const { return m_RoleGroup.Get(id); }
    const Shoot* GetShoot(int id) const { return m_Shoot.Get(id); }
    const Team* GetTeam(int id) const { return m_Team.Get(id); }

    const std::vector<int>& KeysOfBasicBall() const { return m_BasicBall.Keys(); }
    const std::vector<int>& KeysOfBasicRole() const { return m_BasicRole.Keys(); }
    const std::vector<int>& KeysOfBasicScene() const { return m_BasicScene.Keys(); }
    const std::vector<int>& KeysOfDial() const { return m_Dial.Keys(); }
    const std::vector<int>& KeysOfDunk() const { return m_Dunk.Keys(); }
    const std::vector<int>& KeysOfDunkLens() const { return m_DunkLens.Keys(); }
    const std::vector<int>& KeysOfFinalPoint() const { return m_FinalPoint.Keys(); }
    const std::vector<float>& KeysOfGlobal() const { return m_Global.Keys(); }
    const std::vector<int>& KeysOfLeague() const { return m_League.Keys(); }
    const std::vector<int>& KeysOfLeagueConfig() const { return m_LeagueConfig.Keys(); }
    const std::vector<int>& KeysOfLeagueConfigNew() const { return m_LeagueConfigNew.Keys(); }
    const std::vector<int>& KeysOfLeagueNew() const { return m_LeagueNew.Keys(); }
    const std::vector<int>& KeysOfLevelChange() const { return m_LevelChange.Keys(); }
    const std::vector<int>& KeysOfRank() const { return m_Rank.Keys(); }
    const std::vector<int>& KeysOfRoleActionAttri() const { return m_RoleActionAttri.Keys(); }
    const std::vector<int>& KeysOfRoleAttri() const { return m_RoleAttri.Keys(); }
    const std::vector<int>& KeysOfRoleGroup() const { return m_RoleGroup.Keys(); }
    const std::vector<int>& KeysOfShoot() const { return m_Shoot.Keys(); }
    const std::vector<int>& KeysOfTeam() const { return m_Team.Keys(); }

    // The maps themselves, for the queries that walk a table in file order (rows and their
    // source lines, without a lookup per key).
    const TableMap<int, BasicBall>& BasicBallTable() const { return m_BasicBall; }
    const TableMap<int, BasicRole>& BasicRoleTable() const { return m_BasicRole; }
    const TableMap<int, BasicScene>& BasicSceneTable() const { return m_BasicScene; }
    const TableMap<int, Dial>& DialTable() const { return m_Dial; }
    const TableMap<int, Dunk>& DunkTable() const { return m_Dunk; }
    const TableMap<int, DunkLens>& DunkLensTable() const { return m_DunkLens; }
    const TableMap<int, FinalPoint>& FinalPointTable() const { return m_FinalPoint; }
    const TableMap<float, Global>& GlobalTable() const { return m_Global; }
    const TableMap<int, League>& LeagueTable() const { return m_League; }
    const TableMap<int, LeagueConfig>& LeagueConfigTable() const { return m_LeagueConfig; }
    const TableMap<int, LeagueConfigNew>& LeagueConfigNewTable() const { return m_LeagueConfigNew; }
    const TableMap<int, LeagueNew>& LeagueNewTable() const { return m_LeagueNew; }
    const TableMap<int, LevelChange>& LevelChangeTable() const { return m_LevelChange; }
    const TableMap<int, Rank>& RankTable() const { return m_Rank; }
    const TableMap<int, RoleActionAttri>& RoleActionAttriTable() const { return m_RoleActionAttri; }
    const TableMap<int, RoleAttri>& RoleAttriTable() const { return m_RoleAttri; }
    const TableMap<int, RoleGroup>& RoleGroupTable() const { return m_RoleGroup; }
    const TableMap<int, Shoot>& ShootTable() const { return m_Shoot; }
    const TableMap<int, Team>& TeamTable() const { return m_Team; }

private:
    void loadBasicBall();
    void loadBasicRole();
    void loadBasicScene();
    void loadDial();
    void loadDunk();
    void loadDunkLens();
    void loadFinalPoint();
    void loadGlobal();
    void loadLeague();
    void loadLeagueConfig();
    void loadLeagueConfigNew();
    void loadLeagueNew();
    void loadLevelChange();
    void loadRank();
    void loadRoleActionAttri();
    void loadRoleAttri();
    void loadRoleGroup();
    void loadShoot();
    void loadTeam();

    // The maps, in the store's order. (Named m_<Table>: a leading underscore followed by a
    // capital is reserved in C++.)
    TableMap<int, BasicBall> m_BasicBall;
    TableMap<int, BasicRole> m_BasicRole;
    TableMap<int, BasicScene> m_BasicScene;
    TableMap<int, Dial> m_Dial;
    TableMap<int, Dunk> m_Dunk;
    TableMap<int, DunkLens> m_DunkLens;
    TableMap<int, FinalPoint> m_FinalPoint;
    TableMap<float, Global> m_Global;
    TableMap<int, League> m_League;
    TableMap<int, LeagueConfig> m_LeagueConfig;
    TableMap<int, LeagueConfigNew> m_LeagueConfigNew;
    TableMap<int, LeagueNew> m_LeagueNew;
    TableMap<int, LevelChange> m_LevelChange;
    TableMap<int, Rank> m_Rank;
    TableMap<int, RoleActionAttri> m_RoleActionAttri;
    TableMap<int, RoleAttri> m_RoleAttri;
    TableMap<int, RoleGroup> m_RoleGroup;
    TableMap<int, Shoot> m_Shoot;
    TableMap<int, Team> m_Team;
};

}  // namespace rr
