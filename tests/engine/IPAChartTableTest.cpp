// The built-in vowel-chart table as the program reads it from its compiled defaults: the chart
// the table names current, the first chart when that name is missing, repeated and unnamed entries.
#include "Engine/settings/IPAChartTable.h"

#include <gtest/gtest.h>

#include <QFile>

namespace IPAChartTableTests {

TEST(IPAChartTable, TheCompiledDefaultsGiveTheCurrentChart)
{
    QFile file(QStringLiteral(":/res/DefaultSettings.hv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    IPAChartTable table;
    ASSERT_TRUE(table.loadFromString(text.constData(), "IPAChartTable", size_t(text.size())));
    EXPECT_EQ(table.currentName, "de - male");
    EXPECT_EQ(table.charts.size(), 17u);
    const IPAChartData* chart = table.current();
    ASSERT_NE(chart, nullptr);
    ASSERT_FALSE(chart->vowels.empty());
    EXPECT_EQ(chart->vowels.front().symbol, QStringLiteral("iː"));
    EXPECT_FLOAT_EQ(chart->vowels.front().f1, 275.0f);
    EXPECT_FLOAT_EQ(chart->vowels.front().f2, 2210.0f);
    ASSERT_NE(table.find("no vowels"), nullptr);
    EXPECT_TRUE(table.find("no vowels")->vowels.empty());
}

TEST(IPAChartTable, CurrentFallsBackAndEntriesAreUnique)
{
    struct Case
    {
        const char* xml;
        const char* firstVowel; // of current(); null: no chart at all
        size_t charts;
    };
    const Case cases[] = {
        // "current" names no chart: the first one is shown.
        {R"(<IPAChartTable current="gone"><IPAChart name="a"><Vowel c="a" f1="700" f2="1200"/></IPAChart>)"
         R"(<IPAChart name="b"><Vowel c="i" f1="280" f2="2200"/></IPAChart></IPAChartTable>)",
         "a", 2},
        // A repeated name keeps its first entry; an unnamed entry and other elements are skipped.
        {R"(<IPAChartTable current="b"><IPAChart><Vowel c="x" f1="1" f2="2"/></IPAChart><Other name="b"/>)"
         R"(<IPAChart name="b"><Vowel c="u" f1="300" f2="800"/></IPAChart>)"
         R"(<IPAChart name="b"><Vowel c="o" f1="450" f2="900"/></IPAChart></IPAChartTable>)",
         "u", 1},
        {R"(<IPAChartTable current="x"/>)", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        IPAChartTable table;
        table.charts.emplace_back("stale", IPAChartData());
        ASSERT_TRUE(table.loadFromString(c.xml));
        EXPECT_EQ(table.charts.size(), c.charts);
        const IPAChartData* chart = table.current();
        if (c.firstVowel == nullptr) {
            EXPECT_EQ(chart, nullptr);
            continue;
        }
        ASSERT_NE(chart, nullptr);
        ASSERT_FALSE(chart->vowels.empty());
        EXPECT_EQ(chart->vowels.front().symbol, QString::fromUtf8(c.firstVowel));
    }
}

} // namespace IPAChartTableTests
