// The whole settings layer across a restart: built-in defaults, the user's changes written at
// exit, the user's file read back over the defaults at the next start, and written again without
// a change -- also in a German locale, whose decimal comma must never reach a file; and what a
// broken or newer user file tells the user.
#include "SettingsLayerFixture.h"

#include "core/NMException.h"

#include "common/TestMain.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <locale.h>
#include <string>

namespace SettingsRoundTripTestHelpers {

using namespace SettingsLayerFixture;

// Set in the child process of the locale test: the folder the child writes its files into, and
// that the child must run with a decimal comma.
constexpr const char* outputFolderVariable = "LUMAREL_ROUNDTRIP_OUTPUT";
constexpr const char* expectCommaVariable = "LUMAREL_ROUNDTRIP_EXPECT_DECIMAL_COMMA";
constexpr const char* roundTripTestName = "SettingsRoundTrip.UserFileSurvivesARestartUnchanged";

// The user's own changes between start and exit.
void makeUserChanges(SettingsLayer& layer)
{
    ColorGradientModel mine = layer.colorMaps.schemas.at("Blue-Dark Orange");
    mine.gamma = 0.45;
    mine.reverseColors();
    std::string name = "My Map";
    ASSERT_TRUE(layer.colorMaps.storeSchema(name, mine, false));
    layer.colorMaps.hiddenNames.insert("Dark Orange");
    layer.freq.a1Freq = 442.5;
    layer.freq.buildNoteTables();
    layer.imageExport.videoFrameRate = 29.97;
    // The options root: plain values (one back to the constructor's default, which the defaults
    // file overrides), a text, and the current default formant node.
    layer.options.sliderTransparencyValue = 80;
    layer.options.setPlaybackSpeed(1.25);
    layer.options.vowelChartProfile = "Mein Profil";
    ASSERT_FALSE(layer.options.defaultFormantNode->filters.empty());
    layer.options.defaultFormantNode->filters.front().frequency = 750.0;
    // The live analysis settings.
    layer.options.analyzerData.pitchThreshold = 0.9;
    layer.options.analyzerData.windowFunction = 3;
    layer.options.analyzerData.setNumPointsPerTransform(2048);
    layer.rulers.addFreeRuler(523.25f);
}

std::string entryText(ColorGradientModel& map)
{
    std::string text;
    map.saveToString(text, false);
    return text;
}

} // namespace SettingsRoundTripTestHelpers

using namespace SettingsRoundTripTestHelpers;

