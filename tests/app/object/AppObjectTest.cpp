// The application object in its own test process: construction, the start-up sequence, saving at
// exit, and the services that the main window and the operating system reach. Every test runs in a
// process of its own (private HOME, XDG folders and TMPDIR), so each may run the start-up once.
#include "app/AppGlobals.h"
#include "app/AppInit.h"
#include "app/AppMetaTypes.h"
#include "app/CSkarnelApp.h"
#include "app/LanguageManager.h"
#include "core/ProcessTable.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/settings/Profile.h"
#include "Engine/settings/SkarnelOptions.h"
#include "ModalBoxCatcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtQml/qqml.h>

#include <gtest/gtest.h>

namespace AppObjectTest_detail {

CSkarnelApp& app()
{
    return *CSkarnelApp::instance();
}

QString readLog()
{
    QFile file(app().dataFolder + QStringLiteral("Lumarel.log"));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Indices of `needles` in `text`, in order; -1 for a missing one.
std::vector<qsizetype> positions(const QString& text, const QStringList& needles)
{
    std::vector<qsizetype> result;
    for (const QString& needle : needles)
        result.push_back(text.indexOf(needle));
    return result;
}

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST(CSkarnelApp, ConstructionOpensLogDatabaseAndProcessEntry)
{
    CSkarnelApp& a = app();
    const QString exeFolder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    EXPECT_EQ(QString::fromStdString(a.appFolderPath), exeFolder);
    EXPECT_EQ(QDir::currentPath(), exeFolder) << "the working folder is the executable's";
    EXPECT_EQ(a.bundlePath, QDir(exeFolder).canonicalPath());
    EXPECT_TRUE(a.dataFolder.endsWith(QLatin1Char('/')));
    EXPECT_EQ(a.userSettingsFile, a.dataFolder + QStringLiteral("UserSettings.hv"));
    EXPECT_TRUE(QFile::exists(a.dataFolder + QStringLiteral("hvMetaData.db")));
    EXPECT_GT(appInstanceId, 0);
    EXPECT_TRUE(a.isSingleInstance());
    EXPECT_EQ(AppSingleton::instance(), static_cast<AppSingleton*>(&a));
    EXPECT_EQ(a.pingTimer.interval(), 5000);
    EXPECT_TRUE(a.pingTimer.isActive());
    EXPECT_EQ(a.qt_metacast("MainApp"), static_cast<void*>(static_cast<MainApp*>(&a)));
    EXPECT_EQ(a.qt_metacast("AppSingleton"), static_cast<void*>(static_cast<AppSingleton*>(&a)));

    const QString log = readLog();
    const QStringList lines = {QStringLiteral("Program started"), QStringLiteral("running Lumarel 6.0.1.10106"),
                               QStringLiteral("App path: '") + exeFolder + QLatin1Char('\''),
                               QStringLiteral("Working dir: '") + exeFolder + QLatin1Char('\''),
                               QStringLiteral("GUI thread: "), QStringLiteral("### Command Line Arguments: ###"),
                               QStringLiteral("argc: %1").arg(QCoreApplication::arguments().size()),
                               QStringLiteral("0: ") + QCoreApplication::arguments().at(0)};
    const auto at = positions(log, lines);
    for (size_t i = 0; i < at.size(); ++i) {
        EXPECT_GE(at[i], 0) << lines.at(static_cast<qsizetype>(i)).toStdString() << "\n" << log.toStdString();
        if (i > 0) {
            EXPECT_GT(at[i], at[i - 1]) << lines.at(static_cast<qsizetype>(i)).toStdString();
        }
    }
}

TEST(AppInit, StartsTheEngineLoadsSettingsAndSavesThemAtExit)
{
    CSkarnelApp& a = app();
    // A user settings file with one changed value, and a stale temporary folder of the media cache
    // next to a file of the user's in the configured cache location.
    writeFile(a.dataFolder + QStringLiteral("UserSettings.hv"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Harvelin releaseVersion=\"7\" build=\"10106\" "
              "tag=\"4a3c1f0e-0000-4000-8000-000000000001\"><Options iconTheme=\"1\"/></Harvelin>\n");
    ModalBoxCatcher boxes;

    ASSERT_EQ(appInit(a), 1);
    AppEngine& engine = AppGlobals::engine();
    ASSERT_TRUE(engine.hasImplementation());
    EXPECT_EQ(a.markerDB, nullptr) << "the engine owns the marker database";
    EXPECT_EQ(engine.getMainApp(), static_cast<MainApp*>(&a));
    EXPECT_EQ(a.userSettingsPath, a.dataFolder + QStringLiteral("UserSettings.hv"));
    EXPECT_EQ(a.profileId, "4a3c1f0e-0000-4000-8000-000000000001");
    EXPECT_EQ(engine.getOptions().iconTheme, 1) << "the user's value is laid over the defaults (2)";
    EXPECT_TRUE(boxes.titles.isEmpty()) << boxes.titles.join(QLatin1Char(',')).toStdString();

    const QString log = readLog();
    const auto at = positions(log, {QStringLiteral("Cache cleared after switching from build 0 to build 10106."),
                                    QStringLiteral("completed initialization")});
    EXPECT_GE(at[0], 0) << log.toStdString();
    EXPECT_GT(at[1], at[0]);
    EXPECT_TRUE(log.contains(QStringLiteral("libsndfile version: "))) << "library versions are logged";

    // Exit: the language choice and the settings are stored; the file reads back.
    a.languageManager->setLanguage(2);
    EXPECT_EQ(a.appExit(), 0);
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("application/language")).toInt(), 2);
    const QString saved = a.dataFolder + QStringLiteral("UserSettings.hv");
    ASSERT_TRUE(QFile::exists(saved));
    Profile reloaded(false);
    ASSERT_TRUE(reloaded.loadFromFileName(saved.toStdString()));
    EXPECT_EQ(reloaded.tag, "4a3c1f0e-0000-4000-8000-000000000001");
    EXPECT_TRUE(reloaded.isIncluded("Options"));
    EXPECT_TRUE(reloaded.isIncluded("DeviceOptions"));
    EXPECT_FALSE(QDir(a.dataFolder).entryList(QDir::Files).join(QLatin1Char(' ')).contains(QStringLiteral(".tmp")))
        << "the save leaves no temporary file";
    engine.shutdown();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The copies of the user file that were set aside in the data folder.
QStringList asideCopies()
{
    return QDir(app().dataFolder).entryList({QStringLiteral("UserSettings.hv.unreadable-*")}, QDir::Files);
}

TEST(AppInit, AnUnreadableUserFileWarnsAndKeepsTheDefaults)
{
    CSkarnelApp& a = app();
    const QString path = a.dataFolder + QStringLiteral("UserSettings.hv");
    const QByteArray broken = "<Harvelin><Options iconTheme=\"1\"";
    writeFile(path, broken);
    ModalBoxCatcher boxes;
    ASSERT_EQ(appInit(a), 1);
    ASSERT_EQ(boxes.titles.size(), 1);
    EXPECT_EQ(boxes.titles.at(0), QStringLiteral("ERROR"));
    EXPECT_TRUE(boxes.texts.at(0).startsWith(QStringLiteral("Error opening '") + a.dataFolder +
                                             QStringLiteral("UserSettings.hv':\n")))
        << boxes.texts.at(0).toStdString();
    EXPECT_NE(AppGlobals::engine().getOptions().iconTheme, 1) << "the defaults stay";
    EXPECT_EQ(a.userSettingsPath, a.dataFolder + QStringLiteral("UserSettings.hv"))
        << "the file to write at exit is still named";

    // The user's file is kept under a dated name that the box and the log both name.
    const QStringList copies = asideCopies();
    ASSERT_EQ(copies.size(), 1);
    const QString kept = a.dataFolder + copies.at(0);
    EXPECT_EQ(readFile(kept), broken);
    EXPECT_TRUE(boxes.texts.at(0).contains(kept)) << boxes.texts.at(0).toStdString();
    const QString log = readLog();
    EXPECT_TRUE(log.contains(QStringLiteral("(Error)   ERROR: Error opening '") + path)) << log.toStdString();
    EXPECT_TRUE(log.contains(kept)) << log.toStdString();

    // Only now the exit writes the defaults, into a fresh file; the kept copy is untouched.
    a.appExit();
    Profile reloaded(false);
    EXPECT_TRUE(reloaded.loadFromFileName(path.toStdString()));
    EXPECT_EQ(readFile(kept), broken);
    AppGlobals::engine().shutdown();
}

TEST(AppInit, ANewerVersionsFileIsLeftAsItIsAndNothingIsSavedOverIt)
{
    CSkarnelApp& a = app();
    const QString path = a.dataFolder + QStringLiteral("UserSettings.hv");
    const QByteArray newer = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Harvelin releaseVersion=\"9\" "
                             "build=\"12000\"><Options iconTheme=\"1\"/><FutureThing/></Harvelin>\n";
    writeFile(path, newer);
    ModalBoxCatcher boxes;
    ASSERT_EQ(appInit(a), 1);
    ASSERT_EQ(boxes.titles.size(), 1);
    EXPECT_TRUE(boxes.texts.at(0).contains(QStringLiteral("left unchanged"))) << boxes.texts.at(0).toStdString();
    EXPECT_TRUE(a.userSettingsPath.isEmpty()) << "this session saves nowhere";
    EXPECT_TRUE(readLog().contains(QStringLiteral("(Error)   ERROR: Error opening '") + path));

    a.languageManager->setLanguage(2); // a change of this session
    a.appExit();
    EXPECT_EQ(readFile(path), newer) << "the newer version's file is byte for byte as it was";
    EXPECT_TRUE(asideCopies().isEmpty());
    AppGlobals::engine().shutdown();
}

TEST(AppInit, AFailedSaveIsLoggedAndTheRunGoesOn)
{
    CSkarnelApp& a = app();
    ASSERT_EQ(appInit(a), 1);
    // The folder of the settings file cannot be made: a file of that name is in the way.
    writeFile(a.dataFolder + QStringLiteral("blocked"), "not a folder");
    a.userSettingsPath = a.dataFolder + QStringLiteral("blocked/UserSettings.hv");
    ModalBoxCatcher boxes;
    a.saveUserSettings();
    EXPECT_EQ(boxes.titles, QStringList{QStringLiteral("Unhandled Exception")}) << "the user is told";
    const QString log = readLog();
    EXPECT_TRUE(log.contains(QStringLiteral("(Error)   Could not save the user settings to '") + a.userSettingsPath))
        << log.toStdString();
    AppGlobals::engine().shutdown();
}

TEST(AppInit, TheCacheCleanUpTouchesOnlyTheProgramsOwnFolder)
{
    CSkarnelApp& a = app();
    // The user points the media cache at a folder that holds their own files.
    const QString chosen = TestEnv::makeTempDir(QStringLiteral("Documents"));
    writeFile(chosen + QStringLiteral("/my-recording.wav"), "RIFF");
    writeFile(chosen + QStringLiteral("/temp/notes.txt"), "mine");

    ASSERT_EQ(appInit(a), 1);
    AppEngine& engine = AppGlobals::engine();
    engine.getMediaCache().setFolder(chosen);
    const QString ownTemp = engine.getMediaCache().tempFolder();
    writeFile(ownTemp + QStringLiteral("stale.wav"), "RIFF");
    engine.clearMediaCache();

    EXPECT_TRUE(QFile::exists(chosen + QStringLiteral("/my-recording.wav")));
    EXPECT_TRUE(QFile::exists(chosen + QStringLiteral("/temp/notes.txt")));
    EXPECT_FALSE(QFile::exists(ownTemp + QStringLiteral("stale.wav")));
    EXPECT_TRUE(ownTemp.startsWith(chosen + QLatin1Char('/')));
    engine.shutdown();
}

TEST(AppInit, AnotherRunningInstanceKeepsTheCacheTempFolder)
{
    CSkarnelApp& a = app();
    // The default cache folder lies below the (private) per-user cache folder.
    QSettings().setValue(QStringLiteral("Settings/BuildNumber"), currentBuildNumber); // no build change
    MediaFileCache probe;
    const QString temp = probe.tempFolder();
    writeFile(temp + QStringLiteral("in-use.wav"), "RIFF");
    ProcessTable other(appInstanceId + 1000, false, true);
    ASSERT_EQ(a.processTable->countEntries(), 2);
    ASSERT_EQ(appInit(a), 1);
    EXPECT_TRUE(QFile::exists(temp + QStringLiteral("in-use.wav")));
    AppGlobals::engine().shutdown();
}

TEST(AppInit, AloneTheCacheTempFolderIsRemoved)
{
    CSkarnelApp& a = app();
    QSettings().setValue(QStringLiteral("Settings/BuildNumber"), currentBuildNumber); // no build change
    MediaFileCache probe;
    const QString temp = probe.tempFolder();
    writeFile(temp + QStringLiteral("stale.wav"), "RIFF");
    writeFile(probe.folder() + QStringLiteral("kept.7.wav"), "RIFF");
    ASSERT_EQ(a.processTable->countEntries(), 1);
    ASSERT_EQ(appInit(a), 1);
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_TRUE(QFile::exists(probe.folder() + QStringLiteral("kept.7.wav"))) << "only temp/ goes";
    AppGlobals::engine().shutdown();
}

TEST(CSkarnelApp, MetaTypesAndTheQmlTypeAreKnownByName)
{
    registerAppMetaTypes();
    for (const char* name : {"TonePlayer::ToneGroup", "ToneSelectionOwner", "ToneSelectionOwner*", "FrameRange",
                             "FileMarker", "TimeRange", "int64", "RhiViewport*", "QQmlListProperty<RhiViewport>"})
        EXPECT_TRUE(QMetaType::fromName(name).isValid()) << name;
    EXPECT_EQ(QMetaType::fromName("int64"), QMetaType::fromType<qint64>());
    EXPECT_GE(qmlTypeId("RhiViewport", 1, 0, "RhiViewport"), 0);
}

} // namespace AppObjectTest_detail
