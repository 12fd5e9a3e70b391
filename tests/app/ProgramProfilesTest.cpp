// Settings profiles in the real program under real X input (xdotool):
// - Save Profile from a toolbar button: the name typed, two kinds of settings unticked, the profile
//   written with the current settings of the ticked kinds only, listed by the toolbar's selector;
//   the dialog left with Escape stores nothing (the settings file stays byte for byte);
// - a window layout chosen from the toolbar's selector moves the spectrum out of its pane beside the
//   spectrogram, and the other layout brings it back; each shows the time span it stores;
// - Reset Window Layout from the toolbar, and by its key alone, over a recording shown whole shows
//   ten seconds of it again;
// - a profile exported from the profile manager and imported by a second program with settings of
//   its own applies the same settings there;
// - a toolbar layout chosen from the selector is the toolbar after a restart.
// Screenshots (profiles-*.png) are kept in the runs' folders and, with LUMAREL_SCREENSHOT_DIR set,
// there as well.
#include "AccessibleFocus.h"
#include "ProgramAnalysisSettingsWalk.h"
#include "ProgramProfilesWalk.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/MissingService.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace ProgramProfilesTest_detail {

using namespace ProgramProfilesWalk;
using ProgramWalk::keepShot;
using ProgramWalk::titles;
using ProgramWalk::waitForDialog;

#define PROFILES_NEED_DISPLAY()                                                                                     \
    X11Windows x;                                                                                                   \
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x)

/// The main window of a program just started without a document.
std::optional<xcb_window_t> waitForMainWindow(X11Windows& x, const ProgramRun& run)
{
    return ProgramWalk::waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral("Lumarel")); },
                                     90000);
}

/// Until a control of the program's window `title` holds the focus (the window then takes keys;
/// see focusedBelow); false when none does within `ms`.
bool takesKeys(ProgramRun& run, const QString& title, int ms = 10000)
{
    return ProgramRun::waitUntil([&] { return focusedBelow(run.accessible(), title); }, ms);
}

/// Presses `key` in the dialog `title` (a message box) once it shows and takes keys; true when it
/// closed. A press lost all the same (a box still there ten seconds after it) is given again
/// (twice at most).
bool answerBox(X11Windows& x, ProgramRun& run, X11Keys& keys, const QString& title, const QString& key)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::optional<xcb_window_t> box = waitForDialog(x, run, title, 15000);
        if (!box)
            return attempt > 0;
        keys.focus(*box);
        takesKeys(run, title);
        keys.press(*box, key);
        if (ProgramRun::waitUntil([&] { return !waitForDialog(x, run, title, 50).has_value(); }, 10000))
            return true;
    }
    return false;
}

/// A button of the main window's toolbars, read through the program's accessibility: its
/// tooltip (the button's accessible description) and its rectangle on the screen.
struct ToolbarButton
{
    QString tip;
    QRect rect;
};

/// The buttons of the toolbars of the program's window `window`, in the toolbars' order; empty
/// while it shows none.
std::vector<ToolbarButton> toolbarButtons(X11Windows& x, ProgramRun& run, xcb_window_t window)
{
    AccessibleTexts& a11y = run.accessible();
    const QString title = x.titleOf(window);
    std::vector<ToolbarButton> buttons;
    for (const AccessibleTexts::Ref& root : a11y.applications())
        for (const AccessibleTexts::Ref& top : a11y.children(root)) {
            if (a11y.nameOf(top) != title)
                continue;
            std::vector<AccessibleTexts::Ref> queue{top};
            for (std::size_t i = 0; i < queue.size() && i < 3000; ++i) {
                if (a11y.roleOf(queue[i]) != QStringLiteral("tool bar")) {
                    for (const AccessibleTexts::Ref& child : a11y.children(queue[i]))
                        queue.push_back(child);
                    continue;
                }
                for (const AccessibleTexts::Ref& control : a11y.children(queue[i]))
                    if (a11y.roleOf(control).contains(QStringLiteral("button")))
                        buttons.push_back({a11y.descriptionOf(control).value_or(QString()),
                                           a11y.extentsOf(control).value_or(QRect())});
            }
        }
    return buttons;
}

/// The tooltips of `buttons`, for a comparison or a failure message.
QStringList tipsOf(const std::vector<ToolbarButton>& buttons)
{
    QStringList tips;
    for (const ToolbarButton& b : buttons)
        tips << b.tip;
    return tips;
}