TEST(SettingsRoundTrip, UserFileSurvivesARestartUnchanged)
{
    if (qEnvironmentVariableIsSet(expectCommaVariable)) { // the locale test's child: prove the locale took
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    const QString dir = qEnvironmentVariableIsSet(outputFolderVariable) ? qEnvironmentVariable(outputFolderVariable)
                                                                        : TestEnv::makeTempDir("roundtrip");
    const std::string userPath = (dir + "/UserSettings.hv").toStdString();
    std::string firstText;
    std::string myMapText;

    { // First start: no user file yet.
        SettingsLayer layer;
        ASSERT_TRUE(layer.loadDefaults());
        EXPECT_FALSE(layer.loadUserFile(userPath));
        ASSERT_EQ(layer.colorMaps.schemas.size(), 32u);
        EXPECT_EQ(layer.colorMaps.currentName, "Lumarel Video");
        makeUserChanges(layer);
        myMapText = entryText(layer.colorMaps.schemas.at("My Map"));
        layer.saveUserFile(userPath);
        firstText = readFileText(QString::fromStdString(userPath));
    }
    ASSERT_FALSE(firstText.empty());

    // Built-in entries stay out of the user's file; the user's own map, choice and hidden name
    // are in it.
    const XmlDocument userDocument = XmlDocument::parse(firstText);
    EXPECT_EQ(firstText.find("isDefault=\"true\""), std::string::npos);
    const XmlElement colorMapTable = userDocument.root().findChild("ColorGradientTable");
    ASSERT_EQ(colorMapTable.countChildren("ColorGradient"), 1);
    EXPECT_EQ(colorMapTable.findChild("ColorGradient").findAttribute("name").value(), "My Map");
    EXPECT_EQ(colorMapTable.findAttribute("current").value(), "My Map");
    EXPECT_EQ(colorMapTable.findChild("Hidden").findAttribute("h0").value(), "Dark Orange");

    { // Next start: the defaults, then the user's file over them.
        SettingsLayer layer;
        ASSERT_TRUE(layer.loadDefaults());
        ASSERT_TRUE(layer.loadUserFile(userPath));
        EXPECT_EQ(layer.colorMaps.schemas.size(), 33u);
        EXPECT_EQ(layer.colorMaps.builtInNames.size(), 32u);
        EXPECT_EQ(layer.colorMaps.currentName, "My Map");
        EXPECT_EQ(entryText(layer.colorMaps.schemas.at("My Map")), myMapText);
        EXPECT_TRUE(layer.colorMaps.schemas.at("Lumarel Video").isDefault);
        EXPECT_EQ(layer.colorMaps.hiddenNames.count("Dark Orange"), 1u);
        EXPECT_EQ(layer.freq.a1Freq, 442.5);
        EXPECT_EQ(layer.imageExport.videoFrameRate, 29.97);
        EXPECT_EQ(layer.options.sliderTransparencyValue, 80);
        EXPECT_EQ(layer.options.playbackSpeed, 1.25);
        EXPECT_EQ(layer.options.lastCustomPlaybackSpeed, 1.25);
        EXPECT_EQ(layer.options.vowelChartProfile, "Mein Profil");
        EXPECT_EQ(layer.options.levelPeakHistorySecs, 3); // untouched: the defaults file's value
        EXPECT_EQ(layer.options.defaultFormantNode->filters.front().frequency, 750.0);
        EXPECT_EQ(layer.options.builtInDefaultFormantNode->filters.front().frequency, 800.0);
        EXPECT_EQ(layer.options.analyzerData.pitchThreshold, 0.9);
        EXPECT_EQ(layer.options.analyzerData.windowFunction, 3);
        EXPECT_EQ(layer.options.analyzerData.getNumPointsPerTransform(), 2048);
        ASSERT_EQ(layer.rulers.freeRulers.size(), 1u);
        EXPECT_EQ(layer.rulers.freeRulers.front().value, 523.25f);

        // Exit again without a change: the same file.
        layer.saveUserFile(userPath);
        EXPECT_EQ(readFileText(QString::fromStdString(userPath)), firstText);
    }

    if (qEnvironmentVariableIsSet(outputFolderVariable)) { // tell the parent whose folders the paths name
        QFile root(dir + "/root.txt");
        ASSERT_TRUE(root.open(QIODevice::WriteOnly));
        root.write(TestEnv::root().toUtf8());
    }
}

// The same round trip in a child process whose locale writes numbers with a decimal comma.
TEST(SettingsRoundTripLocale, GermanLocaleWritesTheSameFile)
{
    const locale_t probe = ::newlocale(LC_ALL_MASK, "de_DE.UTF-8", locale_t(0)); // a probe, not a switch
    if (probe == locale_t(0))
        SKIP_OR_FAIL_WITHOUT("the locale de_DE.UTF-8") << "the locale de_DE.UTF-8 is not installed";
    ::freelocale(probe);

    // This process's own file, in whatever locale it runs.
    const QString here = TestEnv::makeTempDir("roundtriphere");
    {
        SettingsLayer layer;
        ASSERT_TRUE(layer.loadDefaults());
        makeUserChanges(layer);
        layer.saveUserFile((here + "/UserSettings.hv").toStdString());
    }

    const QString there = TestEnv::makeTempDir("roundtripgerman");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "de_DE.UTF-8");
    environment.insert("LANG", "de_DE.UTF-8");
    environment.insert(outputFolderVariable, there);
    environment.insert(expectCommaVariable, "1");
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString("--gtest_filter=") + roundTripTestName});
    ASSERT_TRUE(child.waitForFinished(240000)) << "the child did not finish";
    const QString output = QString::fromUtf8(child.readAll());
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    ASSERT_EQ(child.exitCode(), 0) << output.toStdString();
    ASSERT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();

    // Paths below each process's private home differ; everything else must be the same bytes.
    const auto normalised = [](const QString& folder, const QString& root) {
        return QString::fromStdString(readFileText(folder + "/UserSettings.hv")).replace(root, "<root>").toStdString();
    };
    const std::string german = normalised(there, QString::fromStdString(readFileText(there + "/root.txt")));
    EXPECT_EQ(german, normalised(here, TestEnv::root()));
    EXPECT_NE(german.find("a1Freq=\"442.5\""), std::string::npos);
    EXPECT_NE(german.find("videoFrameRate=\"29.969999999999999\""), std::string::npos); // fifteen decimals
    EXPECT_NE(german.find("gamma=\"0.45\""), std::string::npos);
    EXPECT_NE(german.find("playbackSpeed=\"1.25\""), std::string::npos);
    EXPECT_NE(german.find("pitchThreshold=\"0.9\""), std::string::npos);
    EXPECT_NE(german.find("frequency=\"750.0\""), std::string::npos);
    const QRegularExpression commaNumber("=\"-?[0-9]+,[0-9]+\"");
    EXPECT_FALSE(commaNumber.match(QString::fromStdString(german)).hasMatch())
        << commaNumber.match(QString::fromStdString(german)).captured().toStdString();
}

