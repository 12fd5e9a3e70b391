#include "core/StringTableQt.h"
#include "core/StringTableTexts.h"

#include "common/TestMain.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTranslator>

#include <map>
#include <string>
#include <utility>

namespace StringTableQtTest {

// Answers translate() from a map of (context, source) -> translation; installed for its lifetime.
class MapTranslator : public QTranslator
{
public:
    explicit MapTranslator(std::map<std::pair<QString, QString>, QString> entries)
        : m_entries(std::move(entries))
    {
        QCoreApplication::installTranslator(this);
    }
    ~MapTranslator() override { QCoreApplication::removeTranslator(this); }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        const auto found = m_entries.find({QString::fromUtf8(context), QString::fromUtf8(sourceText)});
        return found != m_entries.end() ? found->second : QString();
    }
    bool isEmpty() const override { return m_entries.empty(); }

private:
    std::map<std::pair<QString, QString>, QString> m_entries;
};

QString english(StringTable::StringID id)
{
    return QString::fromUtf8(StringTableTexts::english(id));
}

std::pair<QString, QString> ui(StringTable::StringID id)
{
    return {QStringLiteral("StringTableQt"), english(id)};
}

TEST(StringTableQt, FillsEveryIdWithItsEnglishTextWithoutTranslators)
{
    {
        StringTableQt table;
        ASSERT_EQ(StringTable::instance(), &table);
        // The meta-object cast by name finds both parts.
        EXPECT_EQ(table.qt_metacast("StringTable"), static_cast<StringTable*>(&table));
        EXPECT_EQ(table.qt_metacast("StringTableQt"), static_cast<void*>(&table));

        for (int pass = 0; pass < 2; ++pass) {
            for (int id = 0; id < StringTable::Count; ++id) {
                const auto sid = StringTable::StringID(id);
                EXPECT_FALSE(table.getString(sid).isEmpty()) << id;
                EXPECT_EQ(table.getString(sid), english(sid)) << id;
                QString text;
                table.getText(sid, text);
                EXPECT_EQ(text, table.getString(sid)) << id;
                EXPECT_EQ(tableText(sid), text) << id;
            }
            table.loadTexts(); // a refill keeps exactly the same 236 entries
        }

        EXPECT_EQ(tableText(StringTable::STR_ERROR), QStringLiteral("Error"));
        EXPECT_EQ(tableText(StringTable::STR_STAT_VIBRATO_SHIMMER), QStringLiteral("Vibrato Shimmer"));
        EXPECT_EQ(tableText(StringTable::STR_WINDOW_GAUSSIAN), tableText(StringTable::STR_GAUSSIAN));
        EXPECT_EQ(tableText(StringTable::STR_LABEL_PITCH), tableText(StringTable::STR_STAT_PITCH));
        EXPECT_EQ(tableText(StringTable::STR_NOTES_HELMHOLTZ),
                  QStringLiteral("Helmholtz   (C2-C,c-c5, Concert A = a1)"));
        EXPECT_EQ(tableText(StringTable::STR_HINT_EGG_CHANNELS),
                  QStringLiteral("Please change the channel display to \"L:Audio R:EGG\" or "
                                 "\"L:EGG R:Audio\" to view EGG content."));
        EXPECT_EQ(tableText(StringTable::STR_ERR_PASTE_FORMAT_MISMATCH).count(QLatin1Char('\n')), 2);

        // The è of id 150 is one character and two UTF-8 bytes.
        std::string solfege;
        table.getStdText(StringTable::STR_NOTES_SOLFEGE, solfege);
        EXPECT_EQ(solfege, "Solf\xC3\xA8ge - do re mi fa sol la si");
        EXPECT_EQ(solfege.size(), std::size_t(tableText(StringTable::STR_NOTES_SOLFEGE).size()) + 1);
    }
    EXPECT_EQ(StringTable::instance(), nullptr);
}