/// Clicks the toolbar's first button (the Save Profile button of the seeded toolbar); the
/// save-profile dialog, or nothing.
std::optional<xcb_window_t> openSaveProfile(X11Windows& x, ProgramRun& run, xcb_window_t window)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::vector<ToolbarButton> buttons;
        ProgramRun::waitUntil([&] { return !(buttons = toolbarButtons(x, run, window)).empty(); }, 30000);
        if (buttons.empty() || buttons.front().rect.isEmpty())
            return std::nullopt;
        XdoTool::click(buttons.front().rect.center());
        XdoTool::park({1, 1});
        if (const std::optional<xcb_window_t> dialog = waitForDialog(x, run, QStringLiteral("Save Profile"), 10000))
            return dialog;
    }
    return std::nullopt;
}

constexpr int timeZoom = 1;
constexpr int analyzerSettings = 12;
// The kinds the save-profile dialog offers, all ticked when it opens.
constexpr long long offeredKinds = (1LL << 0) | (1LL << 1) | (1LL << 2) | (1LL << 3) | (1LL << 4) | (1LL << 7) |
                                   (1LL << 9) | (1LL << 10) | (1LL << 11) | (1LL << 12) | (1LL << 13) | (1LL << 14);

// Save Profile from the toolbar: the name typed over the proposed one, "Time Zoom" (the first row)
// and "Analyzer Settings" (the third) unticked from the keyboard, Return writes the profile. The
// user settings file holds it at once with the ticked kinds, and its frequency scale is the one
// the program uses; the selector lists it. Opened again and left with Escape after a new name and
// an unticked row, the dialog stores nothing: the settings file stays byte for byte.
TEST(ProgramProfiles, SaveProfileStoresTheTickedKindsAndEscapeStoresNothing)
{
    PROFILES_NEED_DISPLAY();
    ProgramRun run(QStringLiteral("profiles-save"));
    ASSERT_TRUE(seedToolbar(run, {QStringLiteral("ID_TOOLS_SAVEPROFILES"), QStringLiteral("ID_TOOLS_SELECTPROFILE")}));
    ProgramState& state = run.state(); // dialogs and boxes are read through the program's accessibility
    QProcess& program = run.start({}, true);
    const std::optional<xcb_window_t> window = waitForMainWindow(x, run);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(state.settle(60000)) << state.report();
    keepShot(x, *window, run, QStringLiteral("profiles-save-window.png"));
    X11Keys keys;

    std::optional<xcb_window_t> dialog = openSaveProfile(x, run, *window);
    ASSERT_TRUE(dialog.has_value()) << titles(x, run);
    keys.focus(*dialog);
    ASSERT_TRUE(takesKeys(run, QStringLiteral("Save Profile")));
    keepShot(x, *dialog, run, QStringLiteral("profiles-save-dialog.png"));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(keys.type(*dialog, QStringLiteral("Choir")));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Tab"), QStringLiteral("space"), QStringLiteral("Down"),
                               QStringLiteral("Down"), QStringLiteral("space")}));
    keepShot(x, *dialog, run, QStringLiteral("profiles-save-dialog-ticked.png"));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Return")}));
    ASSERT_TRUE(answerBox(x, run, keys, QStringLiteral("Success"), QStringLiteral("Return"))) << titles(x, run);
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !waitForDialog(x, run, QStringLiteral("Save Profile"), 50); }, 10000));

    QString saved;
    ProgramRun::waitUntil([&] {
        saved = QString::fromUtf8(readFile(settingsPath(run)));
        return !profileElement(saved, QStringLiteral("Choir")).isEmpty();
    }, 15000);
    const QString choir = profileElement(saved, QStringLiteral("Choir"));
    ASSERT_FALSE(choir.isEmpty()) << "the profile is in the user settings file at once";
    const long long ticked = offeredKinds & ~(1LL << timeZoom) & ~(1LL << analyzerSettings);
    EXPECT_EQ(attribute(choir, QStringLiteral("SettingsSchema"), QStringLiteral("included")), QString::number(ticked));
    EXPECT_EQ(attribute(choir, QStringLiteral("SettingsSchema"), QStringLiteral("readOnly")), QStringLiteral("false"));
    EXPECT_FALSE(choir.contains(QStringLiteral("<TimeZoom"))) << "an unticked kind is not stored";
    EXPECT_FALSE(choir.contains(QStringLiteral("<AnalyzerData"))) << "an unticked kind is not stored";
    EXPECT_FALSE(choir.contains(QStringLiteral("<ToolbarSchemaTable"))) << "a kind the dialog does not offer\n"
                                                                          << choir.toStdString();
    ASSERT_TRUE(choir.contains(QStringLiteral("<LinLog"))) << "the frequency scale is stored";
    // The frequency scale the program uses now (its built-in one: logarithmic, C2 to C8).
    EXPECT_EQ(attribute(choir, QStringLiteral("LinLog"), QStringLiteral("scaleMode")), QStringLiteral("1"));
    EXPECT_EQ(attribute(choir, QStringLiteral("LinLog"), QStringLiteral("requiredMin")), QStringLiteral("65.0"));
    EXPECT_EQ(attribute(choir, QStringLiteral("LinLog"), QStringLiteral("requiredMax")), QStringLiteral("4186.0"));

    // The selector lists it among the others, on the row the program's filler gives it.
    const SelectorRows rows = selectorRows(settingsPath(run));
    const int row = rows.rowOf("Choir");
    ASSERT_GT(row, 0);
    std::string why;
    QImage popup;
    EXPECT_TRUE(chooseFromSelector(x, run, *window, row, rows.count, why, &popup)) << why;
    popup.save(run.root() + QStringLiteral("/profiles-save-selector.png"));
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        popup.save(dir + QStringLiteral("/profiles-save-selector.png"));
    // The profile chosen is applied: the panes follow it.
    ASSERT_TRUE(state.settle(60000)) << state.report();

    // Escape after a new name and an unticked row: nothing stored.
    const QByteArray before = readFile(settingsPath(run));
    dialog = openSaveProfile(x, run, *window);
    ASSERT_TRUE(dialog.has_value()) << titles(x, run);
    keys.focus(*dialog);
    ASSERT_TRUE(takesKeys(run, QStringLiteral("Save Profile")));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(keys.type(*dialog, QStringLiteral("Escaped")));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Tab"), QStringLiteral("space"), QStringLiteral("Escape")}));
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !waitForDialog(x, run, QStringLiteral("Save Profile"), 50); }, 10000));
    // The dialog stores, as Return showed, before it closes, and the window refills its selector
    // after; a dialog that opens again shows the program past both, so a store would be on disk.
    dialog = openSaveProfile(x, run, *window);
    ASSERT_TRUE(dialog.has_value()) << titles(x, run);
    EXPECT_EQ(readFile(settingsPath(run)), before) << "Escape stores nothing";
    // A dialog can show before it takes keys: Escape again while it stays open.
    bool closed = false;
    for (int attempt = 0; attempt < 3 && !closed; ++attempt) {
        keys.focus(*dialog);
        ASSERT_TRUE(XdoTool::keys({QStringLiteral("Escape")}));
        closed = ProgramRun::waitUntil([&] { return !waitForDialog(x, run, QStringLiteral("Save Profile"), 50); }, 5000);
    }
    ASSERT_TRUE(closed) << titles(x, run);

    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
    const QString atExit = QString::fromUtf8(readFile(settingsPath(run)));
    EXPECT_FALSE(atExit.contains(QStringLiteral("\"Escaped\"")));
    EXPECT_FALSE(profileElement(atExit, QStringLiteral("Choir")).isEmpty());
}

