// A window-layout profile that also stores a time zoom, applied to a shown main window with a
// document open: the layout gives the spectrogram another width, and the time axis must still show
// the stored span (as near as whole columns come to it), whichever layout was in effect before.
// The layout reset shows ten seconds around the play cursor the same way.
#include "app/AppGlobals.h"
#include "app/AppInit.h"
#include "app/CSkarnelApp.h"
#include "common/TestMain.h"
#include "engine/SessionTestSupport.h"
#include "mainwindow/MainWindow.h"

#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/SettingsSchema.h"
#include "platform/xml/XmlValues.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRect>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace LayoutProfileTimeZoomTest_detail {

CSkarnelApp& app()
{
    return *CSkarnelApp::instance();
}

template <typename Predicate>
bool waitUntil(Predicate predicate, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!predicate() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return predicate();
}

void processEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

/// What the spectrogram's time axis spans: the columns it shows across its width, in seconds.
struct Shown
{
    int width = 0;
    int columns = 0;
    double seconds = 0.0;
    double columnSeconds = 0.0;
    double frameSeconds = 0.0;
    /// How near a span can come to the one asked for: whole columns of a whole number of frames
    /// each, so within one column plus half a frame per column.
    double tolerance() const { return columnSeconds + 0.5 * width * frameSeconds; }
};

Shown shown(FileSession& session)
{
    const FreqViewModelInput& input = session.getFreqViewModelInput();
    const FrameRange frames = input.getFrameRange();
    Shown s;
    s.width = input.width;
    s.columns = input.getEndVisibleColumn() - input.getFirstVisibleColumn();
    s.seconds = double(frames.end - frames.start) * input.secondsPerFrame;
    s.columnSeconds = input.getHop() * input.secondsPerFrame;
    s.frameSeconds = input.secondsPerFrame;
    return s;
}

TEST(LayoutProfileTimeZoom, TheStoredSpanIsShownAtTheWidthOfTheNewLayout)
{
    ASSERT_EQ(appInit(app()), 1);
    const QString path = TestEnv::makeTempDir(QStringLiteral("layout-zoom")) + QStringLiteral("/long.wav");
    // Thirty seconds: longer than every span shown here, so no range is cut at the file's end.
    ASSERT_TRUE(SessionTestSupport::writeWav(path.toStdString(), 1, 30 * 48000));
    {
        MainWindow window;
        window.initialize();
        window.show();
        ASSERT_TRUE(waitUntil([&] { return window.isStarted(); }));
        ASSERT_TRUE(window.openDocument(path, 1, 1));
        AppEngine& engine = AppGlobals::engine();
        ASSERT_TRUE(engine.hasCurrentFileSession());
        FileSession& session = *engine.getCurrentFileSession();
        // The session's area as the pane manager places it (the test display draws no frames).
        session.setUICursorState(QRect(0, 0, 1199, 699), true, true, 0);
        ASSERT_TRUE(waitUntil([&] { return shown(session).width > 100; }))
            << "the document view is laid out: " << shown(session).width;

        // A layout of the user's own: the linear one with a four-second zoom.
        SettingsSchema narrowZoom = settingsSchemaTable.schemas.at("Lumarel Lin Layout");
        setXmlDouble(narrowZoom.profile.rootElement().findChild("TimeZoom"), "desiredTimeRange", 4.0);

        struct Case
        {
            const char* name;
            SettingsSchema* schema;
            double seconds;
        };
        // Each layout follows the other, so every apply changes the spectrogram's width.
        const Case cases[] = {
            {"Lumarel Lin Layout", &settingsSchemaTable.schemas.at("Lumarel Lin Layout"), 10.0},
            {"Lumarel Log Layout", &settingsSchemaTable.schemas.at("Lumarel Log Layout"), 10.0},
            {"linear, four seconds", &narrowZoom, 4.0},
            {"Lumarel Log Layout again", &settingsSchemaTable.schemas.at("Lumarel Log Layout"), 10.0},
        };
        int previousWidth = shown(session).width;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            app().applyProfile(*c.schema);
            // Whatever the layout still settles afterwards (a queued pass) counts too.
            processEventsFor(300);
            const Shown now = shown(session);
            EXPECT_NE(now.width, previousWidth) << "the layout gives the spectrogram another width";
            previousWidth = now.width;
            EXPECT_EQ(now.columns, now.width) << "one column per pixel";
            EXPECT_NEAR(now.seconds, c.seconds, now.tolerance())
                << now.width << " columns of " << now.columnSeconds << " s";
        }
    }
    AppGlobals::engine().shutdown();
}

// Reset Window Layout from the whole file in a layout of the user's own: the spectrogram shows ten
// seconds centred on the play cursor at the width the default layout gives it.
TEST(LayoutProfileTimeZoom, TheLayoutResetShowsTenSecondsAroundThePlayCursor)
{
    ASSERT_EQ(appInit(app()), 1);
    const QString path = TestEnv::makeTempDir(QStringLiteral("reset-zoom")) + QStringLiteral("/long.wav");
    ASSERT_TRUE(SessionTestSupport::writeWav(path.toStdString(), 1, 30 * 48000));
    {
        MainWindow window;
        window.initialize();
        window.show();
        ASSERT_TRUE(waitUntil([&] { return window.isStarted(); }));
        ASSERT_TRUE(window.openDocument(path, 1, 1));
        AppEngine& engine = AppGlobals::engine();
        ASSERT_TRUE(engine.hasCurrentFileSession());
        FileSession& session = *engine.getCurrentFileSession();
        session.setUICursorState(QRect(0, 0, 1199, 699), true, true, 0);
        ASSERT_TRUE(waitUntil([&] { return shown(session).width > 100; })) << shown(session).width;

        // The linear layout (another spectrogram width than the default one), the whole file.
        app().applyProfile(settingsSchemaTable.schemas.at("Lumarel Lin Layout"));
        processEventsFor(300);
        engine.zoomToWholeFile();
        processEventsFor(300);
        ASSERT_GT(shown(session).seconds, 25.0);
        const int cursor = 12 * 48000;
        session.getTimeSelection().setCursor(cursor);
        const int widthBefore = shown(session).width;

        QAction* reset = window.action(229); // Reset Window Layout
        ASSERT_NE(reset, nullptr);
        reset->trigger();
        processEventsFor(300);
        const Shown now = shown(session);
        EXPECT_NE(now.width, widthBefore) << "the default layout gives the spectrogram another width";
        EXPECT_NEAR(now.seconds, 10.0, now.tolerance()) << now.width << " columns of " << now.columnSeconds << " s";
        const FrameRange frames = session.getFreqViewModelInput().getFrameRange();
        EXPECT_NEAR((frames.start + frames.end) / 2.0 * now.frameSeconds, 12.0, now.tolerance())
            << "centred on the play cursor";
    }
    AppGlobals::engine().shutdown();
}

} // namespace LayoutProfileTimeZoomTest_detail