TEST(StringTableQt, FormatsPrintfTextsWithTheCallersArguments)
{
    StringTableQt table;

    std::string take = "old";
    table.formatStdText(StringTable::STR_TAKE_N, take, 3);
    EXPECT_EQ(take, "take 3");

    QString cut;
    table.formatText(StringTable::STR_UNDO_CUT, cut, "0:01.000", "0:02.500");
    EXPECT_EQ(cut, QStringLiteral("Cut 0:01.000 - 0:02.500"));

    // %s takes UTF-8 and the result comes back as UTF-8.
    std::string paste;
    table.formatStdText(StringTable::STR_UNDO_PASTE_AT, paste, "Z\xC3\xA4hler");
    EXPECT_EQ(paste, "Paste at Z\xC3\xA4hler");

    EXPECT_EQ(formatTableText(StringTable::STR_TIME_REMAINING, 1.26, "MB", "3 min"),
              QStringLiteral("1.3 MB remaining (3 min)"));
    EXPECT_EQ(formatTableText(StringTable::STR_LABEL_PERIOD, 0.0042, 220.0),
              QStringLiteral("<strong>Period:</strong> 0.004s (<strong>Frequency:</strong> 220.00 Hz)"));
    EXPECT_EQ(formatTableText(StringTable::STR_RANGE_DESCRIPTION, "C2", "C8", 65, 4186, "log"),
              QStringLiteral("C2-C8 / 65-4186 Hz; log"));

    // Through the interface, as callers reach the table; a float goes in promoted to double.
    StringTable& base = table;
    QString length;
    base.formatText(StringTable::STR_LABEL_LENGTH, length, 1.5f);
    EXPECT_EQ(length, QStringLiteral("<strong>Length:</strong> 1.500s"));
    std::string range;
    base.formatStdText(StringTable::STR_RANGE_DESCRIPTION, range, "C2", "C8", 65, 4186, "log");
    EXPECT_EQ(range, "C2-C8 / 65-4186 Hz; log");

    // Qt-numbered texts are filled with arg().
    EXPECT_EQ(tableText(StringTable::STR_UPDATES_PER_SECOND).arg(20).arg(50).arg(2205),
              QStringLiteral("20 updates / second (50 ms, 2205 samples)"));
}

TEST(StringTableQt, UnknownIdsGiveEmptyTexts)
{
    StringTableQt table;
    for (const int id : {-1, StringTable::Count, 1000}) {
        const auto sid = StringTable::StringID(id);
        EXPECT_TRUE(table.getString(sid).isEmpty()) << id;
        EXPECT_TRUE(tableText(sid).isEmpty()) << id;
        QString text = QStringLiteral("x");
        table.getText(sid, text);
        EXPECT_TRUE(text.isEmpty()) << id;
        table.formatText(sid, text, 1);
        EXPECT_TRUE(text.isEmpty()) << id;
        std::string stdText = "x";
        table.getStdText(sid, stdText);
        EXPECT_TRUE(stdText.empty()) << id;
        table.formatStdText(sid, stdText, 1);
        EXPECT_TRUE(stdText.empty()) << id;
        EXPECT_TRUE(formatTableText(sid, 1).isEmpty()) << id;
    }
}

TEST(StringTableQt, LoadTextsTakesTheTranslatorsInstalledAtThatMoment)
{
    StringTableQt table;
    const QString before = tableText(StringTable::STR_ERROR);
    {
        MapTranslator german({
            {ui(StringTable::STR_ERROR), QStringLiteral("Fehler")},
            {ui(StringTable::STR_TAKE_N), QStringLiteral("Aufnahme %d")},
            {ui(StringTable::STR_N_HOURS_MINUTES), QStringLiteral("%d Stunden und %d Minuten")},
            {ui(StringTable::STR_NOTES_SOLFEGE), QStringLiteral("Solmisation – do re mi")},
            // The wrong context is not the string table's.
            {{QStringLiteral("Other"), english(StringTable::STR_MONO)}, QStringLiteral("Einkanal")},
        });
        EXPECT_EQ(tableText(StringTable::STR_ERROR), QStringLiteral("Error")); // not refilled yet
        table.loadTexts();
        EXPECT_EQ(tableText(StringTable::STR_ERROR), QStringLiteral("Fehler"));
        EXPECT_EQ(formatTableText(StringTable::STR_TAKE_N, 2), QStringLiteral("Aufnahme 2"));
        EXPECT_EQ(formatTableText(StringTable::STR_N_HOURS_MINUTES, 1, 5),
                  QStringLiteral("1 Stunden und 5 Minuten"));
        EXPECT_EQ(tableText(StringTable::STR_NOTES_SOLFEGE), QStringLiteral("Solmisation – do re mi"));
        EXPECT_EQ(tableText(StringTable::STR_MONO), QStringLiteral("Mono"));
        EXPECT_EQ(before, QStringLiteral("Error")); // fetched texts keep their language
    }
    table.loadTexts(); // the translator is gone: English again
    EXPECT_EQ(tableText(StringTable::STR_ERROR), QStringLiteral("Error"));
    EXPECT_EQ(formatTableText(StringTable::STR_TAKE_N, 2), QStringLiteral("take 2"));
}

