// The track offset window of the real program on the test display, by the real pointer and keys:
// a project of two audio tracks (a primary tone and a reference tone) is opened from the command
// line; a right click on the reference track's waveform lane and the context menu's Adjust Track
// Offset open the window with that track checked. Later by the offered 10 ms, Earlier by 25 typed
// milliseconds, a "Starts at" of 50 ms typed into the track's cell, the unit switched to samples
// and Later by 100 typed samples, Earlier by the delay of a typed microphone distance, and Start
// Every Stream at Zero: each is one edit of the document (one track move in the history), and the
// reference track's offset after each is read from the document's session record (what a crash
// restore brings back). Edit > Undo, clicked in the menu bar, steps back through the offsets, and
// Edit > Redo forward again; closed without saving, the project is left as it was.
//
// The lanes' menu also hides the reference track and shows it again.
//
// Screenshots (trackoffset-*.png, tracks-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR set,
// written there.
#include "AccessibleFind.h"
#include "PointerMenus.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "engine/SessionTestSupport.h"

#include "Engine/filestore/DataManager.h"
#include "Engine/session/ProjectFile.h"
#include "Engine/session/SliderData.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteStatement.h"
#include "platform/xml/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ProgramTrackOffsetTest_detail {

using namespace ProgramWalk;

constexpr int rate = 44100;
constexpr int frames = 2 * rate;

bool writeTone(const QString& path, double hz)
{
    return SessionTestSupport::writeWav(
        path.toStdString(), 1, frames,
        [hz](int frame, int) { return short(8000.0 * std::sin(2.0 * M_PI * hz * double(frame) / rate)); }, rate);
}

