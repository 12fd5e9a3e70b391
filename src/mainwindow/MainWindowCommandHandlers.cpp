// The main window's own command handlers: editing on the current document, transport, clipboard
// of overlay items, options toggles and the window-visibility commands. Every handler reads the
// current document when it runs, so a command queued before a document closed finds the document
// that is current then (or none) and never one that is gone.
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowDetail.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/MainView.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/SearchHistoryData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/Logger.h"
#include "rhi/RhiMdiParentWindow.h"
#include "views/document/TarveloView.h"
#include "views/framework/WaitCursor.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QPointingDevice>
#include <QStatusBar>
#include <QWheelEvent>

#include <cstdint>

namespace MainWindowHandlersDetail {

using MainWindowDetail::engine;

/// How a window-visibility command changes its bit and what it asks for afterwards.
enum class BitChange
{
    set,
    clear,
    flip,
};
struct VisibilityCommand
{
    int id;
    int bit;
    BitChange change;
    int level;          ///< the update level asked for; 0 with a commit text
    const char* commit; ///< the text of the options commit, or null
};

} // namespace MainWindowHandlersDetail

SKViewBase* MainWindow::activeView()
{
    AppEngine* engine = MainWindowHandlersDetail::engine();
    if (engine == nullptr || !engine->hasCurrentFileSession())
        return nullptr;
    return dynamic_cast<SKViewBase*>(engine->getCurrentFileSession()->getMainView());
}

bool MainWindow::closeDocumentOfView(MainView* view)
{
    auto* document = dynamic_cast<TarveloView*>(view);
    return document != nullptr && closeDocumentView(document);
}

void MainWindow::commitOptionsChange(const char* text)
{
    logMessage(text);
    if (AppEngine* engine = MainWindowHandlersDetail::engine())
        engine->requestUpdate(3, false);
}

bool MainWindow::runVisibilityCommand(int commandId)
{
    using namespace MainWindowHandlersDetail;
    static const VisibilityCommand table[] = {
        {ID_VIEW_SECONDARYTIMESCALES, 4, BitChange::flip, 0, "wave view scale state changed"},
        {ID_VIEW_COLORLEGEND, 28, BitChange::set, 0, "color legend visibility changed"},
        {ID_VIEW_SHORTTERMAUDIO, 13, BitChange::set, 3, nullptr},
        {ID_VIEW_EGG_HISTORY, 16, BitChange::set, 3, nullptr},
        {ID_MARKERS_SHOWMARKERSONSPECTROGRAM, 17, BitChange::set, 3, nullptr},
        {ID_MARKERS_SHOWMARKERSONTIMELINE, 18, BitChange::set, 3, nullptr},
        {ID_VIEW_HIDE_STAFF_VIEW, 1, BitChange::clear, 3, nullptr},
        {ID_VIEW_HIDE_SPECTRUM_STAFF_VIEW, 22, BitChange::clear, 3, nullptr},
        {ID_VIEW_HIDE_PIANO, 0, BitChange::clear, 3, nullptr},
        {ID_VIEW_HIDE_SPECTRUM_PIANO, 21, BitChange::clear, 3, nullptr},
        {ID_VIEW_HIDE_SPECTRUM_INTENSITY_SCALE, 5, BitChange::clear, 3, nullptr},
        {ID_VIEW_HIDE_SPECTROGRAM_TIME_SCALE, 2, BitChange::clear, 3, nullptr},
        {ID_VIEW_HIDE_TIMELINE_TIME_SCALE, 20, BitChange::clear, 3, nullptr},
        {ID_VIEW_HIDE_SECONDARY_TIME_SCALE, 4, BitChange::clear, 3, nullptr},
        {ID_VIEW_HIDE_FREQUENCY_SCALE, 6, BitChange::clear, 3, nullptr},
        {ID_VIEW_HIDE_WAVEFORM, 7, BitChange::clear, 4, nullptr},
        {ID_VIEW_HIDE_TIMELINE, 3, BitChange::clear, 0, "time ruler visibility changed"},
        {ID_VIEW_TIMELINE_AMPLITUDESCALE, 15, BitChange::flip, 3, nullptr},
        {ID_VIEW_HIDE_EGG_HISTORY, 16, BitChange::clear, 3, nullptr},
        {ID_VIEW_HIDE_COLOR_LEGEND, 28, BitChange::clear, 3, nullptr},
        {ID_VIEW_HIDE_MARKERS_SPECTROGRAM, 17, BitChange::clear, 3, nullptr},
        {ID_VIEW_HIDE_MARKERS_TIMELINE, 18, BitChange::clear, 3, nullptr},
    };
    AppEngine* engine = MainWindowHandlersDetail::engine();
    if (engine == nullptr)
        return false;
    Options::WindowVisibility& bits = engine->getOptions().windowLayout.windowVisibility;
    for (const VisibilityCommand& entry : table) {
        if (entry.id != commandId)
            continue;
        const auto bit = static_cast<Options::WindowVisibility::Bit>(entry.bit);
        bits.set(bit, entry.change == BitChange::set || (entry.change == BitChange::flip && !bits.isSet(bit)));
        if (entry.commit != nullptr)
            commitOptionsChange(entry.commit);
        else
            engine->requestUpdate(entry.level, false);
        return true;
    }
    return false;
}

