// Non-finite numbers in a settings file ("inf", "nan", "1e400" and their spellings) across the whole
// settings layer: every record refuses them like a value out of range (the current value stays),
// and nothing non-finite is ever written back.
#include "SettingsLayerFixture.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <string>

namespace SettingsNonFiniteTestHelpers {

using namespace SettingsLayerFixture;

// Every attribute of the built-in defaults whose value has a decimal point (the written form of
// doubles and floats), its value replaced by the next of `values` in turn, or by `only` when given.
// The XML declaration is left alone. Counts the attributes replaced.
std::string withEveryDecimalReplaced(const std::string& defaults, int& replaced, const char* only = nullptr)
{
    static const char* const values[] = {"inf", "nan", "1e400", "-inf", "NaN", "Infinity", "-1e999", "nan(0x1)"};
    const std::size_t bodyStart = defaults.find("?>") + 2;
    const QString body = QString::fromStdString(defaults.substr(bodyStart));
    static const QRegularExpression decimal(R"re((\s[A-Za-z_][A-Za-z0-9_.-]*=")-?[0-9]+\.[0-9]+")re");
    QString out;
    qsizetype at = 0;
    replaced = 0;
    for (const QRegularExpressionMatch& m : decimal.globalMatch(body)) {
        out += body.mid(at, m.capturedStart() - at) + m.captured(1);
        out += QString::fromLatin1(only ? only : values[replaced % std::size(values)]) + '"';
        at = m.capturedEnd();
        ++replaced;
    }
    out += body.mid(at);
    return defaults.substr(0, bodyStart) + out.toStdString();
}

std::string writeTemp(const QString& dir, const char* name, const std::string& text)
{
    const QString path = dir + '/' + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.data(), qint64(text.size()));
    return path.toStdString();
}

// Every record and every schema of every table, each as its own saved text.
std::string everythingSaved(SettingsLayer& layer)
{
    std::string all;
    const auto add = [&](LoadableFromXML& record, const char* name) {
        std::string text;
        record.saveToString(text, false, nullptr, name);
        all += text + '\n';
    };
    for (LoadableFromXML* record : layer.records())
        add(*record, nullptr);
    layer.forEachTable([&](auto& table) {
        for (auto& [name, schema] : table.schemas)
            add(schema, name.c_str());
    });
    return all;
}

// The first attribute in `text` with a non-finite value, or an empty text.
std::string firstNonFinite(const std::string& text)
{
    static const QRegularExpression nonFinite(R"re([A-Za-z0-9_]+="[-+]?(inf|infinity|nan(\([^"]*\))?)")re",
                                              QRegularExpression::CaseInsensitiveOption);
    return nonFinite.match(QString::fromStdString(text)).captured().toStdString();
}

} // namespace SettingsNonFiniteTestHelpers

using namespace SettingsNonFiniteTestHelpers;

// The user's file holds non-finite numbers in every decimal attribute: read over the defaults, each
// is refused exactly as an empty value, so the defaults stay, and the file written at exit holds
// nothing non-finite.
TEST(SettingsNonFinite, UserFileValuesAreRefusedAndNeverWrittenBack)
{
    const QString dir = TestEnv::makeTempDir("nonfinite");
    const std::string defaults = SettingsLayerFixture::readFileText(defaultsSource);
    ASSERT_FALSE(defaults.empty());
    int replaced = 0;
    int emptied = 0;
    const std::string hostile = writeTemp(dir, "Hostile.hv", withEveryDecimalReplaced(defaults, replaced));
    const std::string empty = writeTemp(dir, "Empty.hv", withEveryDecimalReplaced(defaults, emptied, ""));
    ASSERT_GT(replaced, 100);
    ASSERT_EQ(replaced, emptied);

    // Start with the defaults, then the user's file (none for an empty path), then exit.
    const auto savedAtExit = [&](const std::string& userFile) {
        SettingsLayer layer;
        EXPECT_TRUE(layer.loadDefaults());
        EXPECT_TRUE(userFile.empty() || layer.loadUserFile(userFile));
        const QString path = dir + "/UserSettings.hv";
        layer.saveUserFile(path.toStdString());
        return SettingsLayerFixture::readFileText(path);
    };
    const std::string defaultsOnly = savedAtExit(std::string());
    const std::string saved = savedAtExit(hostile);
    EXPECT_EQ(firstNonFinite(saved), "");
    EXPECT_EQ(saved, savedAtExit(empty));

    // Every value is the default one, except in the filters of the default formant node: a file
    // replaces that list, so its filters are new ones, whose refused values are a new filter's.
    const QStringList savedLines = QString::fromStdString(saved).split('\n');
    const QStringList defaultLines = QString::fromStdString(defaultsOnly).split('\n');
    ASSERT_EQ(savedLines.size(), defaultLines.size());
    for (qsizetype i = 0; i < savedLines.size(); ++i) {
        if (savedLines[i] != defaultLines[i]) {
            EXPECT_TRUE(savedLines[i].trimmed().startsWith("<Filter ")) << savedLines[i].toStdString();
        }
    }
}

// The same values as the built-in defaults themselves, so that every record and every schema reads
// them (built-in schemas are skipped in a user file): each is refused exactly as an empty value,
// which keeps the value the record had before reading.
TEST(SettingsNonFinite, EveryRecordAndSchemaRefusesThemLikeAnEmptyValue)
{
    const QString dir = TestEnv::makeTempDir("nonfinitedefaults");
    const std::string defaults = SettingsLayerFixture::readFileText(defaultsSource);
    int replaced = 0;
    int emptied = 0;
    const std::string hostile = writeTemp(dir, "Hostile.hv", withEveryDecimalReplaced(defaults, replaced));
    const std::string empty = writeTemp(dir, "Empty.hv", withEveryDecimalReplaced(defaults, emptied, ""));
    ASSERT_EQ(replaced, emptied);

    SettingsLayer refused;
    ASSERT_TRUE(refused.loadDefaults(hostile.c_str()));
    SettingsLayer left;
    ASSERT_TRUE(left.loadDefaults(empty.c_str()));
    const std::string saved = everythingSaved(refused);
    EXPECT_EQ(firstNonFinite(saved), "");
    EXPECT_EQ(saved, everythingSaved(left));
}
