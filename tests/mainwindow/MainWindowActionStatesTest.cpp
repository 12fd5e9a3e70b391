// The main window's action states: toggles show the options they switch, document commands are
// enabled only when the current document allows them, the orientation icons follow the layout,
// the show-all-markers entry says what it will do, and the active view's own states are asked
// for only while there is an active view.
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/CommandIds.h"
#include "Engine/settings/SearchHistoryData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "fakes/RegisteredEngine.h"
#include "mainwindow/MainWindow.h"

#include <QAction>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace MainWindowActionStatesTest_detail {

using W = MainWindow;
using V = Options::WindowVisibility;

TEST(MainWindowActionStates, TogglesShowTheOptionsTheySwitch)
{
    RegisteredEngine engine;
    Options::SkarnelOptions& o = engine.options();
    MainWindow window;
    window.initialize();

    struct Case
    {
        const char* what;
        std::function<void(bool)> set; // switches the state the command shows
        int command;
        bool inverted; // the command shows the opposite
    };
    const Case cases[] = {
        {"status bar bit", [&](bool on) { o.windowLayout.windowVisibility.set(V::statusBar, on); }, W::ID_VIEW_STATUSBAR, false},
        {"secondary time scales", [&](bool on) { o.windowLayout.windowVisibility.set(V::secondaryTimeScale, on); },
         W::ID_VIEW_SECONDARYTIMESCALES, false},
        {"full screen", [&](bool on) { o.windowLayout.fullScreen = on; }, W::ID_VIEW_FULLSCREEN, false},
        {"point markers", [&](bool on) { o.searchHistory->setType(2u, on); }, W::ID_MARKERTYPE_POINT, false},
        {"spectrum shown", [&](bool on) { o.analyzerDisplayMode = on ? 3 : 2; }, W::ID_TOOLBAR_ANALYZER_SPECTRUM, false},
        {"spectrogram shown", [&](bool on) { o.analyzerDisplayMode = on ? 3 : 1; }, W::ID_TOOLBAR_ANALYZER_SPECTROGRAM, false},
        {"vertical spectrum", [&](bool on) { o.windowLayout.setSpectrumFrequencyVertical(on); },
         W::ID_SCALEHORIZONTAL_SPECTRUM, true},
        {"gesture help", [&](bool on) { o.showTouchGestureHelp = on; }, W::ID_HELP_SHOW_GESTURE_OVERLAY, false},
        {"vibrato rate", [&](bool on) { o.vibratoDisplaySettings.showRate = on; }, W::ID_VIBRATO_RATE, false},
        // Show-only commands never carry a check mark, whatever the pane's state.
        {"vibrato pane", [&](bool on) { o.windowLayout.windowVisibility.set(V::vibratoView, on); }, W::ID_VIEW_VIBRATO, false},
    };
    for (const Case& c : cases) {
        for (bool on : {true, false}) {
            c.set(on);
            window.updateActionStates();
            QAction* action = window.action(c.command);
            EXPECT_TRUE(action->isCheckable()) << c.what;
            const bool expected = c.command == W::ID_VIEW_VIBRATO ? false : on != c.inverted;
            EXPECT_EQ(action->isChecked(), expected) << c.what << " " << on;
        }
    }
}

TEST(MainWindowActionStates, DocumentCommandsFollowTheCurrentDocument)
{
    RegisteredEngine engine;
    MainWindow window;
    window.initialize();
    const int documentCommands[] = {W::ID_EDIT_CLEAR, W::ID_EDIT_CLEAR_ALL, W::ID_COPY_AUDIO_ONLY, W::ID_MARKER_SET_LTAS,
                                    W::ID_WINDOW_NEWWINDOWOFCURRENTFILE, W::ID_EDIT_PASTE, W::ID_FILE_EXPORTVIDEO};

    // No document.
    window.updateActionStates();
    for (int id : documentCommands)
        EXPECT_FALSE(window.action(id)->isEnabled()) << commandIdName(id);
    EXPECT_TRUE(window.action(W::ID_EDITFUNDAMENTALRANGESCHEME)->isEnabled());
    for (int id : {W::ID_EDIT_SPLIT_STEREO, W::ID_EDIT_CONVERT_FORMAT})
        EXPECT_FALSE(window.action(id)->isEnabled()) << commandIdName(id);

    // An empty document: still nothing to delete, copy or export.
    FileSession* session = engine.handle->createFileSession(true, nullptr, nullptr);
    ASSERT_NE(session, nullptr);
    ASSERT_TRUE(engine.handle->hasCurrentFileSession());
    window.updateActionStates();
    for (int id : documentCommands)
        EXPECT_FALSE(window.action(id)->isEnabled()) << "empty document: " << commandIdName(id);

    // A selection makes the selection commands available, and only those.
    session->getTimeSelection().setSelection(FrameRange{100, 2000});
    if (!session->getTimeSelection().getSelection().isEmpty()) {
        window.updateActionStates();
        const std::set<int> selectionCommands = {W::ID_EDIT_CLEAR, W::ID_MARKER_SET_LTAS};
        for (int id : documentCommands)
            EXPECT_EQ(window.action(id)->isEnabled(), selectionCommands.count(id) == 1) << "selection: " << commandIdName(id);
    }
    engine.handle->closeFileSession(session);
    window.updateActionStates();
    EXPECT_FALSE(window.action(W::ID_EDIT_CLEAR)->isEnabled()) << "the document closed";
}