/// A project folder as the program saves one: the primary track's audio and the reference track's,
/// each one file read whole, both placed at 0.
bool writeTwoTrackProject(const QString& folder)
{
    if (!QDir().mkpath(folder + QStringLiteral("/media")) ||
        !writeTone(folder + QLatin1Char('/') + QLatin1String(ProjectFolder::audioName), 440.0) ||
        !writeTone(folder + QLatin1Char('/') + QLatin1String(ProjectFolder::referenceName), 660.0))
        return false;
    DataManager primary(nullptr);
    primary.reset(0, frames);
    DataManager reference(nullptr);
    reference.reset(0, frames);
    SliderData sliders;
    ProjectFile project(&primary, &sliders, nullptr);
    auto manifest = [](MediaManifest& media, const char* name) {
        media.files.emplace_back(0, 1, name, false);
        media.loadedFile = media.recordedFile = 0;
        media.recordedSize = frames;
        media.samplingRate = rate;
    };
    manifest(project.media, ProjectFolder::audioName);
    manifest(project.referenceMedia, ProjectFolder::referenceName);
    project.referenceAudioData = &reference;
    try {
        project.saveToFile((folder + QLatin1String(ProjectFolder::documentName)).toStdString().c_str());
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

/// The offset of the track with `role` in the document's session record, in frames (0 where the
/// record names none); nothing while there is no record or the program holds the database locked.
std::optional<int> recordedOffset(const ProgramRun& run, int role)
{
    const QString path = run.dataFolder() + QStringLiteral("hvMetaData.db");
    if (!QFile::exists(path))
        return std::nullopt;
    try {
        SqliteConnection db(path.toStdString());
        SqliteStatement query(db, "SELECT xml FROM app_sessions WHERE xml IS NOT NULL ORDER BY session_id DESC");
        if (!query.step())
            return std::nullopt;
        const XmlDocument record = XmlDocument::parse(query.getText(0));
        const XmlElement offsets = record.root().findChild("TrackOffsets");
        if (!offsets)
            return std::nullopt;
        for (const XmlElement& offset : offsets.childElements("Offset"))
            if (offset.findAttribute("role").value() == std::to_string(role))
                return std::stoi(offset.findAttribute("frames").value());
        return 0;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// The reference track's lane (the lower of the two tracks' lanes, a time ruler pane each) on the
/// screen once the program has settled with both lanes shown; nothing when it never does. Until
/// the layout has given the lanes their place the spectrogram fills it: a right click there opens
/// that pane's menu, and a picture taken then is no picture of the lanes.
std::optional<QRect> referenceLaneOnceSettled(ProgramState& state)
{
    const auto lanesShown = [](const ProgramState::Snapshot& s) {
        return s.documents.size() == 1 && s.documents.front().panesNamed(QStringLiteral("Time ruler")).size() == 2;
    };
    if (!state.waitFor(lanesShown, 60000, QStringLiteral("lanes")) || !state.settle() || !lanesShown(state.last()))
        return std::nullopt;
    const std::vector<const ProgramState::Pane*> lanes =
        state.last().documents.front().panesNamed(QStringLiteral("Time ruler"));
    const QRect lower =
        std::max(lanes[0]->rect, lanes[1]->rect, [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    return lower.isEmpty() ? std::nullopt : std::optional<QRect>(lower);
}

TEST(ProgramTrackOffset, EachChangeOfTheWindowIsOneEditThatUndoPutsBack)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);

    ProgramRun run(QStringLiteral("walk-trackoffset"));
    const QString documents = documentsFolder(run);
    ASSERT_FALSE(documents.isEmpty());
    const QString project = documents + QStringLiteral("/duet.lmproj");
    ASSERT_TRUE(writeTwoTrackProject(project));
    const QByteArray stored = [&] {
        QFile file(project + QLatin1String(ProjectFolder::documentName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    QProcess& program = run.start({project}, true);
    const std::optional<xcb_window_t> window =
        waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("duet.lmproj")); }, 90000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    const std::optional<QRect> lane = referenceLaneOnceSettled(state);
    ASSERT_TRUE(lane.has_value()) << state.report();
    const QRect referenceLane = *lane;
    keepShot(x, *window, run, QStringLiteral("trackoffset-opened.png"));
    // Waits until the record holds `frames` for the track with `role` (the reference track when
    // not named); what it holds then.
    const auto settlesAt = [&](int frames, int role = 2) {
        std::optional<int> last;
        ProgramRun::waitUntil([&] {
            if (std::optional<int> read = recordedOffset(run, role))
                last = read;
            return last == frames;
        }, 10000);
        return last;
    };
    EXPECT_EQ(settlesAt(0), std::optional<int>(0)) << "the project places the reference track at 0";

    // ---- a right click on the reference track's lane (the lower of the two waveform lanes), and
    // the context menu's Adjust Track Offset
    x.grab(*window); // raised above other tests' windows before the click
    std::string why;
    ASSERT_TRUE(PointerMenus::chooseFromContextMenu(x, run, referenceLane.center(), QStringLiteral("Adjust Track Offset"),
                                                    nullptr, QStringLiteral("trackoffset-menu"), &why))
        << why << "\n" << titles(x, run) << "\n" << state.report();
    const std::optional<xcb_window_t> dialog = waitForDialog(x, run, QStringLiteral("Adjust Track Offset"), 10000);
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    // The controls where the window's layout puts them, as its accessibility tells, once they are
    // shown: the Move By row (its field, unit and buttons), the distance row, the reset button,
    // and the reference track's "Starts at" cell (the lower of the two tracks' cells).
    AccessibleTexts& bus = run.accessible();
    const QString title = QStringLiteral("Adjust Track Offset");
    const auto control = [&](const QString& role, const QString& name) {
        std::optional<QRect> at;
        ProgramRun::waitUntil([&] { return (at = AccessibleFind::shownRect(bus, title, role, name)).has_value(); },
                              10000);
        return at;
    };
    // A spin box is the child of the filler named after its row.
    const auto fieldIn = [&](const QString& row) -> std::optional<AccessibleTexts::Ref> {
        const std::optional<AccessibleTexts::Ref> filler = AccessibleFind::find(bus, title, [&](const auto& ref) {
            return bus.roleOf(ref) == QStringLiteral("filler") && bus.nameOf(ref) == row;
        });
        if (!filler)
            return std::nullopt;
        for (const AccessibleTexts::Ref& child : bus.children(*filler))
            if (bus.roleOf(child) == QStringLiteral("spin box"))
                return child;
        return std::nullopt;
    };
    const std::optional<AccessibleTexts::Ref> amountField = fieldIn(QStringLiteral("Move By"));
    const std::optional<AccessibleTexts::Ref> distanceField = fieldIn(QStringLiteral("Microphone Distance"));
    ASSERT_TRUE(amountField && distanceField) << "the Move By and distance fields";
    const auto centreOf = [&](const std::optional<QRect>& rect) { return rect ? rect->center() : QPoint(-1, -1); };
    const QPoint amount = centreOf(bus.extentsOf(*amountField));
    const QPoint distance = centreOf(bus.extentsOf(*distanceField));
    const QPoint earlier = centreOf(control(QStringLiteral("push button"), QStringLiteral("Earlier")));
    const QPoint later = centreOf(control(QStringLiteral("push button"), QStringLiteral("Later")));
    const QPoint unit = centreOf(control(QStringLiteral("combo box"), QStringLiteral("ms")));
    const QPoint distanceButton =
        centreOf(control(QStringLiteral("push button"), QStringLiteral("Move Earlier by This Delay")));
    const QPoint zero = centreOf(control(QStringLiteral("push button"), QStringLiteral("Start Every Stream at Zero")));
    const auto startsAtCells = [&] {
        std::vector<QRect> cells;
        for (const AccessibleFind::Shown& item : AccessibleFind::allOfRole(bus, title, QStringLiteral("tree item")))
            if (item.name.endsWith(QStringLiteral(" ms")) && !item.rect.isEmpty())
                cells.push_back(item.rect);
        std::sort(cells.begin(), cells.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
        return cells;
    };
    ASSERT_EQ(startsAtCells().size(), 2u) << "the two tracks' Starts at cells";
    const QPoint referenceStart = startsAtCells().back().center();
    for (const QPoint& p : {amount, distance, earlier, later, unit, distanceButton, zero})
        ASSERT_GE(p.x(), 0) << "a control of the window is missing from its accessibility";
    keepShot(x, *dialog, run, QStringLiteral("trackoffset-dialog.png"));

    // The document's edit history as the program publishes it: the steps taken (done, undone,
    // redone) and the commands Undo and Redo would take next.
    const QString move = QStringLiteral("Adjust track offset");
    const auto history = [&] {
        state.waitFor([](const ProgramState::Snapshot& s) { return s.documents.size() == 1; }, 10000,
                      QStringLiteral("document"));
        const ProgramState::Facts none;
        return state.last().documents.size() == 1 ? state.last().documents.front().facts : none;
    };
    const auto historySteps = [&] { return int(history().number(QStringLiteral("history steps"))); };
    // Waits until the history has taken a step since `before`; the step's count then, and whether
    // the command that Undo (`undoSide`) or Redo would take next is the move.
    const auto stepped = [&](int before, bool undoSide) {
        state.waitFor(
            [&](const ProgramState::Snapshot& s) {
                return s.documents.size() == 1 &&
                       s.documents.front().facts.number(QStringLiteral("history steps")) > before;
            },
            10000, QStringLiteral("history-step"));
        const ProgramState::Facts f = history();
        return std::make_pair(int(f.number(QStringLiteral("history steps"))) - before,
                              f.text(undoSide ? QStringLiteral("undo") : QStringLiteral("redo")) == move);
    };
    // A click into the field (a "Starts at" cell opens its editor), everything in it selected and
    // the text typed. The program takes the click and the keys in order; a spin box (`shown`) is
    // seen to hold the text before the button that takes it.
    const auto typeInto = [&](QPoint field, const QString& text,
                              const std::optional<AccessibleTexts::Ref>& shown = std::nullopt) {
        XdoTool::click(field);
        XdoTool::keys({QStringLiteral("ctrl+a")});
        XdoTool::run({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), text});
        if (shown) {
            EXPECT_TRUE(ProgramRun::waitUntil([&] { return bus.textOf(*shown).value_or(QString()).startsWith(text); },
                                              10000))
                << "the field shows the typed " << text.toStdString() << ", not "
                << bus.textOf(*shown).value_or(QString()).toStdString();
        }
    };

    struct Step
    {
        const char* what;
        std::function<void()> act;
        int reference; ///< the reference track's offset afterwards, frames at 44.1 kHz
    };
    const std::vector<Step> steps = {
        {"Later by the offered 10 ms", [&] { XdoTool::click(later); }, 441},
        {"Earlier by 25 typed ms (1102.5 frames, rounded away from zero)",
         [&] {
             typeInto(amount, QStringLiteral("25"), amountField);
             XdoTool::click(earlier);
         },
         441 - 1103},
        {"Starts at typed as 50 ms",
         [&] {
             typeInto(referenceStart, QStringLiteral("50"));
             XdoTool::keys({QStringLiteral("Return")});
         },
         2205},
        {"the unit switched to samples and Later by 100 typed samples",
         [&] {
             XdoTool::click(unit);
             // The list's "samples" line once the list shows it, then the list seen gone (the
             // combo box named after its unit) before the amount is typed.
             if (const auto list = PointerMenus::waitForPopup(x, run, 5000)) {
                 std::optional<QRect> samples;
                 ProgramRun::waitUntil([&] {
                     samples = AccessibleFind::shownRect(bus, title, QStringLiteral("list item"), QStringLiteral("samples"));
                     return samples && list->second.contains(samples->center());
                 }, 5000);
                 if (samples)
                     XdoTool::click(samples->center());
             }
             EXPECT_TRUE(control(QStringLiteral("combo box"), QStringLiteral("samples")).has_value())
                 << "the unit is samples";
             typeInto(amount, QStringLiteral("100"), amountField);
             XdoTool::click(later);
         },
         2305},
        {"Earlier by the delay of a typed 3.43 m (10 ms)",
         [&] {
             typeInto(distance, QStringLiteral("3.43"), distanceField);
             XdoTool::click(distanceButton);
         },
         2305 - 441},
        {"Start Every Stream at Zero", [&] { XdoTool::click(zero); }, 0},
    };
    std::vector<int> offsets{0};
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].what);
        const int before = historySteps();
        x.grab(*dialog); // raised above other tests' windows before the clicks
        steps[i].act();
        EXPECT_EQ(settlesAt(steps[i].reference), std::optional<int>(steps[i].reference));
        EXPECT_EQ(stepped(before, true), std::make_pair(1, true)) << "one move of the document's tracks\n"
                                                                  << state.report();
        EXPECT_EQ(settlesAt(0, 1), std::optional<int>(0)) << "the primary track stays where it is";
        keepShot(x, *dialog, run, QStringLiteral("trackoffset-step%1.png").arg(i + 1));
        offsets.push_back(steps[i].reference);
    }

    // ---- Edit > Undo twice and Edit > Redo once, clicked in the menu bar: the offsets step back
    // and forward, and the window's table follows them
    for (int back = 1; back <= 2; ++back) {
        SCOPED_TRACE("Edit > Undo " + std::to_string(back));
        const int before = historySteps();
        std::string why;
        ASSERT_TRUE(PointerMenus::chooseNamed(x, run, *window, QStringLiteral("Edit"), QStringLiteral("Undo"), nullptr, &why))
            << why;
        const int expected = offsets[offsets.size() - 1 - size_t(back)];
        EXPECT_EQ(settlesAt(expected), std::optional<int>(expected));
        EXPECT_EQ(stepped(before, false), std::make_pair(1, true)) << "the move undone\n" << state.report();
    }
    keepShot(x, *dialog, run, QStringLiteral("trackoffset-undone.png"));
    {
        SCOPED_TRACE("Edit > Redo");
        const int before = historySteps();
        std::string why;
        ASSERT_TRUE(PointerMenus::chooseNamed(x, run, *window, QStringLiteral("Edit"), QStringLiteral("Redo"), nullptr, &why))
            << why;
        const int expected = offsets[offsets.size() - 2];
        EXPECT_EQ(settlesAt(expected), std::optional<int>(expected));
        EXPECT_EQ(stepped(before, true), std::make_pair(1, true)) << "the move redone\n" << state.report();
    }
    keepShot(x, *dialog, run, QStringLiteral("trackoffset-redone.png"));

    // Closing asks about the changes; No leaves the project as it was.
    x.requestClose(*window);
    const std::optional<xcb_window_t> ask = waitForDialog(x, run, QStringLiteral("Save Changes?"), 10000);
    ASSERT_TRUE(ask.has_value()) << titles(x, run);
    // Given to the question's window itself: a key typed at the focus right after it moved there
    // can still reach the main window.
    X11Keys keys;
    keys.focus(*ask);
    keys.press(*ask, QStringLiteral("n"));
    ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
    QFile file(project + QLatin1String(ProjectFolder::documentName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), stored) << "the project was left alone";
}

// The waveform lanes' context menu of a two-track project: Hide This Track on the reference
// track's lane leaves the primary track alone in the waveform pane (Show All Hidden Tracks is
// enabled then and not before), and Show All Hidden Tracks brings the two lanes back.
TEST(ProgramTrackOffset, HideThisTrackAndShowAllHiddenTracks)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);

    ProgramRun run(QStringLiteral("walk-tracks"));
    const QString documents = documentsFolder(run);
    ASSERT_FALSE(documents.isEmpty());
    const QString project = documents + QStringLiteral("/duet.lmproj");
    ASSERT_TRUE(writeTwoTrackProject(project));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    run.start({project}, true);
    const std::optional<xcb_window_t> window =
        waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("duet.lmproj")); }, 90000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    const std::optional<QRect> frame = x.rectOf(*window);
    ASSERT_TRUE(frame.has_value());
    const QPoint away = frame->bottomRight() + QPoint(100, 100);
    XdoTool::park(away);
    const std::optional<QRect> reference = referenceLaneOnceSettled(state);
    ASSERT_TRUE(reference.has_value()) << state.report();
    keepShot(x, *window, run, QStringLiteral("tracks-opened.png"));
    // The lanes (a time ruler each) from the top, as the program lays them out.
    const auto lanesOf = [](const ProgramState::Snapshot& s) {
        std::vector<QRect> rects;
        if (s.documents.size() == 1)
            for (const ProgramState::Pane* lane : s.documents.front().panesNamed(QStringLiteral("Time ruler")))
                rects.push_back(lane->rect);
        std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
        return rects;
    };
    const std::vector<QRect> openedLanes = lanesOf(state.last());
    ASSERT_EQ(openedLanes.size(), 2u) << state.report();
    const QPoint referenceLane = reference->center();

    // Opens the lane's menu and clicks the entry named `entry`; the entries it showed go to
    // `shown`, its picture to the run's folder as tracks-menu-<picture>-<n>.png, what failed to
    // `why`.
    const QString hideTrack = QStringLiteral("Hide This Track");
    const QString showAll = QStringLiteral("Show All Hidden Tracks");
    std::string why;
    const auto choose = [&](QPoint lane, const QString& entry, std::vector<AccessibleMenus::Entry>& shown,
                            const QString& picture) {
        x.grab(*window); // raised above other tests' windows before the click
        const bool chosen = PointerMenus::chooseFromContextMenu(x, run, lane, entry, &shown,
                                                                QStringLiteral("tracks-menu-") + picture, &why);
        XdoTool::park(away);
        return chosen;
    };
    // Whether the menu offered `entry` enabled; nothing when it did not show it.
    const auto enabled = [](const std::vector<AccessibleMenus::Entry>& shown, const QString& entry) {
        const std::optional<AccessibleMenus::Entry> found = AccessibleMenus::named(shown, entry);
        return found ? std::optional<bool>(found->enabled) : std::nullopt;
    };

    std::vector<AccessibleMenus::Entry> menuBefore;
    ASSERT_TRUE(choose(referenceLane, hideTrack, menuBefore, QStringLiteral("two"))) << why;
    EXPECT_EQ(enabled(menuBefore, showAll), std::optional<bool>(false))
        << "Show All Hidden Tracks is offered, disabled while no track is hidden: "
        << AccessibleMenus::names(menuBefore);
    // One lane left, filling the waveform pane: from the upper lane's top to the lower one's bottom.
    EXPECT_TRUE(state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            const std::vector<QRect> lanes = lanesOf(s);
            return lanes.size() == 1 && lanes.front().top() <= openedLanes.front().top() + 2 &&
                   lanes.front().bottom() >= openedLanes.back().bottom() - 2;
        },
        10000, QStringLiteral("one-lane")))
        << "one lane fills the waveform pane\n" << state.report();
    ASSERT_TRUE(state.settle()) << state.report();
    keepShot(x, *window, run, QStringLiteral("tracks-hidden.png"));
    const std::vector<QRect> hiddenLanes = lanesOf(state.last());
    ASSERT_EQ(hiddenLanes.size(), 1u) << state.report();

    std::vector<AccessibleMenus::Entry> menuHidden;
    ASSERT_TRUE(choose(hiddenLanes.front().center(), showAll, menuHidden, QStringLiteral("hidden")))
        << "Show All Hidden Tracks is enabled while a track is hidden: " << why;
    EXPECT_EQ(enabled(menuHidden, showAll), std::optional<bool>(true)) << AccessibleMenus::names(menuHidden);
    EXPECT_TRUE(state.waitFor([&](const ProgramState::Snapshot& s) { return lanesOf(s) == openedLanes; }, 10000,
                              QStringLiteral("two-lanes")))
        << "both lanes are back as they were\n" << state.report();
    keepShot(x, *window, run, QStringLiteral("tracks-shown.png"));
}

} // namespace ProgramTrackOffsetTest_detail
