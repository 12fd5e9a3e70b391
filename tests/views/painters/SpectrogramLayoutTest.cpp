// The CPU side of the spectrogram painter: which ring rows new columns are uploaded to, how the
// visible columns are cut into instanced segments, the frequency strip and its 16-bit indices,
// and the colour-map image.
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/ColorGradientTable.h"
#include "views/painters/SpectrogramColorMap.h"
#include "views/painters/SpectrogramGeometry.h"
#include "views/painters/SpectrogramRing.h"
#include "views/painters/SpectrogramSegments.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Piece = SpectrogramRing::Piece;

struct RingCase
{
    const char* what;
    int first, end, capacity, start, origin;
    std::vector<Piece> expected;
};

bool operator==(const Piece& a, const Piece& b)
{
    return a.sourceColumn == b.sourceColumn && a.row == b.row && a.rows == b.rows;
}
} // namespace

TEST(SpectrogramRing, UploadsColumnsIntoTheirRingRowsSplittingAtTheEnd)
{
    // Ring of 100 rows; the first visible column (origin 1000) lives in row `start`.
    const RingCase cases[] = {
        {"inside the ring", 1000, 1010, 100, 20, 1000, {{0, 20, 10}}},
        {"ends exactly at the ring end: one piece", 1070, 1080, 100, 20, 1000, {{0, 90, 10}}},
        {"crosses the ring end: two pieces", 1075, 1090, 100, 20, 1000, {{0, 95, 5}, {5, 0, 10}}},
        {"entirely beyond the end: wrapped", 1085, 1095, 100, 20, 1000, {{0, 5, 10}}},
        {"the whole ring from a wrapped start", 1000, 1100, 100, 60, 1000, {{0, 60, 40}, {40, 0, 60}}},
        {"empty run", 1010, 1010, 100, 20, 1000, {}},
        {"reversed run", 1020, 1010, 100, 20, 1000, {}},
        {"no ring", 1000, 1010, 0, 0, 1000, {}},
        // Columns without a ring row are cut off, never written past the texture.
        {"longer than the ring", 1000, 1250, 100, 0, 1000, {{0, 0, 100}}},
        {"starts before the visible range", 990, 1005, 100, 0, 1000, {{10, 0, 5}}},
        {"entirely before the visible range", 900, 990, 100, 0, 1000, {}},
        {"a start row outside the ring is wrapped", 1000, 1010, 100, 250, 1000, {{0, 50, 10}}},
        {"a negative start row is wrapped", 1000, 1010, 100, -5, 1000, {{0, 95, 5}, {5, 0, 5}}},
    };
    for (const RingCase& c : cases) {
        std::array<Piece, 2> out;
        const int n = SpectrogramRing::plan(c.first, c.end, c.capacity, c.start, c.origin, out);
        ASSERT_EQ(n, int(c.expected.size())) << c.what;
        int rows = 0;
        for (int i = 0; i < n; ++i) {
            EXPECT_TRUE(out[std::size_t(i)] == c.expected[std::size_t(i)])
                << c.what << ": piece " << i << " is (" << out[std::size_t(i)].sourceColumn << ", "
                << out[std::size_t(i)].row << ", " << out[std::size_t(i)].rows << ")";
            EXPECT_GE(out[std::size_t(i)].row, 0) << c.what;
            EXPECT_LE(out[std::size_t(i)].row + out[std::size_t(i)].rows, c.capacity) << c.what;
            rows += out[std::size_t(i)].rows;
        }
        EXPECT_LE(rows, c.capacity) << c.what;
    }
}

