// The main window's notifications to others and from the system: the listeners that follow the
// main window (moved here; deactivation and menus in the event and menu code), the audio devices'
// changes, and the commands that reach the analyzer panes' options, the markers' average spectrum
// and the application (language, help, sample library).
#include "mainwindow/MainWindow.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceChangeListener.h"
#include "Engine/network/NetworkServiceSettings.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/Logger.h"
#include "dialogs/SendSupportRequestDialog.h"
#include "mainwindow/MainWindowHost.h"
#include "platform/DesktopUrlOpener.h"

#include <QAction>
#include <QMessageBox>
#include <QMoveEvent>
#include <QTimer>
#include <QUrl>

// Registered with the engine for as long as the window keeps it (see DeviceChangeListener).
class MainWindow::DeviceListener final : public DeviceChangeListener
{
public:
    explicit DeviceListener(MainWindow& window) : window(window) {}
    void onDeviceChange(int changed, int manual) override
    {
        (void)manual;
        if (changed != 0)
            window.onDevicesChanged();
    }

private:
    MainWindow& window;
};

void MainWindow::DeviceListenerDeleter::operator()(DeviceListener* listener) const
{
    delete listener;
}

void MainWindow::watchDevices()
{
    if (!m_deviceListener && AppEngine::getRunning() != nullptr)
        m_deviceListener.reset(new DeviceListener(*this));
}

void MainWindow::onDevicesChanged()
{
    refreshVolumeSliders();
}

void MainWindow::onDeviceAccessChecked(bool granted)
{
    if (granted)
        QTimer::singleShot(0, this, [this] { runHandler(ID_TOOLS_STARTANALYZER); });
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    MainWindow_StatusTips::moveEvent(event);
    notifyMoved();
}

bool MainWindow::runNotificationCommand(int commandId)
{
    AppEngine* engine = AppEngine::getRunning();
    if (engine == nullptr)
        return false;
    Options::SkarnelOptions& options = engine->getOptions();
    Options::AnalyzerDisplayType& display = *options.analyzerDisplayType;
    const AnalyzerDisplayMode* mode = options.getAnalyzerDisplayMode();
    Options::WindowLayout& layout = options.windowLayout;
    MainWindowHost* host = MainWindowHost::instance();
    switch (commandId) {
    // ---- the keyboard and staff panes of the analyzer display mode in use ----
    case ID_VIEW_PIANO:
        if (mode != nullptr)
            mode->toggleKeyboard(layout);
        commitOptionsChange("piano visibility changed");
        return true;
    case ID_VIEW_AMBITUSVIEW:
        if (mode != nullptr)
            mode->toggleAmbitus(layout);
        commitOptionsChange("ambitus view visibility changed");
        return true;
    case ID_VIEW_SPECTRUM_PIANO:
        if (mode != nullptr)
            mode->toggleSpectrumKeyboard(layout);
        engine->requestUpdate(3, false);
        return true;
    case ID_VIEW_SPECTRUM_AMBITUSVIEW:
        if (mode != nullptr)
            mode->toggleSpectrumAmbitus(layout);
        engine->requestUpdate(3, false);
        return true;
    // ---- spectrum curves ----
    case ID_DISPLAY_SMOOTHED_SPECTRUM:
        display.smoothedSpectrum = !display.isSmoothedSpectrumShown();
        engine->requestUpdate(3, false);
        return true;
    case ID_DISPLAY_SMOOTHED_AVERAGE_SPECTRA:
        display.smoothedAverageSpectra = !display.isSmoothedAverageSpectraShown();
        engine->requestUpdate(3, false);
        return true;
    case ID_DISPLAY_RESONANCE_CURVE:
    case ID_VOWELCHARTCONTEXT_DISPLAY_RESONANCE_CURVE:
        engine->setToneGeneratorMode(!display.isResonanceCurveShown());
        engine->requestUpdate(3, false);
        return true;
    // ---- note sliders ----
    case ID_SLIDERS_SELECTALL:
        engine->commitSliderChange();
        return true;
    // ---- the average spectrum of the selection or the marker ----
    case ID_MARKER_SET_LTAS:
        // The session has no separate play range for the average spectrum yet; the entry only
        // shows its state again.
        onUpdateMarkerSetLtas(actionForCommand(ID_MARKER_SET_LTAS));
        return true;
    case ID_MARKER_RESET_LTAS:
        return true;
    case ID_MARKER_SYNC_LTAS:
        m_ltasFollowsMarker = !m_ltasFollowsMarker;
        options.notifyOptionsChanged(nullptr);
        return true;
    // ---- the application ----
    case ID_TOGGLE_LANGUAGE:
        if (host != nullptr)
            host->toggleLanguage();
        return true;
    case ID_HELP_RELOAD_TRANSLATION:
        if (host != nullptr)
            host->reloadTranslation();
        return true;
    case ID_HELP_FINDER:
    case ID_HELP_SHOW_QUICKSTART:
        if (host != nullptr)
            host->showHelpPage(commandId == ID_HELP_FINDER ? std::string() : std::string("quickstart"));
        return true;
    case ID_HELP_SUPPORT_WEBSITE: {
        // Each language may point to a page of its own.
        const QString address = NetworkServiceSettings::supportPage().isEmpty()
                                    ? tr("https://www.lumarel.example/en/support/")
                                    : NetworkServiceSettings::supportPage();
        // Without a web browser the user is told where to go, rather than left with nothing.
        DesktopUrlOpener::open(QUrl(address), this, [this, address](const QString& reason) {
            logWarning(QStringLiteral("The support website could not be opened: %1").arg(reason));
            QMessageBox::information(this, tr("Technical Support Website"),
                                     tr("The support website could not be opened, because no web browser could be "
                                        "started.\nIts address is %1").arg(address));
        });
        return true;
    }
    case ID_HELP_CHECKFORNEWVERSION:
        checkForNewVersion();
        return true;
    case ID_HELP_SENDSUPPORTREQUEST: {
        logMessage("Sending support request...");
        // Both files may be attached to the request.
        if (host != nullptr)
            host->saveUserSettings();
        flushLog();
        SendSupportRequestDialog form(this, false, QString());
        form.exec();
        return true;
    }
    case ID_HELP_OPENSAMPLEFILES:
        // Without a sample library there is nothing to choose; playback keeps running then.
        if (host != nullptr && host->hasSampleLibrary()) {
            engine->stopAll(0, true);
            host->showSampleLibrary();
        }
        return true;
    default:
        return false;
    }
}
