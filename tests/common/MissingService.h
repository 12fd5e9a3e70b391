#pragma once
// What a test does when a service or tool it needs is not there: the services the test script
// starts (scripts/test-services.sh: the test display, the session bus, the sound server, the JACK
// server) and the programs, data and locales the install script installs. On a developer's
// machine one of them may be missing, and the test skips. Under CI=true nothing may be missing:
// the test fails and names what it missed, so that a service that did not start, or died during
// the run, cannot leave a green run of skipped tests.
//
// In a test body (or a fixture's SetUp, or a void helper), in place of GTEST_SKIP():
//     if (!soundServerAnswers())
//         SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (...)";
// Skips for other reasons (no mount namespace, a test run as the child of another) stay GTEST_SKIP.
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>

namespace MissingService {

inline constexpr const char* display = "Xvfb";
inline constexpr const char* sessionBus = "D-Bus";
inline constexpr const char* soundServer = "PulseAudio";
inline constexpr const char* jack = "JACK";
inline constexpr const char* xdotool = "xdotool";

/// True when the run may miss nothing (CI=true).
inline bool mustBeThere()
{
    return qEnvironmentVariable("CI") == QStringLiteral("true");
}

inline ::testing::TestPartResult::Type outcome()
{
    return mustBeThere() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}

/// The failure's first words; a skip keeps the site's own text.
inline std::string heading(const char* what)
{
    if (!mustBeThere())
        return std::string();
    return std::string(what) + " is missing, and under CI=true every test service and tool must be there: ";
}

} // namespace MissingService

/// Skips the test, or under CI=true fails it naming `what` (one of the names above, or the package
/// that brings the program or data). Text streamed after it explains the case, as after GTEST_SKIP().
#define SKIP_OR_FAIL_WITHOUT(what)                                                                     \
    return GTEST_MESSAGE_AT_(__FILE__, __LINE__, "", ::MissingService::outcome())                      \
        << ::MissingService::heading(what)