void MainWindow::filterMarkerTypes(unsigned int bit, bool all)
{
    AppEngine* engine = MainWindowHandlersDetail::engine();
    if (engine == nullptr)
        return;
    SearchHistoryData& filter = *engine->getOptions().searchHistory;
    const bool any = filter.hasAnyType();
    if (all)
        filter.toggleAllTypes();
    else
        filter.setType(bit, (filter.types & bit) == 0);
    updateActionStates();
    if (filter.hasAnyType() != any)
        commitOptionsChange(all ? "show all markers selected" : "Changed marker visibility");
    engine->onFileSessionChanged(engine->getCurrentFileSession());
}

void MainWindow::zoomAtMouse(bool zoomIn)
{
    RhiMdiParentWindow* window = gpuWindow();
    if (window == nullptr)
        return;
    const QPoint global = QCursor::pos();
    const QPoint local = window->mapFromGlobal(global);
    if (!QRect(QPoint(0, 0), window->geometry().size()).contains(local))
        return;
    QWheelEvent wheel(QPointF(local), QPointF(global), QPoint(), QPoint(0, zoomIn ? 120 : -120), Qt::MiddleButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false, Qt::MouseEventNotSynthesized,
                      QPointingDevice::primaryPointingDevice());
    QCoreApplication::sendEvent(window, &wheel);
}

