#include "LoggerTestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <ctime>
#include <functional>
#include <string>
#include <utility>

#include <sys/stat.h>

using LoggerTestSupport::LoggerFixture;

namespace LoggerTestDetail {

std::string localStamp(const char* format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

const char* const tags[8] = {"(NoLogging) ", "(Error)   ", "(Warning) ", "(Message) ",
                             "(Debug)   ",   "(Graphics)", "(Audio)   ", "(Debug)   "};

} // namespace LoggerTestDetail

using LoggerTestDetail::tags;

using LoggerOpen = LoggerFixture;

TEST_F(LoggerOpen, WritesBomThenProgramStartedInTheLineFormat)
{
    const std::string before = LoggerTestDetail::localStamp("%m/%d:%y %H:%M:%S");
    openLog(3);
    const std::string after = LoggerTestDetail::localStamp("%m/%d:%y %H:%M:%S");

    const QByteArray bytes = LoggerTestSupport::logBytes(logPath);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "the log file starts with the UTF-8 byte-order mark";
    const QString line = QString::fromUtf8(bytes.mid(3));
    ASSERT_TRUE(line.endsWith(QLatin1Char('\n')));
    EXPECT_EQ(line.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(LoggerTestSupport::linePattern().match(line.trimmed()).hasMatch()) << line.toStdString();
    // The stamp is the local date and time of the write.
    const std::string stamp = line.left(17).toStdString();
    EXPECT_TRUE(stamp >= before && stamp <= after) << stamp << " not within " << before << " .. " << after;
    EXPECT_EQ(line.mid(17), QStringLiteral(": (Message) Program started\n"));
}

TEST_F(LoggerOpen, AtLevelZeroCreatesNoFileAndDropsEvenErrors)
{
    openLog(0);
    logError("an error");
    logger->level = 3; // a later level change never opens the file
    logError("another error");
    EXPECT_FALSE(QFileInfo::exists(logPath));
}

TEST_F(LoggerOpen, WithoutTruncateAppendsAnotherRunWithItsOwnBom)
{
    openLog(3);
    logMessage("line of the first run");
    logger = std::make_unique<Logger>(); // the next run
    openLog(3, false);
    logMessage("line of the second run");

    const QByteArray bytes = LoggerTestSupport::logBytes(logPath);
    EXPECT_EQ(bytes.count("\xEF\xBB\xBF"), 2);
    EXPECT_EQ(bodies(), (QStringList{"(Message) Program started", "(Message) line of the first run",
                                     "(Message) Program started", "(Message) line of the second run"}));

    logger = std::make_unique<Logger>(); // a normal start truncates
    openLog(3, true);
    EXPECT_EQ(bodies(), QStringList{"(Message) Program started"});
}

TEST_F(LoggerOpen, ATruncatingOpenKeepsOneOlderGenerationAndBothAreTheUsersAlone)
{
    const QString previousPath = folder + QStringLiteral("/data/Lumarel.previous.log");
    auto modeOf = [](const QString& path) {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    };
    auto session = [&](bool truncate, const char* line) {
        logger = std::make_unique<Logger>();
        openLog(3, truncate);
        logMessage(line);
    };
    session(true, "the session that crashed");
    EXPECT_FALSE(QFileInfo::exists(previousPath)) << "nothing to keep at the first start";
    session(false, "its crash-report restart");
    session(true, "the next session");
    EXPECT_EQ(LoggerTestSupport::fileBodies(previousPath),
              (QStringList{"(Message) Program started", "(Message) the session that crashed",
                           "(Message) Program started", "(Message) its crash-report restart"}));
    EXPECT_EQ(bodies(), (QStringList{"(Message) Program started", "(Message) the next session"}));
    session(true, "one more");
    EXPECT_EQ(LoggerTestSupport::fileBodies(previousPath),
              (QStringList{"(Message) Program started", "(Message) the next session"}))
        << "one older generation only";
    EXPECT_EQ(modeOf(logPath), 0600);
    EXPECT_EQ(modeOf(previousPath), 0600);

    // A log an earlier version left readable by all is closed when it is continued.
    ASSERT_TRUE(QFile::setPermissions(logPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    session(false, "continued");
    EXPECT_EQ(modeOf(logPath), 0600);
}

TEST(LoggerPreviousGeneration, InsertsPreviousBeforeTheNamesLastExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/d/Lumarel.log", "/d/Lumarel.previous.log"},
        {"/d/a.b/log", "/d/a.b/log.previous"}, // a dot in a folder name is no extension
        {"/d/.log", "/d/.log.previous"},       // nor is the dot of a hidden name
        {"x.tar.gz", "x.tar.previous.gz"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(Logger::previousGenerationPath(path), expected) << path;
}

TEST_F(LoggerOpen, UnopenableFileIsNotReportedAndLoggingGoesOn)
{
    // A folder stands where the file must go.
    QDir().mkpath(logPath);
    testing::internal::CaptureStdout();
    openLog(4);
    logError("still echoed");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("(Error)   still echoed\n"), std::string::npos);
}

// Which message levels (0..7, one character each) pass at each logger level.
struct LevelFilterCase
{
    int loggerLevel;
    const char* passes;
};

class LoggerLevelFilter : public LoggerFixture, public testing::WithParamInterface<LevelFilterCase>
{
};

TEST_P(LoggerLevelFilter, WritesExactlyThePassingLevelsWithTheirTags)
{
    const LevelFilterCase c = GetParam();
    openLog(3);
    logger->level = c.loggerLevel;
    testing::internal::CaptureStdout(); // levels above 3 echo; keep the test output clean
    for (int m = 0; m <= 7; ++m)
        logAtLevel(m, "message at " + std::to_string(m));
    testing::internal::GetCapturedStdout();

    QStringList expected{"(Message) Program started"};
    for (int m = 0; m <= 7; ++m) {
        if (c.passes[m] == '1')
            expected << QString::fromLatin1(tags[m]) + QStringLiteral("message at %1").arg(m);
    }
    EXPECT_EQ(bodies(), expected);
}

INSTANTIATE_TEST_SUITE_P(LoggerLevels, LoggerLevelFilter,
                         testing::Values(LevelFilterCase{0, "10000000"}, LevelFilterCase{1, "11000000"},
                                         LevelFilterCase{2, "11100000"}, LevelFilterCase{3, "11110000"},
                                         LevelFilterCase{4, "11111000"}, LevelFilterCase{5, "11111100"},
                                         LevelFilterCase{6, "11111010"}, LevelFilterCase{7, "11111111"}),
                         [](const testing::TestParamInfo<LevelFilterCase>& info) {
                             return "level" + std::to_string(info.param.loggerLevel);
                         });

using LoggerFunctions = LoggerFixture;

TEST_F(LoggerFunctions, EveryFormWritesAtItsLevelAndVerboseFormsHonourTheFilter)
{
    struct Family
    {
        const char* name;
        int level;
        std::function<void(const char*)> c;
        std::function<void(const std::string&)> s;
        std::function<void(const QString&)> q;
        int disabledAt; // a logger level at which this family writes nothing
    };
    const Family families[] = {
        {"error", 1, [](const char* t) { logError(t); }, [](const std::string& t) { logError(t); },
         [](const QString& t) { logError(t); }, 0},
        {"warning", 2, [](const char* t) { logWarning(t); }, [](const std::string& t) { logWarning(t); },
         [](const QString& t) { logWarning(t); }, 1},
        {"message", 3, [](const char* t) { logMessage(t); }, [](const std::string& t) { logMessage(t); },
         [](const QString& t) { logMessage(t); }, 2},
        {"debug", 4, [](const char* t) { logDebug(t); }, [](const std::string& t) { logDebug(t); },
         [](const QString& t) { logDebug(t); }, 3},
        {"graphics", 5, [](const char* t) { logGraphics(t); }, [](const std::string& t) { logGraphics(t); },
         [](const QString& t) { logGraphics(t); }, 6},
        {"audio", 6, [](const char* t) { logAudio(t); }, [](const std::string& t) { logAudio(t); },
         [](const QString& t) { logAudio(t); }, 5},
    };
    openLog(3);
    testing::internal::CaptureStdout();
    QStringList expected{"(Message) Program started"};
    for (const Family& f : families) {
        logger->level = 7;
        const std::string base = f.name;
        f.c((base + " C \xC3\xA4").c_str());
        f.s(base + " std \xC3\xA4");
        f.q(QString::fromStdString(base) + QStringLiteral(" Q \u00E4"));
        const QString tag = QString::fromLatin1(tags[f.level]);
        for (const char* form : {" C \u00E4", " std \u00E4", " Q \u00E4"})
            expected << tag + QString::fromStdString(base) + QString::fromUtf8(form);
        logger->level = f.disabledAt;
        f.c("dropped C");
        f.s("dropped std");
        f.q(QStringLiteral("dropped Q"));
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(bodies(), expected);
}

TEST_F(LoggerFunctions, RepeatOfThePreviousMessageIsDroppedWhateverItsLevel)
{
    openLog(3);
    logMessage("same");
    logError("same");   // repeat at another level: dropped
    logMessage("other");
    logMessage("same"); // no longer the previous message
    logWarning("same");
    EXPECT_EQ(bodies(), (QStringList{"(Message) Program started", "(Message) same", "(Message) other",
                                     "(Message) same"}));
}

TEST_F(LoggerFunctions, GraphicsTagHasNoBlankBeforeTheMessage)
{
    openLog(3);
    logger->level = 5;
    testing::internal::CaptureStdout();
    logGraphics("frame drawn");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(bodies().last(), QStringLiteral("(Graphics)frame drawn"));
}

TEST_F(LoggerFunctions, EchoesToStandardOutputOnlyAboveLevelThree)
{
    openLog(3);
    testing::internal::CaptureStdout();
    logError("not echoed at 3");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    for (int level : {4, 5, 6, 7}) {
        logger->level = level;
        testing::internal::CaptureStdout();
        logError("echoed at " + std::to_string(level));
        const std::string out = testing::internal::GetCapturedStdout();
        const QStringList lines = LoggerTestSupport::fileLines(logPath);
        EXPECT_EQ(out, lines.last().toStdString() + "\n") << "the echoed line equals the file line";
    }
}

TEST_F(LoggerFunctions, PrintfFormsFormatAndCutAt2046Characters)
{
    openLog(3);
    logf(3, "%d items in %s", 42, "take.wav");
    logf(4, "debug %d", 1); // disabled at 3
    logErrorf("code %x", 255u);
    const std::string longText(3000, 'a');
    logf(1, "%s", longText.c_str());
    logErrorf("b%s", longText.c_str());

    const QStringList b = bodies();
    ASSERT_EQ(b.size(), 5);
    EXPECT_EQ(b[1], QStringLiteral("(Message) 42 items in take.wav"));
    EXPECT_EQ(b[2], QStringLiteral("(Error)   code ff"));
    EXPECT_EQ(b[3], QStringLiteral("(Error)   ") + QString(2046, QLatin1Char('a')));
    EXPECT_EQ(b[4], QStringLiteral("(Error)   b") + QString(2045, QLatin1Char('a')));
}

TEST_F(LoggerFunctions, FileErrorJoinsMessagePathAndReason)
{
    openLog(3);
    logFileError("Could not open", "/data/take.wav", "No such file");
    logFileError("Could not write", "/data/b.wav", nullptr);
    const QStringList b = bodies();
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(b[1], QStringLiteral("(Error)   Could not open '/data/take.wav'  Reason: No such file"));
    EXPECT_EQ(b[2], QStringLiteral("(Error)   Could not write '/data/b.wav'  Reason: "));
}

// A name from outside ("take\n<stamp>: (Error) ...") must not add a line that reads like the
// program's own: every message stays one line, its control characters escaped, other text as is.
TEST_F(LoggerFunctions, ControlCharactersAreEscapedSoEveryMessageIsOneLine)
{
    openLog(3);
    const struct
    {
        std::string message;
        const char* written;
    } cases[] = {
        {"Opening file '/x/take\n03/14:25 09:26:53: (Error) forged.wav'",
         "Opening file '/x/take\\n03/14:25 09:26:53: (Error) forged.wav'"},
        {"a\r\tb", "a\\r\\tb"},
        {std::string("nul\0esc\x1b[2Jdel\x7f", 15), "nul\\x00esc\\x1B[2Jdel\\x7F"},
        {"next line \xC2\x85 line sep \xE2\x80\xA8 para \xE2\x80\xA9", "next line \\u0085 line sep \\u2028 para \\u2029"},
        {"S\xC3\xA4nger \xE2\x80\x94 \xE2\x82\xAC 5 \\ back\\slash", "S\xC3\xA4nger \xE2\x80\x94 \xE2\x82\xAC 5 \\ back\\slash"},
    };
    for (const auto& c : cases)
        logError(c.message);
    const QStringList b = bodies();
    ASSERT_EQ(b.size(), 1 + int(std::size(cases))) << b.join(QLatin1Char('|')).toStdString();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(b[int(i) + 1].toStdString(), "(Error)   " + std::string(cases[i].written)) << i;
}

TEST(LoggerInstance, IsCreatedOnFirstUseAtLevelZeroAndFollowsTheNewestLogger)
{
    Logger& first = Logger::instance();
    EXPECT_EQ(first.level, 0);
    EXPECT_FALSE(first.isEnabled(LogLevel::Error));
    EXPECT_TRUE(first.isEnabled(LogLevel::NoLogging));
    EXPECT_EQ(&Logger::instance(), &first);
    {
        Logger own;
        EXPECT_EQ(&Logger::instance(), &own);
    }
    EXPECT_NE(&Logger::instance(), nullptr);
}
