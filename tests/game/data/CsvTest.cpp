// The table store: the line rules of the text form, file order, lookups, and the one clear
// message a broken table stops the start-up with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "game/data/Csv.h"
#include "game/data/TableError.h"
#include "game/data/TableFixtures.h"
#include "game/data/TableReader.h"

namespace rr {
namespace {

using test::OverrideTable;
using test::TableTest;

// One raw table text and the ids the loader must read from it. The text carries its own line ends,
// because they are what is being tested.
struct LineCase {
    const char* name;
    std::string text;
    std::vector<int> ids;  // Shoot ids read, in order
};

class CsvLineRules : public TableTest {};

// The cases go through Assets::Override with whole texts rather than through OverrideTable with
// rows, so that each one decides its header lines and its CR and LF bytes itself.
TEST_F(CsvLineRules, LineEndingsHeaderAndTrailingSpace) {
    const std::string header = "id,frame_hit_rate,dial\r\nint,int,int\r\nnote,note,note\r\n";
    // Only CR ends a line. With LF alone the whole text is a single line, which counts as a header
    // line, so no row is left. An LF inside a line vanishes before the split, so "1", LF, "2,75,1"
    // becomes "12,75,1" and gives id 12. Fewer than three lines is an empty table and no error.
    const LineCase cases[] = {
        {"CR LF lines", header + "1,75,1\r\n2,65,2\r\n", {1, 2}},
        {"CR alone", "h0\rh1\rh2\r3,50,3\r4,40,4\r", {3, 4}},
        {"no line end after the last row", header + "5,30,5", {5}},
        {"only the three header lines", header, {}},
        {"trailing blank lines and spaces add no row", header + "1,75,1\r\n\r\n  \r\n\t \r\n", {1}},
        {"LF alone reads as one header line", "id,a,b\nint,int,int\nx,y,z\n1,75,1\n2,65,2\n", {}},
        {"an LF inside a line is deleted", header + "1\n2,75,1\r\n", {12}},
        {"fewer than three lines", "id,frame_hit_rate\r\n", {}},
        {"empty text", "", {}},
        {"cells after the last column are ignored", header + "7,10,1,extra,,more\r\n", {7}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The store reads the tables in its constructor, so the override has to be in place before
        // the Csv below is built.
        Assets::Override("data/Shoot", c.text);
        Csv csv;
        EXPECT_EQ(csv.KeysOfShoot(), c.ids);
    }
}

// Traced: cutting the trailing white space leaves "a", CR, LF, "b", CR, "c". Deleting the LF
// leaves three pieces parted by two CRs. Splitting first would leave blank lines at the end.
TEST(TableReaderTest, SplitLinesAppliesTheRulesInOrder) {
    std::string text = "a\r\nb\rc\n\r\n  \r\n";
    std::vector<std::string_view> lines = TableReader::SplitLines(text);
    // The trailing white space goes first, then every LF, then the split at CR.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[1], "b");
    EXPECT_EQ(lines[2], "c");

    // Cells are parted at every comma and nothing else is interpreted. Quotes do not protect a
    // comma, so the quoted x,y becomes two cells that keep their quote marks. An empty cell stays
    // a cell, and the space before 2 is kept.
    std::vector<std::string_view> cells;
    TableReader::SplitCells("1,,\"x,y\", 2", cells);
    EXPECT_EQ(cells, (std::vector<std::string_view>{"1", "", "\"x", "y\"", " 2"}));
}

class CsvStoreTest : public TableTest {};

// The ids are out of numeric order on purpose: a store that sorted its keys would give 1, 3, 5.
TEST_F(CsvStoreTest, KeysEnumerateInFileOrderAndAbsentKeysGiveNoRow) {
    OverrideTable("Shoot", {"5,30,5", "1,75,1", "3,50,3"});
    Csv csv;
    EXPECT_EQ(csv.KeysOfShoot(), (std::vector<int>{5, 1, 3}));
    ASSERT_NE(csv.GetShoot(3), nullptr);
    EXPECT_EQ(csv.GetShoot(3)->frame_hit_rate, 50);
    EXPECT_EQ(csv.GetShoot(2), nullptr);
    EXPECT_EQ(csv.ShootTable().Line(1), 5);  // three header lines, then the rows from line 4
}

// Both Global keys can be held exactly in a float, so looking them up with a literal compares
// equal without any tolerance.
TEST_F(CsvStoreTest, StringCellsKeepTheirSpacesAndGlobalIsKeyedByItsFirstFloat) {
    OverrideTable("Rank", {"1, Bronze I ,1,0,10,20,10,0,2"});
    OverrideTable(
        "Global",
        {"260.5,1,1,1,1,40$400,50,1$2$3$4$5$6$7$8$9$10$11$12,20$50$150,100,0.75$0.9$1.1,280$190$110",
         "300,9,2,2,2,40$400,5,1$2$3$4$5$6$7$8$9$10$11$12,1$1$1,1,1$1$1,3$2$1"});
    Csv csv;
    EXPECT_EQ(csv.GetRank(1)->stepName, " Bronze I ");
    EXPECT_EQ(csv.KeysOfGlobal(), (std::vector<float>{260.5f, 300.0f}));
    ASSERT_NE(csv.GetGlobal(260.5f), nullptr);
    EXPECT_EQ(csv.GetGlobal(300.0f)->role_attriID, 9);
    EXPECT_EQ(csv.GetGlobal(1.0f), nullptr);
}

struct ErrorCase {
    const char* name;
    const char* table;
    std::vector<std::string> rows;
    int line;
    const char* column;
    const char* text;
};

TEST_F(CsvStoreTest, BrokenTablesStopWithOneMessageNamingTableLineColumnAndText) {
    // When cells are missing, the text is the whole line instead of one cell. A repeated key is
    // reported at the later row. The Global keys 260 and 260.0 differ as text but are the same
    // float, so they count as a repeat. A closing | leaves an empty last piece, which is an error
    // too.
    const ErrorCase cases[] = {
        {"a cell that is not an int", "Shoot", {"1,75,1", "2,6x5,2"}, 5, "frame_hit_rate", "6x5"},
        {"too few cells", "Shoot", {"1,75"}, 4, "dial", "1,75"},
        {"a repeated key", "Shoot", {"1,75,1", "2,65,2", "1,55,3"}, 6, "id", "1"},
        // A line of spaces has one cell: the line is short of cells (the first missing column is named).
        {"a line of spaces in the middle", "Shoot", {"1,75,1", "   ", "2,65,2"}, 5, "frame_hit_rate", "   "},
        {"an empty list cell", "RoleGroup", {"1,1,1,21,"}, 4, "enemySkin", ""},
        {"None is not none", "BasicBall", {"1,ball1,None,0,0"}, 4, "unlockType", "None"},
        {"none with a leading space", "BasicBall", {"1,ball1, none,0,0"}, 4, "unlockType", " none"},
        {"a float list piece",
         "Dunk",
         {"1,56,1,26,0$16$32$52,1$0.4$x,24,500$120"},
         4,
         "dunkLensSpeed",
         "1$0.4$x"},
        {"a list of lists piece",
         "Dunk",
         {"1,56,1,26,0$16$32$52,1$0.4$1,24,500$120|"},
         4,
         "offsetNum",
         "500$120|"},
        {"a repeated Global key",
         "Global",
         {"260,1,1,1,1,40$400,50,1,1$1$1,1,1$1$1,1$1$1", "260.0,1,1,1,1,40$400,50,1,1$1$1,1,1$1$1,1$1$1"},
         5,
         "role_fireSpeed",
         "260.0"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the broken table of the previous case would still be in place and could be
        // the one that fails.
        Assets::ClearOverrides();
        OverrideTable(c.table, c.rows);
        try {
            Csv csv;
            // ADD_FAILURE records the failure without throwing, so the remaining cases still run.
            ADD_FAILURE() << "loaded without an error";
        } catch (const TableError& e) {
            EXPECT_EQ(e.Table(), c.table);
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_EQ(e.Column(), c.column);
            EXPECT_EQ(e.Text(), c.text);
            const std::string what = e.what();
            EXPECT_NE(what.find(std::string("Table ") + c.table), std::string::npos) << what;
            EXPECT_NE(what.find("line " + std::to_string(c.line)), std::string::npos) << what;
            EXPECT_NE(what.find(std::string("column ") + c.column), std::string::npos) << what;
            EXPECT_NE(what.find(TableError::Quote(c.text)), std::string::npos) << what;
        }
    }
}

// The root is pointed at a folder with an empty data directory, so a table without an override
// cannot be found.
TEST_F(CsvStoreTest, AMissingResourceNamesTheTableAndItsPath) {
    const std::string root = Assets::Root();
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "rr_tables_missing";
    std::filesystem::create_directories(empty / "data");
    Assets::SetRoot(empty.string());
    // Every table but Dunk exists, so the first table to fail is Dunk.
    for (std::string_view name : Csv::TableNames()) {
        // Three header lines and no rows make a valid empty table, so these tables load without
        // complaint.
        if (name != "Dunk") Assets::Override("data/" + std::string(name), "h\r\nh\r\nh\r\n");
    }
    try {
        Csv csv;
        ADD_FAILURE() << "loaded without an error";
    } catch (const TableError& e) {
        EXPECT_EQ(e.Table(), "Dunk");
        // No line was read, so the line number is 0.
        EXPECT_EQ(e.Line(), 0);
        EXPECT_NE(std::string(e.what()).find("data/Dunk"), std::string::npos) << e.what();
    }
    // The root is shared by the whole process, so it is put back for the tests that follow.
    Assets::SetRoot(root);
}

// Control bytes turn into \x and two hex digits, and a quote mark gets a backslash. A long text is
// cut: of 500 characters 160 count towards the length, plus the two enclosing quotes and three
// more characters, 165 in all.
TEST(TableErrorTest, QuoteKeepsTheMessageOnOneReadableLine) {
    EXPECT_EQ(TableError::Quote("a\r\n\"b\"\x01"), "\"a\\x0D\\x0A\\\"b\\\"\\x01\"");
    EXPECT_EQ(TableError::Quote(std::string(500, 'x')).size(), 160u + 2 + 3);
}

}  // namespace
}  // namespace rr
