// The main window's handlers of the display options: each flips or sets one option and asks for
// the update its change needs (or commits it with a text for the log), plus the analyzer panes,
// their orientation, the frequency scale's mode and the full-screen layout.
#include "mainwindow/MainWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SkarnelOptions.h"

#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace MainWindowDisplayDetail {

/// One option change; `level` is the update asked for afterwards, or 0 with a commit text.
struct OptionCommand
{
    int id;
    void (*change)(Options::SkarnelOptions& options);
    int level;
    const char* commit;
};

} // namespace MainWindowDisplayDetail

bool MainWindow::runDisplayCommand(int commandId)
{
    using Options::SkarnelOptions;
    using MainWindowDisplayDetail::OptionCommand;
    static const OptionCommand table[] = {
        {ID_TOOLBAR_ANALYZER_SPECTRUM, [](SkarnelOptions& o) { o.toggleAnalyzerDisplayModeBit0(); }, 3, nullptr},
        {ID_TOOLBAR_ANALYZER_SPECTROGRAM, [](SkarnelOptions& o) { o.toggleAnalyzerDisplayModeBit1(); }, 3, nullptr},
        {ID_VIEW_HIDE_SHORTTERM_VIEW,
         [](SkarnelOptions& o) {
             if (o.analyzerDisplayMode & 1u)
                 o.toggleAnalyzerDisplayModeBit0();
         },
         3, nullptr},
        {ID_VIEW_HIDE_LONGTERM_VIEW,
         [](SkarnelOptions& o) {
             if (o.analyzerDisplayMode & 2u)
                 o.toggleAnalyzerDisplayModeBit1();
         },
         3, nullptr},
        {ID_SCALEVERTICAL_SPECTRUM, [](SkarnelOptions& o) { o.windowLayout.setSpectrumFrequencyVertical(true); }, 3, nullptr},
        {ID_SCALEHORIZONTAL_SPECTRUM, [](SkarnelOptions& o) { o.windowLayout.setSpectrumFrequencyVertical(false); }, 3,
         nullptr},
        {ID_SCALEVERTICAL_SPECTROGRAM, [](SkarnelOptions& o) { o.windowLayout.setSpectrogramFrequencyVertical(true); }, 3,
         nullptr},
        {ID_SCALEHORIZONTAL_SPECTROGRAM, [](SkarnelOptions& o) { o.windowLayout.setSpectrogramFrequencyVertical(false); },
         3, nullptr},
        {ID_SPECTRUMCONTEXT_HORZ_STACKED,
         [](SkarnelOptions& o) { o.windowLayout.horzSpectrumStacked = !o.windowLayout.horzSpectrumStacked; }, 3, nullptr},
        {ID_SPECTRUMCONTEXT_LABELHARMONICS,
         [](SkarnelOptions& o) { o.analyzerDisplayType->harmonicsLabel = !o.analyzerDisplayType->harmonicsLabel; }, 3,
         nullptr},
        {ID_SPECTRUMCONTEXT_WRITECURSORINFO,
         [](SkarnelOptions& o) { o.analyzerDisplayType->writeCursorInfo = !o.analyzerDisplayType->shouldWriteCursorInfo(); },
         3, nullptr},
        {ID_DISPLAY_UNFILTERED_SPECTRUM,
         [](SkarnelOptions& o) { o.analyzerDisplayType->setUnfilteredSpectrum(!o.analyzerDisplayType->isUnfilteredSpectrumShown()); },
         3, nullptr},
        {ID_DISPLAY_MEAN_PITCH,
         [](SkarnelOptions& o) { o.analyzerDisplayType->setShowMeanPitchLine(!o.analyzerDisplayType->isMeanPitchLineShown()); },
         3, nullptr},
        {ID_DISPLAY_SPECTROGRAM_PEAKS,
         [](SkarnelOptions& o) { o.analyzerDisplayType->setDisplaySpectrogramPeaks(!o.analyzerDisplayType->displaySpectrogramPeaks); },
         3, nullptr},
        {ID_DISPLAY_SPECTROGRAM_GENERATOR_RESONANCES,
         [](SkarnelOptions& o) {
             Options::AnalyzerDisplayType& type = *o.analyzerDisplayType;
             type.setDisplaySpectrogramGeneratorResonances(!type.displaySpectrogramGeneratorResonances);
         },
         3, nullptr},
        {ID_SHOW_CURRENT_NOTE,
         [](SkarnelOptions& o) { o.analyzerDisplayType->trackPitchNoteDispatch = !o.analyzerDisplayType->trackPitchNoteDispatch; },
         2, nullptr},
        {ID_EGG_DISPLAY_AUDIO, [](SkarnelOptions& o) { o.eggDisplaySettings.displayShortTermAudio ^= true; }, 0,
         "short term audio view options changed"},
        {ID_EGG_DISPLAY_D_AUDIO, [](SkarnelOptions& o) { o.eggDisplaySettings.displayShortTermDAudio ^= true; }, 0,
         "short term audio view options changed"},
        {ID_EGG_DISPLAY_EGG, [](SkarnelOptions& o) { o.eggDisplaySettings.displayShortTermEgg ^= true; }, 0,
         "short term audio view options changed"},
        {ID_EGG_DISPLAY_D_EGG, [](SkarnelOptions& o) { o.eggDisplaySettings.displayShortTermDEgg ^= true; }, 0,
         "short term audio view options changed"},
        {ID_EGG_CQ_USE_DEGG_PEAKS, [](SkarnelOptions& o) { o.lmOptions.useDEGGPeaks ^= true; }, 4, nullptr},
        {ID_EGG_HISTORY_EGG_WAVEGRAM, [](SkarnelOptions& o) { o.eggDisplaySettings.eggHistoryShowWavegram ^= true; }, 3,
         nullptr},
        {ID_EGG_HISTORY_DEGG_WAVEGRAM, [](SkarnelOptions& o) { o.eggDisplaySettings.eggHistoryShowDEggWavegram ^= true; },
         3, nullptr},
        {ID_EGG_HISTORY_CQ, [](SkarnelOptions& o) { o.eggDisplaySettings.eggHistoryShowCQ ^= true; }, 2, nullptr},
        {ID_EGG_HISTORY_DEGG_MAX, [](SkarnelOptions& o) { o.eggDisplaySettings.eggHistoryShowMax ^= true; }, 2, nullptr},
        {ID_EGG_HISTORY_DEGG_MIN, [](SkarnelOptions& o) { o.eggDisplaySettings.eggHistoryShowMin ^= true; }, 2, nullptr},
        {ID_VIEW_HIDE_SHORTTERM_EGG,
         [](SkarnelOptions& o) {
             o.windowLayout.windowVisibility.set(Options::WindowVisibility::shortTermAudioPane, false);
             o.windowLayout.windowVisibility.set(Options::WindowVisibility::shortTermEggPane, false);
         },
         3, nullptr},
        {ID_VIEW_HIDE_MINI_SHORTTERM_EGG, [](SkarnelOptions& o) { o.eggDisplaySettings.showSecondaryShortTermEgg = false; },
         3, nullptr},
        // One vibrato curve always stays on: switching one off switches the other on.
        {ID_VIBRATO_RATE,
         [](SkarnelOptions& o) {
             Options::VibratoDisplaySettings& vibrato = o.vibratoDisplaySettings;
             const bool was = vibrato.showRate;
             vibrato.setShowRate(!was);
             if (was)
                 vibrato.setShowExtent(true);
             o.windowVisibilityChanged();
         },
         4, nullptr},
        {ID_VIBRATO_EXTENT,
         [](SkarnelOptions& o) {
             Options::VibratoDisplaySettings& vibrato = o.vibratoDisplaySettings;
             const bool was = vibrato.showExtent;
             vibrato.setShowExtent(!was);
             if (was)
                 vibrato.setShowRate(true);
             o.windowVisibilityChanged();
         },
         4, nullptr},
        {ID_VIBRATO_CYCLES,
         [](SkarnelOptions& o) { o.analyzerDisplayType->setShowVibratoCycles(!o.analyzerDisplayType->getShowVibratoCycles()); },
         4, nullptr},
        {ID_RULERS_SYNC_ALL_WINDOWS, [](SkarnelOptions& o) { o.setSyncRulersAcrossWindows(!o.syncRulersAcrossWindows); }, 0,
         nullptr},
    };
    AppEngine* engine = AppEngine::getRegistered();
    if (engine == nullptr || !engine->hasImplementation())
        return false;
    Options::SkarnelOptions& options = engine->getOptions();
    if (commandId == ID_TOOLBAR_SCALELINEAR || commandId == ID_TOOLBAR_SCALELOG) {
        engine->getFrequencyScaleSettings().setScaleMode(commandId == ID_TOOLBAR_SCALELOG ? 1 : 0, true);
        engine->requestUpdate(4, false);
        return true;
    }
    if (commandId == ID_VIEW_FULLSCREEN) {
        options.windowLayout.fullScreen = !options.windowLayout.fullScreen;
        applyWindowLayout();
        return true;
    }
    for (const OptionCommand& entry : table) {
        if (entry.id != commandId)
            continue;
        entry.change(options);
        if (entry.commit != nullptr)
            commitOptionsChange(entry.commit);
        else if (entry.level > 0)
            engine->requestUpdate(entry.level, false);
        return true;
    }
    return false;
}

void MainWindow::applyWindowLayout()
{
    AppEngine* engine = AppEngine::getRegistered();
    if (engine == nullptr || !engine->hasImplementation())
        return;
    const Options::WindowLayout& layout = engine->getOptions().windowLayout;
    QStatusBar* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (layout.fullScreen) {
        if (bar != nullptr)
            bar->hide();
        menuBar()->hide();
        createToolBars();
        showFullScreen();
    } else {
        if (layout.windowVisibility.isSet(Options::WindowVisibility::statusBar)) {
            createStatusBar();
            statusBar()->show();
        }
        menuBar()->show();
        createToolBars();
        showNormal();
    }
}
