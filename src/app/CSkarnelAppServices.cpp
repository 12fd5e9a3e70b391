// The services of the application object: language and retranslation, saving the user settings,
// settings profiles, help, sample files, documents from the operating system, and the MainApp
// operations that forward to the main window.
#include "app/CSkarnelApp.h"

#include "app/AppGlobals.h"
#include "app/SettingsFileCheck.h"
#include "app/SettingsLockCheck.h"
#include "app/AppInit.h"
#include "app/LanguageManager.h"
#include "dialogs/SampleLibraryDialog.h"
#include "core/IOPaths.h"
#include "core/IOTempFiles.h"
#include "core/Logger.h"
#include "core/ProcessTable.h"
#include "core/QuitSignalHandler.h"
#include "core/StartupOptions.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/AmbitusData.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/AuxWindowLayout.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/Profile.h"
#include "Engine/settings/ProfileProxies.h"
#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/ScopedCLocale.h"
#include "Engine/settings/SettingsSchema.h"
#include "Engine/settings/SkarnelOptions.h"
#include "mainwindow/MainWindow.h"
#include "platform/DesktopUrlOpener.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiMdiParentWindow.h"
#include "rhi/RhiChildWindow.h"
#include "views/ContextTrackIndex.h"
#include "views/ScaleTexts.h"
#include "views/scales/ScaleCaptionTables.h"

#include <QAction>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QMenu>
#include <QMessageBox>
#include <QNetworkInformation>
#include <QStandardPaths>
#include <QUrl>

#include <exception>

// ---- language ----

void CSkarnelApp::OnToggleLanguage()
{
    saveUserSettings();
    if (languageManager != nullptr)
        languageManager->setLanguage(languageManager->language() == 1 ? 2 : 1);
    retranslate(false);
    AppGlobals::engine().requestUpdate(3, false);
}

void CSkarnelApp::reloadLanguage()
{
    saveUserSettings();
    retranslate(true);
    AppGlobals::engine().requestUpdate(3, false);
}

bool CSkarnelApp::retranslate(bool force)
{
    if (languageManager == nullptr || !languageManager->needsReload(force))
        return false;
    bool reopenSheet = false;
    if (mainWindow != nullptr && mainWindow->isSettingsSheetVisible()) {
        mainWindow->closeOptionsSheet();
        reopenSheet = true;
    }
    const bool loaded = languageManager->loadTranslations(force);
    if (loaded) {
        const bool english = languageManager->locale().language() == QLocale::English;
        const std::string helpFile = appFolderPath + (english ? "/HarvelinEN.chm" : "/HarvelinDE.chm");
        if (QFileInfo::exists(QString::fromStdString(helpFile)))
            logf(LogLevel::Message, "Helpfile was set to %s", helpFile.c_str());
        stringTable.loadTexts();
        updateScaleTexts(true);
        buildScaleCaptionTables(true);
        currentAmbitusData.retranslate();
        ambitusDataSchemaTable.retranslateNames();
        analyzerDataSchemaTable.retranslateNames();
        toneGeneratorSchemaTable.retranslateNames();
        settingsSchemaTable.retranslateNames();
        AppEngine& engine = AppGlobals::engine();
        if (engine.hasImplementation())
            engine.getDeviceOptionsManager().enumerateDevices(false);
        emit schemaListsRetranslated();
    }
    if (reopenSheet && mainWindow != nullptr)
        mainWindow->showOptionsSheet(0);
    return loaded;
}

// ---- user settings ----

void CSkarnelApp::saveUserSettings()
{
    if (userSettingsPath.isEmpty())
        return;
    try {
        ScopedCLocale cLocale;
        AppEngine& engine = AppGlobals::engine();
        if (engine.hasImplementation())
            engine.syncOptionsFromCurrentSession();
        Profile copy(AppGlobals::profile(), true);
        if (profileId.empty())
            profileId = uuidString();
        copy.tag = profileId;
        copy.storeItems(true, true);
        std::string headerOnly; // puts the identifier and the header onto the document's root
        copy.writeHeader(headerOnly, false);
        copy.saveToFile(userSettingsPath.toUtf8().constData());
    } catch (const std::exception& e) {
        // The writer replaces the file atomically: the previous file is still there, unchanged.
        logError(QStringLiteral("Could not save the user settings to '%1': %2")
                     .arg(userSettingsPath, QString::fromUtf8(e.what())));
        // A program ended by a signal (logout, shutdown, a service manager) has nobody to answer a
        // box; it must not wait for one.
        if (QuitSignalHandler::receivedSignal() != 0)
            return;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Unhandled Exception"), QString::fromUtf8(e.what()),
                        QMessageBox::Ok);
        box.exec();
    }
}

// ---- settings profiles ----

