// The input level meter of the real program listens from the start: with nothing done by the user,
// the meter in the toolbar is empty while the microphone is silent and shows a tone played into it
// (a bar into its bright green part: the tone is 6 dB under full scale, the meter spans 60 dB).
// The program records from a null device of its own on a private sound server. Screenshots
// (level-meter-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR set, there.
#include "PrivateSoundDevices.h"
#include "ProgramRun.h"
#include "ProgramTake.h"
#include "ProgramWalk.h"
#include "X11Windows.h"
#include "common/MissingService.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace ProgramLevelMeterTest_detail {

/// The longest horizontal run of the meter bar's bright green in the top quarter of the window
/// (the toolbars; the panes below may have colours of their own).
int longestGreenRun(const QImage& shot)
{
    int longest = 0;
    for (int y = 0; y < shot.height() / 4; ++y) {
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            run = c.green() > 200 && c.red() < 130 && c.blue() < 130 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

TEST(ProgramLevelMeter, ShowsTheMicrophoneFromTheStartWithoutBeingAsked)
{
    SKIP_OR_FAIL_WITHOUT_DISPLAY(X11Windows());
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (scripts/test-services.sh starts one)";
    PrivateSoundDevices devices;
    ASSERT_TRUE(devices.ok()) << "a sound server of the test's own";
    ProgramRun run(QStringLiteral("level-meter"));
    ProgramTake program(run);
    ASSERT_NE(program.start(), nullptr) << run.diagnostics();
    ASSERT_TRUE(run.waitForLog(QStringLiteral("starting level meter"), 30000))
        << "the meter starts listening by itself\n"
        << run.diagnostics();

    QImage silent;
    // The window draws its toolbars a moment after it maps; the meter is empty throughout.
    ProgramRun::waitUntil([&] {
        silent = program.display().grab(program.window());
        return !silent.isNull() && longestGreenRun(silent) == 0;
    }, 5000);
    ProgramWalk::keepShot(program.display(), program.window(), run, QStringLiteral("level-meter-silent.png"));
    ASSERT_FALSE(silent.isNull());
    EXPECT_LT(longestGreenRun(silent), 3) << "a silent microphone leaves the meter empty";

    ASSERT_TRUE(ProgramTake::playTone(devices.feed, 440.0, 20.0));
    QImage sounding;
    const bool shown = ProgramRun::waitUntil([&] {
        sounding = program.display().grab(program.window());
        return longestGreenRun(sounding) >= 15;
    }, 15000);
    sounding.save(run.root() + QStringLiteral("/level-meter-tone.png"));
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        sounding.save(dir + QStringLiteral("/level-meter-tone.png"));
    EXPECT_TRUE(shown) << "the tone shows in the meter; longest green run " << longestGreenRun(sounding)
                       << " px, screenshots in " << run.root().toStdString() << "\n"
                       << run.diagnostics();
}

} // namespace ProgramLevelMeterTest_detail
