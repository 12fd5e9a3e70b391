// The Generate Sound window's commands: open it (making a recording session in the generator's
// format when no document is open) and show or hide it.
#include "mainwindow/MainWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "dialogs/tonegenerator/ToneGeneratorDialogBase.h"
#include "mainwindow/MainWindowHost.h"

bool MainWindow::isSoundGeneratorVisible()
{
    return ToneGeneratorDialogBase::instance != nullptr && ToneGeneratorDialogBase::instance->isVisible();
}

void MainWindow::openSoundGenerator()
{
    AppEngine* engine = AppEngine::getRunning();
    if (engine == nullptr)
        return;
    if (!engine->hasCurrentFileSession()) {
        // The session takes the generator's format: mono at its sampling rate.
        DeviceOptionsManager& devices = engine->getDeviceOptionsManager();
        const int channelFormat = devices.inputChannelFormat3;
        devices.inputChannelFormat3 = 0;
        devices.setInputSamplingRate(devices.waveGeneratorSamplingRate2);
        engine->getRecordingFileSession();
        devices.inputChannelFormat3 = channelFormat;
        if (!engine->hasCurrentFileSession())
            return;
    }
    if (ToneGeneratorDialogBase* open = ToneGeneratorDialogBase::instance) {
        open->show();
        open->showNormal();
        open->activateWindow();
        open->raise();
        return;
    }
    auto* dialog = new ToneGeneratorDialogBase(this);
    dialog->setTransportActions(
        {actionForCommand(ID_TOOLS_REWIND_TO_START), actionForCommand(ID_TOOLS_PLAY),
         actionForCommand(ID_TOOLS_STOPANALYZER)},
        toolbarIconSize());
    dialog->setHelpOpener([](const std::string& topic) {
        if (MainWindowHost* host = MainWindowHost::instance())
            host->showHelpPage(topic);
    });
    dialog->setVowelChartOpener([this] { showVowelChart(true); });
}

void MainWindow::toggleSoundGenerator()
{
    if (isSoundGeneratorVisible()) {
        ToneGeneratorDialogBase::instance->close();
        return;
    }
    openSoundGenerator();
}
