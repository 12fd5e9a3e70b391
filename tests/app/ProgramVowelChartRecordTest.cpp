// The vowel chart's record button in the real program on the test display, by real X input: it
// records the tone generator into the open recording, or -- when the open document is a file, which
// a take cannot go into -- into a new recording in its place. With nothing playing on the generator
// the take ends after a second with nothing in it, and nothing changes: the document that was open
// is open again with its name and length (a file that the new recording replaced comes back), no
// silence is appended, no edit is logged, the title shows no mark of changes, and the program ends
// without asking to save; the box names the tone generator as what stayed silent, not the
// recording device. A vowel's symbol pressed as the take starts sounds on the generator and goes
// into the take, which the record button ends; that recording then stays. The documents, their
// edits and the take are read from the program's state (ProgramState), the record button found
// through Qt's accessibility of the chart's strip (AccessibleWidgets). Pictures:
// vowelchart-record-<case>-before.png (the chart and its strip), -silent.png (the box),
// -after.png (the document, as it was).
#include "AccessibleWidgets.h"
#include "MessageBoxText.h"
#include "PrivateSoundDevices.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "VowelChartOpening.h"
#include "VowelWav.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include "common/MissingService.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace ProgramVowelChartRecordTest_detail {

using namespace ProgramWalk;

/// The one document the program shows: its name and its length in seconds; nothing while it
/// shows none or more than one.
std::optional<std::pair<QString, double>> shownDocument(const ProgramState::Snapshot& s)
{
    if (s.documents.size() != 1)
        return std::nullopt;
    return std::make_pair(s.documents.front().name, s.documents.front().facts.number(QStringLiteral("duration")));
}

/// Whether a take records into the one document shown.
bool takeRunning(const ProgramState::Snapshot& s)
{
    return s.documents.size() == 1 && s.documents.front().facts.text(QStringLiteral("recording")) == QStringLiteral("yes");
}

/// The edits Undo can take back in the one document shown; -1 while it shows none or more.
int undoSteps(const ProgramState::Snapshot& s)
{
    return s.documents.size() == 1 ? int(s.documents.front().facts.number(QStringLiteral("undo steps"))) : -1;
}

/// A click on the chart strip's record button (record the tone generator), where the program
/// says the button is; false when the strip has no such button.
bool clickRecord(AccessibleTexts& a11y, X11Windows& x, xcb_window_t chart)
{
    const std::optional<AccessibleWidgets::Found> button = AccessibleWidgets::find(
        a11y, [](const QString& title) { return title == QStringLiteral("Vowel Chart"); },
        [](const QString& name, const QString& role) {
            return role == QStringLiteral("push button") && name.startsWith(QStringLiteral("Record"));
        });
    const std::optional<QRect> at = button ? a11y.extentsOf(button->ref) : std::nullopt;
    if (!at || at->isEmpty())
        return false;
    x.grab(chart); // raised above other tests' windows
    return XdoTool::click(at->center());
}

