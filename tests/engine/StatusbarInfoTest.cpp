// The status-bar readout's texts (printf formatting, empty for values that are not finite, cut at 79
// characters) and what clear keeps.
#include "Engine/viewmodel/StatusbarInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace StatusbarInfoTests {

TEST(StatusbarInfo, LevelAndFrequencyTexts)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double level;
        const char* text;
    } levels[] = {{-6.04, "-6.0 dB"}, {0.05, "0.1 dB"}, {-120.0, "-120.0 dB"}, {nan, ""}, {inf, ""}, {-inf, ""}};
    for (const auto& c : levels) {
        StatusbarInfo info;
        info.levelText = QStringLiteral("old");
        info.setLevelDb(c.level);
        EXPECT_EQ(info.levelText, QString::fromLatin1(c.text)) << c.level;
    }
    const struct
    {
        int decimals;
        double frequency;
        const char* text;
    } frequencies[] = {{0, 440.4, "440 Hz"}, {2, 261.6256, "261.63 Hz"}, {0, nan, ""}};
    for (const auto& c : frequencies) {
        StatusbarInfo info;
        info.frequencyText = QStringLiteral("old");
        info.setFrequencyHz(c.decimals, c.frequency);
        EXPECT_EQ(info.frequencyText, QString::fromLatin1(c.text)) << c.frequency;
        EXPECT_EQ(info.frequency, -1.0) << "the frequency field is the caller's";
    }
    // 80 bytes: a text never passes 79 characters.
    StatusbarInfo wide;
    wide.setFrequencyHz(70, 1.0e10);
    EXPECT_EQ(wide.frequencyText.size(), 79);
}

TEST(StatusbarInfo, ClearKeepsTheTimeUnlessAsked)
{
    StatusbarInfo info;
    EXPECT_EQ(info.time, -1.0);
    EXPECT_EQ(info.frequency, -1.0);
    info.time = 1.5;
    info.frequency = 440.0;
    info.timeText = QStringLiteral("1.50 s");
    info.noteText = QStringLiteral("A4");
    info.setFrequencyHz(0, 440.0);
    info.setLevelDb(-3.0);
    info.extraText = QStringLiteral("extra");

    info.clear(false);
    EXPECT_EQ(info.time, 1.5);
    EXPECT_EQ(info.timeText, QStringLiteral("1.50 s"));
    EXPECT_EQ(info.frequency, -1.0);
    EXPECT_TRUE(info.noteText.isEmpty() && info.frequencyText.isEmpty() && info.levelText.isEmpty());
    EXPECT_EQ(info.extraText, QStringLiteral("extra"));

    info.clear(true);
    EXPECT_EQ(info.time, -1.0);
    EXPECT_TRUE(info.timeText.isEmpty());
}

} // namespace StatusbarInfoTests
