// The user's settings file at start-up: a file this program cannot use is kept (moved aside, or
// left alone for a newer version) and never becomes the target of the save at exit.
#include "app/UserSettingsFile.h"

#include "common/TestMain.h"
#include "core/NMException.h"
#include "Engine/settings/LoadableFromXML.h"
#include "Engine/settings/Profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace UserSettingsFileTest_detail {

// A record that reads "value" and refuses an element marked refuse="1", as a record does with
// content it cannot accept.
class ProbeRecord : public LoadableFromXML
{
public:
    int value = 0;
    void readXML(const XmlElement& element) override
    {
        if (!element.findAttribute("refuse").isEmpty())
            throw InvalidXMLException(element, InvalidXMLException::UnexpectedElement, std::string());
        getXmlInt(value, element, "value");
    }
    std::string getElementName() const override { return "Probe"; }
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

const QDateTime moment(QDate(2026, 12, 13), QTime(15, 30, 0));
constexpr const char* asideSuffix = ".unreadable-2026-12-13-153000";

struct Case
{
    const char* name;
    QByteArray content;
    UserSettingsFile::Outcome outcome;
    int value; // the record's value after loading (0: untouched)
};

TEST(UserSettingsFile, AFileThatCannotBeUsedIsKeptAndNeverSavedOver)
{
    using Outcome = UserSettingsFile::Outcome;
    const QByteArray current = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<Harvelin releaseVersion=\"7\" build=\"10106\"><Probe value=\"5\"/></Harvelin>\n";
    const Case cases[] = {
        {"read", current, Outcome::Read, 5},
        {"malformed", "<Harvelin releaseVersion=\"7\"><Probe value=\"5\"", Outcome::SetAside, 0},
        {"empty", "", Outcome::SetAside, 0},
        {"entity declarations", "<?xml version=\"1.0\"?><!DOCTYPE Harvelin [<!ENTITY a \"aaaaaaaa\">]><Harvelin>&a;</Harvelin>",
         Outcome::SetAside, 0},
        {"foreign root", "<Passwords><Probe value=\"5\"/></Passwords>", Outcome::SetAside, 0},
        {"refused element", "<Harvelin releaseVersion=\"7\" build=\"10106\"><Probe refuse=\"1\"/></Harvelin>",
         Outcome::SetAside, 0},
        {"newer format", "<Harvelin releaseVersion=\"8\" build=\"20000\"><Probe value=\"5\"/></Harvelin>",
         Outcome::NewerVersion, 0},
        {"newer build, same format", "<Harvelin releaseVersion=\"7\" build=\"10107\"><Probe value=\"5\"/></Harvelin>",
         Outcome::NewerVersion, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = TestEnv::makeTempDir(QStringLiteral("settings"));
        const QString path = folder + QStringLiteral("/UserSettings.hv");
        writeFile(path, c.content);
        ProbeRecord record;
        Profile profile(false);
        profile.addItem(&record);

        const UserSettingsFile::Result result = UserSettingsFile::load(path, profile, moment);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(record.value, c.value);
        const QString explanation = UserSettingsFile::explanation(result);
        switch (c.outcome) {
        case Outcome::Read:
            EXPECT_EQ(result.savePath, path);
            EXPECT_TRUE(explanation.isEmpty());
            break;
        case Outcome::SetAside:
            EXPECT_EQ(result.savePath, path) << "the defaults go to a fresh file";
            EXPECT_FALSE(QFileInfo::exists(path));
            EXPECT_EQ(result.keptPath, path + QLatin1String(asideSuffix));
            EXPECT_EQ(readAll(result.keptPath), c.content) << "the user's file is kept byte for byte";
            EXPECT_TRUE(explanation.contains(result.keptPath)) << explanation.toStdString();
            EXPECT_FALSE(result.problem.isEmpty());
            break;
        default:
            EXPECT_TRUE(result.savePath.isEmpty()) << "nothing is saved over a newer version's file";
            EXPECT_EQ(readAll(path), c.content);
            EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1) << "no copy is made";
            EXPECT_FALSE(explanation.isEmpty());
            break;
        }
    }
}

TEST(UserSettingsFile, AFileOverTheSizeLimitIsSetAsideWithoutBeingRead)
{
    const QString folder = TestEnv::makeTempDir(QStringLiteral("large"));
    const QString path = folder + QStringLiteral("/UserSettings.hv");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<Harvelin>");
        ASSERT_TRUE(file.resize(qint64(300) * 1024 * 1024)); // sparse: no disk space is used
    }
    Profile profile(false);
    const UserSettingsFile::Result result = UserSettingsFile::load(path, profile, moment);
    EXPECT_EQ(result.outcome, UserSettingsFile::Outcome::SetAside);
    EXPECT_EQ(result.savePath, path);
    EXPECT_EQ(QFileInfo(result.keptPath).size(), qint64(300) * 1024 * 1024);
}

TEST(UserSettingsFile, ASetAsideNameNeverReplacesAnEarlierCopy)
{
    const QString folder = TestEnv::makeTempDir(QStringLiteral("aside"));
    const QString path = folder + QStringLiteral("/UserSettings.hv");
    const QString first = path + QLatin1String(asideSuffix);
    EXPECT_EQ(UserSettingsFile::asideName(path, moment), first);
    writeFile(first, "earlier");
    EXPECT_EQ(UserSettingsFile::asideName(path, moment), first + QStringLiteral("-2"));
    writeFile(first + QStringLiteral("-2"), "earlier too");
    EXPECT_EQ(UserSettingsFile::asideName(path, moment), first + QStringLiteral("-3"));

    // Two unusable files within the same second: both are kept.
    writeFile(path, "<broken");
    Profile profile(false);
    const UserSettingsFile::Result result = UserSettingsFile::load(path, profile, moment);
    EXPECT_EQ(result.keptPath, first + QStringLiteral("-3"));
    EXPECT_EQ(readAll(first), "earlier");
    EXPECT_EQ(readAll(first + QStringLiteral("-2")), "earlier too");
    EXPECT_EQ(readAll(first + QStringLiteral("-3")), "<broken");
}

} // namespace UserSettingsFileTest_detail
