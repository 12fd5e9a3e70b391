// Filling lookup tables: fade-out entries, alpha ramp, gamma, the hue generator, and the table's
// size and value-range bookkeeping.
#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/ColorGradientTable.h"

#include "core/ColorUtils.h"
#include "core/Logger.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdint>
#include <string>
#include <vector>

namespace ColorGradientTableTest {

constexpr std::uint32_t rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue, std::uint32_t alpha = 0)
{
    return red | (green << 8) | (blue << 16) | (alpha << 24);
}

std::uint32_t alphaOf(std::uint32_t c)
{
    return c >> 24;
}

// The sinebow colour the generator stores for hue h (alpha 0).
std::uint32_t sinebow(double h)
{
    const QColor c = sinebowColor(h);
    return rgb(static_cast<std::uint32_t>(c.red()), static_cast<std::uint32_t>(c.green()),
               static_cast<std::uint32_t>(c.blue()));
}

// Largest difference of the red, green and blue bytes.
int channelDistance(std::uint32_t a, std::uint32_t b)
{
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu);
        most = std::max(most, d < 0 ? -d : d);
    }
    return most;
}

const std::uint32_t background = rgb(200, 100, 50, 7);


TEST(ColorGradientTableFill, StopsWithFadeoutEntries)
{
    ColorGradientModel model(true);
    ColorGradientTable table(4096, 96);
    model.fillColorTable(table, background, 0.0f);
    const std::vector<std::uint32_t>& c = table.colors();
    ASSERT_EQ(c.size(), 4096u);
    EXPECT_EQ(c[96], rgb(0, 0, 0, 255));       // position 0
    EXPECT_EQ(c[4095], rgb(255, 0, 0, 255));   // 3999/4000: green has faded to 0
    EXPECT_EQ(model.colorAt(3999.0 / 4000.0), rgb(255, 0, 0));
    for (int i = 0; i < 96; ++i)
        ASSERT_EQ(c[static_cast<std::size_t>(i)], rgb(200, 100, 50, 255)) << i;

    // The nearest-stop rule blends from the background (transparent) to the first stop.
    model.setInterpolation(0);
    model.fillColorTable(table, background, 0.0f);
    EXPECT_EQ(c[0], rgb(200, 100, 50, 0));
    EXPECT_EQ(c[48], rgb(100, 50, 25, 128));
    EXPECT_EQ(c[95], rgb(2, 1, 1, 252));
    EXPECT_EQ(c[96], rgb(0, 0, 0, 255));
}

TEST(ColorGradientTableFill, AlphaRampOverTheFirstEntries)
{
    ColorGradientModel model(true);
    ColorGradientTable table(4096, 0);
    model.fillColorTable(table, background, 0.42f);
    const std::vector<std::uint32_t>& c = table.colors();
    EXPECT_EQ(alphaOf(c[0]), 0u);
    EXPECT_EQ(alphaOf(c[860]), 128u);
    EXPECT_EQ(alphaOf(c[1719]), 255u);
    EXPECT_EQ(c[860] & 0xFFFFFFu, model.colorAt(860.0 / 4096.0));
    for (std::size_t i = 1720; i < c.size(); ++i)
        ASSERT_EQ(alphaOf(c[i]), 255u) << i;

    // A ramp beyond the table stays inside it.
    model.fillColorTable(table, background, 3.0f);
    EXPECT_EQ(alphaOf(c[4095]), 255u);
    EXPECT_EQ(c.size(), 4096u);
}

TEST(ColorGradientTableFill, GammaDarkensAndClearsAlpha)
{
    ColorGradientModel model(true);
    model.gamma = 2.0;
    ColorGradientTable table(8, 0);
    model.fillColorTable(table, background, 0.0f);
    // Entries 3 and 4 are (255, 192, 0) and (255, 128, 0) before the gamma.
    EXPECT_EQ(table.colors()[3], rgb(255, 145, 0));
    EXPECT_EQ(table.colors()[4], rgb(255, 64, 0));
    for (std::uint32_t c : table.colors())
        EXPECT_EQ(alphaOf(c), 0u);

    model.fillColorTable(table, background, 0.5f);
    EXPECT_EQ(table.colors()[2], rgb(255, 255, 0, 128));
    EXPECT_EQ(alphaOf(table.colors()[4]), 0u);

    // A negative gamma must not overflow the bytes (0 to the power -1 is infinite).
    model.gamma = -1.0;
    model.fillColorTable(table, background, 0.0f);
    EXPECT_EQ(table.colors()[0], rgb(255, 255, 255));
}

