// Where the line sink and its writer put rectangle edges: pixel positions to normalised device
// coordinates (y up), the rounding of fractional and negative positions, the zero-size rule of
// pixel rectangles, scales before the first resize, and cutting back to a remembered count.
#include "rhi/LineSinkRhi.h"
#include "rhi/LineSinkWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A 200 x 100 pixel target: one pixel is 0.01 NDC wide and 0.02 NDC high.
constexpr int kWidth = 200;
constexpr int kHeight = 100;

double ndcX(double pixel) { return pixel * 2.0 / kWidth - 1.0; }
double ndcY(double pixel) { return 1.0 - pixel * 2.0 / kHeight; }

void expectRect(const LineRect& r, double x0, double x1, double y0, double y1)
{
    // Stored as float from double arithmetic.
    EXPECT_FLOAT_EQ(r.x0, float(x0));
    EXPECT_FLOAT_EQ(r.x1, float(x1));
    EXPECT_FLOAT_EQ(r.y0, float(y0));
    EXPECT_FLOAT_EQ(r.y1, float(y1));
}

struct WriterCase
{
    std::string name;
    std::function<void(LineSinkWriter&)> add;
    double x0, x1, y0, y1; // expected, NDC
};

} // namespace

TEST(LineSinkWriter, PlacesEdgesOfLinesSegmentsAndBands)
{
    const std::vector<WriterCase> cases = {
        // half width 0.5: the line covers the pixel column or row it is rounded to
        {"vertical 10.4", [](LineSinkWriter& w) { w.addVerticalLine(10.4); }, ndcX(10), ndcX(11), 1, -1},
        {"vertical 10.5 rounds up", [](LineSinkWriter& w) { w.addVerticalLine(10.5); }, ndcX(11), ndcX(12), 1, -1},
        {"vertical -3.5 rounds away from zero", [](LineSinkWriter& w) { w.addVerticalLine(-3.5); }, ndcX(-5),
         ndcX(-4), 1, -1},
        {"vertical -0.4", [](LineSinkWriter& w) { w.addVerticalLine(-0.4); }, ndcX(-1), ndcX(1), 1, -1},
        {"horizontal 20.6", [](LineSinkWriter& w) { w.addHorizontalLine(20.6); }, -1, 1, ndcY(21), ndcY(22)},
        {"horizontal -2.5", [](LineSinkWriter& w) { w.addHorizontalLine(-2.5); }, -1, 1, ndcY(-4), ndcY(-3)},
        {"vertical, half width 1.5",
         [](LineSinkWriter& w) {
             w.halfWidth = 1.5f;
             w.addVerticalLine(50.2);
         },
         ndcX(49), ndcX(52), 1, -1},
        {"pixel row 3 from the bottom", [](LineSinkWriter& w) { w.addPixelRow(3); }, -1, 1, -1 + 3 * 0.02,
         -1 + 4 * 0.02},
        {"pixel column 7", [](LineSinkWriter& w) { w.addPixelColumn(7); }, ndcX(7), ndcX(8), 1, -1},
        {"vertical NDC line 4 px wide", [](LineSinkWriter& w) { w.addVerticalLineNdc(0.25f, 4.0f); },
         0.25 - 0.02, 0.25 + 0.02, 1, -1},
        {"horizontal NDC line", [](LineSinkWriter& w) { w.addHorizontalLineNdc(-0.5f); }, -1, 1, -0.5 - 0.01,
         -0.5 + 0.01},
        {"horizontal segment", [](LineSinkWriter& w) { w.addHorizontalSegment(10.0f, -0.5f, 0.5f, 3.0f); }, -0.5,
         0.5, ndcY(8.5), ndcY(11.5)},
        {"vertical segment", [](LineSinkWriter& w) { w.addVerticalSegment(10.0f, 0.5f, -0.5f, 2.0f); }, ndcX(9),
         ndcX(11), 0.5, -0.5},
        {"vertical pixel segment rounds its ends",
         [](LineSinkWriter& w) { w.addVerticalPixelSegment(10.25f, 4.5f, -2.5f); }, ndcX(9.75), ndcX(10.75),
         ndcY(5), ndcY(-3)},
        {"horizontal pixel segment rounds its ends",
         [](LineSinkWriter& w) { w.addHorizontalPixelSegment(7.0f, -1.5f, 30.4f); }, ndcX(-2), ndcX(30), ndcY(6.5),
         ndcY(7.5)},
        {"column band reaches past both edges", [](LineSinkWriter& w) { w.addColumnBand(1, 2.5, 9.49); }, ndcX(3),
         ndcX(9), 2, -2},
        {"vertical band keeps fractions", [](LineSinkWriter& w) { w.addVerticalBand(1, 2.5f, 9.25f); }, ndcX(2.5),
         ndcX(9.25), 1, -1},
        {"horizontal band keeps fractions", [](LineSinkWriter& w) { w.addHorizontalBand(1, -1.5f, 9.75f); }, -1, 1,
         ndcY(-1.5), ndcY(9.75)},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        LineSinkRhi sink(0);
        sink.onResize(kWidth, kHeight, 1.0);
        LineSinkWriter writer(&sink, true);
        writer.color = 0x80402010u;
        c.add(writer);
        ASSERT_EQ(sink.rects().size(), 1u);
        expectRect(sink.rects()[0], c.x0, c.x1, c.y0, c.y1);
    }
}

