// The default keys of the Edit, View and Notes menus and of the transport in the real program, each
// pressed (real X key events, xdotool) right after what a user does before it: the file just opened
// from the command line, a selection dragged or a click in the spectrogram, a dialog answered, a take
// recorded and stopped by its keys, the key before. No menu
// is opened in the whole run: a key must work from the moment the window is there, and the states
// the last menu opening computed (no selection, nothing to undo, nothing to paste) must not hold it
// back. What each key did is read from the program's state (the document's duration, selection,
// cursor and undo steps, the panes it shows and their time spans) or from the window it opens.
#include "PrivateSoundDevices.h"
#include "ProgramRun.h"
#include "ProgramStart.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include "common/MissingService.h"
#include "common/TestWav.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ProgramHotkeysTest_detail {

using namespace ProgramWalk;
using Document = ProgramState::Document;

constexpr int rate = 44100;
constexpr double seconds = 3.0;

bool writeTone(const QString& path)
{
    return TestWav::write(path, {.rate = rate}, int(seconds * rate), [](int i, int) {
        return short(std::lround(6000.0 * std::sin(2.0 * M_PI * 330.0 * double(i) / rate)));
    });
}

double number(const Document& d, const char* key)
{
    return d.facts.number(QString::fromLatin1(key));
}
double duration(const Document& d)
{
    return number(d, "duration");
}
double undoSteps(const Document& d)
{
    return number(d, "undo steps");
}
std::optional<std::pair<double, double>> selection(const Document& d)
{
    return d.facts.span(QStringLiteral("selection"));
}
double selected(const Document& d)
{
    const auto s = selection(d);
    return s ? s->second - s->first : 0.0;
}
/// The seconds the spectrogram shows across; NaN without one.
double shownSpan(const Document& d)
{
    const ProgramState::Pane* p = d.pane(QStringLiteral("Spectrogram"));
    return p != nullptr ? p->facts.number(QStringLiteral("time end")) - p->facts.number(QStringLiteral("time start"))
                        : std::nan("");
}
/// The kinds of the panes shown, in order.
QStringList paneKinds(const Document& d)
{
    QStringList kinds;
    for (const ProgramState::Pane& p : d.panes)
        kinds << p.name;
    kinds.sort();
    return kinds;
}
bool panesChanged(const Document& was, const Document& now)
{
    return paneKinds(was) != paneKinds(now);
}
/// The play cursor or the spectrogram's start moved.
bool moved(const Document& was, const Document& now)
{
    const ProgramState::Pane* a = was.pane(QStringLiteral("Spectrogram"));
    const ProgramState::Pane* b = now.pane(QStringLiteral("Spectrogram"));
    return number(was, "cursor") != number(now, "cursor") ||
           (a && b && a->facts.number(QStringLiteral("time start")) != b->facts.number(QStringLiteral("time start")));
}
bool near(double a, double b, double within = 0.01)
{
    return std::abs(a - b) <= within;
}

/// What the user does right before the key.
enum class Before
{
    nothing, ///< the effect of the row before (the open, for the first row)
    drag,    ///< a selection dragged across the middle fifth of the spectrogram
    wideDrag, ///< one across its middle three fifths
    click,   ///< a click in the spectrogram's first quarter (the cursor there, no selection)
    take,    ///< the take the row before started, still running (the program never rests)
};

struct Row
{
    Before before;
    const char* key;     ///< xdotool's name of the default key
    const char* command; ///< the menu entry it stands for
    /// The effect, from the document as it was before the key and as it is now; or:
    std::function<bool(const Document& was, const Document& now)> done;
    /// the window the command opens (closed again with Escape),
    const char* opens = nullptr;
    /// or answered with these keys instead (digits, then Return).
    const char* answer = nullptr;
};