namespace CSkarnelAppServices_detail {
bool isIncluded(const SettingsSchema& schema, int index)
{
    return (schema.includedContent & (static_cast<long long>(1) << index)) != 0;
}

/// Reads `record`'s element of `profile` again when the profile applied it.
void readAgain(const Profile& profile, LoadableFromXML* record)
{
    if (record == nullptr)
        return;
    const std::string name = record->getElementName();
    const auto entry = profile.items().find(name);
    if (entry == profile.items().end() || entry->second.item != record)
        return;
    if (const XmlElement element = profile.rootElement().findChild(name)) {
        ScopedCLocale scope;
        record->readXML(element);
    }
}
} // namespace CSkarnelAppServices_detail

void CSkarnelApp::registerSchemaItems(SettingsSchema& schema, Profile* target)
{
    using CSkarnelAppServices_detail::isIncluded;
    if (isIncluded(schema, 6)) {
        registerProfileItems(schema.registrationTarget(target), 5);
        return;
    }
    AppEngine& engine = AppGlobals::engine();
    Options::SkarnelOptions& options = engine.getOptions();
    innerWindowLayout = std::make_unique<ProfileProxies::InnerWindowLayout>(&options);
    colorGradientProxy =
        std::make_unique<ProfileProxies::ColorGradientSchemaProxy>(&colorGradientSchemaTable, options.colorGradient.get());
    ambitusDataProxy = std::make_unique<ProfileProxies::AmbitusDataSchemaProxy>(&ambitusDataSchemaTable, &currentAmbitusData);
    fontAndColorSchemeProxy = std::make_unique<ProfileProxies::FontAndColorSchemeProxy>(&fontAndColorSchemaTable, &options);
    toolbarSchemeProxy = std::make_unique<ProfileProxies::ToolbarSchemeProxy>(&toolbarSchemaTable);
    cursorSettings = std::make_unique<ProfileProxies::CursorSettings>(&options);

    // The records of the content kinds, in the order they are registered. Keyboard shortcuts (8)
    // and the analysis view (14) have no record: they capture and apply nothing.
    const std::pair<int, LoadableFromXML*> records[] = {
        {0, &engine.getFrequencyScaleSettings()},
        {1, timeZoom.get()},
        {3, innerWindowLayout.get()},
        {2, options.analyzerDisplayType.get()},
        {10, sliderLayout.get()},
        {9, sliderSettings.get()},
        {11, rulerLayout.get()},
        {4, colorGradientProxy.get()},
        {7, fontAndColorSchemeProxy.get()},
        {5, toolbarSchemeProxy.get()},
        {12, &options.analyzerData},
        {13, ambitusDataProxy.get()},
        {16, &options.lmOptions},
        {15, auxWindowLayoutProxy.get()},
        {17, cursorSettings.get()},
    };
    for (const auto& [kind, record] : records) {
        if (record == nullptr)
            continue;
        if (target == nullptr)
            schema.registerForCapture(kind, record);
        else
            schema.registerForApply(kind, record, target);
    }
}

void CSkarnelApp::applyProfile(SettingsSchema& schema)
{
    AppEngine& engine = AppGlobals::engine();
    engine.setUpdatesBlocked(true);
    Options::SkarnelOptions& options = engine.getOptions();
    const int iconTheme = options.iconTheme;
    if (schema.type == 2)
        options.setDefaults(true);

    Profile temporary(schema.profile, true);
    registerSchemaItems(schema, &temporary);
    temporary.applyItems(true);

    options.iconTheme = iconTheme;
    if (mainWindow != nullptr && CSkarnelAppServices_detail::isIncluded(schema, 5))
        mainWindow->rebuildToolbars();
    if (schema.type == 1 && mainWindow != nullptr) {
        mainWindow->applyDockLayout();
        mainWindow->relayoutCurrentView();
    }
    engine.requestUpdate(4, false);
    engine.setUpdatesBlocked(false);
    // The time zoom turned its span into columns while the panes still had the old layout's
    // width; the update just committed laid them out anew, and a new width keeps the frames per
    // column, so the span shown grew or shrank with it. Its span is applied again at the new width.
    CSkarnelAppServices_detail::readAgain(temporary, timeZoom.get());
}

void CSkarnelApp::captureProfile(SettingsSchema& schema)
{
    const std::string before = schema.capturedText();
    schema.resetProfile();
    // The schema's profile only borrows the live records while it stores them.
    registerSchemaItems(schema, nullptr);
    schema.storeCapturedProfile(&before);
}

void CSkarnelApp::commitOptionsChange()
{
    AppGlobals::engine().requestUpdate(3, false);
}

// ---- help and samples ----

