// What the main window tells others and hears from the system: its listeners learn of moves (a
// window manager's move from another X client), of the application losing the focus to another
// client's window and of a menu opened with the mouse; a change of the audio devices refreshes
// the volume sliders; and the display, marker and application commands reach the options, the
// engine and the application object.
#include "common/DisplayChild.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "engine/AppEngineStateTestSupport.h"
#include "mainwindow/MainWindow.h"
#include "fakes/QuietMainWindowHost.h"
#include "mainwindow/ToolbarControls.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/VolumeControlListener.h"
#include "Engine/session/FileSessionManagerMainWindowListener.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToolbarTable.h"
#include "widgets/OutputVolumeSlider.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace MainWindowNotificationsTest_detail {

struct Counts
{
    int moved = 0;
    int deactivated = 0;
    int menus = 0;
};

class CountingListener : public FileSessionManager::MainWindowListener
{
public:
    void onMainWindowShown() override { ++counts.moved; }
    void onMainWindowHidden() override { ++counts.deactivated; }
    void onMainWindowChanged() override { ++counts.menus; }
    Counts counts;
};

// Another X client on the test display: it moves our window as a window manager would and takes
// the input focus with a window of its own.
class OtherClient
{
public:
    OtherClient() : connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection) != 0)
            return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 900, 500, 100, 80, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    }
    ~OtherClient() { xcb_disconnect(connection); }
    bool ok() const { return window != 0; }
    void move(WId target, int x, int y)
    {
        const uint32_t values[] = {uint32_t(x), uint32_t(y)};
        xcb_configure_window(connection, xcb_window_t(target), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
        xcb_flush(connection);
    }
    void takeFocus()
    {
        xcb_map_window(connection, window);
        xcb_aux_sync();
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }

private:
    void xcb_aux_sync() { free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }
    xcb_connection_t* connection;
    xcb_window_t window = 0;
};

TEST(MainWindowNotifications, ListenersHearMovesDeactivationAndMenus)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    CountingListener before; // made while there is no main window: never told
    MainWindow window;
    window.initialize();
    window.setGeometry(100, 100, 700, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    CountingListener listener;
    OtherClient other;
    ASSERT_TRUE(other.ok());

    other.move(window.winId(), 180, 140);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.counts.moved > 0; }, 3000));
    EXPECT_EQ(window.pos(), QPoint(180, 140));

    // A click on the menu bar's first title opens its menu.
    QMenuBar* bar = window.menuBar();
    QAction* first = bar->actions().first();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(first).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->menu()->isVisible(); }, 3000));
    EXPECT_EQ(listener.counts.menus, 1);
    QTest::keyClick(first->menu(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first->menu()->isVisible(); }, 3000));

    EXPECT_EQ(listener.counts.deactivated, 0);
    other.takeFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.counts.deactivated > 0; }, 3000));
    EXPECT_EQ(listener.counts.deactivated, 1);
    EXPECT_EQ(before.counts.moved + before.counts.deactivated + before.counts.menus, 0);
}

TEST(MainWindowNotifications, ADeviceChangeRefreshesTheVolumeSliders)
{
    AppEngineStateTestSupport::EngineUnderTest engine;
    ToolbarTable::Row row;
    row.emplace_back(MainWindow::IDC_MASTERVOLUME);
    ToolbarTable::getInstance().rows = {row};
    MainWindow window;
    window.initialize();
    QApplication::processEvents();
    const ToolbarControls& c = window.toolbarControls();
    ASSERT_TRUE(c.masterVolume);
    // The new output device came with another volume.
    engine.handle->getDeviceOptionsManager().playbackVolume = 0.3f;
    engine.engine->notifyDeviceChange();
    EXPECT_EQ(c.masterVolume->value(), 150);
}

class CountingVolumeListener : public VolumeControlListener
{
public:
    void onInputVolumeChanged() override { ++input; }
    void onOutputVolumeChanged() override { ++output; }
    int input = 0;
    int output = 0;
};

TEST(MainWindowNotifications, TheOutputVolumeSliderTellsTheVolumeListeners)
{
    AppEngineStateTestSupport::EngineUnderTest engine;
    ToolbarTable::Row row;
    row.emplace_back(MainWindow::IDC_MASTERVOLUME);
    ToolbarTable::getInstance().rows = {row};
    MainWindow window;
    window.initialize();
    QApplication::processEvents();
    const ToolbarControls& c = window.toolbarControls();
    ASSERT_TRUE(c.masterVolume);
    ASSERT_EQ(window.getVolumeListeners().size(), 1u) << "the window listens to itself";
    CountingVolumeListener listener;
    window.addVolumeListener(&listener);
    window.addVolumeListener(&listener);
    c.masterVolume->setValue(c.masterVolume->value() == 100 ? 200 : 100);
    EXPECT_EQ(listener.output, 1) << "told once of the output volume";
    EXPECT_EQ(listener.input, 0);
    window.removeVolumeListener(&listener);
    c.masterVolume->setValue(300);
    EXPECT_EQ(listener.output, 1);
}