const std::vector<Row>& rows()
{
    static const std::vector<Row> table = {
        // ---- Edit
        {Before::drag, "Delete", "Edit > Delete Selection",
         [](const Document& was, const Document& now) { return near(duration(now), duration(was) - selected(was)); }},
        {Before::nothing, "ctrl+z", "Edit > Undo",
         [](const Document& was, const Document& now) { return duration(now) > duration(was) + 0.1 && undoSteps(now) == undoSteps(was) - 1; }},
        {Before::nothing, "ctrl+y", "Edit > Redo",
         [](const Document& was, const Document& now) { return duration(now) < duration(was) - 0.1 && undoSteps(now) == undoSteps(was) + 1; }},
        {Before::nothing, "ctrl+z", "Edit > Undo (again)",
         [](const Document& was, const Document& now) { return near(duration(now), seconds) && undoSteps(now) == undoSteps(was) - 1; }},
        {Before::drag, "ctrl+x", "Edit > Cut",
         [](const Document& was, const Document& now) { return near(duration(now), duration(was) - selected(was)); }},
        {Before::nothing, "ctrl+v", "Edit > Paste (what was cut)",
         [](const Document& was, const Document& now) { return duration(now) > duration(was) + 0.3 && near(duration(now), seconds); }},
        // Copy shows nothing itself: the paste after it brings the copy's three fifths of the
        // window, where the cut's fifth would be the paste of a dead Copy.
        {Before::wideDrag, "ctrl+c", "Edit > Copy",
         [](const Document& was, const Document& now) { return selected(now) > 0.0 && near(duration(now), duration(was)); }},
        {Before::click, "ctrl+v", "Edit > Paste (what was copied)",
         [](const Document& was, const Document& now) { return duration(now) > duration(was) + 0.4 * seconds; }},
        {Before::drag, "ctrl+r", "Edit > Crop to Selection",
         [](const Document& was, const Document& now) { return near(duration(now), selected(was)); }},
        {Before::nothing, "ctrl+z", "Edit > Undo (the crop)",
         [](const Document& was, const Document& now) { return duration(now) > duration(was) + 0.5; }},
        {Before::drag, "ctrl+shift+space", "Edit > Replace with Silence",
         [](const Document& was, const Document& now) { return undoSteps(now) == undoSteps(was) + 1 && near(duration(now), duration(was)); }},
        // Reverse has no state of its own to wait for, so the undo and redo of it show those
        // two keys on their own.
        {Before::drag, "ctrl+shift+r", "Edit > Reverse",
         [](const Document& was, const Document& now) { return undoSteps(now) == undoSteps(was) + 1; }},
        {Before::nothing, "ctrl+z", "Edit > Undo (the reverse)",
         [](const Document& was, const Document& now) { return undoSteps(now) == undoSteps(was) - 1; }},
        {Before::nothing, "ctrl+y", "Edit > Redo (the reverse)",
         [](const Document& was, const Document& now) { return undoSteps(now) == undoSteps(was) + 1; }},
        {Before::drag, "n", "Edit > Normalize Volume...", {}, "Normalize"},
        {Before::click, "g", "Edit > Open Sound Generator...", {}, "Generate Sound"},
        {Before::click, "ctrl+alt+space", "Edit > Insert Silence...", {}, "Insert Silence"},
        // Half a second of silence typed into the same window (hours, minutes, seconds,
        // milliseconds): the edit of a window closed, which the keys after it must follow.
        {Before::click, "ctrl+alt+space", "Edit > Insert Silence... (answered)", {}, "Insert Silence", "000000500"},
        {Before::nothing, "ctrl+z", "Edit > Undo (the silence)",
         [](const Document& was, const Document& now) { return undoSteps(now) == undoSteps(was) - 1 && near(duration(now), duration(was) - 0.5); }},
        {Before::nothing, "ctrl+y", "Edit > Redo (the silence)",
         [](const Document& was, const Document& now) { return undoSteps(now) == undoSteps(was) + 1 && near(duration(now), duration(was) + 0.5); }},
        {Before::nothing, "ctrl+z", "Edit > Undo (the silence, again)",
         [](const Document& was, const Document& now) { return undoSteps(now) == undoSteps(was) - 1; }},
        {Before::click, "s", "Edit > Set Selection...", {}, "Set Selection"},
        {Before::click, "ctrl+a", "Edit > Select All",
         [](const Document&, const Document& now) { return selection(now) && near(selected(now), duration(now), 1e-5); }},
        {Before::nothing, "Escape", "Edit > Reset Selection",
         [](const Document&, const Document& now) { return !selection(now); }},
        {Before::click, "v", "Edit > Select Visible Range",
         [](const Document&, const Document& now) { return near(selected(now), shownSpan(now), 0.05); }},
        {Before::click, "ctrl+Delete", "Edit > Delete All",
         [](const Document&, const Document& now) { return duration(now) == 0.0; }},
        {Before::nothing, "ctrl+z", "Edit > Undo (Delete All)",
         [](const Document& was, const Document& now) { return duration(now) > duration(was) + 1.0; }},
        // ---- View
        {Before::click, "1", "View > Zoom In",
         [](const Document& was, const Document& now) { return shownSpan(now) < 0.97 * shownSpan(was); }},
        {Before::nothing, "2", "View > Zoom Out",
         [](const Document& was, const Document& now) { return shownSpan(now) > 1.03 * shownSpan(was); }},
        {Before::drag, "3", "View > Zoom to Fit Selection",
         [](const Document& was, const Document& now) { return near(shownSpan(now), selected(was), 0.1 * selected(was)); }},
        {Before::click, "Page_Down", "Forward Page", moved},
        {Before::nothing, "Page_Up", "Rewind Page", moved},
        {Before::nothing, "4", "View > Zoom Out Fully",
         [](const Document& was, const Document& now) { return shownSpan(now) > 2.0 * shownSpan(was); }},
        {Before::click, "shift+F3", "View > Waveform",
         [](const Document& was, const Document& now) { return (was.pane(QStringLiteral("Waveform")) == nullptr) != (now.pane(QStringLiteral("Waveform")) == nullptr); }},
        {Before::nothing, "shift+F5", "View > Piano",
         [](const Document& was, const Document& now) { return (was.pane(QStringLiteral("Keyboard")) == nullptr) != (now.pane(QStringLiteral("Keyboard")) == nullptr); }},
        {Before::nothing, "shift+F2", "View > Timeline", panesChanged},
        {Before::nothing, "shift+F4", "View > Staff View", panesChanged},
        {Before::nothing, "ctrl+shift+F2", "View > Secondary Time Scales", panesChanged},
        {Before::nothing, "ctrl+shift+F3", "View > Frequency Scale", panesChanged},
        {Before::nothing, "ctrl+shift+F4", "View > Spectrum Intensity Scale", panesChanged},
        {Before::nothing, "ctrl+shift+F5", "View > Spectrogram Time Scale", panesChanged},
        // ---- transport
        {Before::click, "ctrl+End", "Go to end of file",
         [](const Document& was, const Document& now) { return near(number(now, "cursor"), duration(was)); }},
        {Before::nothing, "ctrl+Home", "Go to start of file",
         [](const Document&, const Document& now) { return near(number(now, "cursor"), 0.0); }},
        {Before::click, "End", "Tools > Forward to End", moved},
        {Before::nothing, "Home", "Tools > Rewind to Start", moved},
        {Before::click, "ctrl+Right", "Forward", moved},
        {Before::nothing, "ctrl+Left", "Rewind", moved},
        // ---- Notes
        {Before::drag, "alt+s", "Notes > Insert Note Slider at Selection",
         [](const Document& was, const Document& now) { return undoSteps(now) == undoSteps(was) + 1; }},
    };
    return table;
}