// A user file that is cut short or damaged, or that a newer version wrote, is refused with a
// message naming the file, the line and the text there; the settings stay the defaults.
TEST(SettingsUserFileErrors, RefusedFileNamesThePlaceAndKeepsTheDefaults)
{
    const QString dir = TestEnv::makeTempDir("usererrors");
    const std::string userPath = (dir + "/UserSettings.hv").toStdString();
    std::string defaultsOnly;
    std::string saved;
    {
        SettingsLayer layer;
        ASSERT_TRUE(layer.loadDefaults());
        layer.saveUserFile(userPath);
        defaultsOnly = readFileText(QString::fromStdString(userPath));
        makeUserChanges(layer);
        layer.saveUserFile(userPath);
        saved = readFileText(QString::fromStdString(userPath));
    }
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = saved;
        const std::size_t at = text.find(from);
        return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
    };

    struct Case
    {
        const char* name;
        std::string content;
        const char* messageStart; // followed by the path
        std::string badLine;      // the excerpt: the whole line the error is on
        const char* messageEnd;
    };
    const Case cases[] = {
        {"mismatched end tag", replaced("</ColorGradientTable>", "</ColorGradientTabel>"),
         "XML Parsing Error in file '", "  </ColorGradientTabel>", ""},
        {"newer version", replaced("releaseVersion=\"7\"", "releaseVersion=\"8\""), "Error in file '",
         "<Harvelin releaseVersion=\"8\" build=\"10106\">", "more recent than yours."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.content.empty());
        {
            QFile file(QString::fromStdString(userPath));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content.data(), qint64(c.content.size()));
        }
        const std::size_t lineStart = c.content.rfind('\n', c.content.find(c.badLine)) + 1;
        const int line = int(std::count(c.content.begin(), c.content.begin() + std::ptrdiff_t(lineStart), '\n')) + 1;

        SettingsLayer layer;
        ASSERT_TRUE(layer.loadDefaults());
        try {
            layer.loadUserFile(userPath);
            ADD_FAILURE() << "accepted";
        } catch (const InvalidXMLException& e) {
            const std::string message = e.what();
            const std::string place = std::string(c.messageStart) + userPath + "' at line " + std::to_string(line) +
                                      ", position ";
            EXPECT_TRUE(message.starts_with(place)) << message;
            EXPECT_NE(message.find(":\n" + c.badLine + "\n"), std::string::npos) << message;
            EXPECT_TRUE(message.ends_with(c.messageEnd)) << message;
            EXPECT_EQ(e.line, line);
        }
        const std::string afterPath = (dir + "/after.hv").toStdString();
        layer.saveUserFile(afterPath);
        EXPECT_EQ(readFileText(QString::fromStdString(afterPath)), defaultsOnly);
    }
}
