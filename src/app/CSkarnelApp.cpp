// The application object: construction (working folder, names, log, marker database, process-table
// entry and its ping) and destruction. Initialisation, services and exit live in their own files.
#include "app/CSkarnelApp.h"

#include "app/AppGlobals.h"
#include "app/SettingsFileCheck.h"
#include "app/SettingsLockCheck.h"
#include "core/AppVersion.h"
#include "core/IOPaths.h"
#include "core/Logger.h"
#include "core/PartialCopyRecord.h"
#include "core/PrivateFiles.h"
#include "core/ProcessTable.h"
#include "core/SystemLocations.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/Mp3LibraryFolder.h"
#include "Engine/media/FFmpegToolFolder.h"
#include "Engine/network/NetworkAccessManager.h"
#include "app/LanguageManager.h"
#include "Engine/session/MarkerDB.h"
#include "mainwindow/MainWindow.h"
#include "Engine/settings/ProfileProxies.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <cinttypes>
#include <cstdio>
#include <pthread.h>
#include <unistd.h>

int64_t appInstanceId = 0;

namespace CSkarnelApp_detail {
CSkarnelApp* current = nullptr;
}

CSkarnelApp* CSkarnelApp::instance()
{
    return CSkarnelApp_detail::current;
}

CSkarnelApp::CSkarnelApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    AppEngine* engine = &AppGlobals::engine();
    timeZoom = std::make_unique<ProfileProxies::TimeZoom>(engine);
    sliderSettings = std::make_unique<ProfileProxies::SliderSettings>(engine);
    sliderLayout = std::make_unique<ProfileProxies::SliderLayout>(engine);
    rulerLayout = std::make_unique<ProfileProxies::RulerLayout>(engine);
    auxWindowLayoutProxy = std::make_unique<ProfileProxies::AuxWindowLayoutProxy>(engine);

    CSkarnelApp_detail::current = this;
    AppSingleton::setInstance(this);
    MainWindowHost::setInstance(this);
    SupportRequestSources::setInstance(this);

    startFolderPath = QDir::currentPath();

    const QString executable = QCoreApplication::applicationFilePath();
    AppGlobals::executablePath() = executable.toStdString();
    appFolderPath = IO::normalizeSlashes(QFileInfo(executable).absolutePath()).toStdString();
    QDir::setCurrent(QString::fromStdString(appFolderPath));

    QCoreApplication::setApplicationName(QStringLiteral("Lumarel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tervane Software"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("tervane-software.example"));

    dataFolder = appDataFolder();
    // The log, the settings and the metadata database are the user's private records.
    PrivateFiles::makePrivateFolder(dataFolder);
    // Before anything writes a setting: a lock file that a killed copy left naming no owner would
    // hold every settings write (and so this start) for half a minute, and one that cannot be
    // taken at all for good.
    // The first QSettings reads its whole file: a pipe there would hold the start for good, and a
    // file of many megabytes would slow every start and exit.
    settingsFile = std::make_unique<SettingsFileCheck>();
    settingsLock = std::make_unique<SettingsLockCheck>();

    crashRestart = QCoreApplication::arguments().contains(QStringLiteral("--crash"));
    // This copy enters the table of running instances only once the database has given it an id,
    // and the database logs while it opens: so the copies already registered are counted first. A
    // copy that is still writing the log must never have it cut under it.
    const int otherInstances = ProcessTable(0, false, false).countEntries();
    openLog(crashRestart || otherInstances > 0);
    if (otherInstances > 0)
        logf(LogLevel::Message, "Another instance is running (%d registered): the log is continued.", otherInstances);
    if (!settingsFile->warning().isEmpty())
        logWarning(settingsFile->warning());
    if (!settingsLock->removedLock().isEmpty())
        logMessage(QStringLiteral("Removed the settings lock file that a stopped copy left naming no owner: '%1'")
                       .arg(settingsLock->removedLock()));
    if (!settingsLock->warning().isEmpty())
        logWarning(settingsLock->warning());
    PrivateFiles::restrictToOwner(userSettingsFile);
    // Saves note their partial copies here; what a killed run left beside the user's files goes
    // now (the notes of saves that other running copies are making stay locked and untouched).
    PartialCopyRecord::setFolder(dataFolder + QStringLiteral("PartialCopies"));
    PartialCopyRecord::sweep();

    openMarkerDatabase(MarkerDB::defaultBusyTimeoutMs);

    processTable = std::make_unique<ProcessTable>(appInstanceId, false, true);
    pingTimer.setInterval(5000);
    connect(&pingTimer, &QTimer::timeout, this, &CSkarnelApp::onPingProcessTableTimer);
    pingTimer.start();

    QString bundle = QCoreApplication::applicationDirPath();
    bundle.replace(QStringLiteral("/Contents/MacOS"), QString(), Qt::CaseSensitive);
    bundlePath = QDir(bundle).canonicalPath();
    qDebug().noquote() << QStringLiteral("bundlepath:  ") + bundlePath;
    qDebug().noquote() << QStringLiteral("apppath: ") + QString::fromStdString(appFolderPath);

    setBundlePath(bundle);
    ffmpegToolFolder() = appFolderPath;
    mp3LibraryFolder() = appFolderPath;

    connect(this, &CSkarnelApp::playerThreadEnded, this, &CSkarnelApp::onPlayerThreadEnded);
}

