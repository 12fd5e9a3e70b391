// Services of the application object: documents from the operating system, context menus, help,
// language switching and settings profiles.
#include "app/AppGlobals.h"
#include "app/AppInit.h"
#include "app/CSkarnelApp.h"
#include "app/LanguageManager.h"
#include "common/TestMain.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/settings/SettingsSchema.h"
#include "Engine/settings/SkarnelOptions.h"
#include "mainwindow/MainWindow.h"
#include "ModalBoxCatcher.h"
#include "dialogs/options/OptionsSheet.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiMdiParentWindow.h"

#include <QAction>
#include <QTest>
#include <QElapsedTimer>
#include <QFile>
#include <QFileOpenEvent>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>

namespace AppServicesTest_detail {

CSkarnelApp& app()
{
    return *CSkarnelApp::instance();
}

// A main window that records what it is asked to open.
class RecordingWindow : public MainWindow
{
public:
    struct Open
    {
        QString path;
        int position;
        int count;
    };
    bool openDocument(const QString& path, int position, int count) override
    {
        opened.push_back({path, position, count});
        return true;
    }
    std::vector<Open> opened;
};

void processEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

template <typename Predicate>
bool waitUntil(Predicate predicate, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!predicate() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return predicate();
}

void postFileOpen(const QString& name)
{
    QCoreApplication::postEvent(&app(), new QFileOpenEvent(name));
}

TEST(CSkarnelAppServices, FileOpenEventsWaitForTheMainWindowAndOpenInOrder)
{
    ASSERT_EQ(appInit(app()), 1);
    // The start-up opens only names that are files.
    const QString early = TestEnv::makeTempDir("open") + QStringLiteral("/early.wav");
    QFile earlyFile(early);
    ASSERT_TRUE(earlyFile.open(QIODevice::WriteOnly));
    earlyFile.close();
    postFileOpen(QString()); // swallowed
    postFileOpen(early);     // before the main window exists
    processEventsFor(120);
    EXPECT_EQ(app().pendingOpenFiles, QStringList{early}) << "retried, not dropped";

    auto* window = new RecordingWindow();
    window->initialize();
    window->show();
    ASSERT_TRUE(waitUntil([&] { return window->isStarted(); }));
    processEventsFor(100);
    ASSERT_EQ(window->opened.size(), 1u) << "opened once, by the first show or the retry";
    EXPECT_EQ(window->opened[0].path, early);

    // Two events while the window is busy: both open once it is free, as one batch.
    window->opened.clear();
    window->setBusy(true);
    postFileOpen(QStringLiteral("/music/a.wav"));
    postFileOpen(QStringLiteral("/music/b.wav"));
    processEventsFor(150);
    EXPECT_TRUE(window->opened.empty());
    window->setBusy(false);
    ASSERT_TRUE(waitUntil([&] { return window->opened.size() == 2; }));
    EXPECT_EQ(window->opened[0].path, QStringLiteral("/music/a.wav"));
    EXPECT_EQ(window->opened[0].position, 1);
    EXPECT_EQ(window->opened[1].position, 2);
    EXPECT_EQ(window->opened[1].count, 2);
    EXPECT_TRUE(app().pendingOpenFiles.isEmpty());

    EXPECT_TRUE(app().OpenDocumentFile("/music/c.wav"));
    EXPECT_EQ(window->opened.back().position, 0);
    delete window;
    EXPECT_EQ(app().mainWindow, nullptr);
    EXPECT_FALSE(app().OpenDocumentFile("/music/c.wav")) << "no main window, nothing opens";
    AppGlobals::engine().shutdown();
}

TEST(CSkarnelAppServices, ViewContextMenusShowTheActionsOfTheView)
{
    ASSERT_EQ(appInit(app()), 1);
    EXPECT_FALSE(app().showViewContextMenu(3, QPoint(1, 1), nullptr, false)) << "no main window";
    MainWindow window;
    window.initialize();
    EXPECT_FALSE(app().showContextMenu(99, QPoint(1, 1), &window, false)) << "no menu of that id";

    struct Case
    {
        int context;
        int viewType;
        int action;
        bool visible;
    };
    const Case cases[] = {
        {3, 42, MainWindow::ID_VIEW_HIDE_STAFF_VIEW, false},
        {3, 42, MainWindow::ID_VIEW_HIDE_SPECTRUM_STAFF_VIEW, true},
        {3, 7, MainWindow::ID_VIEW_HIDE_STAFF_VIEW, true},
        {4, 41, MainWindow::ID_VIEW_HIDE_PIANO, false},
        {4, 41, MainWindow::ID_VIEW_HIDE_SPECTRUM_PIANO, true},
        {15, 23, MainWindow::ID_VIEW_HIDE_AMPLITUDE_SCALE, true},
        {15, 24, MainWindow::ID_VIEW_HIDE_AMPLITUDE_SCALE, false},
        {16, 1, MainWindow::ID_ALIGN_THIS_TRACK, false}, // no session: all track actions hidden
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "context " << c.context << " view type " << c.viewType);
        RhiChildWindow view(nullptr, c.viewType);
        ASSERT_TRUE(app().showViewContextMenu(c.context, QPoint(5, 5), &view, c.context == 3));
        ASSERT_NE(window.action(c.action), nullptr);
        EXPECT_EQ(window.action(c.action)->isVisible(), c.visible);
        EXPECT_EQ(window.action(MainWindow::ID_FREQSCALE_DELETERULER)->isVisible(), c.context == 3)
            << "the delete-ruler actions follow the ruler flag";
        EXPECT_EQ(window.contextView(), &view);
        if (QMenu* menu = window.contextMenu(c.context)) // null once every action is hidden
            menu->hide();
        window.setContextView(nullptr);
    }
    AppGlobals::engine().shutdown();
}

