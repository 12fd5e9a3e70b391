// The recording time left on a disk: GB only above 1 GB, whole minutes up to 60, the one-hour form
// below two hours and the hours form from two hours on; an unreadable volume gives no text.
#include "Engine/filestore/RemainingRecordingTime.h"

#include "common/TestMain.h"
#include "core/StringTableQt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace RemainingRecordingTimeTests {

TEST(RemainingRecordingTime, SizeUnitAndTimeFormsFollowTheFreeBytes)
{
    struct Case
    {
        uint64_t freeBytes;
        int bytesPerSecond;
        const char* text;
    };
    const Case cases[] = {
        // 44100 Hz, 16 bit, two channels.
        {uint64_t{2} << 30, 176400, "2.0 GB remaining (3 hours and 22 minutes)"},
        {uint64_t{1} << 30, 176400, "1024.0 MB remaining (1 hour and 41 minutes)"}, // GB only above 1 GB
        {(uint64_t{1} << 30) + 1, 176400, "1.0 GB remaining (1 hour and 41 minutes)"},
        // 100000 bytes a second: 6,000,000 bytes a minute.
        {360000000, 100000, "343.3 MB remaining (60 minutes)"},
        {366000000, 100000, "349.0 MB remaining (1 hour and 1 minutes)"},
        {714000000, 100000, "680.9 MB remaining (1 hour and 59 minutes)"},
        {720000000, 100000, "686.6 MB remaining (2 hours and 0 minutes)"},
        {725999999, 100000, "692.4 MB remaining (2 hours and 0 minutes)"}, // minutes truncated
        {5 << 20, 0, "5.0 MB remaining (0 minutes)"},                      // no byte rate yet
        {0, 176400, "0.0 MB remaining (0 minutes)"},
    };
    StringTableQt texts;
    for (const Case& c : cases)
        EXPECT_EQ(remainingRecordingTimeText(&texts, c.freeBytes, c.bytesPerSecond), c.text)
            << c.freeBytes << " bytes at " << c.bytesPerSecond;
}

TEST(RemainingRecordingTime, FolderTextIsEmptyWhenTheVolumeCannotBeRead)
{
    StringTableQt texts;
    std::string out = "old";
    remainingRecordingTimeText(&texts, "", 176400, out);
    EXPECT_EQ(out, "");
    out = "old";
    remainingRecordingTimeText(&texts, nullptr, 176400, out);
    EXPECT_EQ(out, "");

    const std::string folder = TestEnv::makeTempDir(QStringLiteral("space")).toStdString();
    remainingRecordingTimeText(&texts, folder.c_str(), 176400, out);
    EXPECT_NE(out.find(" remaining ("), std::string::npos) << out;
}

} // namespace RemainingRecordingTimeTests
