// The main window's action states: each update operation sets its action's checkable, checked,
// enabled, visible or text state from the options and the current document, and
// updateActionStates runs them all (and the active view's). They are brought up to date when a
// menu opens, shortly after whatever they depend on changed (scheduleActionStates), and, for the
// commands alone, just before a key is matched to a shortcut, so a hotkey never meets a state
// that an earlier change left behind.
#include "mainwindow/MainWindow.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SearchHistoryData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "mainwindow/MainWindowHost.h"
#include "widgets/IconTile.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include <optional>

namespace MainWindowActionStatesDetail {

// What the update operations read, gathered once per operation; every member may be missing.
struct Sources
{
    AppEngine* engine = nullptr;
    Options::SkarnelOptions* options = nullptr;
    FileSession* session = nullptr;

    Sources()
    {
        AppEngine* registered = AppEngine::getRegistered();
        if (registered == nullptr || !registered->hasImplementation())
            return;
        engine = registered;
        options = &registered->getOptions();
        if (registered->hasCurrentFileSession())
            session = registered->getCurrentFileSession();
    }

    bool hasFrames() const
    {
        FileManager* file = session ? session->getFileManager() : nullptr;
        return file && file->getFrameCount() > 0;
    }
    bool hasSelection() const { return session && !session->getTimeSelection().getSelection().isEmpty(); }
    bool visible(Options::WindowVisibility::Bit bit) const
    {
        return options && options->windowLayout.windowVisibility.isSet(bit);
    }
};

// The checked state of a toggle from the options; nothing for commands that are not such toggles.
std::optional<bool> checkedState(int id, const Sources& s)
{
    using V = Options::WindowVisibility;
    if (s.options == nullptr)
        return std::nullopt;
    const Options::SkarnelOptions& o = *s.options;
    const Options::WindowLayout& layout = o.windowLayout;
    const Options::AnalyzerDisplayType& display = *o.analyzerDisplayType;
    const AnalyzerDisplayMode* mode = o.getAnalyzerDisplayMode();
    switch (id) {
    case MainWindow::ID_VIEW_PIANO: return mode && mode->isKeyboardShown(layout);
    case MainWindow::ID_VIEW_AMBITUSVIEW: return mode && mode->isAmbitusShown(layout);
    case MainWindow::ID_VIEW_SPECTRUM_PIANO: return mode && mode->isSpectrumKeyboardShown(layout);
    case MainWindow::ID_VIEW_SPECTRUM_AMBITUSVIEW: return mode && mode->isSpectrumAmbitusShown(layout);
    case MainWindow::ID_VIEW_STATUSBAR: return s.visible(V::statusBar);
    case MainWindow::ID_VIEW_SECONDARYTIMESCALES: return s.visible(V::secondaryTimeScale);
    case MainWindow::ID_VIEW_TIMELINE_AMPLITUDESCALE: return s.visible(V::timelineAmplitudeScale);
    case MainWindow::ID_VIEW_FULLSCREEN: return layout.fullScreen;
    case MainWindow::ID_VIEW_SOUNDGENERATOR: return MainWindow::isSoundGeneratorVisible();
    // These only ever show their pane; hiding it is another command.
    case MainWindow::ID_VIEW_VIBRATO:
    case MainWindow::ID_VIEW_SHORTTERMAUDIO:
    case MainWindow::ID_VIEW_EGG_HISTORY:
    case MainWindow::ID_VIEW_COLORLEGEND:
    case MainWindow::ID_MARKERS_SHOWMARKERSONSPECTROGRAM:
    case MainWindow::ID_MARKERS_SHOWMARKERSONTIMELINE: return false;
    case MainWindow::ID_RULERS_SYNC_ALL_WINDOWS: return o.syncRulersAcrossWindows;
    case MainWindow::ID_MARKERTYPE_AUTO: return (o.searchHistory->types & 4u) != 0;
    case MainWindow::ID_MARKERTYPE_POINT: return (o.searchHistory->types & 2u) != 0;
    case MainWindow::ID_MARKERTYPE_RANGE: return (o.searchHistory->types & 1u) != 0;
    case MainWindow::ID_HELP_SHOW_GESTURE_OVERLAY: return o.showTouchGestureHelp;
    case MainWindow::ID_SLIDERS_PIANO_SETS_SLIDER: return o.pianoSetsActiveSlider;
    case MainWindow::ID_TOOLBAR_SCALELINEAR: return s.engine->getFrequencyScaleSettings().getScaleMode() != 1;
    case MainWindow::ID_TOOLBAR_SCALELOG: return s.engine->getFrequencyScaleSettings().getScaleMode() == 1;
    case MainWindow::ID_SCALEVERTICAL_SPECTRUM: return layout.spectrumFrequencyVertical;
    case MainWindow::ID_SCALEHORIZONTAL_SPECTRUM: return !layout.spectrumFrequencyVertical;
    case MainWindow::ID_SCALEVERTICAL_SPECTROGRAM: return layout.spectrogramFrequencyVertical;
    case MainWindow::ID_SCALEHORIZONTAL_SPECTROGRAM: return !layout.spectrogramFrequencyVertical;
    case MainWindow::ID_TOOLBAR_ANALYZER_SPECTRUM: return (o.analyzerDisplayMode & 1u) != 0;
    case MainWindow::ID_TOOLBAR_ANALYZER_SPECTROGRAM: return (o.analyzerDisplayMode & 2u) != 0;
    case MainWindow::ID_SPECTRUMCONTEXT_HORZ_STACKED: return layout.horzSpectrumStacked;
    case MainWindow::ID_SPECTRUMCONTEXT_LABELHARMONICS: return display.harmonicsLabel;
    case MainWindow::ID_SPECTRUMCONTEXT_WRITECURSORINFO: return display.shouldWriteCursorInfo();
    case MainWindow::ID_DISPLAY_SMOOTHED_SPECTRUM: return display.isSmoothedSpectrumShown();
    case MainWindow::ID_DISPLAY_SMOOTHED_AVERAGE_SPECTRA: return display.isSmoothedAverageSpectraShown();
    case MainWindow::ID_DISPLAY_UNFILTERED_SPECTRUM: return display.isUnfilteredSpectrumShown();
    case MainWindow::ID_DISPLAY_RESONANCE_CURVE:
    case MainWindow::ID_VOWELCHARTCONTEXT_DISPLAY_RESONANCE_CURVE: return display.isResonanceCurveShown();
    case MainWindow::ID_DISPLAY_MEAN_PITCH: return display.isMeanPitchLineShown();
    case MainWindow::ID_DISPLAY_SPECTROGRAM_PEAKS: return display.displaySpectrogramPeaks;
    case MainWindow::ID_DISPLAY_SPECTROGRAM_GENERATOR_RESONANCES: return display.displaySpectrogramGeneratorResonances;
    case MainWindow::ID_SHOW_CURRENT_NOTE: return display.trackPitchNoteDispatch;
    case MainWindow::ID_VOWELCHARTCONTEXT_SHOWRESONANCEMATRIX: return o.vowelChartShowResonanceMatrix;
    case MainWindow::ID_VOWELCHARTCONTEXT_SHOWHARMONICVOWELS: return o.vowelChartHarmonicVowels;
    case MainWindow::ID_VOWELCHARTCONTEXT_LOGARITHMIC: return o.vowelChartIsLog;
    case MainWindow::ID_VOWELCHARTCONTEXT_LOCK_ASPECTRATIO: return o.vowelChartLockAspectRatio;
    case MainWindow::ID_EGG_DISPLAY_AUDIO: return o.eggDisplaySettings.displayShortTermAudio;
    case MainWindow::ID_EGG_DISPLAY_D_AUDIO: return o.eggDisplaySettings.displayShortTermDAudio;
    case MainWindow::ID_EGG_DISPLAY_EGG: return o.eggDisplaySettings.displayShortTermEgg;
    case MainWindow::ID_EGG_DISPLAY_D_EGG: return o.eggDisplaySettings.displayShortTermDEgg;
    case MainWindow::ID_EGG_CQ_USE_DEGG_PEAKS: return o.lmOptions.useDEGGPeaks;
    case MainWindow::ID_EGG_SHOW_SECONDARY_SHORTTERM_EGG: return o.eggDisplaySettings.showSecondaryShortTermEgg;
    case MainWindow::ID_EGG_HISTORY_EGG_WAVEGRAM: return o.eggDisplaySettings.eggHistoryShowWavegram;
    case MainWindow::ID_EGG_HISTORY_DEGG_WAVEGRAM: return o.eggDisplaySettings.eggHistoryShowDEggWavegram;
    case MainWindow::ID_EGG_HISTORY_CQ: return o.eggDisplaySettings.eggHistoryShowCQ;
    case MainWindow::ID_EGG_HISTORY_DEGG_MAX: return o.eggDisplaySettings.eggHistoryShowMax;
    case MainWindow::ID_EGG_HISTORY_DEGG_MIN: return o.eggDisplaySettings.eggHistoryShowMin;
    case MainWindow::ID_VIBRATO_RATE: return o.vibratoDisplaySettings.showRate;
    case MainWindow::ID_VIBRATO_EXTENT: return o.vibratoDisplaySettings.showExtent;
    case MainWindow::ID_VIBRATO_CYCLES: return display.getShowVibratoCycles();
    default: return std::nullopt;
    }
}

// The enabled state of a command that depends on the document or the program; nothing for others.
std::optional<bool> enabledState(int id, const Sources& s, bool started)
{
    switch (id) {
    // Exporting video needs a document with video, which this edition never has.
    case MainWindow::ID_FILE_EXPORTVIDEO: return s.session && s.session->hasExportableVideo();
    // Pasting before the start-up has finished would race the documents it opens.
    case MainWindow::ID_EDIT_PASTE: return started && s.engine && s.engine->canPaste();
    case MainWindow::ID_EDIT_CLEAR:
    case MainWindow::ID_MARKER_SET_LTAS: return s.hasSelection();
    case MainWindow::ID_EDIT_CLEAR_ALL:
    case MainWindow::ID_COPY_AUDIO_ONLY:
    case MainWindow::ID_WINDOW_NEWWINDOWOFCURRENTFILE: return s.hasFrames();
    case MainWindow::ID_EDIT_SPLIT_STEREO:
    case MainWindow::ID_EDIT_CONVERT_FORMAT: return false;
    case MainWindow::ID_EDITFUNDAMENTALRANGESCHEME: return true;
    case MainWindow::ID_SPECTRUMCONTEXT_HORZ_STACKED:
        return s.options && s.options->windowLayout.isOnlySpectrogramVertical();
    default: return std::nullopt;
    }
}

} // namespace MainWindowActionStatesDetail

