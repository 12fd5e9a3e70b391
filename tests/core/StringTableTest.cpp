#include "core/NullStringTable.h"
#include "core/StringTable.h"

#include <gtest/gtest.h>

#include <string>

namespace StringTableTest {

// NullStringTable leaves the fill to its subclass.
class EmptyTable : public NullStringTable
{
public:
    void loadTexts() override {}
};

TEST(StringTableFreeFunctions, GiveEmptyTextsWhileNoTableIsInstalled)
{
    ASSERT_EQ(StringTable::instance(), nullptr);
    EXPECT_TRUE(tableText(StringTable::STR_ERROR).isEmpty());
    EXPECT_TRUE(StringTable::text(StringTable::STR_ERROR).isEmpty());
    EXPECT_TRUE(formatTableText(StringTable::STR_TAKE_N, 3).isEmpty());
}

TEST(StringTableNull, KnowsNoTextsAndLeavesNamesAsTheyAre)
{
    {
        EmptyTable table;
        ASSERT_EQ(StringTable::instance(), &table);

        for (int id = 0; id < StringTable::Count; ++id)
            EXPECT_TRUE(table.getString(StringTable::StringID(id)).isEmpty()) << id;
        EXPECT_TRUE(tableText(StringTable::STR_ERROR).isEmpty());

        // The out-parameter operations leave the out text as it was.
        QString text = QStringLiteral("before");
        table.getText(StringTable::STR_ERROR, text);
        table.formatText(StringTable::STR_TAKE_N, text, 3);
        EXPECT_EQ(text, QStringLiteral("before"));
        std::string stdText = "before";
        table.getStdText(StringTable::STR_ERROR, stdText);
        table.formatStdText(StringTable::STR_TAKE_N, stdText, 3);
        EXPECT_EQ(stdText, "before");

        EXPECT_EQ(table.translateContentName("Standard"), "Standard");
    }
    EXPECT_EQ(StringTable::instance(), nullptr);
}

} // namespace StringTableTest
