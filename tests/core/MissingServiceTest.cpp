// A test whose service or tool is missing skips on a developer's machine, and under CI=true fails
// naming what it missed (a sound server that did not start must not leave a green run).
#include "common/ChildEntry.h"
#include "common/ChildRun.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <string>

namespace MissingServiceTestDetail {
const char* const childText = "no sound server (the test's own words)";
}

// Run by the test below, with CI set as it says.
CHILD_ENTRY(MissingServiceSkip, WithoutTheSoundServer)
{
    SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << MissingServiceTestDetail::childText;
}

TEST(MissingServiceSkip, SkipsOnADevelopersMachineAndFailsNamingTheServiceUnderCi)
{
    const struct
    {
        const char* ci;
        bool fails;
    } cases[] = {{"", false}, {"false", false}, {"1", false}, {"true", true}};
    for (const auto& c : cases) {
        const ChildRun run = ChildRun::runCase(ChildEntry::filter("MissingServiceSkip", "WithoutTheSoundServer"),
                                               {{QStringLiteral("CI"), QString::fromLatin1(c.ci)}}, 60000);
        ASSERT_TRUE(run.finished) << "CI=" << c.ci << "\n" << run.output;
        EXPECT_NE(run.output.find(MissingServiceTestDetail::childText), std::string::npos) << run.output;
        if (c.fails) {
            EXPECT_NE(run.exitCode, 0) << run.output;
            EXPECT_NE(run.output.find("[  FAILED  ]"), std::string::npos) << run.output;
            EXPECT_NE(run.output.find("PulseAudio is missing"), std::string::npos) << run.output;
        } else {
            EXPECT_EQ(run.exitCode, 0) << "CI=" << c.ci << "\n" << run.output;
            EXPECT_TRUE(run.skipped()) << "CI=" << c.ci << "\n" << run.output;
            EXPECT_EQ(run.output.find("PulseAudio is missing"), std::string::npos) << run.output;
        }
    }
}
