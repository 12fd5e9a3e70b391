#pragma once
// TarveloView: the main document view, one per open document (one file session). It creates the
// session, owns the session's pane container in the GPU window (MultiRhiWindow) and the two
// analyzer panes, keeps guarded pointers to every other pane of the document, and places them all
// from the pane layouter's result (layoutChildWindows). The main window creates it, keeps it as the
// document of the session and deletes it when the document closes; the session itself is closed
// by the main window afterwards.
//
// Pane identity: every pane is registered in the MultiRhiWindow under the layout item id that
// gives its rectangle (TarveloViewPanes lists them).
//
// Units: the session's area and every pane rectangle are device pixels of the GPU window. Layout
// items have exclusive right and bottom edges; panes get inclusive rectangles, at least 11 pixels
// in each direction.
//
// Threads: GUI thread. The session may ask for a relayout from the GPU window's frame
// synchronisation (render thread, GUI thread blocked); panes are QObjects that must live on the
// GUI thread, so such a request is queued to the GUI thread instead of run in place.
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/session/MainView.h"
#include "Engine/settings/OutputZoomListener.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiListenerInterfaces.h"
#include "views/SKViewBase.h"
#include "views/framework/WindowLayoutManager.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class AppEngine;
class FileSession;
class FrequencyView;
class GuiControllerQt;
class Slider;
class TarveloViewPanes;
class TarveloViewSizers;
struct PaneLayoutInputs;

namespace Options {
class WindowLayout;
}

