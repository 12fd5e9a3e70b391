// The note-slider settings page in the real program, through real X input (xdotool): F10 opens
// the settings sheet, typing in its page list opens "Note Sliders", a click on "play multiple
// sliders in stereo" is stored in the user settings file at exit (the recording's save
// question answered No), the next start shows the box as it was left, and a click puts it back.
// The page list, the box and its check mark are read through Qt's accessibility of the sheet's
// widgets (AccessibleWidgets), and the clicks go where the program says the widgets are.
#include "AccessibleWidgets.h"
#include "NoEditDelays.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

namespace ProgramSliderSettingsTest_detail {

const QString sheetTitle = QStringLiteral("Settings");
const QString stereoName = QStringLiteral("play multiple sliders in stereo");

std::optional<xcb_window_t> waitForWindow(X11Windows& x, const ProgramRun& run, const QString& title, int ms)
{
    std::optional<xcb_window_t> found;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ProgramRun::waitUntil([&] { return (found = x.findViewable(title, owns)).has_value(); }, ms);
    return found;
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

struct Session {
    std::optional<xcb_window_t> main;
    std::optional<xcb_window_t> sheet;
    QProcess* program = nullptr;
    std::optional<AccessibleTexts::Ref> stereo; ///< the box, once its page shows
};

/// Whether the page "Note Sliders" is the one the sheet shows: its row selected in the page list
/// and the stereo box on the screen.
bool sliderPageShown(AccessibleTexts& a11y, Session& s)
{
    const std::optional<AccessibleWidgets::Found> row =
        AccessibleWidgets::named(a11y, sheetTitle, QStringLiteral("Note Sliders"), QStringLiteral("list item"));
    if (!row || !a11y.has(row->ref, AccessibleTexts::State::selected))
        return false;
    const std::optional<AccessibleWidgets::Found> box =
        AccessibleWidgets::named(a11y, sheetTitle, stereoName, QStringLiteral("check box"));
    if (!box || !a11y.has(box->ref, AccessibleTexts::State::showing))
        return false;
    s.stereo = box->ref;
    return true;
}

// Starts the program, opens the sheet on "Note Sliders"; false when the page does not show.
bool openSliderPage(X11Windows& x, X11Keys& keys, ProgramRun& run, Session& s)
{
    AccessibleTexts& a11y = run.accessible();
    s.program = &run.start({}, true);
    s.main = waitForWindow(x, run, QStringLiteral("Lumarel"), 90000);
    if (!s.main || !run.state().settle(60000))
        return false;
    // F10, given again while the sheet does not show (a key lost on a loaded machine).
    for (int attempt = 0; attempt < 3 && !s.sheet; ++attempt) {
        keys.focus(*s.main);
        XdoTool::run({QStringLiteral("key"), QStringLiteral("F10")});
        s.sheet = waitForWindow(x, run, sheetTitle, 10000);
    }
    if (!s.sheet)
        return false;
    // Into the page list, below its last row (the list's empty lower part), then type the
    // page's name; the rows are read from the sheet once it has built its page list.
    std::optional<AccessibleWidgets::Found> row;
    if (!ProgramRun::waitUntil([&] {
            return (row = AccessibleWidgets::named(a11y, sheetTitle, QStringLiteral("Note Sliders"),
                                                   QStringLiteral("list item"))).has_value() && row->holder;
        }, 30000))
        return false;
    const std::optional<QRect> list = a11y.extentsOf(*row->holder);
    if (!list || list->isEmpty())
        return false;
    keys.focus(*s.sheet);
    x.grab(*s.sheet); // raised above other tests' windows
    if (!XdoTool::click(QPoint(list->center().x(), list->bottom() - 6)) ||
        !XdoTool::run({QStringLiteral("type"), QStringLiteral("Note")}))
        return false;
    // On a busy machine the page switch can lag behind the typing.
    return ProgramRun::waitUntil([&] { return sliderPageShown(a11y, s); }, 30000);
}

/// Clicks the stereo box (its mark, at the left of its rectangle) and waits until its check mark
/// has turned from `before`; the mark it shows then.
bool clickStereo(AccessibleTexts& a11y, X11Windows& x, Session& s, bool before)
{
    const std::optional<QRect> box = a11y.extentsOf(*s.stereo);
    if (!box || box->isEmpty())
        return before;
    x.grab(*s.sheet); // raised above other tests' windows
    XdoTool::click(QPoint(box->left() + box->height() / 2, box->center().y()));
    ProgramRun::waitUntil([&] { return AccessibleWidgets::checked(a11y, *s.stereo) != before; }, 30000);
    return AccessibleWidgets::checked(a11y, *s.stereo);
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
    AccessibleTexts& a11y = run.accessible();
    // The page applies a change as soon as the program's event loop turns.
    ASSERT_TRUE(ProgramWalk::noEditDelays(run));

    Session first;
    ASSERT_TRUE(openSliderPage(x, keys, run, first)) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
    ProgramWalk::keepShot(x, *first.sheet, run, QStringLiteral("program-note-sliders-before.png"));
    const bool before = AccessibleWidgets::checked(a11y, *first.stereo);
    EXPECT_TRUE(before) << "stereo is on at the first start";
    const bool after = clickStereo(a11y, x, first, before);
    ProgramWalk::keepShot(x, *first.sheet, run, QStringLiteral("program-note-sliders-after.png"));
    EXPECT_NE(after, before) << "the box shows the click";
    ASSERT_TRUE(quit(x, run, first)) << run.diagnostics();
    EXPECT_EQ(storedStereo(run), QStringLiteral("false"));

    // The next start shows the box as it was left; a click puts it back.
    Session second;
    ASSERT_TRUE(openSliderPage(x, keys, run, second)) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
    EXPECT_EQ(AccessibleWidgets::checked(a11y, *second.stereo), after) << "the stored state is shown";
    const bool putBack = clickStereo(a11y, x, second, after);
    EXPECT_EQ(putBack, before) << "put back";
    ASSERT_TRUE(quit(x, run, second)) << run.diagnostics();
    EXPECT_EQ(storedStereo(run), QStringLiteral("true"));
}

} // namespace ProgramSliderSettingsTest_detail