#define LUMAREL_SKIP_HANDLER(id, name)
#define LUMAREL_DEFINE_UPDATE(id, name, kind)        \
    void MainWindow::name(QAction* action)           \
    {                                                \
        updateCommand(id, action, UpdateKind::kind); \
    }
LUMAREL_WINDOW_OPERATIONS(LUMAREL_SKIP_HANDLER, LUMAREL_DEFINE_UPDATE)
#undef LUMAREL_SKIP_HANDLER
#undef LUMAREL_DEFINE_UPDATE

void MainWindow::updateCommand(int commandId, QAction* action, UpdateKind kind)
{
    using namespace MainWindowActionStatesDetail;
    if (action == nullptr)
        return;
    const Sources sources;
    switch (kind) {
    case UpdateKind::check:
    case UpdateKind::check_icon:
    case UpdateKind::check_enable:
        action->setCheckable(true);
        action->setChecked(commandId == ID_MARKER_SYNC_LTAS ? m_ltasFollowsMarker
                                                            : checkedState(commandId, sources).value_or(false));
        break;
    case UpdateKind::hide:
        action->setVisible(false);
        break;
    case UpdateKind::text:
        // The one text state: the show-all-markers entry says what it will do.
        if (commandId == ID_MARKERS_SHOWALLMARKERS) {
            const bool any = sources.options && sources.options->searchHistory->hasAnyType();
            action->setText(any ? tr("Hide all markers") : tr("Show all markers"));
        }
        break;
    case UpdateKind::enable:
    case UpdateKind::disable_uncheck:
    case UpdateKind::none:
        break;
    }
    if (kind == UpdateKind::enable || kind == UpdateKind::check_enable)
        action->setEnabled(enabledState(commandId, sources, isStarted()).value_or(sources.session != nullptr));
    if (kind == UpdateKind::check_icon)
        updateOrientationIcons(commandId, action, sources.options);
}