TEST(ProgramVowelChartRecord, NothingPlayingLeavesTheOpenDocumentAsItWasAndTheBoxNamesTheToneGenerator)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    // A sound server of its own: a device that another test adds to or removes from the shared
    // server makes the program rescan its devices, which ends the take before its silence is told.
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";
    struct Case
    {
        const char* name;
        bool file;  ///< a WAV file is opened at the start, else the program starts on a new recording
        bool vowel; ///< a vowel's symbol is pressed as the take starts: the take gets that vowel
    } cases[] = {{"new-recording", false, false}, {"file", true, false}, {"file-vowel", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shot = QStringLiteral("vowelchart-record-%1-").arg(QLatin1String(c.name));
        ProgramRun run(QStringLiteral("walk-vowelchart-record"));
        ProgramState& state = run.state(); // the box and the documents are read through accessibility
        ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
        QStringList arguments;
        if (c.file) {
            const QString documents = documentsFolder(run);
            ASSERT_FALSE(documents.isEmpty());
            arguments << documents + QStringLiteral("/vowel.wav");
            writeVowelWav(arguments.back(), 120.0, {{700.0, 90.0}, {1250.0, 110.0}, {2600.0, 160.0}}, 3.0);
        }
        QProcess& program = run.start(arguments, true);
        std::optional<xcb_window_t> window =
            waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral(" - Lumarel")); }, 90000);
        ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
        ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return shownDocument(s).has_value(); }, 90000,
                                  QStringLiteral("document")))
            << state.report();
        ASSERT_TRUE(state.settle(60000)) << state.report();
        const std::pair<QString, double> opened = *shownDocument(state.last());
        const QString title = x.titleOf(*window);
        ASSERT_FALSE(title.contains(QLatin1Char('*'))) << title.toStdString();
        if (c.file) {
            ASSERT_TRUE(title.startsWith(QStringLiteral("vowel.wav"))) << title.toStdString();
            ASSERT_EQ(opened.first, QStringLiteral("vowel.wav")) << state.report();
            ASSERT_NEAR(opened.second, 3.0, 0.01) << state.report();
        } else {
            ASSERT_NEAR(opened.second, 0.0, 0.001) << "a new recording, empty\n" << state.report();
        }
        ASSERT_FALSE(takeRunning(state.last())) << state.report();

        std::string why;
        const std::optional<VowelChartOpening::Windows> chart = VowelChartOpening::openVowelChart(x, run, *window, why);
        ASSERT_TRUE(chart.has_value()) << why << "\n" << run.diagnostics();
        keepShot(x, chart->chart, run, shot + QStringLiteral("before.png"));
        // Every edit of the document is a step Undo can take back; none may follow the take.
        const int edits = undoSteps(state.last());
        ASSERT_GE(edits, 0) << state.report();

        ASSERT_TRUE(clickRecord(run.accessible(), x, chart->chart))
            << "the chart's strip has its record button\n"
            << run.accessible().namesBelow(QStringLiteral("Vowel Chart")).join(QStringLiteral(" | ")).toStdString();
        if (c.vowel) {
            // aː (F1 700 Hz, F2 1250 Hz) on the built-in logarithmic ranges (F1 200 to 1200 Hz, F2
            // 400 to 3000 Hz), pressed at once: the program takes it after the record click.
            const std::optional<QRect> plot = VowelChartOpening::plotArea(run.accessible(), x, chart->chart);
            ASSERT_TRUE(plot.has_value()) << "the chart tells where its plot is";
            const double u = std::log(700.0 / 200.0) / std::log(1200.0 / 200.0);
            const double v = std::log(1250.0 / 400.0) / std::log(3000.0 / 400.0);
            const QPointF at(plot->left() + u * (plot->width() - 1), plot->top() + (1.0 - v) * (plot->height() - 1) - 4);
            ASSERT_TRUE(XdoTool::click(VowelChartOpening::screenPoint(x, chart->chart, at)));
        }
        // The silent take ends after a second, with its box: a loaded machine may show the box
        // before a read of the state saw the take run.
        const auto started = [&](const ProgramState::Snapshot& s) {
            return takeRunning(s) || (!c.vowel && waitForDialog(x, run, QStringLiteral("Error"), 0).has_value());
        };
        ASSERT_TRUE(state.waitFor(started, 20000, QStringLiteral("take-started"))) << state.report() << "\n"
                                                                                  << run.diagnostics();
        if (c.vowel) {
            // The vowel goes into a new recording in the file's place; the take goes on (more
            // vowels may follow) until the record button ends it, and the recording stays.
            const auto recorded = [&](const ProgramState::Snapshot& s) {
                const auto shown = shownDocument(s);
                return shown && shown->first != opened.first && shown->second > 1.0;
            };
            EXPECT_TRUE(state.waitFor(recorded, 30000, QStringLiteral("recording"))) << "the take grows\n" << state.report();
            ASSERT_TRUE(clickRecord(run.accessible(), x, chart->chart));
            // The take ended and was kept: the recording stays, with the vowel in it.
            EXPECT_TRUE(state.waitFor(
                [&](const ProgramState::Snapshot& s) {
                    return !takeRunning(s) && recorded(s) && s.documents.front().analysisDone();
                },
                30000, QStringLiteral("recorded")))
                << "a recording of the vowel\n" << state.report();
            keepShot(x, *window, run, shot + QStringLiteral("after.png"));
            EXPECT_TRUE(endWithoutSaving(x, run, program, *window, 30000)) << run.diagnostics();
            continue;
        }
        // A click on the chart away from every vowel symbol, as a user would try, plays nothing.
        const QRect area = x.rectOf(chart->chart).value_or(QRect());
        ASSERT_TRUE(VowelChartOpening::clickIn(x, chart->chart, QPointF(area.width() / 2.0, area.height() * 0.6)));

        const std::optional<xcb_window_t> box = waitForDialog(x, run, QStringLiteral("Error"), 30000);
        ASSERT_TRUE(box.has_value()) << titles(x, run) << "\n" << run.diagnostics();
        keepShot(x, *box, run, shot + QStringLiteral("silent.png"));
        const std::optional<QString> told = messageBoxText(run.accessible(), x, *box);
        ASSERT_TRUE(told.has_value());
        EXPECT_TRUE(told->contains(QStringLiteral("Nothing played on the tone generator"))) << told->toStdString();
        EXPECT_FALSE(told->contains(QStringLiteral("recording device"))) << told->toStdString();
        X11Keys keys;
        ASSERT_TRUE(keys.focus(*box));
        ASSERT_TRUE(keys.press(*box, QStringLiteral("Return")));

        // The take is over, and the document that was open is shown by its name and length,
        // with no edit, once the program shows it settled.
        EXPECT_TRUE(state.waitFor(
            [&](const ProgramState::Snapshot& s) {
                const auto shown = shownDocument(s);
                return shown && !takeRunning(s) && shown->first == opened.first &&
                       std::abs(shown->second - opened.second) < 0.001 && s.documents.front().analysisDone();
            },
            30000, QStringLiteral("document-back")))
            << "the open document stays: " << opened.first.toStdString() << ", " << opened.second << " s\n"
            << state.report();
        EXPECT_TRUE(ProgramRun::waitUntil([&] { return x.titleOf(*window) == title; }, 10000))
            << x.titleOf(*window).toStdString() << " is not " << title.toStdString();
        EXPECT_EQ(undoSteps(state.last()), edits) << state.report();
        if (state.last().documents.size() == 1) {
            EXPECT_EQ(state.last().documents.front().facts.number(QStringLiteral("redo steps")), 0.0) << state.report();
        }
        keepShot(x, *window, run, shot + QStringLiteral("after.png"));

        // Unchanged, the document closes without the question "Save Changes?", which nobody answers here.
        x.requestClose(*window);
        EXPECT_TRUE(program.waitForFinished(30000)) << titles(x, run) << "\n" << run.diagnostics();
        EXPECT_EQ(program.exitCode(), 0);
    }
}

} // namespace ProgramVowelChartRecordTest_detail
