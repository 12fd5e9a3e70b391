// Copying a recording's frequency items onto another recording in the real program on the test
// display, every step by the real pointer: a tone saved with two free rulers, a filter band and two
// screen sliders is opened from the command line; Edit > Copy Special... > Copy All Frequency Items
// is clicked in its submenu; File > Open Local File opens a plain tone (which takes the first one's
// place); Edit > Paste gives it the rulers, the band and the sliders, and Edit > Undo takes them away
// again. What the second recording holds is read from its session record (what a crash restore
// brings back), which the program writes after every change.
//
// Screenshots (overlaypaste-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR set,
// written there.
#include "PointerMenus.h"
#include "ProgramRun.h"
#include "ProgramSliderRecord.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include "common/TestWav.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace ProgramOverlayPasteTest_detail {

using namespace ProgramWalk;

bool writeTone(const QString& path, double hz, const char* comment)
{
    constexpr int rate = 44100;
    return TestWav::write(path, {.rate = rate, .comment = comment}, 4 * rate,
                          [hz](int i, int) { return short(9000.0 * std::sin(2.0 * M_PI * hz * double(i) / rate)); });
}

const char* const frequencyItems =
    "<Harvelin releaseVersion=\"7\"><SliderData temporal=\"false\" numSliders=\"2\"><Sliders>"
    "<Note f=\"220.0\" o=\"3\" b=\"0.0\"/><Note f=\"330.0\" o=\"3\" b=\"1.0\" e=\"2.0\"/></Sliders>"
    "<Rulers><Ruler f=\"700\"/><Ruler f=\"1500\"/></Rulers>"
    "<FrequencyFilter inclusive=\"true\"><Filter lowerFrequency=\"500\" upperFrequency=\"800\"/></FrequencyFilter>"
    "</SliderData></Harvelin>";

/// The record of the file `path`: its "SliderData" element once it satisfies `holds`.
template <typename Holds>
std::string waitForRecord(const ProgramRun& run, const QString& path, Holds holds, int ms)
{
    return ProgramSliderRecord::waitForRecord(run, holds, ms, path);
}

/// What a record must hold to carry the copied items.
bool holdsTheItems(const std::string& record)
{
    for (const char* part : {"<Ruler f=\"700.0\"/>", "<Ruler f=\"1500.0\"/>", "lowerFrequency=\"500.0\" upperFrequency=\"800.0\"",
                             "<Note f=\"220.0\"", "<Note f=\"330.0\"", "numSliders=\"2\""})
        if (record.find(part) == std::string::npos)
            return false;
    return true;
}

TEST(ProgramOverlayPaste, FrequencyItemsCopiedFromOneRecordingArriveOnAnotherAndUndoTakesThemBack)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);

    ProgramRun run(QStringLiteral("walk-overlaypaste"));
    run.accessible(); // the file dialog is read through the program's accessibility
    const QString documents = documentsFolder(run);
    ASSERT_FALSE(documents.isEmpty());
    const QString source = documents + QStringLiteral("/marked.wav");
    const QString target = documents + QStringLiteral("/plain.wav");
    ASSERT_TRUE(writeTone(source, 220.0, frequencyItems));
    ASSERT_TRUE(writeTone(target, 440.0, nullptr));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";

    QProcess& program = run.start({source}, true);
    std::optional<xcb_window_t> window =
        waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("marked.wav")); }, 90000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    // The window once the program has settled on what it shows (its analysis done, every frame
    // presented), kept as `name`.
    const auto keepSettled = [&](const QString& name) {
        EXPECT_TRUE(state.settle(60000)) << name.toStdString() << ": " << state.report();
        keepShot(x, *window, run, name);
    };
    const std::string sourceRecord = waitForRecord(run, source, holdsTheItems, 60000);
    ASSERT_TRUE(holdsTheItems(sourceRecord)) << "the file's comment gave it its items: " << sourceRecord;
    keepSettled(QStringLiteral("overlaypaste-source.png"));

    // ---- Edit > Copy Special... > Copy All Frequency Items: what the paste below brings over.
    std::string why;
    std::vector<AccessibleMenus::Entry> special;
    ASSERT_TRUE(PointerMenus::chooseNamed(x, run, *window, QStringLiteral("Edit"),
                                          {QStringLiteral("Copy Special..."), QStringLiteral("Copy All Frequency Items")},
                                          &special, &why))
        << why;

    // ---- File > Open Local File...: the plain tone takes the window.
    std::optional<xcb_window_t> dialog;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        PointerMenus::chooseNamed(x, run, *window, QStringLiteral("File"), QStringLiteral("Open Local File..."), nullptr, &why);
        dialog = waitForDialog(x, run, QStringLiteral("Open Audio or Video File"), 10000);
    }
    ASSERT_TRUE(dialog.has_value()) << why << "\n" << titles(x, run) << "\n" << run.diagnostics();
    X11Keys keys;
    ASSERT_TRUE(answerFileDialog(keys, run.accessible(), *dialog, target));
    window = waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("plain.wav")); }, 60000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    const std::string plain = waitForRecord(run, target, [](const std::string& r) { return !r.empty(); }, 60000);
    ASSERT_FALSE(plain.empty()) << run.diagnostics();
    EXPECT_EQ(plain.find("<Rulers>"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("<FrequencyFilter"), std::string::npos) << plain;
    keepSettled(QStringLiteral("overlaypaste-target.png"));

    // The undo steps of the document shown, as the program counts them; -1 without one.
    const auto undoSteps = [](const ProgramState::Snapshot& s) {
        return s.documents.size() == 1 ? int(s.documents.front().facts.number(QStringLiteral("undo steps"))) : -1;
    };
    // The Edit menu's entry `entry` clicked with the pointer, until the document's undo steps moved by
    // `steps` (the paste one more, its undo one fewer).
    const auto editEntry = [&](const QString& entry, int steps) {
        const int before = undoSteps(state.read());
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!PointerMenus::chooseNamed(x, run, *window, QStringLiteral("Edit"), entry, nullptr, &why))
                continue;
            if (state.waitFor([&](const ProgramState::Snapshot& s) { return undoSteps(s) == before + steps; }, 10000,
                              QStringLiteral("undo steps")))
                return true;
        }
        return false;
    };

    // ---- Edit > Paste: the rulers, the band and the sliders arrive.
    ASSERT_TRUE(editEntry(QStringLiteral("Paste"), 1)) << why << "\n" << state.report() << "\n" << run.diagnostics();
    const std::string pasted = waitForRecord(run, target, holdsTheItems, 20000);
    EXPECT_TRUE(holdsTheItems(pasted)) << pasted;
    keepSettled(QStringLiteral("overlaypaste-pasted.png"));

    // ---- Edit > Undo: the recording's items as they were before the paste.
    ASSERT_TRUE(editEntry(QStringLiteral("Undo"), -1)) << why << "\n" << state.report() << "\n" << run.diagnostics();
    const std::string undone = waitForRecord(run, target, [&](const std::string& r) { return r == plain; }, 20000);
    EXPECT_EQ(undone, plain) << "Undo gives back the items the recording had";
    keepSettled(QStringLiteral("overlaypaste-undone.png"));

    ASSERT_TRUE(endWithoutSaving(x, run, program, *window, 30000)) << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace ProgramOverlayPasteTest_detail
