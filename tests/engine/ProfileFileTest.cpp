// Settings profile files: the start-up sequence (defaults, then the user file in merge mode), the
// user file written at exit, old and exported files, rejected imports, and saves that fail or die
// half way without harming the previous file.
#include "Engine/settings/Profile.h"
#include "core/NMException.h"

#include "ProfileTestSupport.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ProfileFileTestHelpers {

using ProfileTestSupport::ProfileTestRecord;

std::string readProfileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}

void writeProfileBytes(const QString& path, const std::string& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), qint64(bytes.size()));
}

// Runs `body` in a child process whose files may not grow beyond `maxFileBytes`. With
// `dieOnLimit` the child dies at the first write past the limit, as a crash in the middle of
// writing would; otherwise that write fails. Answers the child's wait status.
int runWithFileSizeLimit(rlim_t maxFileBytes, bool dieOnLimit, const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit limit{maxFileBytes, maxFileBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        if (dieOnLimit)
            std::signal(SIGXFSZ, [](int) { ::_exit(77); });
        else
            std::signal(SIGXFSZ, SIG_IGN);
        int code = 2;
        try {
            code = body();
        } catch (...) {
            code = 3;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

} // namespace ProfileFileTestHelpers

using namespace ProfileFileTestHelpers;

TEST(ProfileFile, UserFileIsMergedOverTheDefaultsAndWrittenBackWhole)
{
    const QString dir = TestEnv::makeTempDir("profilemerge");
    const std::string userPath = (dir + "/UserSettings.hv").toStdString();
    ProfileTestRecord options("Options"), freq("Freq"), linLog("LinLog");
    Profile global;
    for (ProfileTestRecord* r : {&options, &freq, &linLog})
        global.addItem(r);

    // First start: no user file yet.
    ASSERT_TRUE(global.loadFromString("<Harvelin releaseVersion=\"2\" build=\"0.8.21.1748\">"
                                      "<Options value=\"1\" label=\"builtIn\"/><Freq value=\"2\"/>"
                                      "<LinLog value=\"3\" label=\"log\"/></Harvelin>"));
    global.applyItems(true);
    EXPECT_FALSE(global.loadFromFile(userPath.c_str()));
    EXPECT_EQ(options.value, 1);
    EXPECT_EQ(freq.label, "default");

    // The user file holds Options without a label and an element no record claims.
    writeProfileBytes(dir + "/UserSettings.hv",
               "<Harvelin releaseVersion=\"7\" build=\"10106\"><Options value=\"10\"/><Old/></Harvelin>");
    LoadableFromXML::mergeMode = true;
    EXPECT_TRUE(global.loadFromFile(userPath.c_str()));
    global.applyItems(false);
    LoadableFromXML::mergeMode = false;
    EXPECT_EQ(options.value, 10);
    EXPECT_EQ(options.label, "builtIn"); // absent attribute: the default stays
    EXPECT_EQ(freq.value, 2);            // absent element: untouched
    EXPECT_EQ(linLog.label, "log");

    // Exit: a copy without document stores every record into a fresh document.
    freq.value = 20;
    Profile copy(global, false);
    copy.storeItems(true, true);
    copy.saveToFile(userPath.c_str());
    const std::string expected = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<Harvelin releaseVersion=\"7\" build=\"10106\">\n"
                                 "  <Freq value=\"20\" label=\"default\"/>\n"
                                 "  <LinLog value=\"3\" label=\"log\"/>\n"
                                 "  <Options value=\"10\" label=\"builtIn\"/>\n"
                                 "</Harvelin>";
    EXPECT_EQ(readProfileBytes(dir + "/UserSettings.hv"), expected);
    // Written in place of the old file: no temporary file is left beside it.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"UserSettings.hv"});
}

TEST(ProfileFile, OldAndExportedFilesLoad)
{
    // An old user file: byte-order mark, CR LF, release version 2, an unclaimed element.
    Profile old;
    ProfileTestRecord alpha("Alpha");
    old.addItem(&alpha);
    ASSERT_TRUE(old.loadFromFile(TestEnv::fixture("profile/old-user-settings-v2.hv").toUtf8().constData()));
    EXPECT_EQ(LoadableFromXML::loadedReleaseVersion, 2);
    EXPECT_TRUE(old.isIncluded("Retired"));
    old.applyItems(false);
    EXPECT_EQ(alpha.value, 5);
    old.storeItems(false, false);
    std::string text;
    old.saveToString(text);
    EXPECT_NE(text.find("  <Retired flag=\"true\">\n"
                        "    <!-- kept as it is -->\n"
                        "    <Note>spaced text</Note>\n"
                        "  </Retired>\n"
                        "  <Alpha value=\"5\" label=\"default\"/>\n"
                        "</Harvelin>"),
              std::string::npos)
        << text;

    // An exported profile round-trips byte for byte (header, content description, record).
    const QString exported = TestEnv::fixture("profile/exported-time-zoom.lmxp");
    Profile profile;
    ProfileTestRecord zoom("TimeZoom");
    profile.addItem(&zoom);
    ASSERT_TRUE(profile.loadFromFile(exported.toUtf8().constData()));
    EXPECT_EQ(profile.description, "Shows ten seconds & more");
    EXPECT_EQ(profile.includedContent, 2);
    EXPECT_EQ(profile.contentDescriptions[1], "10.0s");
    std::string header;
    profile.writeHeader(header, true);
    EXPECT_EQ(header, readProfileBytes(exported));
}

TEST(ProfileFile, RejectedImportKeepsThePreviousDocument)
{
    const QString dir = TestEnv::makeTempDir("profileimport");
    struct Case
    {
        const char* file;
        const char* content;
        const char* messageEnd;
    };
    const Case cases[] = {
        {"options.lmxp", "<Options><Alpha value=\"2\"/></Options>", "<Options> is unexpected in this context"},
        {"newer.lmxp", "<Harvelin releaseVersion=\"8\"><Alpha value=\"2\"/></Harvelin>",
         "more recent than yours."},
        {"broken.lmxp", "<Harvelin><Alpha value=\"2\"></Harvelin>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeProfileBytes(dir + "/" + c.file, c.content);
        Profile profile(true);
        ProfileTestRecord alpha("Alpha");
        profile.addItem(&alpha);
        ASSERT_TRUE(profile.loadFromString("<Harvelin name=\"Previous\"><Beta/></Harvelin>"));
        std::string before;
        profile.saveToString(before);
        try {
            profile.loadFromFile((dir + "/" + c.file).toUtf8().constData());
            ADD_FAILURE() << "accepted";
        } catch (const InvalidXMLException& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind(std::string(c.messageEnd)), message.size() - std::strlen(c.messageEnd));
            EXPECT_NE(message.find(c.file), std::string::npos);
        }
        std::string after;
        profile.saveToString(after);
        EXPECT_EQ(after, before);
        EXPECT_EQ(profile.name, "Previous");
        EXPECT_EQ(alpha.value, -1);
    }
}

// A save that dies or fails while writing must leave the previous user file complete.
TEST(ProfileFile, InterruptedOrFailedSaveKeepsThePreviousFile)
{
    const QString dir = TestEnv::makeTempDir("profilesave");
    const QString path = dir + "/UserSettings.hv";
    const std::string previous = "<Harvelin releaseVersion=\"7\" build=\"10106\"><Options value=\"1\"/></Harvelin>";
    writeProfileBytes(path, previous);

    Profile profile;
    ProfileTestRecord options("Options");
    options.label = std::string(64 * 1024, 'x'); // far more than the child may write
    profile.addItem(&options);
    profile.storeItems(true, true);
    const auto save = [&] {
        try {
            profile.saveToFile(path.toUtf8().constData());
            return 1;
        } catch (const IOException&) {
            return 0; // the failure is reported
        }
    };

    const int died = runWithFileSizeLimit(4096, true, save);
    ASSERT_TRUE(WIFEXITED(died));
    EXPECT_EQ(WEXITSTATUS(died), 77); // the child really died while writing
    EXPECT_EQ(readProfileBytes(path), previous);

    const int failed = runWithFileSizeLimit(4096, false, save);
    ASSERT_TRUE(WIFEXITED(failed));
    EXPECT_EQ(WEXITSTATUS(failed), 0);
    EXPECT_EQ(readProfileBytes(path), previous);

    // A folder where the file should be: reported, nothing replaced.
    QDir(dir).mkdir("Blocked.hv");
    EXPECT_THROW(profile.saveToFile((dir + "/Blocked.hv").toUtf8().constData()), IOException);
    EXPECT_TRUE(QDir(dir + "/Blocked.hv").exists());
}