TEST(CSkarnelAppServices, TheMainWindowHostsTheGpuWindowAndContinuousRenderingReachesIt)
{
    ASSERT_EQ(appInit(app()), 1);
    app().setContinuousRendering(true); // no main window yet: nothing to reach, nothing breaks
    {
        MainWindow window;
        window.initialize();
        EXPECT_EQ(window.gpuWindow(), nullptr) << "made at the first show";
        window.show();
        ASSERT_TRUE(waitUntil([&] { return window.gpuWindow() != nullptr; }));
        RhiMdiParentWindow* gpu = window.gpuWindow();
        // Embedded in the main window (a native child of its window) over the document area,
        // rendering.
        EXPECT_EQ(gpu->parent(), window.windowHandle());
        EXPECT_TRUE(gpu->isRenderingEnabled());
        EXPECT_EQ(gpu->paneLayout(), &AppGlobals::engine().getPaneLayout());

        app().setContinuousRendering(true);
        EXPECT_TRUE(gpu->continuousUpdates());
        app().setContinuousRendering(false);
        EXPECT_FALSE(gpu->continuousUpdates());
    }
    AppGlobals::engine().shutdown();
}

// The visibility rules hold without an asking pane too, act on the shared actions, and every
// built kind shows, the empty playback-speed menu included.
TEST(CSkarnelAppServices, ContextMenuVisibilityRulesWithoutAPaneAndOnSharedActions)
{
    ASSERT_EQ(appInit(app()), 1);
    MainWindow window;
    window.initialize();
    for (int kind : {0, -1, 28, 378})
        EXPECT_FALSE(app().showViewContextMenu(kind, QPoint(1, 1), nullptr, false)) << kind;
    struct Case
    {
        int kind;
        bool ruler;
        std::vector<std::pair<int, bool>> visible;
    };
    using W = MainWindow;
    const Case cases[] = {
        {3, false, {{W::ID_VIEW_HIDE_STAFF_VIEW, true}, {W::ID_VIEW_HIDE_SPECTRUM_STAFF_VIEW, false}}},
        {4, false, {{W::ID_VIEW_HIDE_PIANO, true}, {W::ID_VIEW_HIDE_SPECTRUM_PIANO, false}}},
        {15, true, {{W::ID_VIEW_HIDE_AMPLITUDE_SCALE, false}, {W::ID_AMPLITUDESCALE_DELETERULER, true}}},
        // Kind 12 without a ruler hides the amplitude scale's delete entry as well: one action.
        {12, false, {{W::ID_FREQSCALE_DELETERULER, false}, {W::ID_AMPLITUDESCALE_DELETERULER, false}}},
        {17, false,
         {{W::ID_HIDE_THIS_TRACK, false},
          {W::ID_ALIGN_THIS_TRACK, false},
          {W::ID_SHOW_ALL_HIDDEN_TRACKS, false},
          {W::ID_REMOVE_SECONDARY_AUDIO_TRACK, false}}},
        {26, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(app().showViewContextMenu(c.kind, QPoint(5, 5), nullptr, c.ruler));
        for (const auto& [command, visible] : c.visible)
            EXPECT_EQ(window.action(command)->isVisible(), visible) << command;
        window.contextMenu(c.kind)->hide();
    }
    AppGlobals::engine().shutdown();
}

TEST(CSkarnelAppServices, HelpAddressFollowsLanguageAndTopic)
{
    ASSERT_EQ(appInit(app()), 1);
    LanguageManager& language = *app().languageManager;
    struct Case
    {
        int choice;
        const char* topic;
        const char* ending;
    };
    const Case cases[] = {
        {1, "", "/en/doc/"},
        {2, "spectrogram", "/de/doc/spectrogram/"},
        {8, "", "/pt/doc/"},
        {6, "pitch", "/zh/doc/pitch/"},
    };
    for (const Case& c : cases) {
        language.setLanguage(c.choice);
        const QString address = app().helpPageAddress(c.topic);
        EXPECT_TRUE(address.startsWith(QStringLiteral("https://"))) << address.toStdString();
        EXPECT_TRUE(address.endsWith(QLatin1String(c.ending))) << address.toStdString();
    }

    // The page goes to the desktop's opener: a stand-in xdg-open first on the PATH keeps the address
    // it is given.
    const QString folder = TestEnv::makeTempDir(QStringLiteral("opener"));
    const QString kept = folder + QStringLiteral("/address");
    QFile opener(folder + QStringLiteral("/xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1.part' && mv '%1.part' '%1'\n").arg(kept).toUtf8());
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", folder.toUtf8() + ':' + path);
    language.setLanguage(1);
    EXPECT_TRUE(app().showHelpPage("markers"));
    const bool opened = QTest::qWaitFor([&] { return QFile::exists(kept); }, 30000);
    qputenv("PATH", path);
    ASSERT_TRUE(opened) << "the opener was never given the page";
    QFile address(kept);
    ASSERT_TRUE(address.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(address.readAll()).endsWith(QStringLiteral("/en/doc/markers/")));
    AppGlobals::engine().shutdown();
}

TEST(CSkarnelAppServices, ToggleLanguageGoesBetweenEnglishAndGerman)
{
    ASSERT_EQ(appInit(app()), 1);
    LanguageManager& language = *app().languageManager;
    QSignalSpy retranslated(&app(), &CSkarnelApp::schemaListsRetranslated);
    const std::pair<int, int> steps[] = {{1, 2}, {2, 1}, {0, 1}, {5, 1}};
    for (auto [from, to] : steps) {
        language.setLanguage(from);
        app().OnToggleLanguage();
        EXPECT_EQ(language.language(), to) << "from " << from;
    }
    EXPECT_GE(retranslated.count(), 1);
    AppGlobals::engine().shutdown();
}

// A language switch closes an open settings sheet before the texts change (its pages apply and it is
// gone) and opens a new one afterwards, at the page shown last.
TEST(CSkarnelAppServices, ALanguageSwitchReopensTheSettingsSheet)
{
    ASSERT_EQ(appInit(app()), 1);
    LanguageManager& language = *app().languageManager;
    language.setLanguage(1);
    {
        MainWindow window;
        window.initialize();
        window.showOptionsSheet(0);
        QPointer<OptionsSheet> first = window.optionsSheet();
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(window.isSettingsSheetVisible());
        // Runs only while the first sheet still exists.
        bool retranslatedFirst = false;
        QSignalSpy retranslated(&app(), &CSkarnelApp::schemaListsRetranslated);
        QObject::connect(&app(), &CSkarnelApp::schemaListsRetranslated, first, [&] { retranslatedFirst = true; });
        app().OnToggleLanguage();
        EXPECT_EQ(language.language(), 2);
        ASSERT_GE(retranslated.count(), 1);
        EXPECT_TRUE(first.isNull()) << "closed and deleted before the texts changed";
        EXPECT_FALSE(retranslatedFirst);
        ASSERT_NE(window.optionsSheet(), nullptr);
        EXPECT_TRUE(window.isSettingsSheetVisible());
        app().OnToggleLanguage();
    }
    AppGlobals::engine().shutdown();
}

TEST(CSkarnelAppServices, ApplyingAProfileKeepsTheIconThemeAndCapturesRoundTrip)
{
    ASSERT_EQ(appInit(app()), 1);
    Options::SkarnelOptions& options = AppGlobals::engine().getOptions();
    options.iconTheme = 1;

    // Capture the EGG analysis settings (index 16) into a schema, change them, apply the schema.
    options.lmOptions.criterionLevel = 0.3;
    SettingsSchema schema;
    schema.includedContent = 1LL << 16;
    app().captureProfile(schema);
    ASSERT_TRUE(schema.profile.hasDocument());
    EXPECT_TRUE(schema.profile.items().empty()) << "the schema keeps no pointers to live objects";
    EXPECT_FALSE(schema.profile.rootElement().findChild(options.lmOptions.getElementName()).isNull());
    const std::string firstTag = schema.tag;
    EXPECT_FALSE(firstTag.empty()) << "captured content gets an identifier";
    app().captureProfile(schema);
    EXPECT_EQ(schema.tag, firstTag) << "capturing the same settings again keeps the identifier";

    options.lmOptions.criterionLevel = 0.9;
    options.iconTheme = 2;
    app().applyProfile(schema);
    EXPECT_DOUBLE_EQ(options.lmOptions.criterionLevel, 0.3);
    EXPECT_EQ(options.iconTheme, 2) << "the icon theme active before applying stays";

    // Index 6: everything of selection 5 is applied, whatever else is set.
    SettingsSchema all;
    all.includedContent = (1LL << 6) | (1LL << 1);
    app().captureProfile(all);
    EXPECT_FALSE(all.profile.rootElement().findChild("Options").isNull()) << "selection 5 holds the options root";
    EXPECT_TRUE(all.profile.rootElement().findChild("TimeZoom").isNull()) << "index 6 replaces the other indices";
    app().applyProfile(all);
    EXPECT_EQ(options.iconTheme, 2);
    AppGlobals::engine().shutdown();
}

} // namespace AppServicesTest_detail