TEST(MainWindowActionStates, OrientationIconsAndTheShowAllMarkersText)
{
    RegisteredEngine engine;
    Options::SkarnelOptions& o = engine.options();
    MainWindow window;
    window.initialize();
    auto key = [&](int id) { return window.action(id)->icon().cacheKey(); };

    window.updateActionStates();
    const qint64 spectrumVertical = key(W::ID_TOOLBAR_ANALYZER_SPECTRUM);
    const qint64 ltasVertical = key(W::ID_MARKER_SET_LTAS);
    const qint64 spectrogramVertical = key(W::ID_TOOLBAR_ANALYZER_SPECTROGRAM);
    o.windowLayout.setSpectrumFrequencyVertical(false);
    window.updateActionStates();
    EXPECT_NE(key(W::ID_TOOLBAR_ANALYZER_SPECTRUM), spectrumVertical);
    EXPECT_NE(key(W::ID_MARKER_SET_LTAS), ltasVertical);
    EXPECT_EQ(key(W::ID_TOOLBAR_ANALYZER_SPECTROGRAM), spectrogramVertical);
    // Only the spectrogram vertical: the stacked layout becomes available.
    EXPECT_TRUE(window.action(W::ID_SPECTRUMCONTEXT_HORZ_STACKED)->isEnabled());
    o.windowLayout.setSpectrumFrequencyVertical(true);
    window.updateActionStates();
    EXPECT_FALSE(window.action(W::ID_SPECTRUMCONTEXT_HORZ_STACKED)->isEnabled());
    o.windowLayout.setSpectrogramFrequencyVertical(false);
    window.updateActionStates();
    EXPECT_NE(key(W::ID_TOOLBAR_ANALYZER_SPECTROGRAM), spectrogramVertical);

    QAction* showAll = window.action(W::ID_MARKERS_SHOWALLMARKERS);
    o.searchHistory->types = 2;
    window.updateActionStates();
    EXPECT_EQ(showAll->text(), QStringLiteral("Hide all markers")) << "one kind shown is enough to hide";
    o.searchHistory->types = 0;
    window.updateActionStates();
    EXPECT_EQ(showAll->text(), QStringLiteral("Show all markers"));
}

// A stand-in document view that records which of its update operations ran, with which action.
class RecordingView : public SKViewBase
{
public:
#define LUMAREL_FAKE_OPERATION(id, name) \
    void name() override {}
#define LUMAREL_FAKE_UPDATE(id, name)              \
    void name(QAction* action) override            \
    {                                              \
        updated.push_back({id, action});           \
    }
    LUMAREL_VIEW_INTERFACE(LUMAREL_FAKE_OPERATION, LUMAREL_FAKE_UPDATE)
#undef LUMAREL_FAKE_OPERATION
#undef LUMAREL_FAKE_UPDATE
    std::vector<std::pair<int, QAction*>> updated;
};

class ViewWindow : public MainWindow
{
public:
    SKViewBase* activeView() override { return view; }
    SKViewBase* view = nullptr;
};

TEST(MainWindowActionStates, TheActiveViewUpdatesItsOwnActionsOnlyWhileThereIsOne)
{
    ViewWindow window;
    window.initialize();
    RecordingView view;
    window.updateActionStates();
    window.view = &view;
    window.updateActionStates();
    ASSERT_FALSE(view.updated.empty());
    std::set<int> seen;
    for (const auto& [id, action] : view.updated) {
        EXPECT_EQ(action, window.action(id)) << commandIdName(id);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), view.updated.size()) << "each once";
    for (int id : {W::ID_EDIT_UNDO, W::ID_EDIT_REDO, W::ID_EDIT_COPY})
        EXPECT_EQ(seen.count(id), 1u) << commandIdName(id);
    window.view = nullptr;
    view.updated.clear();
    window.updateActionStates();
    EXPECT_TRUE(view.updated.empty());
}

} // namespace MainWindowActionStatesTest_detail