// The spectrum pane where the built-in layout places it: right of the spectrogram, standing up.
using ProgramAnalysisSettingsWalk::OpenedDocument;
using ProgramAnalysisSettingsWalk::spectrumDrawn;
using ProgramAnalysisSettingsWalk::startOnDocument;

/// Chooses profile `name` from the selector of `window`, the rows worked out from the built-in
/// profiles and those of `userFile`; the popup kept as `shotName`.
::testing::AssertionResult choose(X11Windows& x, ProgramRun& run, xcb_window_t window, const std::string& name,
                                  const QString& shotName, const QString& userFile = {})
{
    const SelectorRows rows = selectorRows(userFile);
    const int row = rows.rowOf(name);
    if (row <= 0)
        return ::testing::AssertionFailure() << "the program lists no profile " << name;
    std::string why;
    QImage popup;
    const bool chosen = chooseFromSelector(x, run, window, row, rows.count, why, &popup);
    popup.save(run.root() + QLatin1Char('/') + shotName);
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        popup.save(dir + QLatin1Char('/') + shotName);
    XdoTool::park({1, 1});
    if (!chosen)
        return ::testing::AssertionFailure() << name << ": " << why;
    return ::testing::AssertionSuccess();
}

/// The seconds the spectrogram shows across its width and one analysis column's seconds (one
/// pixel), as the program's state gives them; nothing without a spectrogram.
std::optional<std::pair<double, double>> spectrogramSpan(const ProgramState::Snapshot& state)
{
    if (state.documents.size() != 1)
        return std::nullopt;
    const ProgramState::Pane* spectrogram = state.documents.front().pane(QStringLiteral("Spectrogram"));
    if (spectrogram == nullptr)
        return std::nullopt;
    const ProgramState::Facts& f = spectrogram->facts;
    const double span = f.number(QStringLiteral("time end")) - f.number(QStringLiteral("time start"));
    const double column = f.number(QStringLiteral("seconds per pixel"));
    if (!std::isfinite(span) || !std::isfinite(column))
        return std::nullopt;
    return std::make_pair(span, column);
}

