// The gradient editor's operations on a colour map's stop list.
#include "Engine/settings/ColorGradientModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ColorGradientEditingTest {

constexpr std::uint32_t rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return red | (green << 8) | (blue << 16);
}

constexpr std::uint32_t black = rgb(0, 0, 0);
constexpr std::uint32_t white = rgb(255, 255, 255);
constexpr std::uint32_t red = rgb(255, 0, 0);
constexpr std::uint32_t blue = rgb(0, 0, 255);

struct Stop {
    float pos;
    std::uint32_t color;
    bool operator==(const Stop&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Stop& s)
{
    return os << "(" << s.pos << ", " << std::hex << s.color << std::dec << ")";
}

std::vector<Stop> stopsOf(const ColorGradientModel& model)
{
    std::vector<Stop> result;
    for (const ColorGradientStop& stop : model.stops)
        result.push_back({stop.pos, stop.color()});
    return result;
}

ColorGradientModel makeModel(const std::vector<Stop>& stops)
{
    ColorGradientModel model;
    for (const Stop& s : stops)
        model.appendStop(ColorGradientStop(s.pos, s.color));
    return model;
}

ColorGradientStop* stopAt(ColorGradientModel& model, float pos)
{
    for (ColorGradientStop& stop : model.stops) {
        if (stop.pos == pos)
            return &stop;
    }
    return nullptr;
}


// Dragging an inner stop past an end recolours that end; dragging the end back inside restores it
// and leaves a new stop with the dragged colour under the pointer.
TEST(ColorGradientEditing, DragPastAnEndAndBack)
{
    ColorGradientModel model = makeModel({{0.0f, black}, {0.5f, red}, {1.0f, white}});
    model.resetDragState();
    model.selectedStop = stopAt(model, 0.5f);

    model.moveSelectedStop(0.4);
    EXPECT_EQ(stopsOf(model), (std::vector<Stop>{{0.0f, black}, {0.4f, red}, {1.0f, white}}));

    model.moveSelectedStop(-0.1);
    EXPECT_EQ(stopsOf(model), (std::vector<Stop>{{0.0f, red}, {1.0f, white}}));
    EXPECT_EQ(model.selectedStop, &model.stops.front());
    EXPECT_TRUE(model.dragSaved);

    model.moveSelectedStop(-0.5); // an end stop dragged outside: nothing
    EXPECT_EQ(stopsOf(model), (std::vector<Stop>{{0.0f, red}, {1.0f, white}}));

    model.moveSelectedStop(0.3);
    EXPECT_EQ(stopsOf(model), (std::vector<Stop>{{0.0f, black}, {1.0f, white}, {0.3f, red}}));
    EXPECT_EQ(model.selectedStop, &model.stops.back());
    EXPECT_FALSE(model.dragSaved);
}

// The end's own colour is saved once per drag, so a second merge in the same drag still restores
// the original colour; a new drag starts from a reset state.
TEST(ColorGradientEditing, SavedEndColourSurvivesASecondMerge)
{
    ColorGradientModel model = makeModel({{0.0f, black}, {0.3f, red}, {0.6f, blue}, {1.0f, white}});
    model.selectedStop = stopAt(model, 0.3f);
    model.moveSelectedStop(1.0);
    EXPECT_EQ(stopsOf(model), (std::vector<Stop>{{0.0f, black}, {0.6f, blue}, {1.0f, red}}));
    model.selectedStop = stopAt(model, 0.6f);
    model.moveSelectedStop(2.0);
    EXPECT_EQ(stopsOf(model), (std::vector<Stop>{{0.0f, black}, {1.0f, blue}}));
    model.moveSelectedStop(0.9);
    EXPECT_EQ(stopsOf(model), (std::vector<Stop>{{0.0f, black}, {1.0f, white}, {0.9f, blue}}));

    model.selectedStop = stopAt(model, 0.9f);
    model.moveSelectedStop(0.0);
    model.resetDragState();
    model.moveSelectedStop(0.5); // nothing saved any more: the end keeps the merged colour
    EXPECT_EQ(stopsOf(model), (std::vector<Stop>{{0.0f, blue}, {1.0f, white}, {0.5f, blue}}));
}

// A list without end stops has nothing to merge a stop into: the stop becomes the end itself.
TEST(ColorGradientEditing, DragPastAnEndWithoutEndStops)
{
    ColorGradientModel model = makeModel({{0.6f, blue}, {0.3f, red}});
    model.selectedStop = stopAt(model, 0.3f);
    model.moveSelectedStop(-1.0);
    EXPECT_EQ(stopsOf(model), (std::vector<Stop>{{0.0f, red}, {0.6f, blue}}));
    EXPECT_EQ(model.selectedStop, &model.stops.front());
    model.selectedStop = nullptr;
    model.moveSelectedStop(0.5);
    EXPECT_EQ(stopsOf(model), (std::vector<Stop>{{0.0f, red}, {0.6f, blue}}));
}

TEST(ColorGradientEditing, RemoveSelectedStop)
{
    ColorGradientModel model = makeModel({{0.0f, black}, {0.5f, red}, {1.0f, white}, {0.7f, blue}});
    model.selectedStop = stopAt(model, 1.0f);
    model.removeSelectedStop(); // end stops stay
    EXPECT_EQ(model.stops.size(), 4u);

    model.selectedStop = stopAt(model, 0.5f);
    model.removeSelectedStop();
    EXPECT_EQ(stopsOf(model), (std::vector<Stop>{{0.0f, black}, {1.0f, white}, {0.7f, blue}}));
    EXPECT_EQ(model.selectedStop, stopAt(model, 1.0f)); // the one that followed in the list

    model.selectedStop = stopAt(model, 0.7f);
    model.removeSelectedStop();
    EXPECT_EQ(model.stops.size(), 2u);
    EXPECT_EQ(model.selectedStop, nullptr);
    model.removeSelectedStop();
    EXPECT_EQ(model.stops.size(), 2u);
}

TEST(ColorGradientEditing, DistributeReverseAndSort)
{
    ColorGradientModel model = makeModel({{0.0f, black}, {0.9f, blue}, {0.1f, red}, {1.0f, white}, {0.15f, red}});
    model.distributeStops();
    EXPECT_EQ(stopsOf(model),
              (std::vector<Stop>{{0.0f, black}, {0.25f, red}, {0.5f, red}, {0.75f, blue}, {1.0f, white}}));
    model.reverseColors();
    EXPECT_EQ(stopsOf(model),
              (std::vector<Stop>{{0.0f, white}, {0.25f, blue}, {0.5f, red}, {0.75f, red}, {1.0f, black}}));

    // Stops at exactly 0 or 1 keep their place even when they are not first or last.
    ColorGradientModel ends = makeModel({{1.0f, white}, {0.0f, black}, {1.0f, red}});
    ends.distributeStops();
    EXPECT_EQ(stopsOf(ends), (std::vector<Stop>{{0.0f, black}, {1.0f, white}, {1.0f, red}}));
}

TEST(ColorGradientEditing, FindStopAtAndStopAtOrNew)
{
    ColorGradientModel model = makeModel({{0.0f, black}, {0.5f, red}, {1.0f, white}});
    const std::vector<std::vector<int>> handles = {{0, 0, 10, 10, 5}, {5, 0, 15, 20, 11}, {30, 0, 40, 10, 5}};
    int k = 0;
    for (ColorGradientStop& stop : model.stops) {
        const std::vector<int>& h = handles[static_cast<std::size_t>(k++)];
        stop.x0 = h[0], stop.y0 = h[1], stop.x1 = h[2], stop.y1 = h[3], stop.centre = h[4];
    }
    EXPECT_EQ(model.findStopAt(QPoint(7, 10)), stopAt(model, 0.5f)); // both contain it; row 11 is nearer
    EXPECT_EQ(model.findStopAt(QPoint(7, 2)), stopAt(model, 0.0f));
    EXPECT_EQ(model.findStopAt(QPoint(10, 8)), stopAt(model, 0.0f)); // borders count; tie: first in list
    EXPECT_EQ(model.findStopAt(QPoint(20, 5)), nullptr);

    ColorGradientTable table(16, 0);
    model.fillColorTable(table, 0, 0.0f);
    EXPECT_EQ(model.stopAtOrNew(QPoint(35, 5), 0.9), stopAt(model, 1.0f));
    EXPECT_EQ(model.stops.size(), 3u);
    ColorGradientStop* created = model.stopAtOrNew(QPoint(20, 5), 0.25);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created, &model.stops.back());
    EXPECT_EQ(model.selectedStop, created);
    EXPECT_EQ(stopsOf(model).back(), (Stop{0.25f, rgb(128, 0, 0)}));