class ProgramHotkeys : public ::testing::Test
{
protected:
    X11Windows x;
    X11Keys keys;
    /// A take's sound server of its own, made before the program starts and ended after it.
    std::optional<PrivateSoundDevices> sound;
    ProgramRun run{QStringLiteral("hotkeys")};
    xcb_window_t window = 0;

    const Document* document(const ProgramState::Snapshot& s) const
    {
        return s.documents.size() == 1 ? &s.documents.front() : nullptr;
    }
    /// The document once the program has settled; with `settled` false as it is (a take runs).
    std::optional<Document> current(bool settled = true)
    {
        ProgramState& state = run.state();
        if (settled ? !state.settle(60000) : !state.waitFor([](const ProgramState::Snapshot&) { return true; }, 1000))
            return std::nullopt;
        const Document* d = document(state.last());
        return d != nullptr ? std::optional<Document>(*d) : std::nullopt;
    }
    /// The spectrogram's point at the fractions (fx, fy) of its width and height, on the screen.
    static QPoint in(const Document& d, double fx, double fy)
    {
        const ProgramState::Pane* p = d.pane(QStringLiteral("Spectrogram"));
        if (p == nullptr)
            return {};
        return p->rect.topLeft() + QPoint(int(p->rect.width() * fx), int(p->rect.height() * fy));
    }

