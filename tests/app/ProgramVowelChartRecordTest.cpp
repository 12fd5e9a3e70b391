// The vowel chart's record button in the real program on the test display, by real X input: it
// records the tone generator into the open recording. With nothing playing on the generator the
// take ends after a second with nothing in it. The recording stays exactly as it was -- no silence
// appended, no edit in the log, no mark of changes in the title, and the program ends without
// asking to save -- and the box names the tone generator as what stayed silent, not the recording
// device. Pictures: vowelchart-record-before.png (the chart and its strip),
// vowelchart-record-silent.png (the box), vowelchart-record-after.png (the recording, still empty).
#include "MessageBoxText.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "VowelChartOpening.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ProgramVowelChartRecordTest_detail {

using namespace ProgramWalk;

/// The chart strip's first button: record the tone generator (a separator follows it).
const QPoint recordButton(19, 43);

TEST(ProgramVowelChartRecord, NothingPlayingLeavesTheDocumentAsItWasAndTheBoxNamesTheToneGenerator)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("walk-vowelchart-record"));
    run.accessible(); // the box is read through the program's accessibility
    QProcess& program = run.start({}, true);
    std::optional<xcb_window_t> window =
        waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral(" - Lumarel")); }, 90000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(run.waitForLog(QStringLiteral("Created new file"), 90000)) << run.diagnostics();
    const QString title = x.titleOf(*window);
    ASSERT_FALSE(title.contains(QLatin1Char('*'))) << title.toStdString();

    std::string why;
    const std::optional<VowelChartOpening::Windows> opened = VowelChartOpening::openVowelChart(x, run, *window, why);
    ASSERT_TRUE(opened.has_value()) << why << "\n" << run.diagnostics();
    keepShot(x, opened->chart, run, QStringLiteral("vowelchart-record-before.png"));
    // Every edit of the document is logged with its new size; none may follow the take.
    const qsizetype edits = run.log().count(QStringLiteral("onModifyDataThroughCommand"));

    const qsizetype takes = run.log().count(QStringLiteral("Start recording"));
    ASSERT_TRUE(VowelChartOpening::clickIn(x, opened->chart, recordButton));
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return run.log().count(QStringLiteral("Start recording")) > takes; }, 20000))
        << run.diagnostics();
    // A click on the chart, as a user would try, plays nothing.
    const QRect chart = x.rectOf(opened->chart).value_or(QRect());
    ASSERT_TRUE(VowelChartOpening::clickIn(x, opened->chart, QPointF(chart.width() / 2.0, chart.height() * 0.6)));

    const std::optional<xcb_window_t> box = waitForDialog(x, run, QStringLiteral("Error"), 30000);
    ASSERT_TRUE(box.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    keepShot(x, *box, run, QStringLiteral("vowelchart-record-silent.png"));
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
    EXPECT_EQ(run.log().count(QStringLiteral("onModifyDataThroughCommand")), edits) << run.diagnostics();
    EXPECT_EQ(x.titleOf(*window).toStdString(), title.toStdString()) << "no mark of changes";
    keepShot(x, *window, run, QStringLiteral("vowelchart-record-after.png"));

    // Unchanged, the document closes without the question "Save Changes?", which nobody answers here.
    x.requestClose(*window);
    EXPECT_TRUE(program.waitForFinished(30000)) << titles(x, run) << "\n" << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace ProgramVowelChartRecordTest_detail