/// Whether the spectrogram shows `seconds` across its width, within three analysis columns (one
/// pixel each): one for the whole columns, about one for the whole frames per column (half a
/// frame per column), and a pixel at either end.
::testing::AssertionResult showsSpan(const ProgramState::Snapshot& state, double seconds)
{
    const std::optional<std::pair<double, double>> shown = spectrogramSpan(state);
    if (!shown)
        return ::testing::AssertionFailure() << "the program tells of no spectrogram: " << state.describe();
    if (std::abs(shown->first - seconds) > 3.0 * shown->second)
        return ::testing::AssertionFailure() << "the spectrogram spans " << shown->first << " s, not " << seconds
                                             << " s (one column " << shown->second << " s)";
    return ::testing::AssertionSuccess() << shown->first << " s";
}

/// Whether the spectrogram runs on under `standing`, the place where the built-in layout stood the
/// spectrum up (in a picture of the window whose top left is at `origin`): the spectrogram, not the
/// spectrum, fills it.
bool spectrogramCoversSpectrumPane(const ProgramState::Snapshot& state, QPoint origin, const QRect& standing)
{
    if (state.documents.size() != 1)
        return false;
    const ProgramState::Pane* spectrogram = state.documents.front().pane(QStringLiteral("Spectrogram"));
    if (spectrogram == nullptr)
        return false;
    const QRect shown = spectrogram->rect.translated(-origin);
    return shown.left() < standing.left() && shown.right() > standing.right();
}

/// Whether the document's spectrum stands up (its frequency axis vertical).
bool spectrumStandsUp(const ProgramState::Snapshot& state)
{
    if (state.documents.size() != 1)
        return false;
    const ProgramState::Pane* spectrum = state.documents.front().pane(QStringLiteral("Spectrum"));
    return spectrum != nullptr && spectrum->facts.text(QStringLiteral("frequency axis")) == QStringLiteral("vertical");
}

/// A picture of `window` once the program has settled (its analysis done and drawn).
QImage settledPicture(X11Windows& x, ProgramState& state, xcb_window_t window)
{
    return state.settle(60000) ? x.grab(window) : QImage();
}

// A window layout from the toolbar's selector, with the shared sung vowel open: "Lumarel Lin
// Layout" turns the spectrum horizontal, so the pane right of the spectrogram no longer shows the
// spectrum standing up; "Lumarel Log Layout" puts it back there. Each layout stores a time zoom of
// ten seconds, and its spectrogram, wider or narrower than before, shows those ten seconds.
TEST(ProgramProfiles, ALayoutFromTheSelectorMovesTheSpectrumAndTheOtherBringsItBack)
{
    PROFILES_NEED_DISPLAY();
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")
    ProgramRun run(QStringLiteral("profiles-layout"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const OpenedDocument document =
        startOnDocument(x, run, signalFolder + QStringLiteral("/vibrato.wav"), QStringLiteral("profiles-layout-before.png"));
    ASSERT_TRUE(document.failure.empty()) << document.failure;
    const xcb_window_t window = document.window;
    const QImage& before = document.before;
    // Where the built-in layout stands the spectrum up, as the program placed it.
    const QRect standing = ProgramAnalysisSettingsWalk::paneRect(x, run, window, QStringLiteral("Spectrum"));
    ASSERT_FALSE(standing.isEmpty()) << state.report();
    ASSERT_TRUE(spectrumDrawn(before, standing)) << "the built-in layout shows the spectrum beside the spectrogram";

    const std::optional<QRect> frame = x.rectOf(window);
    ASSERT_TRUE(frame.has_value());

    ASSERT_TRUE(choose(x, run, window, "Lumarel Lin Layout", QStringLiteral("profiles-layout-selector.png")));
    // The layout is applied when the program takes the click: its spectrum then lies across.
    ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return s.found && !spectrumStandsUp(s); }, 30000,
                              QStringLiteral("profiles-layout-lin")))
        << state.report();
    const QImage linear = settledPicture(x, state, window);
    ASSERT_FALSE(linear.isNull()) << state.report();
    keepShot(x, window, run, QStringLiteral("profiles-layout-lin.png"));
    EXPECT_TRUE(spectrogramCoversSpectrumPane(state.last(), frame->topLeft(), standing))
        << "the spectrum left its pane beside the spectrogram: " << state.report();
    EXPECT_TRUE(showsSpan(state.last(), 10.0)) << "the linear layout's stored time zoom";

    ASSERT_TRUE(choose(x, run, window, "Lumarel Log Layout", QStringLiteral("profiles-layout-selector-log.png")));
    ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return spectrumStandsUp(s); }, 30000,
                              QStringLiteral("profiles-layout-log")))
        << state.report();
    const QImage log = settledPicture(x, state, window);
    ASSERT_FALSE(log.isNull()) << state.report();
    keepShot(x, window, run, QStringLiteral("profiles-layout-log.png"));
    EXPECT_TRUE(spectrumDrawn(log, ProgramAnalysisSettingsWalk::paneRect(x, run, window, QStringLiteral("Spectrum"))))
        << "the spectrum is back beside the spectrogram";
    EXPECT_FALSE(spectrogramCoversSpectrumPane(state.last(), frame->topLeft(), standing));
    EXPECT_TRUE(showsSpan(state.last(), 10.0)) << "the logarithmic layout's stored time zoom";

    x.requestClose(window);
    ASSERT_TRUE(document.program->waitForFinished(30000)) << run.diagnostics();
}

