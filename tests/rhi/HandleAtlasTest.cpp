// The handle atlas: its size at a device pixel ratio, where each glyph's cell lies, the states a
// handle asks for, the dash column, and which cells hold paint.
#include "rhi/HandleAtlas.h"

#include <gtest/gtest.h>

namespace {
// Any pixel of the cell (image pixels) with some alpha.
bool painted(const QImage& image, const QRect& cell)
{
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (image.pixelColor(x, y).alpha() > 0)
                return true;
    return false;
}
} // namespace

TEST(HandleAtlas, SizeAndCellsAtRatioTwo)
{
    HandleAtlas& atlas = HandleAtlas::getInstance();
    atlas.create(15, true, 2.0);
    EXPECT_EQ(atlas.size, 15);
    EXPECT_EQ(atlas.image.size(), QSize(182, 630));
    EXPECT_EQ(atlas.image.devicePixelRatio(), 2.0);
    EXPECT_EQ(atlas.image.format(), QImage::Format_RGBA8888);
    if (qEnvironmentVariableIsSet("LUMAREL_HANDLE_ATLAS_PNG"))
        atlas.image.save(qEnvironmentVariable("LUMAREL_HANDLE_ATLAS_PNG"));

    struct Case
    {
        int type, state;
        QPoint origin;
        QSize extent;
    };
    const Case cases[] = {
        {HandleAtlas::TriangleUp, 4, QPoint(61, 0), QSize(15, 15)},
        {HandleAtlas::TriangleLeft, 0, QPoint(1, 180), QSize(15, 15)},
        {HandleAtlas::HorizontalPill, 1, QPoint(46, 75), QSize(30, 15)},
        {HandleAtlas::HorizontalGripPill, 2, QPoint(46, 135), QSize(30, 15)},
        {HandleAtlas::VerticalPill, 2, QPoint(76, 60), QSize(15, 30)},
        {HandleAtlas::VerticalGripPill, 0, QPoint(76, 90), QSize(15, 30)},
        {HandleAtlas::LaneCheckBadge, 1, QPoint(16, 210), QSize(15, 15)},
        {HandleAtlas::LaneMore, 3, QPoint(46, 300), QSize(15, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " state " << c.state);
        EXPECT_EQ(atlas.cellOrigin(c.type, c.state), c.origin);
        EXPECT_EQ(atlas.cellExtent(c.type), c.extent);
        EXPECT_EQ(atlas.getSourceRect(c.type, c.state), QRect(c.origin * 2, c.extent * 2)) << "image pixels";
    }
}

TEST(HandleAtlas, StatesOfAHandle)
{
    struct Case
    {
        bool hovered, disabled, selected;
        int state;
    };
    const Case cases[] = {{true, true, true, 2}, {true, false, true, 4}, {false, false, true, 3},
                          {true, false, false, 1}, {false, false, false, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(HandleAtlas::stateFor(c.hovered, c.disabled, c.selected), c.state)
            << c.hovered << c.disabled << c.selected;
    // A grip being dragged shows as selected, a highlighted one as hovered.
    EXPECT_EQ(HandleAtlas::handleTypeFor(true, false, 0), HandleAtlas::Selected);
    EXPECT_EQ(HandleAtlas::handleTypeFor(true, true, 0), HandleAtlas::SelectedHovered);
    EXPECT_EQ(HandleAtlas::handleTypeFor(false, true, 0), HandleAtlas::Hovered);
    EXPECT_EQ(HandleAtlas::handleTypeFor(false, true, 1), HandleAtlas::Disabled);
}

TEST(HandleAtlas, DashColumnAlternatesAndEndsDarkOnAnOddHeight)
{
    HandleAtlas& atlas = HandleAtlas::getInstance();
    atlas.create(15, true, 1.0); // 315 rows: the last row is even
    ASSERT_EQ(atlas.image.height(), 315);
    const QColor dark(0, 0, 0, 127);
    const QColor light(255, 255, 255, 128);
    for (int y : {0, 2, 100, 314})
        EXPECT_EQ(atlas.image.pixelColor(0, y), dark) << "row " << y;
    for (int y : {1, 3, 101, 313})
        EXPECT_EQ(atlas.image.pixelColor(0, y), light) << "row " << y;
}

TEST(HandleAtlas, PaintedAndEmptyCells)
{
    HandleAtlas& atlas = HandleAtlas::getInstance();
    atlas.create(15, true, 1.0);
    // Every state of the triangles, circles and lane controls holds a glyph.
    for (int type : {0, 1, 2, 3, 4, 18, 19, 20, 21, 22, 23, 24})
        for (int state = 0; state < 5; ++state)
            EXPECT_TRUE(painted(atlas.image, atlas.getSourceRect(type, state))) << type << "/" << state;
    for (int type = 5; type <= 13; ++type)
        for (int state = 0; state < 3; ++state)
            EXPECT_TRUE(painted(atlas.image, atlas.getSourceRect(type, state))) << type << "/" << state;
    for (int type = 14; type <= 17; ++type)
        for (int state = 0; state < 3; ++state)
            EXPECT_TRUE(painted(atlas.image, atlas.getSourceRect(type, state))) << type << "/" << state;
    // The selected columns of the ring, disc and centre-dot rows stay empty.
    for (int row : {3, 10, 11})
        for (int column : {3, 4})
            EXPECT_FALSE(painted(atlas.image, QRect(1 + column * 15, row * 15, 15, 15))) << row << "/" << column;
}

TEST(HandleAtlas, EyePupilOnlyFromCellSize22)
{
    // The pupil sits at the cell's centre, inside the eye outline: a white spot there or not.
    for (int size : {15, 23}) {
        HandleAtlas& atlas = HandleAtlas::getInstance();
        atlas.create(size, true, 1.0);
        const QRect cell = atlas.getSourceRect(HandleAtlas::LaneEye, 0);
        const QColor centre = atlas.image.pixelColor(cell.left() + size / 2, cell.top() + size / 2);
        if (size < 22)
            EXPECT_LT(centre.lightness(), 200) << "no pupil at size " << size;
        else
            EXPECT_GT(centre.lightness(), 200) << "pupil at size " << size;
    }
}
