// A take closed while it records, in the real program on the test display: the take ends when the
// close is asked for, before "Save Changes?" shows. While the question waits the take does not
// grow, however much more the microphone hears; Yes saves what was recorded up to the close
// request, Cancel leaves the document open with the stopped take, No drops it. So for each way of
// closing: File > Close by its hotkey, the document tab's close button, and the window's close.
// The program records from a microphone of its own on a private sound server.
#include "PrivateSoundDevices.h"
#include "ProgramRun.h"
#include "ProgramTake.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/MissingService.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace ProgramCloseTakeTest_detail {

using namespace ProgramWalk;

/// The length of the one document, as the program reads it out; -1 without exactly one.
double documentSeconds(ProgramState& state)
{
    const ProgramState::Snapshot s = state.read();
    return s.documents.size() == 1 ? s.documents.front().facts.number(QStringLiteral("duration")) : -1.0;
}

/// Where the close button of the document's tab is: at the trailing end of the tab the program's
/// accessibility shows (the tab bar does not list the button itself), a square as tall as half the
/// tab, centred that far in from the end. Nothing when no tab shows.
std::optional<QPoint> tabCloseButton(AccessibleTexts& bus)
{
    for (const AccessibleTexts::Ref& root : bus.applications()) {
        std::vector<AccessibleTexts::Ref> queue;
        for (const AccessibleTexts::Ref& top : bus.children(root))
            queue.push_back(top);
        for (std::size_t i = 0; i < queue.size() && i < 5000; ++i) {
            if (bus.roleOf(queue[i]) == QStringLiteral("page tab"))
                if (const std::optional<QRect> tab = bus.extentsOf(queue[i]); tab && !tab->isEmpty())
                    return QPoint(tab->right() - tab->height() / 2, tab->center().y());
            for (const AccessibleTexts::Ref& child : bus.children(queue[i]))
                queue.push_back(child);
        }
    }
    return std::nullopt;
}

enum class Close { Hotkey, TabButton, Window };
enum class Answer { Cancel, No, Yes };

TEST(ProgramCloseTake, TheTakeEndsWhenTheCloseIsAskedFor)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (scripts/test-services.sh starts one)";
    const struct
    {
        const char* name;
        Close close;
        std::vector<Answer> answers; ///< one close asked for each
    } cases[] = {
        {"File > Close by its hotkey, cancelled, then saved", Close::Hotkey, {Answer::Cancel, Answer::Yes}},
        {"the window's close, cancelled, then saved", Close::Window, {Answer::Cancel, Answer::Yes}},
        {"the tab's close button, dropped", Close::TabButton, {Answer::No}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateSoundDevices devices;
        ASSERT_TRUE(devices.ok()) << "a sound server of the test's own";
        ProgramRun run(QStringLiteral("close-take"));
        ProgramState& state = run.state(); // the program reads out the take's length
        ProgramTake take(run);
        QProcess* program = take.start();
        ASSERT_NE(program, nullptr) << run.diagnostics();
        ASSERT_TRUE(take.record()) << state.report() << "\n" << run.diagnostics();
        ASSERT_TRUE(take.reaches(1.0)) << state.report() << "\n" << run.diagnostics();

        X11Keys keys;
        double taken = 0.0; // the length the question left the take at
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            const Answer answer = c.answers[i];
            SCOPED_TRACE(i == 0 ? "the first close" : "the close after the Cancel");
            const double before = documentSeconds(state);
            switch (c.close) {
            case Close::Hotkey:
                ASSERT_TRUE(keys.focus(take.window()));
                ASSERT_TRUE(keys.press(take.window(), QStringLiteral("ctrl+w")));
                break;
            case Close::TabButton: {
                const std::optional<QPoint> button = tabCloseButton(run.accessible());
                ASSERT_TRUE(button.has_value()) << "the document has a tab";
                ASSERT_TRUE(XdoTool::click(*button));
                break;
            }
            case Close::Window:
                x.requestClose(take.window());
                break;
            }
            const std::optional<xcb_window_t> question = waitForDialog(x, run, QStringLiteral("Save Changes?"), 20000);
            ASSERT_TRUE(question.has_value()) << titles(x, run) << "\n" << run.diagnostics();

            // More sound reaches the microphone while the question waits; the take stays as long
            // as it was when the close was asked for.
            const double asked = documentSeconds(state);
            EXPECT_GE(asked, before) << "nothing recorded before the close is lost";
            ASSERT_TRUE(ProgramTake::playTone(devices.feed, 440.0, 1.5));
            ASSERT_TRUE(ProgramTake::tonePlayed(30000)) << "the server played the tone";
            const double waited = documentSeconds(state);
            EXPECT_EQ(waited, asked) << "the take grew by " << waited - asked << " s while the question waited";
            if (i == 0)
                taken = asked;
            else
                EXPECT_EQ(asked, taken) << "the take stayed stopped after the Cancel";

            ASSERT_TRUE(keys.focus(*question)) << "the question takes the focus";
            const char* key = answer == Answer::Yes ? "y" : answer == Answer::No ? "n" : "Escape";
            ASSERT_TRUE(keys.press(*question, QString::fromLatin1(key)));
            ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.viewable(*question); }, 20000)) << "the question is answered";

            if (answer == Answer::Cancel) {
                // The document stays open with the stopped take: more sound does not reach it.
                ASSERT_TRUE(ProgramTake::playTone(devices.feed, 440.0, 1.0));
                ASSERT_TRUE(ProgramTake::tonePlayed(30000));
                EXPECT_EQ(documentSeconds(state), taken) << "the cancelled close left the take stopped and open";
                EXPECT_EQ(program->state(), QProcess::Running);
                continue;
            }
            if (answer == Answer::No) {
                EXPECT_TRUE(ProgramRun::waitUntil([&] { return documentSeconds(state) != taken; }, 30000))
                    << "the take's document closes: " << state.report();
                EXPECT_TRUE(QDir(documentsFolder(run)).entryList(QDir::Files).isEmpty()) << "nothing is saved";
                break;
            }
            // Yes: the new recording is saved under a name of the user's choice.
            const std::optional<xcb_window_t> dialog = waitForDialog(x, run, QStringLiteral("Save As"), 20000);
            ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
            const QString path = documentsFolder(run) + QStringLiteral("/take.wav");
            ASSERT_TRUE(answerFileDialog(keys, run.accessible(), *dialog, path));
            // Saved, the document closes (with the window, the program ends).
            ASSERT_TRUE(ProgramRun::waitUntil(
                [&] { return program->state() == QProcess::NotRunning || documentSeconds(state) != taken; }, 30000))
                << state.report() << "\n" << run.diagnostics();
            const std::optional<ProgramEndToEndSound::Samples> saved = ProgramEndToEndSound::read(path);
            ASSERT_TRUE(saved.has_value() && saved->channels == 1 && saved->rate > 0);
            // The take is written in blocks; the saved file holds the take as it was at the close
            // request, to within one (a hundredth of a second covers any device's).
            const double savedSeconds = double(saved->values.size()) / saved->rate;
            EXPECT_NEAR(savedSeconds, taken, 0.01) << "saved " << savedSeconds << " s of a take " << taken << " s long";
        }
        if (c.close == Close::Window && !c.answers.empty() && c.answers.back() != Answer::Cancel) {
            EXPECT_TRUE(program->waitForFinished(30000)) << "the window closed\n" << run.diagnostics();
            EXPECT_EQ(program->exitCode(), 0);
        }
    }
}

} // namespace ProgramCloseTakeTest_detail