bool MainWindow::runHandler(int commandId)
{
    AppEngine* engine = MainWindowHandlersDetail::engine();
    if (engine == nullptr)
        return false;
    if (runVisibilityCommand(commandId) || runDisplayCommand(commandId) || handleVowelChartCommand(commandId))
        return true;
    // Tool dialogs, volume steps, and the display and application commands with their own file.
    if (runToolDialogCommand(commandId) || runVolumeCommand(commandId) || runNotificationCommand(commandId))
        return true;
    Options::SkarnelOptions& options = engine->getOptions();
    FileSession* current = engine->getCurrentFileSession();
    switch (commandId) {
    case ID_FILE_SAVESCREENSHOT:
        exportWindowImage(false);
        return true;
    case ID_FILE_SAVEALL: {
        FileSessionOperations::SaveModifiedOrAbortClosing saveAll;
        engine->anyFileSessionMatches(saveAll);
        updateWindowListActions();
        return true;
    }
    case ID_EDIT_PASTE: {
        WaitCursor wait;
        engine->paste(0);
        updateActionStates();
        return true;
    }
    case ID_EDIT_CLEAR:
        if (current != nullptr)
            current->deleteSelection();
        return true;
    case ID_EDIT_CLEAR_ALL:
        if (current != nullptr)
            current->deleteAll();
        return true;
    case ID_EDIT_REVERSE:
        // The selection, or the whole recording when nothing is selected.
        if (current != nullptr) {
            WaitCursor wait;
            current->reverse();
            updateActionStates();
        }
        return true;
    case ID_TOOLS_ZOOMIN:
        engine->zoomTimeIn(-1);
        return true;
    case ID_TOOLS_ZOOMOUT:
        engine->zoomTimeOut(-1);
        return true;
    case ID_ZOOMIN_CURRENT:
    case ID_ZOOMOUT_CURRENT:
        zoomAtMouse(commandId == ID_ZOOMIN_CURRENT);
        return true;
    case ID_TOOLS_REWIND_START_OF_FILE:
        engine->goToStart(true);
        return true;
    case ID_TOOLS_FORWARD_END_OF_FILE:
        engine->goToEnd(true);
        return true;
    case ID_TOOLS_STARTANALYZER:
        if (activeView() == nullptr)
            onFileNew();
        if (SKViewBase* view = activeView())
            view->onToolsStartanalyzer();
        return true;
    case ID_SOUNDGENERATOR_STOP:
        engine->onStopCommand();
        engine->stopAll(1, true);
        updateActionStates();
        return true;
    case ID_SOUNDGENERATOR_RECORD:
        engine->recordCommand(true);
        return true;
    case ID_SLIDERS_PIANO_SETS_SLIDER:
        options.pianoSetsActiveSlider = !options.pianoSetsActiveSlider;
        options.notifyOptionsChanged(nullptr);
        return true;
    case ID_HELP_SHOW_GESTURE_OVERLAY:
        options.showTouchGestureHelp = !options.showTouchGestureHelp;
        options.notifyOptionsChanged(nullptr);
        return true;
    case ID_TOOLS_OPTIONS:
        showOptionsSheet(0);
        return true;
    case ID_OPTIONS_AUDIO:
        showOptionsSheet(1);
        return true;
    case ID_OPTIONS_DEVICE:
        showOptionsSheet(2);
        return true;
    case ID_OPTIONS_ANALYZER:
        showOptionsSheet(3);
        return true;
    case ID_OPTIONS_ANALYZERVIEW:
        showOptionsSheet(4);
        return true;
    case ID_OPTIONS_COLORMAP:
        showOptionsSheet(5);
        return true;
    case ID_OPTIONS_SCALE:
        showOptionsSheet(6);
        return true;
    case ID_OPTIONS_SLIDERS:
        showOptionsSheet(7);
        return true;
    case ID_EDITFUNDAMENTALRANGESCHEME:
        showOptionsSheet(10);
        return true;
    case ID_VOWELCHARTCONTEXT_EDITFREQUENCYRANGES:
        showOptionsSheet(12);
        return true;
    case ID_VOWELCHARTCONTEXT_SHOWRESONANCEMATRIX:
        options.vowelChartShowResonanceMatrix = !options.vowelChartShowResonanceMatrix;
        // The matrix is drawn around the sliders: an empty set gets one first.
        if (options.vowelChartShowResonanceMatrix &&
            (current != nullptr ? current->getSliderData() : engine->getSliderData()).numSliders == 0) {
            commitChangeNumSliders(1);
            updateActionStates();
        }
        CustomUIListener::notifyAll(engine->getCustomUIListeners());
        return true;
    case ID_VOWELCHARTCONTEXT_SHOWHARMONICVOWELS:
        options.vowelChartHarmonicVowels = !options.vowelChartHarmonicVowels;
        CustomUIListener::notifyAll(engine->getCustomUIListeners());
        return true;
    case ID_VOWELCHARTCONTEXT_LOGARITHMIC:
        options.vowelChartIsLog = !options.vowelChartIsLog;
        CustomUIListener::notifyAll(engine->getCustomUIListeners());
        return true;
    case ID_WINDOW_CLOSE_ALL:
    case ID_WINDOW_CLOSEALLBUTACTIVE:
        engine->closeAllFileSessions(commandId == ID_WINDOW_CLOSE_ALL);
        return true;
    case ID_COPY_RULERS:
    case ID_COPY_FILTERS:
    case ID_COPY_SLIDERS:
    case ID_COPY_ALL_FREQUENCY_ITEMS:
    case ID_COPY_MARKERS:
    case ID_COPY_ALL_OVERLAY_ITEMS: {
        static const unsigned masks[] = {1, 2, 4, 7, 8, 15};
        engine->copyOverlayItems(masks[commandId - ID_COPY_RULERS]);
        return true;
    }
    case ID_COPY_AUDIO_ONLY:
        engine->copySelection(true, 1, 1);
        return true;
    case ID_VIEW_RESET_AMPLITUDE_ZOOM:
        options.maxAmplitude = 1.0;
        options.normalizeToDB = -0.5;
        options.dbFloor = -60.0;
        options.dbRange = 55.0;
        options.notifyAmplitudeScaleChanged();
        return true;
    case ID_VIEW_VIBRATO:
    case ID_VIEW_HIDE_VIBRATO_VIEW:
        options.windowLayout.windowVisibility.set(Options::WindowVisibility::vibratoView, commandId == ID_VIEW_VIBRATO);
        options.windowVisibilityChanged();
        engine->requestUpdate(4, false);
        return true;
    case ID_MARKERTYPE_AUTO:
        filterMarkerTypes(4, false);
        return true;
    case ID_MARKERTYPE_POINT:
        filterMarkerTypes(2, false);
        return true;
    case ID_MARKERTYPE_RANGE:
        filterMarkerTypes(1, false);
        return true;
    case ID_MARKERS_SHOWALLMARKERS:
        filterMarkerTypes(7, true);
        return true;
    case ID_VIEW_STATUSBAR: {
        Options::WindowVisibility& bits = options.windowLayout.windowVisibility;
        bits.set(Options::WindowVisibility::statusBar, !bits.isSet(Options::WindowVisibility::statusBar));
        if (bits.isSet(Options::WindowVisibility::statusBar)) {
            createStatusBar();
            statusBar()->show();
        } else if (QStatusBar* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
            bar->hide();
        return true;
    }
    default:
        return false;
    }
}