/// Zoom out fully ("4") over the ten-minute recording in `window`: true once the spectrogram shows
/// the whole recording (more than 300 s), as the program tells. A key pressed before the window
/// takes keys is lost: it is pressed again while the recording is not shown whole, three times at
/// most.
bool showWhole(ProgramState& state, X11Keys& keys, xcb_window_t window)
{
    const auto whole = [](const ProgramState::Snapshot& s) {
        const std::optional<std::pair<double, double>> span = spectrogramSpan(s);
        return span && span->first > 300.0;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        keys.focus(window);
        keys.press(window, QStringLiteral("4"));
        if (state.waitFor(whole, 10000, QStringLiteral("whole-recording")))
            return state.settle(60000);
    }
    return false;
}

/// Whether the spectrogram no longer shows the whole recording.
bool notWhole(const ProgramState::Snapshot& s)
{
    const std::optional<std::pair<double, double>> span = spectrogramSpan(s);
    return span && span->first < 300.0;
}

// Reset Window Layout over a ten-minute recording shown whole (Zoom out fully, "4"): the
// spectrogram shows ten seconds of it again. The command stands in no menu; the toolbar layout in
// the stored settings holds it, as an imported profile's would, and its button is clicked.
TEST(ProgramProfiles, TheLayoutResetShowsTenSecondsOfARecordingShownWhole)
{
    PROFILES_NEED_DISPLAY();
    LUMAREL_SHARED_SIGNALS(signalFolder, "long.wav")
    X11Keys keys;
    ProgramRun run(QStringLiteral("profiles-reset"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    ASSERT_TRUE(seedToolbar(run, {QStringLiteral("ID_VIEW_RESETWINDOWLAYOUT"), QStringLiteral("ID_TOOLS_SELECTPROFILE")}));
    QProcess& program = run.start({signalFolder + QStringLiteral("/long.wav")}, true);
    const std::optional<xcb_window_t> window = ProgramWalk::waitForTitle(
        x, run, [](const QString& t) { return t.startsWith(QStringLiteral("long.wav")); }, 90000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return s.document(QStringLiteral("long.wav")) != nullptr; },
                              60000, QStringLiteral("long.wav shown")))
        << state.report() << "\n" << run.diagnostics();
    XdoTool::park({1, 1});

    state.onFailure = [&](const QString& reason) { keepShot(x, *window, run, reason + QStringLiteral("-failed.png")); };
    const bool whole = showWhole(state, keys, *window);
    keepShot(x, *window, run, QStringLiteral("profiles-reset-whole.png"));
    ASSERT_TRUE(whole) << "the whole recording is shown: " << state.report();

    // A click on a machine under load can be lost: the button is clicked again while the whole
    // recording is still shown.
    bool reset = false;
    for (int attempt = 0; attempt < 3 && !reset; ++attempt) {
        std::vector<ToolbarButton> buttons;
        ProgramRun::waitUntil([&] { return !(buttons = toolbarButtons(x, run, *window)).empty(); }, 30000);
        ASSERT_TRUE(!buttons.empty() && !buttons.front().rect.isEmpty()) << "the toolbar's reset button";
        XdoTool::click(buttons.front().rect.center());
        XdoTool::park({1, 1});
        reset = state.waitFor(notWhole, 10000, QStringLiteral("profiles-reset")) && state.settle(60000);
    }
    keepShot(x, *window, run, QStringLiteral("profiles-reset-ten-seconds.png"));
    ASSERT_TRUE(reset) << "the reset took effect: " << state.report();
    EXPECT_TRUE(showsSpan(state.last(), 10.0)) << "the reset layout shows ten seconds";

    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
}

