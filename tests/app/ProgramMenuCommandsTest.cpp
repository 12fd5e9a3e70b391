// The menu bar's entries acting in the real program, chosen as a user does from the keyboard: the
// menu opened by its mnemonic, the entry reached with the arrow keys, confirmed with Return. The
// keys are real X input (xdotool, through the X server's test extension) to the focused window.
// Each entry's effect is read from what the user sees or keeps: a window that opens, the
// document's mark of changes, the address handed to the web browser (a stand-in xdg-open in the
// program's PATH), and what the program's state publishes: the panes, the pitch line the
// spectrogram drew and the edit history.
//
// The toolbar's Long-Term view drop-down acts the same way (its pitch line entry). Edit > Reverse
// of the whole take draws its pitch line the other way round, and one Edit > Undo gives back the
// line as it was.
//
// The same start shows the staff view and the piano keyboard between the window's left edge and
// the frequency scale (their drawings looked at where the program lays them out), and that the
// terminal shows no JACK complaints.
#include "AccessibleFind.h"
#include "DocumentHistory.h"
#include "PitchLineFacts.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "common/MissingService.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ProgramMenuCommandsTest_detail {

bool xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

/// Opens a menu by its mnemonic (its first entry is then current), goes down to the entry at
/// `position` among the enabled entries and chooses it. The arrow keys and Return follow the
/// menu's showing at once: the program takes them in order.
bool chooseEntry(X11Windows& x, const ProgramRun& run, X11Keys& keys, xcb_window_t window, const char* menuKey,
                 int position)
{
    QStringList entry;
    for (int i = 1; i < position; ++i)
        entry << QStringLiteral("Down");
    entry << QStringLiteral("Return");
    return ProgramWalk::menuEntry(x, run, keys, window, menuKey, entry);
}

/// The panes each document shows, with their places: what a pane shown or hidden changes.
QString paneLayout(const ProgramState::Snapshot& s)
{
    QStringList out;
    for (const ProgramState::Document& d : s.documents)
        for (const ProgramState::Pane& p : d.panes)
            out << QStringLiteral("%1 %2,%3 %4x%5")
                       .arg(p.name)
                       .arg(p.rect.x())
                       .arg(p.rect.y())
                       .arg(p.rect.width())
                       .arg(p.rect.height());
    return out.join(QStringLiteral("; "));
}

/// How many panes of a kind the documents show.
std::size_t panesOf(const ProgramState::Snapshot& s, const char* kind)
{
    std::size_t count = 0;
    for (const ProgramState::Document& d : s.documents)
        count += d.panesNamed(QString::fromLatin1(kind)).size();
    return count;
}

/// The pitch line the spectrogram of the document whose name starts with `document` drew last;
/// nothing without that pane.
std::optional<PitchLineFacts> pitchLineOf(const ProgramState::Snapshot& s, const QString& document)
{
    for (const ProgramState::Document& d : s.documents)
        if (d.name.startsWith(document))
            if (const ProgramState::Pane* spectrogram = d.pane(QStringLiteral("Spectrogram")))
                return PitchLineFacts::of(*spectrogram);
    return std::nullopt;
}

/// Until the program has settled showing `document` with its panes drawn: the GPU window, which
/// comes after the main window shows, has presented a frame in which the document's spectrogram
/// drew columns of the recording and its pitch line.
bool settledDrawn(ProgramState& state, const QString& document)
{
    const auto drawn = [&](const ProgramState::Snapshot& s) {
        const ProgramState::Document* d = s.document(document);
        const ProgramState::Pane* spectrogram = d != nullptr ? d->pane(QStringLiteral("Spectrogram")) : nullptr;
        const std::optional<PitchLineFacts> line = pitchLineOf(s, document);
        return s.frames() > 0 && spectrogram != nullptr && spectrogram->facts.number(QStringLiteral("columns")) > 0 &&
               line && line->drawn();
    };
    return state.waitFor(drawn, 60000, QStringLiteral("drawn")) && state.settle(60000, document) &&
           drawn(state.last());
}

/// Whether two pitches lie within `share` of the second.
bool near(double hz, double expected, double share)
{
    return std::abs(hz - expected) <= share * expected;
}

/// Bright pixels (text, curves) in a rectangle of the shot.
int brightPixels(const QImage& shot, const QRect& area)
{
    int count = 0;
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(shot.pixel(x, y)) > 150)
                ++count;
    return count;
}

