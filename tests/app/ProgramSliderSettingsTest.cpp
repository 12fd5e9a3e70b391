// The note-slider settings page in the real program, through real X input (xdotool): F10 opens
// the settings sheet, typing in its page list opens "Note Sliders", a click on "play multiple
// sliders in stereo" is stored in the user settings file at exit (the recording's save
// question answered No), the next start shows the box as
// it was left, and putting it back brings back the first picture of the box.
#include "NoEditDelays.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "SettledShot.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace ProgramSliderSettingsTest_detail {

// Where the stereo box sits in the sheet at its first size (the page's right column).
const QPoint stereoBox(502, 332);
const QRect stereoRegion(490, 320, 200, 24);
// Inside the page list's "Note Sliders" and "Navigation" rows, right of their texts.
const QPoint noteSlidersRow(180, 253);
const QPoint navigationRow(180, 327);

std::optional<xcb_window_t> waitForWindow(X11Windows& x, const ProgramRun& run, const QString& title, int ms)
{
    std::optional<xcb_window_t> found;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ProgramRun::waitUntil([&] { return (found = x.findViewable(title, owns)).has_value(); }, ms);
    return found;
}

bool xdo(xcb_window_t window, const QStringList& steps)
{
    QStringList arguments;
    for (const QString& step : steps) {
        if (step == QLatin1String("@"))
            arguments << QStringLiteral("--window") << QString::number(window);
        else
            arguments << step;
    }
    return XdoTool::run(arguments);
}