QString CSkarnelApp::helpPageAddress(const std::string& topic) const
{
    QString language = languageManager != nullptr ? languageManager->languageCode() : QString();
    if (language.size() > 2)
        language.truncate(2);
    if (language.isEmpty())
        language = QStringLiteral("en");
    QString address = startupOptions().debugMode ? QStringLiteral("https://staging.tervane-software.example/lumarel/")
                                                 : QStringLiteral("https://www.lumarel.example/");
    address += language + QStringLiteral("/doc/");
    if (!topic.empty())
        address += QString::fromStdString(topic) + QLatin1Char('/');
    return address;
}

bool CSkarnelApp::showHelpPage(const std::string& topic)
{
    const QString address = helpPageAddress(topic);
    const bool offline = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability) &&
                         QNetworkInformation::instance() != nullptr &&
                         QNetworkInformation::instance()->reachability() == QNetworkInformation::Reachability::Disconnected;
    if (offline) {
        logWarning(QStringLiteral("The help page %1 was not opened: the network is disconnected").arg(address));
        showHelpUnreachable();
        return false;
    }
    // A desktop without a web browser is learnt only when its opener gives up, after this returns.
    return DesktopUrlOpener::open(QUrl(address), this, [this, address](const QString& reason) {
        logWarning(QStringLiteral("The help page %1 could not be opened: %2").arg(address, reason));
        showHelpUnreachable();
    });
}

void CSkarnelApp::showHelpUnreachable()
{
    const QString text =
        tr("The %1 help system is being revised and the online help is currently unreachable. A future build will "
           "offer an optional offline copy in your language.<br><br>In the meantime, an offline PDF of the help can be "
           "downloaded from ")
            .arg(QStringLiteral("Lumarel")) +
        QStringLiteral("<a href=\"https://www.lumarel.example/en/support/\">https://www.lumarel.example/en/support/</a>");
    QMessageBox::information(mainWindow, tr("Help"), text);
}

QString CSkarnelApp::sampleFilesFolder()
{
    return IO::withTrailingSlash(
        IO::normalizeSlashes(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)) +
        QStringLiteral("/Sample_Files"));
}

void CSkarnelApp::openSampleLibrary()
{
    const QString language = languageManager != nullptr ? languageManager->languageCode() : QString();
    SampleLibraryDialog dialog(mainWindow, language, sampleFilesFolder());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedPath().isEmpty() && mainWindow != nullptr)
        mainWindow->openDocument(dialog.selectedPath(), 1, 1);
}

// ---- documents from the operating system ----

bool CSkarnelApp::event(QEvent* e)
{
    if (e->type() == QEvent::ApplicationActivate) {
        if (mainWindow != nullptr)
            mainWindow->raise();
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->raise();
            modal->activateWindow();
        }
    } else if (e->type() == QEvent::FileOpen) {
        const QString file = static_cast<QFileOpenEvent*>(e)->file();
        if (!file.isEmpty()) {
            pendingOpenFiles.append(file);
            QTimer::singleShot(0, this, &CSkarnelApp::openPendingFiles);
        }
        return true;
    }
    return QApplication::event(e);
}

void CSkarnelApp::openPendingFiles()
{
    if (pendingOpenFiles.isEmpty())
        return;
    if (mainWindow == nullptr || !mainWindow->isStarted() || mainWindow->isBusy()) {
        QTimer::singleShot(50, this, &CSkarnelApp::openPendingFiles);
        return;
    }
    const QStringList files = pendingOpenFiles;
    pendingOpenFiles.clear();
    const int count = static_cast<int>(files.size());
    for (int i = 0; i < count; ++i)
        if (!mainWindow->openDocument(files.at(i), i + 1, count))
            break;
}

bool CSkarnelApp::OpenDocumentFile(const char* path)
{
    if (mainWindow == nullptr || path == nullptr)
        return false;
    return mainWindow->openDocument(QString::fromUtf8(path), 0, 0);
}

QStringList CSkarnelApp::takeStartupFiles()
{
    QStringList files = commandLineFiles;
    files += pendingOpenFiles;
    pendingOpenFiles.clear();
    return files;
}

void CSkarnelApp::onPostStartup()
{
    if (mainWindow != nullptr)
        mainWindow->onPostStartup();
    // Once the window shows its document: a settings file that was not read, and settings that
    // cannot be saved (this run's only).
    if (settingsFile != nullptr && !settingsFile->warning().isEmpty())
        showErrorMessage(settingsFile->warning(), false);
    if (settingsLock != nullptr && !settingsLock->warning().isEmpty() && !crashRestart)
        showErrorMessage(settingsLock->warning(), false);
}

void CSkarnelApp::onPlayerThreadEnded(int value)
{
    AppEngine& engine = AppGlobals::engine();
    if (engine.hasImplementation())
        engine.onPlayerStatusChanged(value);
}

void CSkarnelApp::onPingProcessTableTimer()
{
    if (processTable != nullptr)
        processTable->ping();
}

