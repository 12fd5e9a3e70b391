// The least main window: the first-show sequence driven by a fake host, the window's registration
// as the process-wide main-app window (and the input volume control that stops telling it when it
// goes), the command texts and the context-menu table.
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceInfoPortAudio.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PortMixerVolumeControl.h"
#include "Engine/audio/VolumeControlListener.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "common/MissingService.h"
#include "engine/AppEngineStateTestSupport.h"
#include "platform/audio/PulseConnection.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowHost.h"
#include "views/document/PaneLayoutMetrics.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <tuple>
#include <vector>

namespace MainWindowTest_detail {

class CountingVolumeListener final : public VolumeControlListener
{
public:
    void onInputVolumeChanged() override { ++inputChanges; }
    void onOutputVolumeChanged() override {}
    std::atomic<int> inputChanges{0};
};

class FakeHost : public MainWindowHost
{
public:
    FakeHost() { MainWindowHost::setInstance(this); }
    ~FakeHost() override { MainWindowHost::setInstance(nullptr); }

    QStringList takeStartupFiles() override
    {
        ++takeCalls;
        return std::exchange(files, QStringList());
    }
    QString startFolder() const override { return folder; }
    void setMainWindow(MainWindow* window) override { windows.push_back(window); }
    bool allowsMainWindowInit() const override { return allowInit; }
    void onPostStartup() override { ++postStartups; }
    void saveUserSettings() override {}
    bool storesBuildNumber() const override { return storesBuild; }