void MainWindow::updateOrientationIcons(int commandId, QAction* action, const Options::SkarnelOptions* options)
{
    if (options == nullptr)
        return;
    constexpr int mainframeStrip = 4;
    const Options::WindowLayout& layout = options->windowLayout;
    if (commandId == ID_TOOLBAR_ANALYZER_SPECTROGRAM && layout.spectrogramFrequencyVertical != m_spectrogramVertical) {
        m_spectrogramVertical = layout.spectrogramFrequencyVertical;
        action->setIcon(IconTile::getInstance(mainframeStrip).getIcon(m_spectrogramVertical ? 0 : 14));
    } else if (commandId == ID_TOOLBAR_ANALYZER_SPECTRUM && layout.spectrumFrequencyVertical != m_spectrumVertical) {
        m_spectrumVertical = layout.spectrumFrequencyVertical;
        action->setIcon(IconTile::getInstance(mainframeStrip).getIcon(m_spectrumVertical ? 1 : 15));
        if (QAction* setLtas = actionForCommand(ID_MARKER_SET_LTAS))
            setLtas->setIcon(IconTile::getInstance(mainframeStrip).getIcon(m_spectrumVertical ? 19 : 18));
    }
}

void MainWindow::connectActions()
{
    MainWindowBase::connectActions();
    connect(actionForCommand(ID_APP_EXIT), &QAction::triggered, this, &QWidget::close);
    // Again after the view's undo and redo, so Redo and Undo show their new states at once.
    connect(actionForCommand(ID_EDIT_UNDO), &QAction::triggered, this, &MainWindow::updateActionStates);
    connect(actionForCommand(ID_EDIT_REDO), &QAction::triggered, this, &MainWindow::updateActionStates);
    connect(actionForCommand(ID_VIEW_SHOW_FILTERLIST), &QAction::triggered, this, &MainWindow::onViewFilterlist);
    connect(actionForCommand(ID_VIEW_MARKERLIST_TWO), &QAction::triggered, this, &MainWindow::onViewMarkerlist);
    connect(actionForCommand(ID_TOOLS_SAVEPROFILES), &QAction::triggered, this, [this] { runToolDialogCommand(ID_TOOLS_SAVEPROFILES); });
    // Whatever a command changed (the document, its undo history, a pane, an option), the other
    // commands' states follow it once the command is done, from a menu, a toolbar or a key.
    for (QAction* command : commandActions)
        if (command != nullptr)
            connect(command, &QAction::triggered, this, &MainWindow::scheduleActionStates);
}

void MainWindow::scheduleActionStates()
{
    // Restarted by every change, so a drag that changes the selection at each mouse move
    // refreshes once, when it rests.
    if (m_actionStateTimer != nullptr)
        m_actionStateTimer->start();
}

void MainWindow::refreshCommandStates()
{
    // The base runs neither: the window connects these two commands itself.
    onUpdateViewFilterlist(actionForCommand(ID_VIEW_SHOW_FILTERLIST));
    onUpdateViewMarkerlist(actionForCommand(ID_VIEW_MARKERLIST_TWO));
    MainWindowBase::updateActionStates();
    // Offered only once the application has a sample library to show.
    if (QAction* samples = actionForCommand(ID_HELP_OPENSAMPLEFILES)) {
        const MainWindowHost* host = MainWindowHost::instance();
        samples->setEnabled(host != nullptr && host->hasSampleLibrary());
    }
}

void MainWindow::updateActionStates()
{
    refreshUndoRedoMenus();
    refreshCommandStates();
    refreshToolbarControls();
}
