// The real-audio tests need the headless sound server that test.sh starts; without it they skip.
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace SoundServerTest {

bool serverAnswers()
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return false;
    QProcess pactl;
    pactl.start("pactl", {"info"});
    return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

TEST(SoundServer, AnswersWhenTheTestScriptStartedIt)
{
    if (!serverAnswers())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (PULSE_SERVER unset or pactl fails)";
    QProcess pactl;
    pactl.start("pactl", {"list", "short", "sinks"});
    ASSERT_TRUE(pactl.waitForFinished(5000));
    EXPECT_TRUE(pactl.readAllStandardOutput().contains("ci_out"));
}

} // namespace SoundServerTest
