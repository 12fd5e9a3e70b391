// The vowel chart's record button in the real program on the test display, by real X input: it
// records the tone generator into the open recording, or -- when the open document is a file, which
// a take cannot go into -- into a new recording in its place. With nothing playing on the generator
// the take ends after a second with nothing in it, and nothing changes: the document that was open
// is open again with its name and length (a file that the new recording replaced comes back), no
// silence is appended, no edit is logged, the title shows no mark of changes, and the program ends
// without asking to save; the box names the tone generator as what stayed silent, not the
// recording device. A vowel's symbol pressed as the take starts sounds on the generator and goes
// into the take, which the record button ends; that recording then stays. Pictures: vowelchart-record-<case>-before.png (the chart and its strip),
// -silent.png (the box), -after.png (the document, as it was).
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

/// The chart strip's first button: record the tone generator (a separator follows it).
const QPoint recordButton(19, 43);

/// The one document the program shows: its name and its length in seconds; nothing while it
/// shows none or more than one.
std::optional<std::pair<QString, double>> shownDocument(const ProgramState::Snapshot& s)
{
    if (s.documents.size() != 1)
        return std::nullopt;
    return std::make_pair(s.documents.front().name, s.documents.front().facts.number(QStringLiteral("duration")));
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
        ASSERT_TRUE(run.waitForLog(c.file ? QStringLiteral("Opened file") : QStringLiteral("Created new file"), 90000))
            << run.diagnostics();
        ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return shownDocument(s).has_value(); }, 60000,
                                  QStringLiteral("document")))
            << state.report();
        ASSERT_TRUE(state.settle(60000)) << state.report();
        const std::pair<QString, double> opened = *shownDocument(state.last());
        const QString title = x.titleOf(*window);
        ASSERT_FALSE(title.contains(QLatin1Char('*'))) << title.toStdString();
        if (c.file) {
            ASSERT_TRUE(title.startsWith(QStringLiteral("vowel.wav"))) << title.toStdString();
            ASSERT_NEAR(opened.second, 3.0, 0.01) << state.report();
        }

        std::string why;
        const std::optional<VowelChartOpening::Windows> chart = VowelChartOpening::openVowelChart(x, run, *window, why);
        ASSERT_TRUE(chart.has_value()) << why << "\n" << run.diagnostics();
        keepShot(x, chart->chart, run, shot + QStringLiteral("before.png"));
        // Every edit of the document is logged with its new size; none may follow the take.
        const qsizetype edits = run.log().count(QStringLiteral("onModifyDataThroughCommand"));

        const qsizetype takes = run.log().count(QStringLiteral("Start recording"));
        ASSERT_TRUE(VowelChartOpening::clickIn(x, chart->chart, recordButton));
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
        ASSERT_TRUE(ProgramRun::waitUntil([&] { return run.log().count(QStringLiteral("Start recording")) > takes; }, 20000))
            << run.diagnostics();
        if (c.vowel) {
            // The vowel goes into a new recording in the file's place; the take goes on (more
            // vowels may follow) until the record button ends it, and the recording stays.
            const auto recorded = [&](const ProgramState::Snapshot& s) {
                const auto shown = shownDocument(s);
                return shown && shown->first != opened.first && shown->second > 1.0;
            };
            EXPECT_TRUE(state.waitFor(recorded, 30000, QStringLiteral("recording"))) << "the take grows\n" << state.report();
            ASSERT_TRUE(VowelChartOpening::clickIn(x, chart->chart, recordButton));
            EXPECT_TRUE(run.waitForLog(QStringLiteral("Stopping recording"), 20000)) << run.diagnostics();
            EXPECT_TRUE(state.waitFor(
                [&](const ProgramState::Snapshot& s) { return recorded(s) && s.documents.front().analysisDone(); }, 30000,
                QStringLiteral("recorded")))
                << "a recording of the vowel\n" << state.report();
            EXPECT_FALSE(run.log().contains(QStringLiteral("The take recorded no audio"))) << run.diagnostics();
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

        EXPECT_TRUE(run.log().contains(QStringLiteral("The tone generator delivered nothing"))) << run.diagnostics();
        EXPECT_TRUE(run.waitForLog(QStringLiteral("The take recorded no audio; the document is left as it was"), 20000))
            << run.diagnostics();
        // The document that was open, by its name and length, once the program shows it settled.
        EXPECT_TRUE(state.waitFor(
            [&](const ProgramState::Snapshot& s) {
                const auto shown = shownDocument(s);
                return shown && shown->first == opened.first && std::abs(shown->second - opened.second) < 0.001 &&
                       s.documents.front().analysisDone();
            },
            30000, QStringLiteral("document-back")))
            << "the open document stays: " << opened.first.toStdString() << ", " << opened.second << " s\n"
            << state.report();
        EXPECT_TRUE(ProgramRun::waitUntil([&] { return x.titleOf(*window) == title; }, 10000))
            << x.titleOf(*window).toStdString() << " is not " << title.toStdString();
        EXPECT_EQ(run.log().count(QStringLiteral("onModifyDataThroughCommand")), edits) << run.diagnostics();
        keepShot(x, *window, run, shot + QStringLiteral("after.png"));

        // Unchanged, the document closes without the question "Save Changes?", which nobody answers here.
        x.requestClose(*window);
        EXPECT_TRUE(program.waitForFinished(30000)) << titles(x, run) << "\n" << run.diagnostics();
        EXPECT_EQ(program.exitCode(), 0);
    }
}

} // namespace ProgramVowelChartRecordTest_detail