// ---- MainApp ----

void CSkarnelApp::updateViewLayout()
{
    if (mainWindow != nullptr)
        mainWindow->updateViewLayout();
}

void CSkarnelApp::onFileNew()
{
    if (mainWindow != nullptr)
        mainWindow->onFileNew();
}

void CSkarnelApp::emitPlayerThreadEnded(int value)
{
    emit playerThreadEnded(value);
}

void CSkarnelApp::applyHotkeys()
{
    if (mainWindow != nullptr)
        mainWindow->applyHotkeys();
}

void CSkarnelApp::showVowelChart(bool show)
{
    if (mainWindow != nullptr)
        mainWindow->showVowelChart(show);
}

void CSkarnelApp::saveWindowState(Options::AuxWindowLayout& layout)
{
    if (mainWindow != nullptr)
        mainWindow->saveStateText(layout);
}

void CSkarnelApp::restoreWindowState(Options::AuxWindowLayout& layout)
{
    if (mainWindow != nullptr)
        mainWindow->restoreStateText(layout);
}

int CSkarnelApp::uiLanguage() const
{
    return languageManager != nullptr ? languageManager->language() : 0;
}

void CSkarnelApp::switchUiLanguage(int index)
{
    if (languageManager == nullptr)
        return;
    languageManager->setLanguage(index);
    retranslate(true);
}

std::string CSkarnelApp::uiLanguageCode() const
{
    return languageManager != nullptr ? languageManager->uiLanguageCode().toStdString() : std::string();
}

bool CSkarnelApp::popupContextMenu(int contextId, const QPoint& globalPoint, bool ruler, int viewType, bool isView)
{
    if (mainWindow == nullptr)
        return false;
    QMenu* menu = mainWindow->contextMenu(contextId);
    if (menu == nullptr)
        return false;
    auto setVisible = [this](int commandId, bool visible) {
        if (QAction* action = mainWindow->action(commandId))
            action->setVisible(visible);
    };
    setVisible(MainWindow::ID_AMPLITUDESCALE_DELETERULER, ruler);
    setVisible(MainWindow::ID_FREQSCALE_DELETERULER, ruler);
    if (isView) {
        switch (contextId) {
        case 3:
            setVisible(MainWindow::ID_VIEW_HIDE_STAFF_VIEW, viewType != 42);
            setVisible(MainWindow::ID_VIEW_HIDE_SPECTRUM_STAFF_VIEW, viewType == 42);
            break;
        case 4:
            setVisible(MainWindow::ID_VIEW_HIDE_PIANO, viewType != 41);
            setVisible(MainWindow::ID_VIEW_HIDE_SPECTRUM_PIANO, viewType == 41);
            break;
        case 15:
            setVisible(MainWindow::ID_VIEW_HIDE_AMPLITUDE_SCALE, viewType == 23);
            break;
        case 16:
        case 17: {
            FileSession* session = AppGlobals::engine().hasImplementation() ? AppGlobals::engine().getActiveFileSession()
                                                                            : nullptr;
            const bool several = session != nullptr && session->getNumTracks() >= 2;
            const bool video = session != nullptr && session->hasVideo();
            setVisible(MainWindow::ID_HIDE_THIS_TRACK, session != nullptr && several && contextTrackIndex >= 0);
            setVisible(MainWindow::ID_ALIGN_THIS_TRACK, session != nullptr && (several || video));
            setVisible(MainWindow::ID_SHOW_ALL_HIDDEN_TRACKS, session != nullptr && several);
            setVisible(MainWindow::ID_REMOVE_SECONDARY_AUDIO_TRACK, session != nullptr && several);
            break;
        }
        default:
            break;
        }
    }
    menu->popup(globalPoint);
    return true;
}

bool CSkarnelApp::showContextMenu(int contextId, QPoint point, QWidget* widget, bool ruler)
{
    const QPoint global = widget != nullptr ? widget->mapToGlobal(point) : point;
    return popupContextMenu(contextId, global, ruler, -1, false);
}

bool CSkarnelApp::showViewContextMenu(int contextId, QPoint point, RhiChildWindow* view, bool ruler)
{
    if (mainWindow == nullptr || mainWindow->contextMenu(contextId) == nullptr)
        return false;
    QPoint global = point;
    if (view != nullptr && view->window() != nullptr)
        global = view->window()->mapToGlobal(point, true);
    const int viewType = view != nullptr ? view->viewType() : -1;
    if (view != nullptr)
        mainWindow->setContextView(view);
    return popupContextMenu(contextId, global, ruler, viewType, true);
}

void CSkarnelApp::setContinuousRendering(bool on)
{
    if (mainWindow != nullptr && mainWindow->gpuWindow() != nullptr)
        setWindowContinuousRendering(mainWindow->gpuWindow(), on);
}
