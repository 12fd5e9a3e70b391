#include "core/ContentNameTable.h"
#include "core/SettingsLoadingFlag.h"
#include "core/StringTableQt.h"
#include "core/UserContentTranslator.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTranslator>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace ContentNameTranslationTest {

// Answers translate() for the context "UserContentTranslator" from a map; installed for its lifetime.
class ContentTranslator : public QTranslator
{
public:
    explicit ContentTranslator(std::map<QString, QString> entries)
        : m_entries(std::move(entries))
    {
        QCoreApplication::installTranslator(this);
    }
    ~ContentTranslator() override { QCoreApplication::removeTranslator(this); }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "UserContentTranslator") != 0)
            return QString();
        const auto found = m_entries.find(QString::fromUtf8(sourceText));
        return found != m_entries.end() ? found->second : QString();
    }
    bool isEmpty() const override { return m_entries.empty(); }

private:
    std::map<QString, QString> m_entries;
};

const char* const kEnDashRow = "fr \xE2\x80\x93 male singing voice";

std::map<QString, QString> germanNames()
{
    return {
        {QStringLiteral("Standard"), QStringLiteral("Standard")}, // equal: not stored
        {QStringLiteral("Black on White Background"), QStringLiteral("Schwarz auf Weiß")},
        {QStringLiteral("Temperature2"), QStringLiteral("Temperatur 2")},
        {QStringLiteral("de - male"), QStringLiteral("de - Männer")},
        {QString::fromUtf8(kEnDashRow), QStringLiteral("fr – Tenor und Bass")},
        {QStringLiteral("Not a built-in name"), QStringLiteral("Kein eingebauter Name")},
    };
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(ContentNameTable, HoldsDistinctRowsIncludingTheVowelChartNames)
{
    const auto rows = ContentNameTable::rows();
    ASSERT_EQ(rows.size(), 216u);
    std::set<std::string> distinct;
    int enDashNames = 0;
    for (const char* row : rows) {
        ASSERT_NE(row, nullptr);
        EXPECT_NE(*row, '\0');
        distinct.insert(row);
        enDashNames += std::string(row).find(" \xE2\x80\x93 ") != std::string::npos;
    }
    EXPECT_EQ(distinct.size(), rows.size());
    EXPECT_EQ(enDashNames, 9);
    for (const char* expected : {"Standard", "Overtones", "de - male", "it - mixed voices", kEnDashRow,
                                 "SATB vocal ranges, resonance frequencies and singer's formant"})
        EXPECT_TRUE(distinct.count(expected)) << expected;
}

TEST(ContentNameTranslation, TranslatesOnlyTheExactRowsThatTheFilesTranslate)
{
    ContentTranslator translator(germanNames());
    UserContentTranslator names;
    names.loadTranslations();
    names.loadTranslations(); // a second fill replaces pairs, it does not double them

    struct Case {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"Black on White Background", "Schwarz auf Wei\xC3\x9F"},
        {"Black on White Background 2", "Black on White Background 2"}, // its own row, untranslated
        {"Temperature2", "Temperatur 2"},
        {"Temperature", "Temperature"},
        {"de - male", "de - M\xC3\xA4nner"},
        {"de \xE2\x80\x93 male", "de \xE2\x80\x93 male"},          // other dash: another key
        {kEnDashRow, "fr \xE2\x80\x93 Tenor und Bass"},
        {"fr - male singing voice", "fr - male singing voice"},
        {"black on white background", "black on white background"}, // case counts
        {"Black on White Background ", "Black on White Background "},// so do blanks
        {"Standard", "Standard"},
        {"Not a built-in name", "Not a built-in name"},             // not a row: never loaded
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names.translate(c.name), c.shown) << c.name;
}

TEST(ContentNameTranslation, RecordsQueriedNamesInByteOrderWithABom)
{
    ContentTranslator translator(germanNames());
    UserContentTranslator names;
    names.reload();
    names.translate("Temperature2");
    names.translate("Black on White Background");
    names.translate("Standard");
    names.translate("Black on White Background");

    const QString path = TestEnv::makeTempDir(QStringLiteral("queried")) + QStringLiteral("/q.csv");
    names.writeQueriedNames(path.toUtf8().constData());
    EXPECT_EQ(readFile(path), QByteArray("\xEF\xBB\xBF"
                                         "\"Black on White Background\",\"Schwarz auf Wei\xC3\x9F\"\n"
                                         "\"Standard\",\"\"\n"
                                         "\"Temperature2\",\"Temperatur 2\"\n"));

    // A reload keeps the record.
    names.reload();
    names.writeQueriedNames(path.toUtf8().constData());
    EXPECT_TRUE(readFile(path).contains("\"Standard\",\"\""));

    // A path that cannot be written (a folder stands there) is skipped quietly.
    const QString folder = TestEnv::makeTempDir(QStringLiteral("notafile"));
    names.writeQueriedNames(folder.toUtf8().constData());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(ContentNameTranslation, NamesStayAsStoredWhileSettingsAreLoading)
{
    ContentTranslator translator(germanNames());
    StringTableQt table;
    const QString path = TestEnv::makeTempDir(QStringLiteral("loading")) + QStringLiteral("/q.csv");
    table.translateContentName("Temperature");
    table.contentTranslator().writeQueriedNames(path.toUtf8().constData());
    const QByteArray recordBefore = readFile(path);

    ASSERT_FALSE(isSettingsLoading());
    {
        SettingsLoadingScope loading;
        EXPECT_TRUE(isSettingsLoading());
        EXPECT_EQ(table.translateContentName("Black on White Background"), "Black on White Background");
        EXPECT_EQ(table.translateContentName("Temperature2"), "Temperature2");
        EXPECT_EQ(table.translateContentName("Lumina"), "Lumina");
    }
    EXPECT_FALSE(isSettingsLoading());
    table.contentTranslator().writeQueriedNames(path.toUtf8().constData());
    EXPECT_EQ(readFile(path), recordBefore);

    EXPECT_EQ(table.translateContentName("Black on White Background"), "Schwarz auf Wei\xC3\x9F");
}

TEST(ContentNameTranslation, SettingsLoadingScopeRestoresThePreviousValue)
{
    ASSERT_FALSE(isSettingsLoading());
    {
        SettingsLoadingScope outer;
        {
            SettingsLoadingScope inner;
        }
        EXPECT_TRUE(isSettingsLoading()); // the inner scope leaves it set for the outer one
        {
            SettingsLoadingScope cleared(false);
            EXPECT_FALSE(isSettingsLoading());
        }
        EXPECT_TRUE(isSettingsLoading());
    }
    EXPECT_FALSE(isSettingsLoading());

    EXPECT_THROW(
        {
            SettingsLoadingScope loading;
            throw std::runtime_error("bad settings file");
        },
        std::runtime_error);
    EXPECT_FALSE(isSettingsLoading());
}

// After a switch to a language whose files lack the context, nothing of the old language remains.
TEST(ContentNameTranslation, LanguageChangeLeavesNoOldTranslations)
{
    StringTableQt table;
    EXPECT_EQ(table.translateContentName("Temperature2"), "Temperature2");
    {
        ContentTranslator translator(germanNames());
        table.loadTexts();
        EXPECT_EQ(table.translateContentName("Temperature2"), "Temperatur 2");
    }
    table.loadTexts();
    EXPECT_EQ(table.translateContentName("Temperature2"), "Temperature2");
    EXPECT_EQ(table.translateContentName("Black on White Background"), "Black on White Background");
}

} // namespace ContentNameTranslationTest
