// The file behind the program's QSettings, checked before anything reads it: a file that cannot
// be read quickly (not a regular file, or too large) is moved aside and the run starts with the
// defaults; a usable one is left for QSettings to read.
#include "app/SettingsFileCheck.h"

#include "common/PipeRescue.h"
#include "common/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <functional>

#include <gtest/gtest.h>

namespace SettingsFileCheckTest_detail {

const QDateTime moment(QDate(2026, 12, 13), QTime(15, 30, 0));
constexpr const char* asideSuffix = ".unreadable-2026-12-13-153000";

struct Row
{
    const char* name;
    std::function<bool(const QString& path)> make; ///< puts the entry in place
    bool setAside;
    const char* reason; ///< what the warning says of it
};

bool writeBytes(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("[General]\nkey=value\n");
    return file.resize(size); // sparse: the size is what counts
}

TEST(SettingsFileCheck, WhatCannotBeReadQuicklyIsSetAsideAndAUsableFileStays)
{
    const Row rows[] = {
        {"missing", [](const QString&) { return true; }, false, ""},
        {"a small file", [](const QString& p) { return writeBytes(p, 4096); }, false, ""},
        {"a file at the bound", [](const QString& p) { return writeBytes(p, SettingsFileCheck::maxBytes); }, false, ""},
        {"a file over the bound", [](const QString& p) { return writeBytes(p, 100 * SettingsFileCheck::maxBytes); },
         true, "It is larger than 1 MB."},
        {"a folder", [](const QString& p) { return QDir().mkpath(p); }, true, "It is not a regular file."},
        {"a link to /dev/zero", [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); }, true,
         "It is not a regular file."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString folder = TestEnv::makeTempDir("settings-file");
        const QString path = folder + QStringLiteral("/Lumarel.conf");
        ASSERT_TRUE(row.make(path));
        const bool wasThere = QFileInfo(path).exists();

        const SettingsFileCheck check(path, moment);
        const QString aside = path + QLatin1String(asideSuffix);
        if (row.setAside) {
            EXPECT_EQ(check.keptPath(), aside);
            EXPECT_FALSE(QFileInfo(path).exists() || QFileInfo(path).isSymLink()) << "nothing is left to read";
            EXPECT_TRUE(QFileInfo(aside).exists() || QFileInfo(aside).isSymLink()) << "the user's entry is kept";
            EXPECT_TRUE(check.warning().contains(path)) << check.warning().toStdString();
            EXPECT_TRUE(check.warning().contains(QLatin1String(row.reason))) << check.warning().toStdString();
            EXPECT_TRUE(check.warning().contains(aside)) << check.warning().toStdString();
        } else {
            EXPECT_TRUE(check.keptPath().isEmpty());
            EXPECT_TRUE(check.warning().isEmpty()) << check.warning().toStdString();
            EXPECT_EQ(QFileInfo(path).exists(), wasThere) << "a usable file stays where it is";
            EXPECT_FALSE(QFileInfo(aside).exists());
        }
    }
}

// A named pipe is set aside without being opened: an open() of it would wait for a writer that
// never comes.
TEST(SettingsFileCheck, ANamedPipeIsSetAsideWithoutBeingOpened)
{
    const QString folder = TestEnv::makeTempDir("settings-pipe");
    const QString path = folder + QStringLiteral("/Lumarel.conf");
    PipeRescue pipe(path);
    ASSERT_TRUE(pipe.made());
    const SettingsFileCheck check(path, moment);
    pipe.finish();
    EXPECT_FALSE(pipe.rescued()) << "the check waited in the open of the pipe";
    EXPECT_EQ(check.keptPath(), path + QLatin1String(asideSuffix));
    EXPECT_TRUE(check.warning().contains(QStringLiteral("It is not a regular file."))) << check.warning().toStdString();
    EXPECT_FALSE(QFileInfo(path).exists());

    // A second copy of the same moment does not replace the first.
    PipeRescue second(path);
    ASSERT_TRUE(second.made());
    const SettingsFileCheck again(path, moment);
    second.finish();
    EXPECT_EQ(again.keptPath(), path + QLatin1String(asideSuffix) + QStringLiteral("-2"));
}

// The file checked is the one QSettings reads, found without making a QSettings.
TEST(SettingsFileCheck, TheDefaultPathIsTheFileOfTheUserScope)
{
    const QString organization = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName(QStringLiteral("Tervane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumarel"));
    const QString found = SettingsFileCheck::defaultPath();
    const QString expected = QSettings().fileName();
    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(found.endsWith(QStringLiteral("/Tervane Software/Lumarel.conf"))) << found.toStdString();
}

} // namespace SettingsFileCheckTest_detail