// Reset Window Layout by its key alone, Ctrl+Shift+F1, over the ten-minute recording shown whole:
// the command stands in no menu and, with the built-in toolbar, on no toolbar; the spectrogram shows
// ten seconds of the recording again. Freshly opened, before any zoom, the recording shows the
// initial time range of the settings (ten seconds) too.
TEST(ProgramProfiles, TheLayoutResetKeyShowsTenSecondsOfARecordingShownWhole)
{
    PROFILES_NEED_DISPLAY();
    LUMAREL_SHARED_SIGNALS(signalFolder, "long.wav")
    X11Keys keys;
    ProgramRun run(QStringLiteral("profiles-reset-key"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    const OpenedDocument document =
        startOnDocument(x, run, signalFolder + QStringLiteral("/long.wav"), QStringLiteral("profiles-reset-key-opened.png"));
    ASSERT_TRUE(document.failure.empty()) << document.failure;
    const xcb_window_t window = document.window;
    state.onFailure = [&](const QString& reason) { keepShot(x, window, run, reason + QStringLiteral("-failed.png")); };
    ASSERT_TRUE(state.settle(60000)) << state.report();
    EXPECT_TRUE(showsSpan(state.last(), 10.0)) << "the opened recording shows the initial time range";

    const bool whole = showWhole(state, keys, window);
    keepShot(x, window, run, QStringLiteral("profiles-reset-key-whole.png"));
    ASSERT_TRUE(whole) << "the whole recording is shown: " << state.report();

    // As with "4": a press the window was not yet taking is made again while the whole recording
    // is still shown.
    bool reset = false;
    for (int attempt = 0; attempt < 3 && !reset; ++attempt) {
        keys.focus(window);
        keys.press(window, QStringLiteral("ctrl+shift+F1"));
        reset = state.waitFor(notWhole, 10000, QStringLiteral("profiles-reset-key")) && state.settle(60000);
    }
    keepShot(x, window, run, QStringLiteral("profiles-reset-key-ten-seconds.png"));
    ASSERT_TRUE(reset) << "the key's reset took effect: " << state.report();
    EXPECT_TRUE(showsSpan(state.last(), 10.0)) << "the key's reset shows ten seconds";

    x.requestClose(window);
    ASSERT_TRUE(document.program->waitForFinished(30000)) << run.diagnostics();
}

/// The frequency scale of the spectrogram of the document shown ("logarithmic" or "linear");
/// empty without one.
QString spectrogramScale(const ProgramState::Snapshot& s)
{
    const ProgramState::Pane* p = s.documents.size() == 1 ? s.documents.front().pane(QStringLiteral("Spectrogram")) : nullptr;
    return p != nullptr ? p->facts.text(QStringLiteral("frequency scale")) : QString();
}

/// Presses `strokes` (xdotool key names) in `dialog`, then waits for the window `title`.
std::optional<xcb_window_t> keysOpen(X11Windows& x, ProgramRun& run, X11Keys& keys, xcb_window_t dialog,
                                     const QStringList& strokes, const QString& title)
{
    keys.focus(dialog);
    takesKeys(run, x.titleOf(dialog));
    XdoTool::keys(strokes);
    return waitForDialog(x, run, title, 15000);
}

QStringList repeated(const QString& key, int times)
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        out << key;
    return out;
}

// From the profile list (which has the focus when the profile manager opens), the Export button
// lies four stops back: Help, "Save profile", the content list, Export; Import one further.
constexpr int backTabsToExport = 4;

/// Save Profile from the seeded toolbar, its "Advanced Profile Settings..." button from the
/// keyboard: the profile manager, or nothing.
std::optional<xcb_window_t> openProfileManager(X11Windows& x, ProgramRun& run, X11Keys& keys, xcb_window_t window,
                                               const QString& name)
{
    const std::optional<xcb_window_t> dialog = openSaveProfile(x, run, window);
    if (!dialog)
        return std::nullopt;
    keys.focus(*dialog);
    takesKeys(run, QStringLiteral("Save Profile"));
    keepShot(x, *dialog, run, QStringLiteral("profiles-save-dialog-") + name + QStringLiteral(".png"));
    XdoTool::keys({QStringLiteral("ctrl+a")});
    keys.type(*dialog, name);
    return keysOpen(x, run, keys, *dialog, {QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")},
                    QStringLiteral("Profile Settings"));
}

// A profile exported to a file by the profile manager of one program and imported by a second
// program with settings of its own (another HOME and XDG folders): activated there, it applies the
// same settings. The first program takes the linear layout from the selector, stores it into a new
// profile ("Save profile" of the manager, its default button) and exports it; the second, still on
// its built-in logarithmic scale, imports and activates it and ends with the linear scale and the
// horizontal spectrum of the first.
TEST(ProgramProfiles, AnExportedProfileImportedElsewhereAppliesTheSameSettings)
{
    PROFILES_NEED_DISPLAY();
    const QStringList toolbar{QStringLiteral("ID_TOOLS_SAVEPROFILES"), QStringLiteral("ID_TOOLS_SELECTPROFILE")};
    X11Keys keys;
    const QString exported = TestEnv::makeTempDir(QStringLiteral("profiles-file")) + QStringLiteral("/Linear.lmxp");

    ProgramRun first(QStringLiteral("profiles-export"));
    // The panes' scales and the dialogs are read through the program's accessibility.
    ProgramState& firstState = first.state();
    ASSERT_TRUE(seedToolbar(first, toolbar));
    QProcess& one = first.start({}, true);
    std::optional<xcb_window_t> window = waitForMainWindow(x, first);
    ASSERT_TRUE(window.has_value()) << titles(x, first) << "\n" << first.diagnostics();
    XdoTool::park({1, 1});
    ASSERT_TRUE(firstState.settle(60000) && spectrogramScale(firstState.last()) == QStringLiteral("logarithmic"))
        << "the window's panes are drawn on the built-in logarithmic scale: " << firstState.report();
    ASSERT_TRUE(choose(x, first, *window, "Lumarel Lin Layout", QStringLiteral("profiles-export-selector.png"),
                       settingsPath(first)));
    // The profile is saved from what the program holds: only once the linear layout shows.
    ASSERT_TRUE(firstState.waitFor(
        [](const ProgramState::Snapshot& s) { return spectrogramScale(s) == QStringLiteral("linear"); }, 30000,
        QStringLiteral("the linear layout")))
        << "the linear layout shows: " << firstState.report();
    ASSERT_TRUE(firstState.settle(60000)) << firstState.report();
    keepShot(x, *window, first, QStringLiteral("profiles-export-linear.png"));
    std::optional<xcb_window_t> manager = openProfileManager(x, first, keys, *window, QStringLiteral("Linear"));
    ASSERT_TRUE(manager.has_value()) << titles(x, first);
    keys.focus(*manager);
    ASSERT_TRUE(takesKeys(first, QStringLiteral("Profile Settings")));
    keepShot(x, *manager, first, QStringLiteral("profiles-manager.png"));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Return")})) << "Save profile, the default button";
    ASSERT_TRUE(answerBox(x, first, keys, QStringLiteral("Success"), QStringLiteral("Return"))) << titles(x, first);
    const std::optional<xcb_window_t> saveFile =
        keysOpen(x, first, keys, *manager, repeated(QStringLiteral("shift+Tab"), backTabsToExport) << QStringLiteral("space"),
                 QStringLiteral("Export File"));
    ASSERT_TRUE(saveFile.has_value()) << titles(x, first);
    ASSERT_TRUE(ProgramWalk::answerFileDialog(keys, first.accessible(), *saveFile, exported));
    ASSERT_TRUE(answerBox(x, first, keys, QStringLiteral("Success"), QStringLiteral("Return"))) << titles(x, first);
    ASSERT_TRUE(QFile::exists(exported)) << titles(x, first);
    const QString file = QString::fromUtf8(readFile(exported));
    EXPECT_EQ(attribute(file, QStringLiteral("LinLog"), QStringLiteral("scaleMode")), QStringLiteral("0")) << "linear";
    keys.focus(*manager);
    XdoTool::keys({QStringLiteral("Escape")});
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !waitForDialog(x, first, QStringLiteral("Profile Settings"), 50); },
                                      10000));
    x.requestClose(*window);
    ASSERT_TRUE(one.waitForFinished(30000)) << first.diagnostics();
    const QString firstSettings = QString::fromUtf8(readFile(settingsPath(first)));

    // The second program in the light scheme (the first had the built-in dark one).
    ProgramRun second(QStringLiteral("profiles-import"));
    ProgramState& secondState = second.state(); // the dialogs are read through its accessibility
    ASSERT_TRUE(seedToolbar(second, toolbar, QStringLiteral("<Options iconTheme=\"1\"/>")));
    QProcess& two = second.start({}, true);
    window = waitForMainWindow(x, second);
    ASSERT_TRUE(window.has_value()) << titles(x, second) << "\n" << second.diagnostics();
    ASSERT_TRUE(secondState.settle(60000)) << secondState.report();
    manager = openProfileManager(x, second, keys, *window, QStringLiteral("Elsewhere"));
    ASSERT_TRUE(manager.has_value()) << titles(x, second);
    const std::optional<xcb_window_t> openFile = keysOpen(
        x, second, keys, *manager, repeated(QStringLiteral("shift+Tab"), backTabsToExport + 1) << QStringLiteral("space"),
        QStringLiteral("Import File"));
    ASSERT_TRUE(openFile.has_value()) << titles(x, second);
    ASSERT_TRUE(ProgramWalk::answerFileDialog(keys, second.accessible(), *openFile, exported));
    ASSERT_TRUE(answerBox(x, second, keys, QStringLiteral("Success"), QStringLiteral("Return"))) << titles(x, second);
    keys.focus(*manager);
    ASSERT_TRUE(takesKeys(second, QStringLiteral("Profile Settings")));
    keepShot(x, *manager, second, QStringLiteral("profiles-manager-imported.png"));
    // The imported profile is read-only: its content list and "Save profile" are off, so from
    // Import the stops forward are Export, Help, the profile list, Activate.
    ASSERT_TRUE(keysOpen(x, second, keys, *manager, repeated(QStringLiteral("Tab"), 4) << QStringLiteral("space"),
                         QStringLiteral("Success")))
        << titles(x, second);
    ASSERT_TRUE(answerBox(x, second, keys, QStringLiteral("Success"), QStringLiteral("Return"))) << titles(x, second);
    keys.focus(*manager);
    XdoTool::keys({QStringLiteral("Escape")});
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !waitForDialog(x, second, QStringLiteral("Profile Settings"), 50); },
                                      10000));
    // The activated profile is applied: the panes follow it.
    ASSERT_TRUE(secondState.settle(60000)) << secondState.report();
    keepShot(x, *window, second, QStringLiteral("profiles-import-window.png"));
    x.requestClose(*window);
    ASSERT_TRUE(two.waitForFinished(30000)) << second.diagnostics();
    const QString secondSettings = QString::fromUtf8(readFile(settingsPath(second)));

    // The top-level records (not those inside the stored profiles) of both settings files.
    auto ownRecord = [](const QString& xml, const QString& element, const QString& name) {
        return attribute(xml, element, name, xml.indexOf(QStringLiteral("<") + element + QStringLiteral(" ")));
    };
    for (const auto& [element, name] : {std::pair{QStringLiteral("LinLog"), QStringLiteral("scaleMode")},
                                        std::pair{QStringLiteral("LinLog"), QStringLiteral("requiredMin")},
                                        std::pair{QStringLiteral("LinLog"), QStringLiteral("requiredMax")},
                                        std::pair{QStringLiteral("Layout"), QStringLiteral("spectrumFrequencyVertical")},
                                        std::pair{QStringLiteral("Layout"), QStringLiteral("windowVisibility")}}) {
        const QString value = ownRecord(firstSettings, element, name);
        EXPECT_FALSE(value.isEmpty()) << element.toStdString() << " " << name.toStdString();
        EXPECT_EQ(ownRecord(secondSettings, element, name), value) << element.toStdString() << " " << name.toStdString();
    }
    EXPECT_EQ(ownRecord(secondSettings, QStringLiteral("LinLog"), QStringLiteral("scaleMode")), QStringLiteral("0"));
}