    QStringList files;
    QString folder = QStringLiteral("/start/here");
    bool allowInit = true;
    bool storesBuild = true;
    int takeCalls = 0;
    int postStartups = 0;
    std::vector<MainWindow*> windows;
};

// Records the documents the first show opens instead of opening them.
class RecordingWindow : public MainWindow
{
public:
    bool openDocument(const QString& path, int position, int count) override
    {
        opened.emplace_back(path, position, count);
        return true;
    }
    std::vector<std::tuple<QString, int, int>> opened;
};

// Runs the event loop until the condition holds (or a generous limit passes).
template <typename Condition>
bool processUntil(Condition condition)
{
    QDeadlineTimer deadline(10000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

TEST(MainWindowFirstShow, OpensStartupFilesInOrderStoresBuildAndPostsStartupOnce)
{
    FakeHost host;
    host.folder = TestEnv::makeTempDir(QStringLiteral("start"));
    const QString other = TestEnv::makeTempDir(QStringLiteral("other"));
    QDir(host.folder).mkdir(QStringLiteral("sub"));
    for (const QString& path : {host.folder + QStringLiteral("/take one.wav"), other + QStringLiteral("/two.flac"),
                                host.folder + QStringLiteral("/sub/three.xml")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A name that is no file is passed over; the others keep their places in the list.
    host.files = {QStringLiteral("take one.wav"), QStringLiteral("gone.wav"), other + QStringLiteral("/two.flac"),
                  QStringLiteral("sub/three.xml")};
    QSettings().remove(QStringLiteral("Settings/BuildNumber"));

    RecordingWindow window;
    window.initialize();
    window.show();
    // The sequence waits for the event loop, so the window is on screen first.
    EXPECT_FALSE(window.isStarted());
    EXPECT_TRUE(window.opened.empty());

    ASSERT_TRUE(processUntil([&] { return host.postStartups > 0; }));
    EXPECT_TRUE(window.isStarted());
    const std::vector<std::tuple<QString, int, int>> expected = {
        {host.folder + QStringLiteral("/take one.wav"), 1, 4},
        {other + QStringLiteral("/two.flac"), 3, 4},
        {host.folder + QStringLiteral("/sub/three.xml"), 4, 4},
    };
    EXPECT_EQ(window.opened, expected);
    EXPECT_EQ(QSettings().value(QStringLiteral("Settings/BuildNumber")).toInt(), 10106);

    // Later shows run nothing again.
    window.hide();
    window.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(host.takeCalls, 1);
    EXPECT_EQ(host.postStartups, 1);
    EXPECT_EQ(window.opened.size(), 3u);
}

TEST(MainWindowFirstShow, LeavesTheStoredBuildWhileTheHostOwesTheBuildChangesClearing)
{
    FakeHost host;
    host.storesBuild = false;
    QSettings().setValue(QStringLiteral("Settings/BuildNumber"), 10001);
    RecordingWindow window;
    window.initialize();
    window.show();
    ASSERT_TRUE(processUntil([&] { return window.isStarted(); }));
    EXPECT_EQ(QSettings().value(QStringLiteral("Settings/BuildNumber")).toInt(), 10001);
}

// A close that arrives while the first-show start-up opens its files is refused; once the
// start-up is done the window closes.
// A close while the start-up opens files must not shut down under it, nor be lost: the window
// closes once the start-up has ended.
TEST(MainWindowFirstShow, ACloseDuringTheStartupWaitsForItsEnd)
{
    class ClosingWindow : public MainWindow
    {
    public:
        bool openDocument(const QString& path, int, int) override
        {
            (void)path;
            closedDuringStartup = close();
            visibleAfterClose = isVisible();
            return true;
        }
        bool closedDuringStartup = true;
        bool visibleAfterClose = false;
    };
    FakeHost host;
    host.folder = TestEnv::makeTempDir(QStringLiteral("startclose"));
    QFile file(host.folder + QStringLiteral("/a.wav"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    host.files = {QStringLiteral("a.wav")};
    ClosingWindow window;
    window.initialize();
    window.show();
    ASSERT_TRUE(processUntil([&] { return window.isStarted(); }));
    EXPECT_FALSE(window.closedDuringStartup);
    EXPECT_TRUE(window.visibleAfterClose);
    EXPECT_TRUE(processUntil([&] { return !window.isVisible(); })) << "the close asked for during the start-up";
}

TEST(MainWindowFirstShow, WithoutAHostItStillStarts)
{
    RecordingWindow window;
    window.initialize();
    window.show();
    ASSERT_TRUE(processUntil([&] { return window.isStarted(); }));
    EXPECT_TRUE(window.opened.empty());
}

// A change of the screen's scale publishes the pane layout metrics for the scale measured anew
// (here the test screen's 1), replacing those of the scale before.
TEST(MainWindowDisplayScale, AScreenScaleChangeRefreshesTheLayoutMetrics)
{
    MainWindow window;
    window.initialize();
    PaneLayoutMetrics& metrics = PaneLayoutMetrics::shared();
    metrics.keyboardWidth = 140;
    metrics.timeScaleOffset = 24;
    metrics.scaleFactor = 2;
    window.onScreenDpiChanged();
    EXPECT_EQ(metrics.keyboardWidth, 70);
    EXPECT_EQ(metrics.timeScaleOffset, 12);
    EXPECT_EQ(metrics.scaleFactor, 1);
}

TEST(MainWindowDocuments, WithoutAnEngineNothingOpens)
{
    MainWindow window;
    const QString path = TestEnv::makeTempDir(QStringLiteral("noengine")) + QStringLiteral("/y.wav");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_FALSE(window.openDocument(path, 0, 0));
    EXPECT_EQ(window.newDocumentView(true, QString(), nullptr), nullptr);
    EXPECT_FALSE(window.isBusy());
}

TEST(MainWindowRegistration, InstallsItselfWhileItExists)
{
    FakeHost host;
    EXPECT_EQ(getMainAppWindowWidget(), nullptr);
    {
        MainWindow window;
        EXPECT_EQ(FileSessionManager::mainAppWindow(), &window);
        EXPECT_EQ(getMainAppWindowWidget(), &window);
        ASSERT_EQ(host.windows.size(), 1u);
        EXPECT_EQ(host.windows[0], &window);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Lumarel"));
    }
    EXPECT_EQ(FileSessionManager::mainAppWindow(), nullptr);
    EXPECT_EQ(getMainAppWindowWidget(), nullptr);
    ASSERT_EQ(host.windows.size(), 2u);
    EXPECT_EQ(host.windows[1], nullptr);
}

// The engine's input volume control tells the main window of its source's changes on the sound
// server's event thread. A window deleted while the engine runs on (the end a quit signal takes
// while a file opens) closes the control first: a later change of the source reaches no half
// destroyed window. A second control on the same source shows when the change has come round.
TEST(MainWindowRegistration, ItsGoingStopsTheInputVolumeControlThatTellsIt)
{
    if (!PulseConnection::serverAnswers())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (PULSE_SERVER unset or not answering)";
    AppEngineStateTestSupport::EngineUnderTest engine;
    DeviceOptionsManager& devices = engine.handle->getDeviceOptionsManager();
    devices.inputDevices.push_back(new DeviceInfoPortAudio(QStringLiteral("pulse"), 8, 0, 48000));
    devices.inputDevices.back()->deviceKey = "pulse"; // the server's default source, ci_mic
    devices.selectedInput = static_cast<int>(devices.inputDevices.size()) - 1;

    auto window = std::make_unique<MainWindow>();
    engine.handle->reopenInputVolumeControl();
    PortMixerInputVolumeControl* control = engine.handle->getInputVolumeControl();
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isAvailable()) << "the control watches the default source for the window";

    window.reset();
    EXPECT_FALSE(control->isAvailable()) << "the window's going closed the control that calls it";

    CountingVolumeListener witness;
    PortMixerInputVolumeControl other(&devices, &witness);
    other.init();
    ASSERT_TRUE(other.isAvailable());
    const QString changed = other.getVolume() == 41 ? QStringLiteral("42%") : QStringLiteral("41%");
    QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("set-source-volume"), QStringLiteral("ci_mic"), changed});
    QDeadlineTimer deadline(10000);
    while (witness.inputChanges.load() == 0 && !deadline.hasExpired())
        QThread::msleep(2);
    EXPECT_GE(witness.inputChanges.load(), 1) << "the change came round";
    // The server is shared by the audio tests: the source is left as it was found.
    QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("set-source-volume"), QStringLiteral("ci_mic"), QStringLiteral("100%")});
}

TEST(MainWindowRegistration, InitializeHonoursTheHost)
{
    FakeHost host;
    host.allowInit = false;
    MainWindow refused;
    refused.initialize();
    EXPECT_EQ(refused.action(MainWindow::ID_FILE_NEW), nullptr);
    EXPECT_EQ(refused.centralWidget(), nullptr);

    host.allowInit = true;
    MainWindow allowed;
    allowed.initialize();
    ASSERT_NE(allowed.action(MainWindow::ID_FILE_NEW), nullptr);
    ASSERT_NE(allowed.centralWidget(), nullptr);
    EXPECT_EQ(allowed.centralWidget()->objectName(), QStringLiteral("documentArea"));
}

TEST(MainWindowCommands, CommandTextDropsAmpersandsAndEllipses)
{
    MainWindow window;
    window.initialize();
    EXPECT_EQ(window.commandText(MainWindow::ID_TOOLS_OPTIONS), QStringLiteral("Settings"));
    EXPECT_EQ(window.commandText(MainWindow::ID_FILE_NEW), QStringLiteral("New"));
    EXPECT_EQ(window.commandText(MainWindow::ID_FILE_OPEN), QStringLiteral("Open Local File"));
    EXPECT_EQ(window.commandText(MainWindow::ID_ALIGN_THIS_TRACK), QStringLiteral("Adjust Track Offset"));
    EXPECT_TRUE(window.commandText(99999).isNull());

    window.action(MainWindow::ID_TOOLS_OPTIONS)->setText(QStringLiteral("Pre&fer...ences..."));
    EXPECT_EQ(window.commandText(MainWindow::ID_TOOLS_OPTIONS), QStringLiteral("Preferences"));
    // Reached through the process-wide interface too.
    EXPECT_EQ(FileSessionManager::mainAppWindow()->commandText(MainWindow::ID_FILE_NEW), QStringLiteral("New"));
}

TEST(MainWindowCommands, MenuTitlesByIndexAreCleanedAndTheTracesMenuHasNone)
{
    MainWindow window;
    window.initialize();
    const std::pair<int, const char*> titles[] = {
        {0, "File"},    {1, "Edit"},  {2, "View"},   {3, "Filters"}, {4, "Markers"}, {5, "Notes"},
        {6, "Tools"},   {7, "Window"}, {8, "Help"},  {9, "Notes"},   {10, "Settings"}, {11, ""},
        {-1, ""},
    };
    for (const auto& [index, title] : titles)
        EXPECT_EQ(FileSessionManager::mainAppWindow()->menuTitle(index), QString::fromLatin1(title)) << index;
}

TEST(MainWindowCommands, ContextMenuTable)
{
    MainWindow window;
    window.initialize();
    using W = MainWindow;
    const std::vector<std::pair<int, std::vector<int>>> menus = {
        {3, {W::ID_VIEW_HIDE_STAFF_VIEW, W::ID_VIEW_HIDE_SPECTRUM_STAFF_VIEW}},
        {4, {W::ID_VIEW_HIDE_PIANO, W::ID_VIEW_HIDE_SPECTRUM_PIANO}},
        {15, {W::ID_VIEW_HIDE_AMPLITUDE_SCALE}},
        {16, {W::ID_HIDE_THIS_TRACK, W::ID_ALIGN_THIS_TRACK, W::ID_SHOW_ALL_HIDDEN_TRACKS, W::ID_REMOVE_SECONDARY_AUDIO_TRACK}},
        {17, {W::ID_HIDE_THIS_TRACK, W::ID_ALIGN_THIS_TRACK, W::ID_SHOW_ALL_HIDDEN_TRACKS, W::ID_REMOVE_SECONDARY_AUDIO_TRACK}},
    };
    for (const auto& [contextId, commands] : menus) {
        SCOPED_TRACE(contextId);
        QMenu* menu = window.contextMenu(contextId);
        ASSERT_NE(menu, nullptr);
        for (int command : commands) {
            ASSERT_NE(window.action(command), nullptr);
            EXPECT_TRUE(menu->actions().contains(window.action(command))) << command;
        }
    }
    // The delete-ruler entry stands in the frequency scale's menu; the amplitude scale's ruler
    // entries are left out of its menu in this edition.
    EXPECT_TRUE(window.contextMenu(12)->actions().contains(window.action(W::ID_FREQSCALE_DELETERULER)));
    EXPECT_FALSE(window.contextMenu(15)->actions().contains(window.action(W::ID_AMPLITUDESCALE_DELETERULER)));
    for (int contextId : {0, -1, 28})
        EXPECT_EQ(window.contextMenu(contextId), nullptr) << contextId;
}

TEST(MainWindowCommands, QuitClosesTheWindow)
{
    MainWindow window;
    window.initialize();
    window.show();
    QAction* quit = window.action(MainWindow::ID_APP_EXIT);
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->text(), QStringLiteral("E&xit"));
    quit->trigger();
    EXPECT_FALSE(window.isVisible());
}

} // namespace MainWindowTest_detail
