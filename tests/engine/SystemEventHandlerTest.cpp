// The device-change timer's interval around a resume, read on a clock the test sets: 8000 ms while
// at most 29999 ms have passed since the resume, 1500 ms from 30000 ms on and before any resume; a
// resume counts only after a suspend (or a display off), and a resume without one does not move
// the window, a new sleep does. (Debouncing and the log lines: AppEngineTransportTest.)
#include "Engine/audio/SystemEventHandler.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace SystemEventHandlerTests {

using Handler = SystemEventHandler;

/// A power event at a time on the test's clock (ms).
struct At
{
    std::int64_t ms;
    int event;
};

TEST(SystemEventHandler, TheSettlingWaitLastsThirtySecondsFromTheResumeThatFollowedASuspend)
{
    struct Case
    {
        const char* name;
        std::vector<At> power;
        std::int64_t changeAt; ///< when the device change comes
        int interval;
    };
    const Case cases[] = {
        {"no resume yet", {}, 5000, Handler::deviceChangeDelayMs},
        {"right at the resume", {{1000, Handler::Suspend}, {2000, Handler::Resume}}, 2000, Handler::settlingDelayMs},
        {"29999 ms after the resume", {{1000, Handler::Suspend}, {2000, Handler::Resume}}, 31999, Handler::settlingDelayMs},
        {"30000 ms after the resume", {{1000, Handler::Suspend}, {2000, Handler::Resume}}, 32000, Handler::deviceChangeDelayMs},
        {"display on after display off", {{0, Handler::DisplayOff}, {100, Handler::DisplayOn}}, 30099, Handler::settlingDelayMs},
        {"a resume without a suspend before it", {{2000, Handler::Resume}}, 2000, Handler::deviceChangeDelayMs},
        {"a second resume does not restart the window",
         {{0, Handler::Suspend}, {1000, Handler::Resume}, {20000, Handler::Resume}},
         31000,
         Handler::deviceChangeDelayMs},
        {"a new sleep restarts it",
         {{0, Handler::Suspend}, {1000, Handler::Resume}, {20000, Handler::Suspend}, {25000, Handler::Resume}},
         54999,
         Handler::settlingDelayMs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int64_t now = 0;
        Handler handler(nullptr, nullptr, [&] { return now; });
        for (const At& at : c.power) {
            now = at.ms;
            handler.onPowerEvent(at.event);
        }
        now = c.changeAt;
        handler.onAudioDevicesChanged();
        EXPECT_TRUE(handler.isTimerActive());
        EXPECT_EQ(handler.timerInterval(), c.interval);
    }
}

} // namespace SystemEventHandlerTests