    /// Where across the spectrogram a click lands clear of the selection's edges (a press there
    /// would move the edge instead of dropping the selection).
    static double clickAt(const Document& d)
    {
        const ProgramState::Pane* p = d.pane(QStringLiteral("Spectrogram"));
        const auto s = selection(d);
        if (p == nullptr || !s)
            return 0.25;
        const double start = p->facts.number(QStringLiteral("time start"));
        const double span = p->facts.number(QStringLiteral("time end")) - start;
        for (double f : {0.25, 0.1, 0.5, 0.9})
            if (std::abs(start + f * span - s->first) > 0.05 * span && std::abs(start + f * span - s->second) > 0.05 * span)
                return f;
        return 0.25;
    }

    /// The action before the key, done and seen by the program; what failed, else empty.
    std::string prepare(Before before)
    {
        if (before == Before::take)
            return std::string();
        std::optional<Document> d = current();
        if (!d)
            return "the program never settled: " + run.state().report();
        ProgramState& state = run.state();
        // A press on the edge of a selection moves that edge: a selection the row before left
        // (an undo gives one back) is dropped by a click first.
        if ((before == Before::drag || before == Before::wideDrag) && selection(*d)) {
            std::string clicked = prepare(Before::click);
            if (!clicked.empty())
                return clicked;
            d = current();
            if (!d)
                return "the program never settled: " + state.report();
        }
        if (before == Before::drag || before == Before::wideDrag) {
            const double from = before == Before::drag ? 0.4 : 0.2;
            XdoTool::drag(in(*d, from, 0.5), in(*d, 1.0 - from, 0.5));
            if (!state.waitFor([&](const ProgramState::Snapshot& s) { const Document* n = document(s); return n && selected(*n) > 0.1; },
                               10000, QStringLiteral("dragged")))
                return "the drag selected nothing: " + state.report();
        } else if (before == Before::click) {
            XdoTool::click(in(*d, clickAt(*d), 0.5));
            if (!state.waitFor([&](const ProgramState::Snapshot& s) { const Document* n = document(s); return n && !selection(*n); },
                               10000, QStringLiteral("clicked")))
                return "the click left a selection: " + state.report();
        }
        return std::string();
    }
    /// Each row's action before, then its key, and what the key did; the keys that did nothing
    /// are named at the end.
    void walk(const std::vector<Row>& table)
    {
        ProgramState& state = run.state();
        QStringList dead;
        for (const Row& row : table) {
            SCOPED_TRACE(std::string(row.key) + " (" + row.command + ")");
            const std::string failed = prepare(row.before);
            ASSERT_EQ(failed, "");
            const std::optional<Document> was = current(row.before != Before::take);
            ASSERT_TRUE(was.has_value()) << state.report();
            ASSERT_TRUE(keys.focus(window));
            ASSERT_TRUE(XdoTool::keys({QString::fromLatin1(row.key)}));
            bool acted = false;
            if (row.opens != nullptr) {
                const std::optional<xcb_window_t> opened = waitForDialog(x, run, QString::fromLatin1(row.opens), 8000);
                acted = opened.has_value();
                if (acted) {
                    ASSERT_TRUE(keys.focus(*opened));
                    if (row.answer != nullptr) {
                        QStringList typed;
                        for (const char* c = row.answer; *c != 0; ++c)
                            typed << QStringLiteral("key") << QString(QLatin1Char(*c));
                        ASSERT_TRUE(XdoTool::run(typed + QStringList{QStringLiteral("key"), QStringLiteral("Return")}));
                        acted = state.waitFor(
                            [&](const ProgramState::Snapshot& s) {
                                const Document* now = document(s);
                                return now != nullptr && undoSteps(*now) == undoSteps(*was) + 1;
                            },
                            8000, QString::fromLatin1(row.key));
                    } else {
                        // Escape closes a dialog; a window that keeps it is closed as its close
                        // button does.
                        XdoTool::keys({QStringLiteral("Escape")});
                    }
                    if (!ProgramRun::waitUntil([&] { return !x.viewable(*opened); }, 3000))
                        x.requestClose(*opened);
                    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.viewable(*opened); }, 10000)) << row.opens << " stays open";
                }
            } else {
                acted = state.waitFor(
                    [&](const ProgramState::Snapshot& s) {
                        const Document* now = document(s);
                        return now != nullptr && row.done(*was, *now);
                    },
                    8000, QString::fromLatin1(row.key));
            }
            if (!acted)
                dead << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(row.key), QString::fromLatin1(row.command));
            EXPECT_TRUE(acted) << "the key did nothing; before it: " << was->description.toStdString()
                               << "\nafter it: " << state.report() << "\n" << run.diagnostics();
        }
        EXPECT_TRUE(dead.isEmpty()) << "dead keys: " << dead.join(QStringLiteral(", ")).toStdString();
    }
};