TEST(LineSinkWriter, UsesItsColourUnlessTheOperationTakesOneAndClearsOnlyWhenAsked)
{
    LineSinkRhi sink(0);
    sink.onResize(kWidth, kHeight, 1.0);
    sink.addRect(7u, 0, 0, 0, 0);
    LineSinkWriter keep(&sink, false);
    EXPECT_EQ(sink.rects().size(), 1u);
    LineSinkWriter writer(&sink, true);
    EXPECT_TRUE(sink.rects().empty());
    EXPECT_EQ(writer.color, 0u);
    EXPECT_EQ(writer.halfWidth, 0.5f);
    writer.color = 0xff00ff00u;
    writer.addVerticalLine(1);
    writer.addVerticalBand(0xff0000ffu, 1, 2);
    EXPECT_EQ(sink.rects()[0].color, 0xff00ff00u);
    EXPECT_EQ(sink.rects()[1].color, 0xff0000ffu);
}

TEST(LineSinkRhi, PixelRectanglesOfZeroSizeGrowOnePixelRightAndUp)
{
    LineSinkRhi sink(0);
    sink.onResize(kWidth, kHeight, 1.0);
    sink.addPixelRect(10, 20, 10, 30, 1u); // zero width
    sink.addPixelRect(10, 20, 40, 20, 1u); // zero height
    sink.addPixelRect(10, 20, 40, 30, 1u);
    expectRect(sink.rects()[0], ndcX(10), ndcX(11), ndcY(20), ndcY(30));
    expectRect(sink.rects()[1], ndcX(10), ndcX(40), ndcY(20), ndcY(19));
    expectRect(sink.rects()[2], ndcX(10), ndcX(40), ndcY(20), ndcY(30));

    sink.addRectF(QRectF(QRect(QPoint(5, 6), QPoint(14, 25))), 2u); // inclusive 10 x 20 pixels
    expectRect(sink.rects()[3], ndcX(5), ndcX(15), ndcY(6), ndcY(26));
    EXPECT_EQ(sink.rects()[3].color, 2u);
}

TEST(LineSinkRhi, BeforeTheFirstResizeEveryPixelMapsToTheTopLeftCorner)
{
    LineSinkRhi sink(0);
    sink.addPixelRect(10, 20, 40, 30, 1u);
    LineSinkWriter(&sink, false).addHorizontalLine(33.0);
    expectRect(sink.rects()[0], -1, -1, 1, 1);
    expectRect(sink.rects()[1], -1, 1, 1, 1);
}

TEST(LineSinkRhi, TruncateCutsBackToACountButNeverGrows)
{
    LineSinkRhi sink(0);
    for (int i = 0; i < 5; ++i)
        sink.addRect(unsigned(i), 0, 0, 0, 0);
    sink.truncateTo(3);
    EXPECT_EQ(sink.rects().size(), 5u) << "nothing prepared yet: instance count 0";

    sink.ensureVertexBuffer(); // counts the rectangles (no device: no buffer)
    EXPECT_EQ(sink.instanceCount(), 5);
    sink.truncateTo(6);
    EXPECT_EQ(sink.rects().size(), 5u);
    sink.truncateTo(5);
    EXPECT_EQ(sink.rects().size(), 5u);
    sink.truncateTo(2);
    ASSERT_EQ(sink.rects().size(), 2u);
    EXPECT_EQ(sink.instanceCount(), 2);
    EXPECT_EQ(sink.rects()[1].color, 1u);

    sink.clear();
    EXPECT_FALSE(sink.hasContent());
    EXPECT_EQ(sink.instanceCount(), 0);
}
