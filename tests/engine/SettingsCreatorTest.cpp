#include "Engine/audio/SettingsCreator.h"

#include "common/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace SettingsCreatorTestHelpers {

const QString relativeFile = QStringLiteral("Tervane Software/Lumarel.conf");

// A creator that hands out settings files of its own choosing, as a packaged build might.
class FakeCreator : public SettingsCreator
{
public:
    explicit FakeCreator(QString path) : path(std::move(path)) {}
    QSettings* createSystemSettings() override { return new QSettings(path, QSettings::IniFormat); }

private:
    QString path;
};

} // namespace SettingsCreatorTestHelpers
using namespace SettingsCreatorTestHelpers;

TEST(SettingsCreator, SystemAndUserSettingsGoToTheirScopesUnderTheProductNames)
{
    // The system scope would be the real system folder: move it into this test's folder.
    const QString systemDir = TestEnv::makeTempDir(QStringLiteral("sys"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, systemDir);

    SettingsCreator creator;
    std::unique_ptr<QSettings> system(creator.createSystemSettings());
    std::unique_ptr<QSettings> user(creator.createUserSettings());
    ASSERT_TRUE(system && user);
    EXPECT_EQ(system->scope(), QSettings::SystemScope);
    EXPECT_EQ(user->scope(), QSettings::UserScope);
    EXPECT_EQ(system->organizationName(), QStringLiteral("Tervane Software"));
    EXPECT_EQ(system->applicationName(), QStringLiteral("Lumarel"));
    EXPECT_EQ(user->organizationName(), QStringLiteral("Tervane Software"));
    EXPECT_EQ(user->applicationName(), QStringLiteral("Lumarel"));
    EXPECT_TRUE(creator.isWritable(system.get()));
    EXPECT_TRUE(creator.isWritable(user.get()));

    system->setValue(QStringLiteral("disableWeblinks"), true);
    user->setValue(QStringLiteral("geometry"), 42);
    system->sync();
    user->sync();
    EXPECT_EQ(system->status(), QSettings::NoError);
    EXPECT_EQ(system->fileName(), systemDir + QLatin1Char('/') + relativeFile);
    EXPECT_TRUE(QFileInfo::exists(systemDir + QLatin1Char('/') + relativeFile));
    const QString userFile =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + relativeFile;
    EXPECT_TRUE(userFile.startsWith(TestEnv::root())) << userFile.toStdString();
    EXPECT_EQ(user->fileName(), userFile);
    EXPECT_TRUE(QFileInfo::exists(userFile));

    // A second object reads back what the first wrote.
    std::unique_ptr<QSettings> again(creator.createSystemSettings());
    EXPECT_TRUE(again->value(QStringLiteral("disableWeblinks")).toBool());
}

TEST(SettingsCreator, NotWritableWhenTheFileCannotBeCreated)
{
    // A plain file stands where the organisation folder must go, so the settings file cannot be
    // created (ENOTDIR), which also holds when the tests run as root.
    const QString systemDir = TestEnv::makeTempDir(QStringLiteral("blocked"));
    QFile blocker(systemDir + QStringLiteral("/Tervane Software"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, systemDir);

    SettingsCreator creator;
    std::unique_ptr<QSettings> system(creator.createSystemSettings());
    EXPECT_FALSE(creator.isWritable(system.get()));
    EXPECT_FALSE(creator.isWritable(nullptr));
}

TEST(SettingsCreator, InstalledCreatorReplacesTheDefaultUntilRemoved)
{
    SettingsCreator& defaultCreator = SettingsCreator::instance();
    const QString path = TestEnv::makeTempDir(QStringLiteral("fake")) + QStringLiteral("/machine.ini");
    FakeCreator fake(path);

    EXPECT_EQ(SettingsCreator::install(&fake), nullptr);
    EXPECT_EQ(&SettingsCreator::instance(), &fake);
    std::unique_ptr<QSettings> settings(SettingsCreator::instance().createSystemSettings());
    EXPECT_EQ(settings->fileName(), path);

    EXPECT_EQ(SettingsCreator::install(nullptr), &fake);
    EXPECT_EQ(&SettingsCreator::instance(), &defaultCreator);
}
