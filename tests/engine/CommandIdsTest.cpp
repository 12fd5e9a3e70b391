// The id-name table of the commands: both lookups against the command table file, and the exact
// matching that settings files rely on when they name commands.
#include "Engine/settings/CommandIds.h"
#include "common/CommandTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <set>

namespace CommandIdsTests {

TEST(CommandIds, EveryNameOfTheTableLooksUpBothWays)
{
    const auto& commands = CommandTable::table().commands;
    ASSERT_EQ(commands.size(), 376u);
    const std::regex form("IDC?_[A-Z0-9_]+");
    std::set<std::string> seen;
    for (const CommandTable::Command& c : commands) {
        const std::string name = c.name.toStdString();
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::regex_match(name, form));
        EXPECT_GE(name.size(), 7u);
        EXPECT_LE(name.size(), 48u);
        EXPECT_TRUE(seen.insert(name).second) << "names are unique";
        EXPECT_EQ(commandIdName(c.id), name);
        EXPECT_EQ(commandIdFromName(name), c.id);
    }
    EXPECT_EQ(commands.front().name, "ID_FILE_NEW");
    EXPECT_EQ(commands.back().id, 377);
    EXPECT_EQ(commands.back().name, "IDC_PLAYBACK_SPEED");
}

TEST(CommandIds, IdsWithoutANameGiveTheEmptyName)
{
    for (int id : {150, 151, 378, 379, 380, 381, -1, INT_MIN, INT_MAX})
        EXPECT_EQ(commandIdName(id), "") << id;
}

TEST(CommandIds, OnlyTheWholeExactNameMatches)
{
    const std::pair<const char*, int> cases[] = {
        {"ID_HELP", 365},             // a prefix of ID_HELP_FINDER (141)
        {"ID_HELP_FINDER", 141},
        {"ID_EDIT_CLEAR", 22},        // a prefix of ID_EDIT_CLEAR_ALL (23)
        {"ID_EDIT_CLEAR_ALL", 23},
        {"ID_MARKERS_SEARCH", 176},   // near-identical names are different commands
        {"ID_MARKER_SEARCH", 191},
        {"ID_FILE_SAVE_AS", 6},
        {"ID_FILE_SAVEAS_WAV", 348},
        {"id_file_new", 378},         // case matters
        {" ID_FILE_NEW", 378},        // no trimming
        {"ID_FILE_NEW ", 378},
        {"ID_FILE_NEW\n", 378},
        {"", 378},
        {"ID_FILE_NE", 378},
        {"ID_FILE_NEW_", 378},
    };
    for (const auto& [name, id] : cases)
        EXPECT_EQ(commandIdFromName(name), id) << '"' << name << '"';
}

TEST(CommandIds, FillingAgainChangesNothing)
{
    buildCommandIdTable();
    buildCommandIdTable();
    EXPECT_EQ(commandIdName(0), "ID_FILE_NEW");
    EXPECT_EQ(commandIdFromName("IDC_PLAYBACK_SPEED"), 377);
    EXPECT_EQ(commandIdName(151), "");
}

} // namespace CommandIdsTests