TEST(SpectrogramSegments, CutsTheValidColumnsAtTheSelectionAndTheRingEnd)
{
    struct Case
    {
        const char* what;
        int validFirst, validEnd, selFirst, selEnd, capacity, start;
        int count;
        std::vector<SpectrogramSegments::Segment> expected;
    };
    using S = SpectrogramSegments::Segment;
    const Case cases[] = {
        {"no selection", 0, 100, 0, 0, 100, 0, 1, {S{0, 100, 0, false}}},
        {"selection covers everything", 0, 100, -20, 300, 100, 0, 1, {S{0, 100, 0, true}}},
        {"selection touching neither end", 0, 100, 30, 60, 100, 0, 3,
         {S{30, 60, 30, true}, S{0, 30, 0, false}, S{60, 100, 60, false}}},
        {"selection at the left end", 0, 100, 0, 40, 100, 0, 2, {S{0, 40, 0, true}, S{40, 100, 40, false}}},
        {"parts beyond the ring end move down", 0, 100, 30, 60, 100, 70, 3,
         {S{0, 30, 30, true}, S{70, 100, 0, false}, S{30, 70, 60, false}}},
        {"the selected part crosses the ring end: a fourth segment", 0, 100, 20, 50, 100, 60, 4,
         {S{80, 100, 20, true}, S{0, 10, 40, true}, S{60, 80, 0, false}, S{10, 60, 50, false}}},
        {"the right part crosses the ring end", 0, 100, 10, 30, 100, 50, 4,
         {S{60, 80, 10, true}, S{50, 60, 0, false}, S{80, 100, 30, false}, S{0, 50, 50, false}}},
        {"only some columns valid", 10, 50, 0, 0, 100, 0, 1, {S{10, 50, 10, false}}},
        {"no valid columns", 50, 50, 0, 0, 100, 0, 0, {}},
        {"no ring", 0, 100, 0, 0, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SpectrogramSegments segments;
        segments.build(c.validFirst, c.validEnd, c.selFirst, c.selEnd, c.capacity, c.start);
        ASSERT_EQ(segments.count(), c.count) << c.what;
        ASSERT_LE(segments.count(), SpectrogramSegments::maxSegments) << c.what;
        ASSERT_EQ(segments.instanceData().size(), std::size_t(c.count * SpectrogramSegments::floatsPerSegment));
        int columns = 0;
        for (int i = 0; i < c.count; ++i) {
            const S& got = segments.at(i);
            const S& want = c.expected[std::size_t(i)];
            EXPECT_EQ(got.firstRow, want.firstRow) << c.what << " segment " << i;
            EXPECT_EQ(got.endRow, want.endRow) << c.what << " segment " << i;
            EXPECT_EQ(got.screenStart, want.screenStart) << c.what << " segment " << i;
            EXPECT_EQ(got.selected, want.selected) << c.what << " segment " << i;
            EXPECT_GE(got.firstRow, 0);
            EXPECT_LE(got.endRow, c.capacity);
            columns += got.endRow - got.firstRow;
        }
        EXPECT_EQ(columns, std::max(0, c.count > 0 ? c.validEnd - c.validFirst : 0)) << c.what;
    }
}

TEST(SpectrogramSegments, InstanceDataMapsRowsToTextureAndColumnsToModelCoordinates)
{
    SpectrogramSegments segments;
    segments.build(0, 100, 30, 60, 100, 70);
    const std::vector<float>& d = segments.instanceData();
    // The selected part (first) lies beyond the ring end: rows 0..30, shown at screen column 30.
    EXPECT_FLOAT_EQ(d[0], 0.0f);
    EXPECT_FLOAT_EQ(d[1], 0.3f);
    EXPECT_FLOAT_EQ(d[2], 1.0f - 2.0f * 0.3f);
    EXPECT_FLOAT_EQ(d[3], 1.0f - 2.0f * 0.6f);
    EXPECT_FLOAT_EQ(d[4], 1.0f);
    // Second: unselected rows 70..100 at screen 0: the left edge of the model (1.0).
    EXPECT_FLOAT_EQ(d[5], 0.7f);
    EXPECT_FLOAT_EQ(d[6], 1.0f);
    EXPECT_FLOAT_EQ(d[7], 1.0f);
    EXPECT_FLOAT_EQ(d[8], 1.0f - 2.0f * 0.3f);
    EXPECT_FLOAT_EQ(d[9], 0.0f);
    // The last segment ends at the model's far edge.
    EXPECT_FLOAT_EQ(d[13], -1.0f);
}

TEST(SpectrogramGeometry, StripsPlacePointsAlongTheAxisWithSixteenBitIndices)
{
    SpectrogramGeometry geometry;
    // Fixed values filling the extent: one band from the bottom to the top.
    ASSERT_TRUE(geometry.build(200, nullptr, 200));
    ASSERT_EQ(geometry.vertices(), (std::vector<float>{0, -1, 0, -1, 1, 1, 1, 1}));
    EXPECT_EQ(geometry.indices(), (std::vector<std::uint16_t>{0, 3, 1, 0, 2, 3}));
    // Fewer values than pixels stop short of the top.
    ASSERT_TRUE(geometry.build(50, nullptr, 200));
    EXPECT_FLOAT_EQ(geometry.vertices()[5], 50.0f * 2.0f / 200.0f - 1.0f);

    // Placed points: u at the point's centre, y at its pixel.
    const float positions[3] = {0.0f, 50.0f, 100.0f};
    ASSERT_TRUE(geometry.build(3, positions, 100));
    EXPECT_EQ(geometry.vertices().size(), 12u);
    EXPECT_FLOAT_EQ(geometry.vertices()[0], 0.5f / 3.0f);
    EXPECT_FLOAT_EQ(geometry.vertices()[1], -1.0f);
    EXPECT_FLOAT_EQ(geometry.vertices()[5], 0.0f);
    EXPECT_FLOAT_EQ(geometry.vertices()[9], 1.0f);
    EXPECT_EQ(geometry.indexCount(), 12);
    EXPECT_EQ(geometry.indices()[6], 2);

    // The largest transform the settings allow (one point per bin at most) fits 16-bit indices.
    const int largestBins = Options::AnalyzerData::maxNumPoints / 2 + 1;
    std::vector<float> many(std::size_t(largestBins), 0.0f);
    for (int i = 0; i < largestBins; ++i)
        many[std::size_t(i)] = float(i) * 0.25f;
    ASSERT_TRUE(geometry.build(largestBins, many.data(), 1080));
    std::uint16_t highest = 0;
    for (std::uint16_t index : geometry.indices())
        highest = std::max(highest, index);
    EXPECT_EQ(int(highest), 2 * largestBins - 1);

    // A strip beyond what 16 bits address is refused rather than drawn with wrapped indices.
    const int tooMany = SpectrogramGeometry::maxVertices / 2 + 1;
    std::vector<float> beyond(std::size_t(tooMany), 0.0f);
    EXPECT_FALSE(geometry.build(tooMany, beyond.data(), 1080));
    EXPECT_TRUE(geometry.indices().empty());
    EXPECT_FALSE(geometry.build(0, nullptr, 100));
    EXPECT_FALSE(geometry.build(10, nullptr, 0));
}

TEST(SpectrogramColorMap, TwoRowsOfTheGradientOverBothBackgrounds)
{
    const ColorGradientModel gradient(true);
    const std::uint32_t background = 0x00060606u;
    const std::uint32_t selected = 0x00252525u;
    const QImage image = SpectrogramColorMap::build(gradient, background, selected);
    ASSERT_EQ(image.size(), QSize(4096, 2));
    ASSERT_EQ(image.format(), QImage::Format_RGBA8888);

    ColorGradientModel copy(gradient);
    for (int row = 0; row < 2; ++row) {
        ColorGradientTable table(4096, 96);
        copy.fillColorTable(table, row == 0 ? background : selected, 0.5f);
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(row));
        for (int i : {0, 50, 95, 96, 2047, 4095})
            EXPECT_EQ(line[i], table.colors()[std::size_t(i)]) << "row " << row << " entry " << i;
        // Red in the first byte, as the RGBA8 texture reads it.
        const QColor top = image.pixelColor(4095, row);
        EXPECT_EQ(top.red(), int(table.colors()[4095] & 0xffu));
        // The lower half ramps alpha up from 0.
        EXPECT_EQ(image.pixelColor(0, row).alpha(), 0);
        EXPECT_EQ(image.pixelColor(4095, row).alpha(), 255);
    }
    // The fade-out entries differ between the rows (different backgrounds).
    EXPECT_NE(image.pixelColor(10, 0), image.pixelColor(10, 1));
}