class RecordingHost : public QuietMainWindowHost
{
public:
    void toggleLanguage() override { calls.push_back("toggleLanguage"); }
    void reloadTranslation() override { calls.push_back("reloadTranslation"); }
    bool showHelpPage(const std::string& topic) override
    {
        calls.push_back("help '" + topic + "'");
        return true;
    }
    bool hasSampleLibrary() const override { return library; }
    void showSampleLibrary() override { calls.push_back("samples"); }
    std::vector<std::string> calls;
    bool library = false;
};

TEST(MainWindowNotifications, ApplicationCommandsReachTheApplication)
{
    AppEngineStateTestSupport::EngineUnderTest engine;
    RecordingHost host;
    MainWindow window;
    window.initialize();
    using W = MainWindow;
    for (int id : {W::ID_TOGGLE_LANGUAGE, W::ID_HELP_RELOAD_TRANSLATION, W::ID_HELP_FINDER, W::ID_HELP_SHOW_QUICKSTART})
        window.action(id)->trigger();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"toggleLanguage", "reloadTranslation", "help ''", "help 'quickstart'"}));

    // Without a sample library the command is offered disabled, and does nothing when run.
    host.calls.clear();
    window.updateActionStates();
    QAction* samples = window.action(W::ID_HELP_OPENSAMPLEFILES);
    EXPECT_FALSE(samples->isEnabled());
    window.onHelpOpensamplefiles();
    EXPECT_TRUE(host.calls.empty());
    host.library = true;
    window.updateActionStates();
    ASSERT_TRUE(samples->isEnabled());
    samples->trigger();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"samples"}));
}

TEST(MainWindowNotifications, DisplayAndMarkerCommandsToggleTheirState)
{
    AppEngineStateTestSupport::EngineUnderTest engine;
    MainWindow window;
    window.initialize();
    Options::SkarnelOptions& options = engine.handle->getOptions();
    options.analyzerDisplayMode = 3;
    using W = MainWindow;
    struct Case
    {
        int id;
        bool (AnalyzerDisplayMode::*shown)(const Options::WindowLayout&) const;
        const char* logged; ///< the commit's log line, or null
    };
    const Case panes[] = {
        {W::ID_VIEW_PIANO, &AnalyzerDisplayMode::isKeyboardShown, "piano visibility changed"},
        {W::ID_VIEW_AMBITUSVIEW, &AnalyzerDisplayMode::isAmbitusShown, "ambitus view visibility changed"},
        {W::ID_VIEW_SPECTRUM_PIANO, &AnalyzerDisplayMode::isSpectrumKeyboardShown, nullptr},
        {W::ID_VIEW_SPECTRUM_AMBITUSVIEW, &AnalyzerDisplayMode::isSpectrumAmbitusShown, nullptr},
    };
    for (const Case& c : panes) {
        SCOPED_TRACE(c.id);
        const AnalyzerDisplayMode* mode = options.getAnalyzerDisplayMode();
        const bool before = (mode->*c.shown)(options.windowLayout);
        LogCapture log(LogLevel::Message);
        window.action(c.id)->trigger();
        EXPECT_NE((mode->*c.shown)(options.windowLayout), before);
        window.updateActionStates();
        EXPECT_EQ(window.action(c.id)->isChecked(), !before);
        if (c.logged != nullptr) {
            EXPECT_TRUE(log.text().contains(QString::fromLatin1(c.logged))) << log.text().toStdString();
        }
        window.action(c.id)->trigger();
        EXPECT_EQ((mode->*c.shown)(options.windowLayout), before);
    }

    Options::AnalyzerDisplayType& display = *options.analyzerDisplayType;
    window.action(W::ID_DISPLAY_SMOOTHED_SPECTRUM)->trigger();
    window.action(W::ID_DISPLAY_SMOOTHED_AVERAGE_SPECTRA)->trigger();
    EXPECT_TRUE(display.smoothedSpectrum);
    EXPECT_TRUE(display.smoothedAverageSpectra);
    window.action(W::ID_DISPLAY_RESONANCE_CURVE)->trigger();
    EXPECT_TRUE(display.resonanceCurve);

    // The average spectrum follows the marker: a flag of this run, shown as a check mark.
    QAction* sync = window.action(W::ID_MARKER_SYNC_LTAS);
    sync->trigger();
    window.updateActionStates();
    EXPECT_TRUE(window.ltasFollowsMarker());
    EXPECT_TRUE(sync->isChecked());
    sync->trigger();
    window.updateActionStates();
    EXPECT_FALSE(sync->isChecked());
    // Without a document there is no selection to take the average spectrum of.
    EXPECT_FALSE(window.action(W::ID_MARKER_SET_LTAS)->isEnabled());
    window.action(W::ID_MARKER_RESET_LTAS)->trigger();
    window.action(W::ID_SLIDERS_SELECTALL)->trigger();
}

} // namespace MainWindowNotificationsTest_detail
