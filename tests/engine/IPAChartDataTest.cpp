// The vowel chart record: reading any child as a vowel, the exact written form, translated texts,
// and the built-in vowel charts of the defaults.
#include "Engine/settings/IPAChartData.h"

#include "core/ContentNameTable.h"
#include "core/NullStringTable.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QFile>

#include <map>
#include <set>
#include <string>

namespace IPAChartDataTestHelpers {

// Translates a few content names; everything else comes back unchanged.
class GermanContentNames : public NullStringTable
{
public:
    std::map<std::string, std::string> names{{"French vowels", "Französische Vokale"},
                                             {"Special", "Spezial"}};
    std::string translateContentName(const std::string& name) override
    {
        const auto it = names.find(name);
        return it == names.end() ? name : it->second;
    }
    void loadTexts() override {}
};

std::string fixturePath(const char* name)
{
    return TestEnv::fixture(QString::fromLatin1(name)).toStdString();
}

} // namespace IPAChartDataTestHelpers

TEST(IPAChartData, ReadsEveryChildAsAVowel)
{
    IPAChartData chart;
    chart.vowels.push_back({QStringLiteral("old"), 1.0f, 2.0f});
    chart.isDefault = true;
    ASSERT_TRUE(chart.loadFromFile(IPAChartDataTestHelpers::fixturePath("settings/ipa-chart.xml").c_str()));

    EXPECT_EQ(chart.descriptionSource, "French vowels");
    EXPECT_EQ(chart.description, "French vowels"); // no translated table installed
    EXPECT_EQ(chart.categorySource, "French vowels");
    EXPECT_TRUE(chart.readOnly);
    EXPECT_FALSE(chart.isDefault); // "yes" is not "true"

    ASSERT_EQ(chart.vowels.size(), 4u); // the old vowel is gone, the "Sound" child counts
    EXPECT_EQ(chart.vowels[0].symbol, QString::fromUtf8("\xC9\x9B\xCC\x83")); // ɛ + combining tilde
    EXPECT_EQ(chart.vowels[0].f1, 460.5f);
    EXPECT_EQ(chart.vowels[1].symbol, QStringLiteral("y"));
    EXPECT_EQ(chart.vowels[1].f2, 1700.25f);
    EXPECT_EQ(chart.vowels[2].f1, 0.0f); // no "f1"
    EXPECT_EQ(chart.vowels[2].f2, 1500.0f);
    EXPECT_TRUE(chart.vowels[3].symbol.isEmpty());
    EXPECT_EQ(chart.vowels[3].f1, 0.0f); // empty "f1"
}

TEST(IPAChartData, WritesExactlyAndReadsBack)
{
    IPAChartData chart;
    ASSERT_TRUE(chart.loadFromFile(IPAChartDataTestHelpers::fixturePath("settings/ipa-chart.xml").c_str()));
    std::string text;
    chart.saveToString(text, false);
    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<IPAChart description=\"French vowels\" category=\"French vowels\" "
                                 "readOnly=\"true\" isDefault=\"false\">\n"
                                 "  <Vowel c=\"\xC9\x9B\xCC\x83\" f1=\"460.5\" f2=\"1500.0\"/>\n"
                                 "  <Vowel c=\"y\" f1=\"290.0\" f2=\"1700.25\"/>\n"
                                 "  <Vowel c=\"\xC3\xB8\" f1=\"0.0\" f2=\"1500.0\"/>\n"
                                 "  <Vowel c=\"\" f1=\"0.0\" f2=\"800.0\"/>\n"
                                 "</IPAChart>";
    EXPECT_EQ(text, expected);

    IPAChartData again;
    ASSERT_TRUE(again.loadFromString(text.c_str()));
    std::string second;
    again.saveToString(second, false);
    EXPECT_EQ(second, expected);

    IPAChartData empty;
    empty.saveToString(text, false);
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<IPAChart description=\"\" category=\"\" readOnly=\"false\" isDefault=\"false\"/>");
}

TEST(IPAChartData, TranslatesAndRetranslatesContentNames)
{
    IPAChartData chart;
    {
        IPAChartDataTestHelpers::GermanContentNames table;
        ASSERT_TRUE(chart.loadFromString("<IPAChart description=\"French vowels\" category=\"Special\"/>"));
        EXPECT_EQ(chart.description, "Französische Vokale");
        EXPECT_EQ(chart.category, "Spezial");
        EXPECT_EQ(chart.descriptionSource, "French vowels");

        std::string text;
        chart.saveToString(text, false); // the shown texts are what is written
        EXPECT_NE(text.find("description=\"Französische Vokale\""), std::string::npos);
    }
    // Back to the untranslated names.
    IPAChartDataTestHelpers::GermanContentNames english;
    english.names.clear();
    chart.retranslate();
    EXPECT_EQ(chart.description, "French vowels");
    EXPECT_EQ(chart.category, "Special");

    // An empty stored form leaves the shown text alone.
    chart.categorySource.clear();
    chart.category = "mine";
    chart.retranslate();
    EXPECT_EQ(chart.category, "mine");
}

// The built-in vowel charts: every text is a content name the translations know, and the
// formants are those of real vowels.
TEST(IPAChartData, BuiltInChartsUseKnownContentNames)
{
    QFile file(QString::fromUtf8(TestEnv::sourcePath("res/defaults-fragments/IPAChartTable.xml")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const XmlDocument document = XmlDocument::parse(file.readAll().toStdString());
    const XmlElement table = document.root();
    ASSERT_EQ(table.name(), "IPAChartTable");

    std::set<std::string> rows;
    for (const char* row : ContentNameTable::rows())
        rows.insert(row);

    std::set<std::string> names, descriptions, categories;
    const std::string current = table.findAttribute("current").value();
    bool currentFound = false;
    for (const XmlElement& element : table.childElements()) {
        ASSERT_EQ(element.name(), "IPAChart");
        IPAChartData chart;
        chart.readXML(element);
        const std::string name = element.findAttribute("name").value();
        EXPECT_TRUE(rows.count(name)) << name;
        EXPECT_TRUE(rows.count(chart.descriptionSource)) << chart.descriptionSource;
        EXPECT_TRUE(rows.count(chart.categorySource)) << chart.categorySource;
        EXPECT_TRUE(names.insert(name).second) << "twice: " << name;
        descriptions.insert(chart.descriptionSource);
        categories.insert(chart.categorySource);
        currentFound = currentFound || name == current;
        EXPECT_TRUE(chart.readOnly && chart.isDefault) << name;

        EXPECT_LE(chart.vowels.size(), 28u) << name;
        for (const IPAChartData::Vowel& v : chart.vowels) {
            EXPECT_FALSE(v.symbol.isEmpty()) << name;
            // First formants of vowels lie between about 200 and 1100 Hz, second formants above
            // the first and below about 3300 Hz (children's /i/).
            EXPECT_GE(v.f1, 200.0f) << name;
            EXPECT_LE(v.f1, 1100.0f) << name;
            EXPECT_GT(v.f2, v.f1) << name;
            EXPECT_LE(v.f2, 3300.0f) << name;
        }
    }
    EXPECT_TRUE(currentFound);
    EXPECT_TRUE(rows.count(table.findAttribute("categoryAtEnd").value()));
    EXPECT_EQ(names.size(), 17u);
    EXPECT_EQ(descriptions.size(), 14u);
    EXPECT_EQ(categories.size(), 7u);
    EXPECT_TRUE(names.count("no vowels"));
}
