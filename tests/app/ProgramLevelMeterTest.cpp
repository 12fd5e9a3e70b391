// The input level meter of the real program listens from the start: with nothing done by the user,
// the meter in the toolbar is empty while the microphone is silent and shows a tone played into it
// (the tone is 6 dB under full scale, the meter spans 60 dB). The meter is read as the program
// drew it, through its accessible node (InputLevelFacts). The program records from a null device
// of its own on a private sound server. Screenshots (level-meter-*.png) are kept in the run's
// folder and, with LUMAREL_SCREENSHOT_DIR set, there.
#include "InputLevelFacts.h"
#include "PrivateSoundDevices.h"
#include "ProgramRun.h"
#include "ProgramTake.h"
#include "ProgramWalk.h"
#include "X11Windows.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

namespace ProgramLevelMeterTest_detail {

using Meter = InputLevelFacts::Meter;

TEST(ProgramLevelMeter, ShowsTheMicrophoneFromTheStartWithoutBeingAsked)
{
    SKIP_OR_FAIL_WITHOUT_DISPLAY(X11Windows());
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (scripts/test-services.sh starts one)";
    PrivateSoundDevices devices;
    ASSERT_TRUE(devices.ok()) << "a sound server of the test's own";
    ProgramRun run(QStringLiteral("level-meter"));
    InputLevelFacts meter(run.accessible());
    ASSERT_TRUE(run.stateBusStarted());
    ProgramTake program(run);
    ASSERT_NE(program.start(), nullptr) << run.diagnostics();

    std::optional<Meter> silent = meter.waitFor([](const Meter& m) { return m.listening(); }, 30000);
    ProgramWalk::keepShot(program.display(), program.window(), run, QStringLiteral("level-meter-silent.png"));
    ASSERT_TRUE(silent && silent->listening())
        << "the meter starts listening by itself: " << InputLevelFacts::describe(silent) << "\n"
        << run.diagnostics();
    EXPECT_EQ(silent->bar(), 0.0) << "a silent microphone leaves the meter empty: " << InputLevelFacts::describe(silent);

    ASSERT_TRUE(ProgramTake::playTone(devices.feed, 440.0, 20.0));
    // The tone's peak is at -6 dB, its RMS at -9 dB: the bar reaches well into the meter's upper
    // half and stays under full scale.
    const std::optional<Meter> sounding = meter.waitFor([](const Meter& m) { return m.levelDb() > -20.0; }, 15000);
    ProgramWalk::keepShot(program.display(), program.window(), run, QStringLiteral("level-meter-tone.png"));
    ASSERT_TRUE(sounding);
    EXPECT_GT(sounding->levelDb(), -20.0) << "the tone shows in the meter: " << InputLevelFacts::describe(sounding)
                                          << ", screenshots in " << run.root().toStdString() << "\n"
                                          << run.diagnostics();
    EXPECT_LT(sounding->levelDb(), -1.0) << InputLevelFacts::describe(sounding);
    EXPECT_LT(sounding->bar(), 1.0);
}

} // namespace ProgramLevelMeterTest_detail