void CSkarnelApp::openLog(bool append)
{
    QString product = QStringLiteral("Lumarel");
    product.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QString path = dataFolder + product + QStringLiteral(".log");
    Logger::instance().open(path.toUtf8().constData(), LogLevel::Message, !append);

    logMessage(QStringLiteral("running Lumarel %1").arg(AppVersion::text()));
    logf(LogLevel::Message, "App path: '%s'", appFolderPath.c_str());
    logMessage(QStringLiteral("Working dir: '%1'").arg(QDir::current().absolutePath()));
    logf(LogLevel::Message, "GUI thread: %llx", static_cast<unsigned long long>(pthread_self()));
    logMessage("### Command Line Arguments: ###");
    const QStringList arguments = QCoreApplication::arguments();
    logf(LogLevel::Message, "argc: %i", static_cast<int>(arguments.size()));
    for (int i = 0; i < arguments.size(); ++i)
        logf(LogLevel::Message, "%i: %s", i, arguments.at(i).toUtf8().constData());

    userSettingsFile = dataFolder + QStringLiteral("UserSettings.hv");
}

void CSkarnelApp::openMarkerDatabase(int busyTimeoutMs)
{
    const QString path = dataFolder + QStringLiteral("hvMetaData.db");
    markerDB = std::make_unique<MarkerDB>();
    markerDB->setBusyTimeout(busyTimeoutMs);
    const bool opened = markerDB->openOrCreateFileMarkerDB(path.toUtf8().constData());
    appInstanceId = markerDB->openNewAppInstance();
    if (opened)
        return;

    const bool locked = markerDB->openFailedOnLock();
    logf(LogLevel::Error, "The metadata database '%s' %s: markers are off for this session; unsaved documents keep "
                          "their restore records as files.",
         path.toUtf8().constData(), locked ? "is locked by another program" : "could not be opened");
    // The crash-report run shows only its form; everywhere else the user hears of it once, when the
    // event loop runs (the box needs the presenter that main installs after this constructor).
    if (crashRestart || markerDBNoticePending || markerDBNoticeShown)
        return;
    markerDBNoticePending = true;
    const QString text =
        (locked ? tr("The metadata database %1 is locked by another program.")
                : tr("The metadata database %1 could not be opened.")).arg(path) +
        QStringLiteral("\n\n") +
        tr("Markers are off for this session. Unsaved recordings can still be restored after a crash.");
    QTimer::singleShot(0, this, [this, text] {
        markerDBNoticePending = false;
        markerDBNoticeShown = true;
        showErrorMessage(text, false);
    });
}

CSkarnelApp::~CSkarnelApp()
{
    CSkarnelApp_detail::current = nullptr;
    AppSingleton::setInstance(nullptr);
    if (MainWindowHost::instance() == this)
        MainWindowHost::setInstance(nullptr);
    if (SupportRequestSources::instance() == this)
        SupportRequestSources::setInstance(nullptr);
    pingTimer.stop();
    processTable.reset();
    markerDB.reset();
    cursorSettings.reset();
    auxWindowLayoutProxy.reset();
    rulerLayout.reset();
    sliderLayout.reset();
    sliderSettings.reset();
    fontAndColorSchemeProxy.reset();
    ambitusDataProxy.reset();
    toolbarSchemeProxy.reset();
    colorGradientProxy.reset();
    timeZoom.reset();
    innerWindowLayout.reset();
    // The language manager removes its translators while the application still exists.
    delete languageManager;
    languageManager = nullptr;
}

QString CSkarnelApp::logFilePath() const
{
    return QString::fromStdString(Logger::instance().path);
}

QWidget* CSkarnelApp::mainWindowWidget() const
{
    return mainWindow;
}

bool CSkarnelApp::isSingleInstance()
{
    return processTable != nullptr && processTable->countEntries() == 1;
}

void CSkarnelApp::storeSettingsAtExit()
{
    if (languageManager != nullptr)
        languageManager->writeSettings();
    saveUserSettings();
    // A file the save created anew would be readable by others (the writer keeps an existing
    // file's mode).
    if (!userSettingsPath.isEmpty())
        PrivateFiles::restrictToOwner(userSettingsPath);
}

int CSkarnelApp::appExit()
{
    storeSettingsAtExit();
    AppGlobals::engine().closeAppInstance();
    releaseSharedNetworkAccessManager();
    return 0;
}

void CSkarnelApp::endKeepingDocumentsForRestore()
{
    storeSettingsAtExit();
    QSettings().sync();
    logMessage("Unsaved documents are kept: the next start restores them.");
    // Out of the table of running copies, so that the next start, however soon, takes this run's
    // records for those of a run that has ended.
    pingTimer.stop();
    processTable.reset();
    flushLog();
    std::fflush(nullptr);
    ::_exit(0);
}