// A toolbar layout chosen from the selector ("1 Minimal Toolbar") rebuilds the toolbar, and the
// program started again shows that toolbar.
TEST(ProgramProfiles, AToolbarLayoutIsKeptAcrossARestart)
{
    PROFILES_NEED_DISPLAY();
    ProgramRun run(QStringLiteral("profiles-toolbar"));
    run.accessible(); // the toolbars' buttons are read through the program's accessibility
    QProcess* program = &run.start({}, true);
    std::optional<xcb_window_t> window = waitForMainWindow(x, run);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    XdoTool::park({1, 1});
    std::vector<ToolbarButton> before;
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !(before = toolbarButtons(x, run, *window)).empty(); }, 30000))
        << "the toolbar is there";
    keepShot(x, *window, run, QStringLiteral("profiles-toolbar-before.png"));
    ASSERT_TRUE(choose(x, run, *window, "1 Minimal Toolbar", QStringLiteral("profiles-toolbar-selector.png")));
    // The toolbar is rebuilt with the layout's buttons: fewer of them.
    std::vector<ToolbarButton> minimal;
    EXPECT_TRUE(ProgramRun::waitUntil([&] {
        minimal = toolbarButtons(x, run, *window);
        return !minimal.empty() && tipsOf(minimal) != tipsOf(before);
    }, 30000)) << "the toolbar changed: " << tipsOf(minimal).join(QStringLiteral(" | ")).toStdString();
    EXPECT_LT(minimal.size(), before.size()) << "fewer buttons: " << tipsOf(minimal).join(QStringLiteral(" | ")).toStdString();
    keepShot(x, *window, run, QStringLiteral("profiles-toolbar-minimal.png"));

    x.requestClose(*window);
    ASSERT_TRUE(program->waitForFinished(30000)) << run.diagnostics();
    const QString settings = QString::fromUtf8(readFile(settingsPath(run)));
    EXPECT_EQ(attribute(settings, QStringLiteral("ToolbarSchemaTable"), QStringLiteral("current")), QStringLiteral("Minimal"));

    program = &run.start({}, true);
    window = waitForMainWindow(x, run);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    XdoTool::park({1, 1});
    std::vector<ToolbarButton> restarted;
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return tipsOf(restarted = toolbarButtons(x, run, *window)) == tipsOf(minimal); },
                                      30000))
        << "the same toolbar after the restart: " << tipsOf(restarted).join(QStringLiteral(" | ")).toStdString();
    keepShot(x, *window, run, QStringLiteral("profiles-toolbar-restarted.png"));
    x.requestClose(*window);
    ASSERT_TRUE(program->waitForFinished(30000)) << run.diagnostics();
}

} // namespace ProgramProfilesTest_detail