std::optional<xcb_window_t> waitForWindow(X11Windows& x, const ProgramRun& run, const QString& title, int ms)
{
    std::optional<xcb_window_t> found;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ProgramRun::waitUntil([&] { return (found = x.findViewable(title, owns)).has_value(); }, ms);
    return found;
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

enum class Effect
{
    panesChange,      ///< the window looks different; the same entry again gives the old picture
    dialogOpens,      ///< a window with the title `detail` opens
    browserOpens,     ///< the web browser is asked for an address containing `detail`
};

struct MenuCase
{
    const char* entry;
    const char* menuKey;
    int position;        ///< among the enabled entries of a document without selection
    const char* pane;    ///< the kind of pane that goes or comes (its accessible name), or null
    Effect effect;
    const char* detail;
};

// With a file open and nothing selected.
const MenuCase menuCases[] = {
    {"View > Timeline", "alt+v", 5, "Time ruler", Effect::panesChange, nullptr},
    {"View > Waveform", "alt+v", 6, "Waveform", Effect::panesChange, nullptr},
    {"View > Frequency Scale", "alt+v", 11, "Frequency scale", Effect::panesChange, nullptr},
    {"View > Spectrum Intensity Scale", "alt+v", 12, "Intensity scale", Effect::panesChange,
     nullptr},
    {"View > Spectrogram Time Scale", "alt+v", 13, "Time scale", Effect::panesChange,
     nullptr},
    {"View > Timeline Time Scale", "alt+v", 14, "Time scale", Effect::panesChange,
     nullptr},
    {"View > Piano", "alt+v", 7, "Keyboard", Effect::panesChange, nullptr},
    {"View > Staff View", "alt+v", 8, "Staff", Effect::panesChange, nullptr},
    {"Notes > Load Note Slider Layout", "alt+n", 8, nullptr, Effect::dialogOpens, "Open"},
    {"Notes > Save Note Slider Layout", "alt+n", 9, nullptr, Effect::dialogOpens, "Save"},
    {"Help > Help Topics", "alt+h", 1, nullptr, Effect::browserOpens, "lumarel.example/en/doc/"},
    {"Help > Open Sample Files", "alt+h", 5, nullptr, Effect::dialogOpens, "Sample Library"},
    {"Help > Send Support Request", "alt+h", 6, nullptr, Effect::dialogOpens,
     "Send Support Request"},
    {"Help > Technical Support Website", "alt+h", 7, nullptr, Effect::browserOpens, "lumarel.example/en/support/"},
};

TEST(ProgramMenuCommands, EntriesActThroughTheMenuBar)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "no xdotool";

    LUMAREL_SHARED_SIGNALS(signalFolder, "glide.wav")

    ProgramRun run(QStringLiteral("menu-commands"));
    // The web browser the program asks for: a stand-in that notes the address.
    const QString tools = run.root() + QStringLiteral("/tools");
    const QString browsed = run.root() + QStringLiteral("/browsed.txt");
    ASSERT_TRUE(QDir().mkpath(tools));
    {
        QFile opener(tools + QStringLiteral("/xdg-open"));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(browsed).toUtf8());
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", tools.toUtf8() + ':' + path);
    QFile::copy(signalFolder + QStringLiteral("/glide.wav"), run.root() + QStringLiteral("/home/opened.wav"));

    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    QProcess& program = run.start({signalFolder + QStringLiteral("/vibrato.wav")}, true);
    qputenv("PATH", path);
    const std::optional<xcb_window_t> window = waitForWindow(x, run, QStringLiteral("vibrato.wav - Lumarel"), 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return s.document(QStringLiteral("vibrato.wav")); },
                              60000, QStringLiteral("opened")))
        << run.diagnostics();
    xdotool({QStringLiteral("mousemove"), QStringLiteral("1590"), QStringLiteral("990")});
    X11Keys keys;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    const QPoint origin = x.rectOf(*window).value_or(QRect()).topLeft();
    ASSERT_TRUE(settledDrawn(state, QStringLiteral("vibrato.wav"))) << "the document is drawn: " << state.report();
    const QImage shot = ProgramWalk::keepShot(x, *window, run, QStringLiteral("start.png"));

    // From the left: the staff view (its clefs, lines and voice ranges), the keyboard (mostly
    // white keys), then the frequency scale with its labels, each drawn where the program lays it
    // out; the drawings of the staff and of the keys are looked at there.
    {
        const ProgramState::Document* shown = state.last().document(QStringLiteral("vibrato.wav"));
        ASSERT_NE(shown, nullptr) << state.report();
        const auto area = [&](const char* kind) {
            const ProgramState::Pane* pane = shown->pane(QString::fromLatin1(kind));
            return pane != nullptr ? pane->rect.translated(-origin) : QRect();
        };
        const QRect staff = area("Staff");
        const QRect keyboard = area("Keyboard");
        const QRect scale = area("Frequency scale");
        ASSERT_TRUE(!staff.isEmpty() && !keyboard.isEmpty() && !scale.isEmpty()) << state.report();
        EXPECT_LT(staff.right(), keyboard.left()) << "the staff view left of the keyboard\n" << state.report();
        EXPECT_LT(keyboard.right(), scale.left()) << "the keyboard left of the frequency scale\n" << state.report();
        EXPECT_GT(brightPixels(shot, staff), 2000) << "the staff view's clefs, lines and ranges";
        EXPECT_FALSE(shown->pane(QStringLiteral("Staff"))->facts.text(QStringLiteral("ranges")).isEmpty())
            << "the staff view's voice ranges\n" << state.report();
        EXPECT_GT(brightPixels(shot, keyboard), keyboard.width() * keyboard.height() / 3) << "the keyboard's white keys";
        const QString labels = shown->pane(QStringLiteral("Frequency scale"))->facts.text(QStringLiteral("labels"));
        EXPECT_TRUE(!labels.isEmpty() && labels != QStringLiteral("none")) << "the frequency scale's labels\n"
                                                                           << state.report();
    }
    // Each audio library asked for a JACK server (none runs on this name); the answers went to
    // the log, not to the terminal.
    const QByteArray printed = run.standardError();
    EXPECT_FALSE(printed.contains("Cannot connect to server")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("jack server is not running")) << printed.toStdString();

    // The panes laid out anew after a pane went or came, then the program settled.
    const auto relaid = [&](const QString& layout) {
        return state.waitFor([&](const ProgramState::Snapshot& s) { return s.found && paneLayout(s) != layout; },
                             10000, QStringLiteral("relaid")) &&
               state.settle(30000);
    };
    for (const MenuCase& c : menuCases) {
        SCOPED_TRACE(c.entry);
        const QString layout = paneLayout(state.read());
        const std::size_t panesBefore = c.pane != nullptr ? panesOf(state.last(), c.pane) : 0;
        ASSERT_TRUE(chooseEntry(x, run, keys, *window, c.menuKey, c.position));
        switch (c.effect) {
        case Effect::panesChange: {
            // A pane goes or comes; the entry again brings the old layout back (also a change).
            ASSERT_TRUE(relaid(layout)) << "a pane goes or comes: " << state.report();
            EXPECT_NE(panesOf(state.last(), c.pane), panesBefore) << "a " << c.pane << " goes or comes\n"
                                                                   << state.report();
            const QString changedLayout = paneLayout(state.last());
            ASSERT_TRUE(chooseEntry(x, run, keys, *window, c.menuKey, c.position));
            ASSERT_TRUE(relaid(changedLayout)) << "the pane comes back or goes again: " << state.report();
            EXPECT_EQ(paneLayout(state.last()), layout) << "the old layout is back";
            EXPECT_EQ(panesOf(state.last(), c.pane), panesBefore) << "the " << c.pane << " is back as it was";
            break;
        }
        case Effect::dialogOpens: {
            const std::optional<xcb_window_t> dialog = waitForWindow(x, run, QString::fromUtf8(c.detail), 10000);
            ASSERT_TRUE(dialog.has_value()) << run.diagnostics();
            keys.focus(*dialog);
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            EXPECT_TRUE(ProgramRun::waitUntil(
                [&] { return !x.findViewable(QString::fromUtf8(c.detail), owns).has_value(); }, 10000));
            break;
        }
        case Effect::browserOpens:
            EXPECT_TRUE(ProgramRun::waitUntil([&] { return readText(browsed).contains(QString::fromUtf8(c.detail)); },
                                              10000))
                << readText(browsed).toStdString() << run.diagnostics();
            break;
        }
        // A pane's change is settled already; a window closed or a browser asked for leaves the
        // program to settle.
        if (c.effect != Effect::panesChange) {
            ASSERT_TRUE(state.settle(30000)) << "the program settles: " << state.report();
        }
    }
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("after-commands.png"));

    // The toolbar's Long-Term view button (the spectrogram) has a drop-down menu: its second entry
    // switches the pitch line on the spectrogram off, and on again, as it was. The button's arrow
    // is its right quarter, where the toolbar's accessibility places the button.
    const std::optional<PitchLineFacts> shownLine = pitchLineOf(state.last(), QStringLiteral("vibrato.wav"));
    ASSERT_TRUE(shownLine && shownLine->drawn()) << "the pitch line is drawn\n" << state.report();
    const std::optional<QRect> longTermButton = AccessibleFind::shownRect(
        run.accessible(), x.titleOf(*window), QStringLiteral("check box"), QStringLiteral("Toggle Long-Term view"));
    ASSERT_TRUE(longTermButton.has_value()) << "the toolbar's Long-Term view button";
    const QPoint longTermArrow(longTermButton->right() - longTermButton->width() / 4, longTermButton->center().y());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "Long-Term view > Fundamental Pitch off" : "Long-Term view > Fundamental Pitch on");
        const bool on = round == 1;
        keys.focus(*window);
        ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(longTermArrow.x()),
                             QString::number(longTermArrow.y()), QStringLiteral("click"), QStringLiteral("1")}));
        // The keys once the drop-down shows (typed before, they would reach the window); the entry
        // acts as its menu closes, and asks for its frame before the program reads anything else.
        ASSERT_TRUE(ProgramRun::waitUntil([&] { return x.findPopup(owns).has_value(); }, 10000))
            << "the drop-down opens";
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("key"), QStringLiteral("Down"),
                             QStringLiteral("key"), QStringLiteral("Return"), QStringLiteral("mousemove"),
                             QStringLiteral("1590"), QStringLiteral("990")}));
        ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.findPopup(owns).has_value(); }, 10000))
            << "the drop-down closes";
        // The frame the entry asked for shows the line gone (or back); then the program settles.
        const auto shows = [&](const ProgramState::Snapshot& s) {
            const std::optional<PitchLineFacts> line = pitchLineOf(s, QStringLiteral("vibrato.wav"));
            return line && line->drawn() == on;
        };
        EXPECT_TRUE(state.waitFor(shows, 10000, QStringLiteral("pitch-line"))) << "the pitch line goes or comes\n"
                                                                               << state.report();
        ASSERT_TRUE(state.settle(30000)) << "the program settles: " << state.report();
        const std::optional<PitchLineFacts> line = pitchLineOf(state.last(), QStringLiteral("vibrato.wav"));
        ASSERT_TRUE(line.has_value()) << state.report();
        if (!on) {
            EXPECT_FALSE(line->drawn()) << "the pitch line goes: " << line->describe();
        } else {
            EXPECT_EQ(line->describe(), shownLine->describe()) << "the pitch line comes back as it was";
        }
    }

    // File > Open starts in a folder of the user's (here the home folder, which holds the file),
    // never in the working folder (the program's own before): the file is found by its bare name.
    ASSERT_TRUE(chooseEntry(x, run, keys, *window, "alt+f", 2));
    const std::optional<xcb_window_t> dialog = waitForWindow(x, run, QStringLiteral("Open Audio or Video File"), 10000);
    ASSERT_TRUE(dialog.has_value()) << run.diagnostics();
    ASSERT_TRUE(keys.focus(*dialog)) << "the file dialog takes the focus";
    xdotool({QStringLiteral("type"), QStringLiteral("opened.wav")});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    const bool opened = waitForWindow(x, run, QStringLiteral("opened.wav - Lumarel"), 30000).has_value();
    if (!opened)
        x.grab(*window).save(run.root() + QStringLiteral("/open-failed.png"));
    EXPECT_TRUE(opened) << "the file in the home folder opens by its name; " << run.root().toStdString() << "\n"
                        << run.diagnostics();

    // Edit > Reverse on the glide (nothing selected: all of it): the document is marked changed
    // and the glide's pitch line is drawn the other way round, over the same pitches.
    ASSERT_TRUE(settledDrawn(state, QStringLiteral("opened.wav"))) << "the opened file is drawn: " << state.report();
    const std::optional<PitchLineFacts> glide = pitchLineOf(state.last(), QStringLiteral("opened.wav"));
    ASSERT_TRUE(glide && glide->drawn()) << state.report();
    EXPECT_GT(glide->endHz, glide->startHz * 2.0) << "the glide rises: " << glide->describe();
    const auto openedDocument = [](const ProgramState::Snapshot& s) -> const ProgramState::Document* {
        for (const ProgramState::Document& d : s.documents)
            if (d.name.startsWith(QStringLiteral("opened.wav")))
                return &d;
        return nullptr;
    };
    const auto historySteps = [&](const ProgramState::Snapshot& s) {
        return openedDocument(s) != nullptr ? openedDocument(s)->facts.number(QStringLiteral("history steps")) : -1.0;
    };
    const double stepsBeforeReverse = historySteps(state.last());
    ASSERT_TRUE(chooseEntry(x, run, keys, *window, "alt+e", 12));
    EXPECT_TRUE(state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            return historySteps(s) == stepsBeforeReverse + 1 &&
                   DocumentHistory::names(openedDocument(s)->facts.text(QStringLiteral("undo")), QStringLiteral("Reverse"));
        },
        10000, QStringLiteral("reversed")))
        << "the reverse is one edit\n" << state.report();
    // The mark comes once the reverse is done, which has asked for its frames and analysis by then.
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return x.titleOf(*window).contains(QLatin1Char('*')); }, 10000))
        << x.titleOf(*window).toStdString();
    ASSERT_TRUE(state.settle(30000)) << "the reversed glide settles: " << state.report();
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("reversed.png"));
    const std::optional<PitchLineFacts> reversed = pitchLineOf(state.last(), QStringLiteral("opened.wav"));
    ASSERT_TRUE(reversed && reversed->drawn()) << "the reversed glide is drawn\n" << state.report();
    EXPECT_TRUE(near(reversed->startHz, glide->endHz, 0.06) && near(reversed->endHz, glide->startHz, 0.06) &&
                near(reversed->lowHz, glide->lowHz, 0.06) && near(reversed->highHz, glide->highHz, 0.06))
        << "the glide falls from where it rose to: " << reversed->describe() << "\nrose: " << glide->describe();

    // The reverse of the whole take is one step of the history: Edit > Undo once draws the glide
    // as it was.
    const double stepsBeforeUndo = historySteps(state.read());
    ASSERT_TRUE(ProgramWalk::menuEntry(x, run, keys, *window, "alt+e", {QStringLiteral("u")}));
    const auto reverseUndone = [&](const ProgramState::Snapshot& s) {
        return historySteps(s) == stepsBeforeUndo + 1 &&
               DocumentHistory::names(openedDocument(s)->facts.text(QStringLiteral("redo")), QStringLiteral("Reverse"));
    };
    EXPECT_TRUE(state.waitFor(reverseUndone, 10000, QStringLiteral("undone"))) << "the reverse undone\n"
                                                                               << state.report();
    // The undo selects what the reverse acted on (all of it); Escape lets the selection go.
    const auto selection = [](const ProgramState::Snapshot& s) {
        for (const ProgramState::Document& d : s.documents)
            if (d.name.startsWith(QStringLiteral("opened.wav")))
                return d.facts.span(QStringLiteral("selection"));
        return std::optional<std::pair<double, double>>();
    };
    ASSERT_TRUE(state.waitFor([&](const ProgramState::Snapshot& s) { return selection(s).has_value(); }, 10000,
                              QStringLiteral("undo-selects")))
        << "the undo selects the reversed take: " << state.report();
    ASSERT_TRUE(state.settle(30000)) << state.report();
    ASSERT_TRUE(keys.focus(*window));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(state.waitFor([&](const ProgramState::Snapshot& s) { return s.found && !selection(s).has_value(); },
                              10000, QStringLiteral("selection-gone")))
        << "Escape lets the selection go: " << state.report();
    ASSERT_TRUE(state.settle(30000)) << state.report();
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("reverse-undone.png"));
    const std::optional<PitchLineFacts> undone = pitchLineOf(state.last(), QStringLiteral("opened.wav"));
    ASSERT_TRUE(undone && undone->drawn()) << "the glide is drawn\n" << state.report();
    EXPECT_TRUE(near(undone->startHz, glide->startHz, 0.01) && near(undone->endHz, glide->endHz, 0.01) &&
                near(undone->lowHz, glide->lowHz, 0.01) && near(undone->highHz, glide->highHz, 0.01))
        << "one undo gives back the glide as it was: " << undone->describe() << "\nat first: " << glide->describe();
    EXPECT_TRUE(reverseUndone(state.read())) << "one undo, of the reverse\n" << state.report();

    program.kill();
    program.waitForFinished(10000);
}

} // namespace ProgramMenuCommandsTest_detail