class TarveloView : public QObject,
                    public Options::OutputZoomListener,
                    public MainView,
                    public CustomUIListener,
                    public MultiRhiWindow::MultiOpenGLParentView,
                    public SKViewBase
{
    Q_OBJECT
    Q_INTERFACES(CustomUIListener)
public:
    /// Number of layout items; an item's id is also its pane's identity.
    static constexpr int layoutItemCount = 93;

    /// Creates the session through the engine (on `templ`'s document when given), registers the
    /// view with it and makes it current. `hostWidget` is the main window's render container,
    /// parent of the view's dialogs (may be null in tests). No pane exists until the first layout.
    TarveloView(QObject* hostWidget, FileSession* templ);
    /// Makes the render thread drop this session's stale frame, stops playback and recording,
    /// unregisters the view, then deletes the analyzer panes and the pane container (with every
    /// pane in it). The session stays; the main window closes it.
    ~TarveloView() override;

    TarveloView(const TarveloView&) = delete;
    TarveloView& operator=(const TarveloView&) = delete;

    /// The document's display name; the main window assigns it directly.
    QString title;

    FileSession* session() const { return m_session; }
    AppEngine* engine() const { return m_engine; }
    const WindowLayoutManager& layout() const { return m_layout; }

    // ---- layout ----
    /// Lays the session's panes out in the session's area (device pixels of the GPU window):
    /// creates the wanted panes, deletes the unwanted ones and places all. Without `force` an
    /// unchanged area does nothing. True when a layout was done.
    bool layoutChildWindows(bool force);
    /// The next layoutChildWindows lays everything out again.
    void invalidateLayout();
    /// MainView: forgets the remembered layout, so the next layout pass lays the panes out anew.
    void clearHoverPane() override { invalidateLayout(); }
    /// Width (device pixels) that the voice-range chart and the keyboard take beside the
    /// analyzer; 0 with `onlyWhenFrequencyVertical` while the analyzer's frequency axis is
    /// horizontal.
    int sidePanelExtent(bool onlyWhenFrequencyVertical);
    /// Runs the pane layouter with `options` into `manager` over `area` (exclusive right and
    /// bottom); answers the effective visibility bits. The options' pane shares may be corrected.
    std::uint32_t runLayouter(Options::WindowLayout& options, WindowLayoutManager& manager, const QRect& area);
    /// runLayouter over the session's area (a splitter drag previews its change this way).
    std::uint32_t layoutInto(Options::WindowLayout& options, WindowLayoutManager& manager);
    /// The session's area (inclusive corners; empty is 0, 0, -1, -1).
    QRect sessionArea() const;
    /// Union of the waveform rectangles as of the last layout (empty: none).
    const QRect& waveformBounds() const { return m_waveformBounds; }

    // ---- panes ----
    /// The pane under a point of the session's area: null on a splitter, outside every item or
    /// before the first layout.
    RhiChildWindow* childWindowAt(const QPoint& point) const override;
    /// The pane registered under a layout item id, or null.
    RhiChildWindow* paneOfItem(int itemId) const;
    FrequencyView* primaryAnalyzer() const { return m_primaryAnalyzer; }
    FrequencyView* secondaryAnalyzer() const { return m_secondaryAnalyzer; }
    /// The frame rectangle of an item's pane as of the last layout: the pane's rectangle joined
    /// with its partner item's (the harmonic-label strip beside an analyzer); empty when none.
    QRect frameRectOf(int itemId) const;
    /// The top-left corner of a layout item.
    QPoint itemTopLeft(int itemId) const;
    /// Shows a splitter drag's guide as the GPU window's resize-border highlight (nothing shown
    /// without a pane container or with an empty size).
    void showResizeGuide(double x, double y, double width, double height);
    /// Whether input goes to one pane whatever the pointer; never in this system.
    bool isInputForcedToSinglePane() const { return false; }

    // ---- window-size solver (TarveloViewSizeSolver.cpp) ----
    /// The size of the union of the frame rectangles of the panes a selection names (bits as in
    /// the pane visibility option; bit 8 the whole GPU window, 24 the spectrogram, 25 the
    /// spectrum, 26 with their scales) as (0, 0, width - 1, height - 1); (0, 0, -1, -1) when none
    /// is shown. With `show` the union is highlighted in the GPU window.
    QRect computeWindowGeometry(std::uint32_t selection, bool show);
    /// The main-window size (logical pixels) at which the selected views measure the target size
    /// (device pixels), from the current window size; false, with its log line, when it cannot
    /// be found (outputs untouched, options unchanged).
    bool solveWindowSizeForSelectedViews(std::uint32_t selection, int targetWidth, int targetHeight, int windowWidth,
                                         int windowHeight, int* outWidth, int* outHeight);

    // ---- closing ----
    /// Whether the document may close: asks to save unsaved changes unless the options say not
    /// to; false only when the user cancelled. Stops the analysis threads when closing.
    bool queryClose() override;
    // ---- saving (TarveloViewSaving.cpp) ----
    /// Saves the document as a sound file: Save As when asked, for a recording never saved, for a
    /// file that cannot be written or whose format cannot be saved; with `prompt` asks first
    /// ("Save Changes?"). True when the caller may go on (saved, nothing to save, the user chose
    /// not to save); false when the user cancelled or the save failed (reported as "Save Error"),
    /// so the document stays open and modified.
    bool saveWithPrompt(bool saveAs, bool prompt);
    /// The session has unsaved changes.
    bool isModified() const;
    /// The save dialog's filters: WAV, FLAC, MP3, Ogg, in this order.
    static QStringList audioSaveFilters();
    /// Saves a document that must be a project (FileSession::hasProjectData) as a project folder:
    /// a document not yet a project shows the project-save notice and asks for the folder; with
    /// `prompt` asks first. True when saved, nothing to save or the user chose not to save.
    bool saveProjectWithPrompt(bool saveAs, bool prompt);
    /// The notice shown before a document is first saved as a project (unless turned off).
    void showProjectSaveNotice();

    // ---- MainView ----
    bool relayout(bool force, bool flag, bool flag2, int value, const QRect& rect) override;
    /// The session gave the frequency converters a new range and holds its view updates until the
    /// panes are laid out with it: lays them out again (which lets the updates run).
    void onScaleChanged() override;
    MultiRhiWindow* getMultiRhiWindow() override { return m_document.get(); }
    bool saveIfModified() override;
    /// The document's data changed (an edit, a slider edit, an import): marks it modified and has
    /// the main window show it (the title's star, Save enabled) at once.
    void onDataModified() override;
    void redraw() override { requestUpdate(); }

    // ---- MultiRhiWindow::MultiOpenGLParentView ----
    bool handleEvent(QEvent* event) override;
    QRect overviewRect() override { return m_waveformBounds; }

    // ---- input: the interaction states (TarveloViewInput.cpp) ----
    /// Points the defer state at a pane: every event goes to it until its button is released.
    void deferToChildView(QObject* child) override;
    /// The view's interaction state machine: 0 wait, 1 splitter drag, 2 deferred to a pane.
    GuiControllerQt& controller() { return *m_controller; }
    /// The object a pane's input goes to: its input companion, or the pane itself; null for null.
    QObject* inputOf(RhiChildWindow* pane) const;
    /// Whether the time ruler sits above the analyzer (the session's placement, else the option).
    bool isTimeRulerOnTop() const;

private:
    void installInputStates();
    std::unique_ptr<GuiControllerQt> m_controller;

public:

    // ---- listeners ----
    void onOutputZoomChanged() override;
    /// Recomputes the frequency-filter drawing metrics from the UI scale factor and lays out the
    /// filter controls of both analyzer panes for their current extent and orientation.
    void customUIChanged() override { refreshFilterMetrics(); }
    void refreshFilterMetrics();

    /// Logs a mouse press and hands it to the main window's click hook; never consumes.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ---- document commands (TarveloViewCommands.cpp) ----
    // Every command first checks that the view's document is still open (a command queued before
    // the document closed does nothing). Editing commands run under a wait cursor and end with
    // commandStatesChanged, so the main window refreshes its actions.
#define LUMAREL_TARVELO_OPERATION(id, name) void name() override;
#define LUMAREL_TARVELO_UPDATE(id, name) void name(QAction* action) override;
    LUMAREL_VIEW_INTERFACE(LUMAREL_TARVELO_OPERATION, LUMAREL_TARVELO_UPDATE)
#undef LUMAREL_TARVELO_OPERATION
#undef LUMAREL_TARVELO_UPDATE
    /// The drop-down buttons' single steps: one undo / redo without stopping playback.
    void undoOneStep();
    void redoOneStep();
    /// Enables the action as the undo / redo commands' update operations do.
    void updateUndoList(QAction* action);
    void updateRedoList(QAction* action);
    /// Whether the view's session is still one of the engine's open sessions.
    bool isDocumentOpen() const;

signals:
    /// A layout changed what the document shows: the main window refreshes its actions' states.
    void commandStatesChanged();
    /// The document's pitch analysis started or finished (the main window shows it as busy).
    void pitchAnalysisStarted();
    void pitchAnalysisFinished();

public slots:
    /// Makes the document the active one of the main window.
    void activate();
    /// Asks the GPU window for a new frame (nothing before the first layout).
    void requestUpdate();
    /// Makes the view's session the engine's current session.
    void changedToView();
    /// Stops playback and recording, then undoes (id ID_EDIT_UNDO, 17) or redoes (ID_EDIT_REDO,
    /// 18) numActions steps; other ids do nothing. Logs the request and its end.
    void DoUndoRedo(int numActions, int id);
    void DoRedo(int numActions);
    void DoUndo(int numActions);

private:
    friend class TarveloViewPanes;

    PaneLayoutInputs gatherLayoutInputs(const QRect& area);
    bool layoutPass(bool force);
    void ensureAnalyzers(int displayMode);
    void deleteAllPanes();
    /// Drops the per-channel panes when the channel lanes or the second track changed.
    void checkTrackSignature();
    void placeTimeRulerLane(std::uint32_t flags, int channels);
    void placeOtherPanes(std::uint32_t flags, int channels, int displayMode);
    /// Links the amplitude scales to their lanes and, with the custom background line type, the
    /// frequency scales to their analyzer views.
    void linkScaleAxes();
    /// What a view command does and what its update operation sets (TarveloViewCommands.cpp).
    void runViewCommand(int commandId);
    void updateViewCommand(int commandId, QAction* action);
    /// The pane and drawing commands (TarveloViewDisplayCommands) with the updates they ask for.
    void runDisplayCommand(int commandId);
    /// The commands on the slider set as a whole (TarveloViewSliderCommands.cpp); false for others.
    bool runSliderCommand(int commandId);
    bool updateSliderCommand(int commandId, QAction* action);
    void openNoteSliderLayout();
    void saveNoteSliderLayout();
    void importMidiFile();
    void exportMidiFile();
    /// The panes draw the sliders again and the command states follow them.
    void repaintSliders();
    /// Single sliders, label switches, rulers and filters (TarveloViewNoteCommands.cpp); false
    /// for other commands.
    bool runNoteCommand(int commandId);
    bool updateNoteCommand(int commandId, QAction* action);
    /// The analyzer pane whose context menu names the slider the slider commands act on.
    FrequencyView* contextAnalyzer() const;
    /// The slider under that pane's last context-menu point, or null.
    Slider* contextSlider() const;
    /// The engine's cursor frequency while the pointer is over the primary analyzer pane, else 0.
    double filterFrequencyFromPointer() const;
    /// Adds a filter band at the frequency; 0 places it at the selection's pitch (200 Hz without).
    void addFilterAt(double frequency);
    /// After an edit of the frequency filter: the rulers are told and the analyzer redraws.
    void onFiltersChanged();
    /// The analyzer panes and the scales draw again (after a ruler change).
    void repaintAnalyzers();
    /// Tracks, voice-range chart switches, layout reset (TarveloViewTrackCommands.cpp).
    bool runTrackCommand(int commandId);
    bool updateTrackCommand(int commandId, QAction* action);
    bool hasStereoTrack() const;
    void resetWindowLayout();
    /// The layout item ids of the panes a solver selection names (with repeats).
    std::vector<int> selectedItemIds(std::uint32_t selection) const;
    /// The frame rectangle of an existing pane of the last layout; empty when it does not exist.
    QRect paneFrameForSolver(int itemId) const;
    /// The main window's device pixel ratio (1 without one).
    double mainWindowPixelRatio() const;
    /// While the solver measures the live layout: collects the ids of the panes that count.
    std::vector<int>* m_idCollector = nullptr;
    /// Whether the session's selection has its start below its end.
    bool hasSelection() const;

    AppEngine* m_engine = nullptr;
    WindowLayoutManager m_layout{layoutItemCount};
    QObject* m_hostWidget = nullptr;
    FileSession* m_session = nullptr;
    std::unique_ptr<MultiRhiWindow> m_document;
    FrequencyView* m_primaryAnalyzer = nullptr;   // owned
    FrequencyView* m_secondaryAnalyzer = nullptr; // owned
    std::unique_ptr<TarveloViewPanes> m_panes;
    std::unique_ptr<TarveloViewSizers> m_sizers;
    int m_lastWidth = -1;
    int m_lastHeight = -1;
    bool m_relayoutQueued = false;
    bool m_inLayout = false;
    bool m_layoutAgain = false;
    QImage m_frameH;
    QImage m_frameV;
    QRect m_waveformBounds;
    QRect m_analyzerFrames[2];
    std::uint32_t m_trackSignature[2] = {0xffffffffu, 0xffffffffu};
    const void* m_trackIdentity = nullptr;
    /// The play command's guard against a second trigger within 80 ms; invalid until the first.
    QElapsedTimer m_playGuard;
};