    model.useGenerator = true;
    EXPECT_EQ(model.findStopAt(QPoint(7, 2)), nullptr);
    EXPECT_EQ(model.stopAtOrNew(QPoint(20, 5), 0.5), nullptr);
    EXPECT_EQ(model.stops.size(), 4u);
}

TEST(ColorGradientEditing, StopsFromTable)
{
    ColorGradientModel source(true);
    source.setInterpolation(0);
    ColorGradientTable table(10, 2);
    source.fillColorTable(table, rgb(9, 9, 9), 0.0f);
    const std::vector<std::uint32_t>& c = table.colors();

    ColorGradientModel model(true);
    model.selectedStop = &model.stops.front();
    // Indexes rounded away from a * 8 / 3 (0, 3, 5), counted from the first entry of the table.
    model.setStopsFromTable(table, 3);
    EXPECT_EQ(model.selectedStop, nullptr);
    EXPECT_EQ(stopsOf(model), (std::vector<Stop>{{0.0f, c[0] & 0xFFFFFFu}, {0.5f, c[3] & 0xFFFFFFu},
                                                 {1.0f, c[5] & 0xFFFFFFu}}));

    model.setStopsFromTable(table, 1);
    EXPECT_EQ(stopsOf(model), (std::vector<Stop>{{0.0f, c[0] & 0xFFFFFFu}}));
    model.setStopsFromTable(table, 0);
    EXPECT_TRUE(model.stops.empty());

    // A table that was never filled holds no colours: black stops instead of reading past it.
    model.setStopsFromTable(ColorGradientTable(4096, 0), 2);
    EXPECT_EQ(stopsOf(model), (std::vector<Stop>{{0.0f, black}, {1.0f, black}}));
}

} // namespace ColorGradientEditingTest