// A translation file whose printf conversions differ from the English text must not make the
// formatting read an int as a string (a crash) or write through %n: the English text is used.
TEST(StringTableQt, TranslationWithOtherConversionsFallsBackToEnglish)
{
    struct Case {
        StringTable::StringID id;
        const char* translation;
        bool used;
    };
    const Case cases[] = {
        {StringTable::STR_TAKE_N, "Aufnahme %s", false},                              // kind
        {StringTable::STR_N_HOURS_MINUTES, "%d Stunden %d Minuten %d", false},        // count
        {StringTable::STR_TIME_REMAINING, "%s: %.1f verbleibend (%s)", false},        // order
        {StringTable::STR_N_CHANNELS, "%i Kan\xC3\xA4le%n", false},                   // %n
        {StringTable::STR_POINTS_PER_TRANSFORM, "(%*i Punkte)", false},               // '*' width
        {StringTable::STR_ERR_TARGET_NOT_CREATED, "Zieldatei '%s' fehlt.", false},    // printf in an arg() text
        {StringTable::STR_UNDO_DELETE, "L\xC3\xB6schen %s bis %s", true},
        {StringTable::STR_SOUND_N, "Klang Nr. %i", true},                              // %i for %d
        {StringTable::STR_DISPLAY_N, "Anzeige %1", true},
    };
    std::map<std::pair<QString, QString>, QString> entries;
    for (const auto& c : cases)
        entries[ui(c.id)] = QString::fromUtf8(c.translation);
    MapTranslator translator(entries);
    StringTableQt table;

    for (const auto& c : cases) {
        const QString expected = c.used ? QString::fromUtf8(c.translation) : english(c.id);
        EXPECT_EQ(table.getString(c.id), expected) << c.id;
    }

    // The callers' arguments still meet the conversions they were written for.
    EXPECT_EQ(formatTableText(StringTable::STR_TAKE_N, 4), QStringLiteral("take 4"));
    EXPECT_EQ(formatTableText(StringTable::STR_N_HOURS_MINUTES, 2, 30), QStringLiteral("2 hours and 30 minutes"));
    EXPECT_EQ(formatTableText(StringTable::STR_TIME_REMAINING, 2.5, "GB", "1 h"),
              QStringLiteral("2.5 GB remaining (1 h)"));
    EXPECT_EQ(formatTableText(StringTable::STR_N_CHANNELS, 6), QStringLiteral("6 channels"));
    std::string deleted;
    table.formatStdText(StringTable::STR_UNDO_DELETE, deleted, "1.0", "2.0");
    EXPECT_EQ(deleted, "L\xC3\xB6schen 1.0 bis 2.0");
    EXPECT_EQ(formatTableText(StringTable::STR_SOUND_N, 7), QStringLiteral("Klang Nr. 7"));
}

// The whole path through a compiled translation file: lrelease builds a .qm from a .ts that
// carries both contexts, with non-ASCII source and translation texts.
TEST(StringTableQt, ReadsACompiledTranslationFile)
{
    const QString lrelease = QStringLiteral("/usr/lib/qt6/bin/lrelease");
    if (!QFile::exists(lrelease))
        SKIP_OR_FAIL_WITHOUT("qt6-l10n-tools") << "lrelease is not installed";
    const QString dir = TestEnv::makeTempDir(QStringLiteral("qm"));
    QFile ts(dir + QStringLiteral("/de.ts"));
    ASSERT_TRUE(ts.open(QIODevice::WriteOnly));
    ts.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context><name>StringTableQt</name>
<message><source>Error</source><translation>Fehler</translation></message>
<message><source>Solf)" "\xC3\xA8" R"(ge - do re mi fa sol la si</source><translation>Solmisation - do re mi</translation></message>
<message><source>take %d</source><translation>Aufnahme %s</translation></message>
</context>
<context><name>UserContentTranslator</name>
<message><source>Black on White Background</source><translation>Schwarz auf Wei)" "\xC3\x9F" R"(</translation></message>
<message><source>de )" "\xE2\x80\x93" R"( female singing voice</source><translation>de )" "\xE2\x80\x93" R"( Sopran und Alt</translation></message>
</context>
</TS>
)");
    ts.close();
    const QString qm = dir + QStringLiteral("/de.qm");
    ASSERT_EQ(QProcess::execute(lrelease, {QStringLiteral("-silent"), ts.fileName(), QStringLiteral("-qm"), qm}), 0);

    QTranslator translator;
    ASSERT_TRUE(translator.load(qm));
    QCoreApplication::installTranslator(&translator);
    StringTableQt table;
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(tableText(StringTable::STR_ERROR), QStringLiteral("Fehler"));
    EXPECT_EQ(tableText(StringTable::STR_NOTES_SOLFEGE), QStringLiteral("Solmisation - do re mi"));
    EXPECT_EQ(tableText(StringTable::STR_TAKE_N), QStringLiteral("take %d")); // mismatched: English
    EXPECT_EQ(table.translateContentName("Black on White Background"), "Schwarz auf Wei\xC3\x9F");
    EXPECT_EQ(table.translateContentName("de \xE2\x80\x93 female singing voice"),
              "de \xE2\x80\x93 Sopran und Alt");
    EXPECT_EQ(table.translateContentName("Black on White Background 2"), "Black on White Background 2");
}

} // namespace StringTableQtTest