TEST(ColorGradientTableFill, HueGeneratorIgnoresStops)
{
    ColorGradientModel model;
    model.loadFromString("<ColorGradient useGenerator=\"true\" generator=\"0\" offset=\"0.92\" range=\"1.0\"/>");
    ASSERT_EQ(model.stops.size(), 2u); // black and white, unused while the generator is on
    ColorGradientTable table(4096, 96);
    model.fillColorTable(table, background, 0.0f);
    const std::vector<std::uint32_t>& c = table.colors();
    // Hue runs from offset to offset + range over the gradient part. The hue of an entry is
    // computed around the range's centre, so it can differ from the direct value in the last bits;
    // one byte step of tolerance covers that.
    EXPECT_LE(channelDistance(c[96], sinebow(0.92)), 1);
    EXPECT_LE(channelDistance(c[4095], sinebow(0.92)), 1);
    EXPECT_LE(channelDistance(c[96 + 1000], sinebow(0.92 + 1000.0 / 3999.0 - 1.0)), 1);
    EXPECT_EQ(alphaOf(c[96]), 0u);
    EXPECT_EQ(alphaOf(c[3000]), 0u);
    // The fade-out region blends from the background to the first generated colour.
    EXPECT_EQ(c[0], rgb(200, 100, 50, 0));
    EXPECT_EQ(alphaOf(c[48]), 128u);
    EXPECT_LE(channelDistance(c[95], c[96]), 3);

    // Generator 1 generates nothing: fresh entries stay 0.
    model.generator = 1;
    ColorGradientTable fresh(16, 4);
    model.fillColorTable(fresh, background, 0.0f);
    EXPECT_EQ(fresh.colors()[4], 0u);
    EXPECT_EQ(fresh.colors()[15], 0u);
}

// Degenerate sizes: nothing to sample, one entry, nothing but fade-out.
TEST(ColorGradientTableFill, DegenerateSizes)
{
    ColorGradientModel generator;
    generator.useGenerator = true;
    ColorGradientModel stops(true);
    stops.setInterpolation(0);
    ColorGradientModel empty;
    empty.setInterpolation(0);
    for (ColorGradientModel* model : {&generator, &stops, &empty}) {
        for (auto [entries, fade] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{4, 4}, std::pair{3, 1}}) {
            ColorGradientTable table(entries, fade);
            model->fillColorTable(table, background, 0.0f);
            ASSERT_EQ(table.colors().size(), static_cast<std::size_t>(entries));
            if (fade > 0) {
                EXPECT_EQ(table.colors()[0], rgb(200, 100, 50, 0));
            }
        }
    }
    // Without stops the gradient part is opaque black.
    ColorGradientTable table(3, 1);
    empty.fillColorTable(table, background, 0.0f);
    EXPECT_EQ(table.colors()[1], rgb(0, 0, 0, 255));
    // With one generated entry its hue is the middle of the range.
    ColorGradientTable one(1, 0);
    generator.fillColorTable(one, background, 0.0f);
    EXPECT_LE(channelDistance(one.colors()[0], sinebow(0.42)), 1);
}

TEST(ColorGradientTableSize, ClampsWithOneMessagePerCorrection)
{
    const QString logPath = TestEnv::makeTempDir() + "/test.log";
    Logger::instance().open(logPath.toUtf8().constData(), 1, true);
    struct Case {
        int entries, fade, wantEntries, wantFade, messages;
    };
    const std::vector<Case> cases = {
        {200000, 5, 100000, 5, 1}, {10, 20, 10, 10, 1}, {-1, -1, 0, 0, 2}, {4096, 96, 4096, 96, 0},
        {100000, 100000, 100000, 100000, 0},
    };
    int messagesBefore = 0;
    for (const Case& c : cases) {
        ColorGradientTable table(1, 0);
        table.setNumEntries(c.entries, c.fade);
        EXPECT_EQ(table.numTableEntries(), c.wantEntries);
        EXPECT_EQ(table.numFadeoutEntries(), c.wantFade);
        Logger::instance().flush();
        QFile file(logPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const int messages = static_cast<int>(file.readAll().count("(Error)   ColorGradientTable::setNumEntries: "));
        EXPECT_EQ(messages - messagesBefore, c.messages) << c.entries << " " << c.fade;
        messagesBefore = messages;
    }
}

TEST(ColorGradientTableSize, ValueRangeAndDistinctColors)
{
    ColorGradientTable table(4096, 96);
    EXPECT_EQ(table.valueSpan(), 1.0);
    EXPECT_EQ(table.valueCenter(), 0.5);
    table.setValueRange(0.0, 60.0);
    EXPECT_EQ(table.valueSpan(), 60.0);
    EXPECT_EQ(table.valueCenter(), -30.0);
    EXPECT_EQ(table.indexCenter(), 2096.0);
    EXPECT_DOUBLE_EQ(table.indexPerValue(), 4000.0 / 60.0);
    EXPECT_DOUBLE_EQ(table.valuePerIndex(), 60.0 / 4000.0);
    table.setValueRange(10.0, 0.0);
    EXPECT_EQ(table.indexPerValue(), 0.0);
    table.setNumEntries(50, 50);
    table.setValueRange(10.0, 5.0);
    EXPECT_EQ(table.valuePerIndex(), 0.0);

    ColorGradientModel model(true);
    model.setInterpolation(0);
    ColorGradientTable small(8, 0);
    EXPECT_EQ(small.countDistinctColors(), 0);
    model.fillColorTable(small, 0, 0.0f);
    EXPECT_EQ(small.countDistinctColors(), 5); // black, green, yellow, orange, red
}

} // namespace ColorGradientTableTest