QString storedStereo(const ProgramRun& run)
{
    QFile file(run.dataFolder() + QStringLiteral("UserSettings.hv"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no file");
    const QString text = QString::fromUtf8(file.readAll());
    const int at = text.indexOf(QStringLiteral("playSlidersInStereo=\""));
    return at < 0 ? QStringLiteral("absent") : text.mid(at + 21).section(QLatin1Char('"'), 0, 0);
}

// The stereo box's picture once it has settled (the same in three grabs, each taken once the
// program has settled) and `wanted` holds for it; a click's repaint, and its hover and press
// states, can lag on a busy machine. The last grab when that does not happen within a minute.
// One limit for the whole wait: each settle gets what is left of it, so a slow settle on a loaded
// machine cannot use up the wait before the first grab (as a settle of its own ten seconds inside
// a ten-second wait did).
template <typename Wanted>
QImage settledStereoBox(X11Windows& x, ProgramState& state, xcb_window_t sheet, Wanted wanted)
{
    constexpr qint64 limitMs = 60000;
    QElapsedTimer timer;
    timer.start();
    QImage last;
    int same = 0;
    while (timer.elapsed() < limitMs) {
        if (!state.settle(int(std::max<qint64>(limitMs - timer.elapsed(), 1))))
            break;
        const QImage now = x.grab(sheet).copy(stereoRegion);
        same = (!now.isNull() && now == last) ? same + 1 : 0;
        last = now;
        if (same >= 2 && wanted(now))
            break;
    }
    return last;
}

struct Session {
    std::optional<xcb_window_t> main;
    std::optional<xcb_window_t> sheet;
    QProcess* program = nullptr;
};

// Starts the program, opens the sheet on "Note Sliders" and answers the box's picture.
QImage openSliderPage(X11Windows& x, X11Keys& keys, ProgramRun& run, Session& s)
{
    s.program = &run.start({}, true);
    s.main = waitForWindow(x, run, QStringLiteral("Lumarel"), 90000);
    if (!s.main || !run.waitForLog(QStringLiteral("completed initialization"), 60000) || !run.state().settle(60000))
        return {};
    // F10, given again while the sheet does not show (a key lost on a loaded machine).
    for (int attempt = 0; attempt < 3 && !s.sheet; ++attempt) {
        keys.focus(*s.main);
        XdoTool::run({QStringLiteral("key"), QStringLiteral("F10")});
        s.sheet = waitForWindow(x, run, QStringLiteral("Settings"), 10000);
    }
    if (!s.sheet || !SettledShot::settledShot(x, run, run.state(), *s.sheet, 60000, QStringLiteral("unsettled-sheet.png")).still)
        return {};
    keys.focus(*s.sheet);
    // Into the page list (its empty lower part), then type the page's name.
    xdo(*s.sheet, {QStringLiteral("mousemove"), QStringLiteral("@"), QStringLiteral("100"), QStringLiteral("560"),
                   QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("type"), QStringLiteral("Note")});
    // On a busy machine the page switch can lag behind the typing: the picture counts once the
    // list marks the "Note Sliders" row (lighter than the unselected "Navigation" row).
    QImage shot;
    ProgramRun::waitUntil(
        [&] {
            shot = x.grab(*s.sheet);
            return !shot.isNull() && shot.pixel(noteSlidersRow) != shot.pixel(navigationRow);
        },
        15000);
    // The page itself is drawn with the row, and the sheet stands still once it is.
    return SettledShot::settledShot(x, run, run.state(), *s.sheet, 60000, QStringLiteral("unsettled-page.png")).image;
}

// Slider settings mark the open recording changed: its close asks, and is told not to save.
// True once the program has ended.
bool quit(X11Windows& x, ProgramRun& run, Session& s)
{
    x.requestClose(*s.sheet);
    ProgramRun::waitUntil([&] { return !x.viewable(*s.sheet); }, 10000);
    return ProgramWalk::endWithoutSaving(x, run, *s.program, *s.main);
}

TEST(ProgramSliderSettings, StereoBoxIsStoredShownAfterARestartAndPutBack)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    X11Keys keys;
    ProgramRun run(QStringLiteral("slider-settings"));
    run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    // The page applies a change as soon as the program's event loop turns.
    ASSERT_TRUE(ProgramWalk::noEditDelays(run));
    const QString shots = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR");

    Session first;
    const QImage before = openSliderPage(x, keys, run, first);
    ASSERT_FALSE(before.isNull()) << run.diagnostics();
    if (!shots.isEmpty())
        before.save(QDir(shots).filePath(QStringLiteral("program-note-sliders-before.png")));
    ASSERT_TRUE(xdo(*first.sheet, {QStringLiteral("mousemove"), QStringLiteral("@"), QString::number(stereoBox.x()),
                                   QString::number(stereoBox.y()), QStringLiteral("click"), QStringLiteral("1")}));
    const QImage afterBox =
        settledStereoBox(x, run.state(), *first.sheet, [&](const QImage& box) { return box != before.copy(stereoRegion); });
    const QImage after = x.grab(*first.sheet);
    if (!shots.isEmpty())
        after.save(QDir(shots).filePath(QStringLiteral("program-note-sliders-after.png")));
    EXPECT_NE(before.copy(stereoRegion), afterBox) << "the box shows the click";
    ASSERT_TRUE(quit(x, run, first)) << run.diagnostics();
    EXPECT_EQ(storedStereo(run), QStringLiteral("false"));

    // The next start shows the box as it was left; a click puts it back, with its first picture.
    Session second;
    const QImage reopened = openSliderPage(x, keys, run, second);
    ASSERT_FALSE(reopened.isNull()) << run.diagnostics();
    EXPECT_EQ(reopened.copy(stereoRegion), afterBox) << "the stored state is shown";
    ASSERT_TRUE(xdo(*second.sheet, {QStringLiteral("mousemove"), QStringLiteral("@"), QString::number(stereoBox.x()),
                                    QString::number(stereoBox.y()), QStringLiteral("click"), QStringLiteral("1")}));
    const QImage putBack =
        settledStereoBox(x, run.state(), *second.sheet, [&](const QImage& box) { return box == before.copy(stereoRegion); });
    EXPECT_EQ(putBack, before.copy(stereoRegion)) << "put back";
    ASSERT_TRUE(quit(x, run, second)) << run.diagnostics();
    EXPECT_EQ(storedStereo(run), QStringLiteral("true"));
}

} // namespace ProgramSliderSettingsTest_detail