TEST_F(ProgramHotkeys, EveryKeyActsInAFreshWindowAfterWhatCameBefore)
{
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    const QString documents = documentsFolder(run);
    ASSERT_FALSE(documents.isEmpty());
    const QString wav = documents + QStringLiteral("/tone.wav");
    ASSERT_TRUE(writeTone(wav));
    ASSERT_TRUE(startShowing(x, run, {wav}, QStringLiteral("tone.wav"), window));

    walk(rows());
}

TEST_F(ProgramHotkeys, EditKeysActAfterATake)
{
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    // The take runs on a sound server of its own. On the shared test server other tests add and
    // remove devices (sinks, the system-audio tap's sink), and the program rescans its devices
    // after each such change, which stops a running take by design: a take that ended that way
    // before the walk pressed Stop left the Stop key nothing to do.
    sound.emplace();
    if (!sound->ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";
    // The new recording the program starts with.
    ASSERT_TRUE(startShowing(x, run, {}, QString(), window));
    // The take records the test sound server's silence; what matters is its length.
    static const std::vector<Row> table = {
        {Before::nothing, "r", "Tools > Record",
         [](const Document& was, const Document& now) { return duration(now) > duration(was) + 1.0; }},
        {Before::take, "shift+space", "Tools > Stop",
         [](const Document& was, const Document& now) { return undoSteps(now) == undoSteps(was) + 1; }},
        {Before::nothing, "ctrl+a", "Edit > Select All",
         [](const Document&, const Document& now) { return selection(now) && near(selected(now), duration(now), 1e-5); }},
        {Before::nothing, "Delete", "Edit > Delete Selection",
         [](const Document&, const Document& now) { return duration(now) == 0.0; }},
        {Before::nothing, "ctrl+z", "Edit > Undo",
         [](const Document& was, const Document& now) { return duration(now) > duration(was) + 1.0; }},
        // The live window a take ran in is wider than the take.
        {Before::nothing, "4", "View > Zoom Out Fully",
         [](const Document& was, const Document& now) { return shownSpan(now) < 0.5 * shownSpan(was); }},
        {Before::drag, "ctrl+x", "Edit > Cut",
         [](const Document& was, const Document& now) { return near(duration(now), duration(was) - selected(was)); }},
        {Before::nothing, "ctrl+z", "Edit > Undo (the cut)",
         [](const Document& was, const Document& now) { return duration(now) > duration(was) + 0.1; }},
    };
    walk(table);
}

} // namespace ProgramHotkeysTest_detail
