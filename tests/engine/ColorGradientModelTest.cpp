// Reading and writing colour maps, the built-in default gradient and the colour at a position.
#include "Engine/settings/ColorGradientModel.h"

#include "core/NMException.h"
#include "core/SettingsLoadingFlag.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ColorGradientModelTest {

constexpr std::uint32_t rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue)
{
    return red | (green << 8) | (blue << 16);
}

std::string written(ColorGradientModel& model)
{
    std::string out;
    model.saveToString(out, false);
    return out;
}

std::vector<float> positions(const ColorGradientModel& model)
{
    std::vector<float> result;
    for (const ColorGradientStop& stop : model.stops)
        result.push_back(stop.pos);
    return result;
}

std::vector<std::uint32_t> colors(const ColorGradientModel& model)
{
    std::vector<std::uint32_t> result;
    for (const ColorGradientStop& stop : model.stops)
        result.push_back(stop.color());
    return result;
}

const char* const header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";


// Texts in exactly the form writeXML produces: reading and writing them again gives them back byte
// for byte (stops, every optional attribute, linked colours).
TEST(ColorGradientModelXml, RoundTripsByteExact)
{
    const std::vector<std::string> texts = {
        std::string(header)
            + "<ColorGradient readOnly=\"false\" isDefault=\"false\" interpolateColors=\"2\" gamma=\"2.2\">\n"
              "  <Sliders>\n"
              "    <Slider pos=\"0.0\" r=\"0.0\" g=\"0.0\" b=\"0.0\"/>\n"
              "    <Slider pos=\"0.5\" r=\"1.0\" g=\"0.556863\" b=\"0.196078\"/>\n"
              "    <Slider pos=\"1.0\" r=\"1.0\" g=\"1.0\" b=\"1.0\"/>\n"
              "  </Sliders>\n"
              "  <LinkedColors/>\n"
              "</ColorGradient>",
        std::string(header)
            + "<ColorGradient readOnly=\"true\" isDefault=\"true\" interpolateColors=\"1\" useGenerator=\"true\" "
              "generator=\"0\" offset=\"0.92\" range=\"1.0\">\n"
              "  <Sliders>\n"
              "    <Slider pos=\"0.0\" r=\"0.0\" g=\"0.0\" b=\"0.0\"/>\n"
              "    <Slider pos=\"1.0\" r=\"1.0\" g=\"1.0\" b=\"1.0\"/>\n"
              "  </Sliders>\n"
              "  <LinkedColors>\n"
              "    <Color name=\"Background\" value=\"FFFFFF\"/>\n"
              "    <Color name=\"AverageSpectrumLine\" value=\"060606\" width=\"1.65\"/>\n"
              "  </LinkedColors>\n"
              "</ColorGradient>",
        std::string(header)
            + "<ColorGradient readOnly=\"false\" isDefault=\"false\" interpolateColors=\"0\">\n"
              "  <Sliders>\n"
              "    <Slider pos=\"0.0\" r=\"0.2\" g=\"0.4\" b=\"0.6\"/>\n"
              "    <Slider pos=\"0.333333\" r=\"0.0\" g=\"0.501961\" b=\"1.0\"/>\n"
              "    <Slider pos=\"0.333333\" r=\"1.0\" g=\"0.0\" b=\"0.0\"/>\n"
              "    <Slider pos=\"1.0\" r=\"0.0\" g=\"0.0\" b=\"0.0\"/>\n"
              "  </Sliders>\n"
              "  <LinkedColors/>\n"
              "</ColorGradient>",
    };
    for (const std::string& text : texts) {
        ColorGradientModel model;
        ASSERT_TRUE(model.loadFromString(text.c_str()));
        EXPECT_EQ(written(model), text);
    }
}

TEST(ColorGradientModelXml, WritesAttributesInOrderAfterTheTableName)
{
    ColorGradientModel model;
    model.stops = {ColorGradientStop(0.0f, rgb(0, 0, 255)), ColorGradientStop(1.0f, rgb(255, 0, 0))};
    model.useGenerator = true;
    model.generator = 1;
    model.gamma = 0.5;
    model.offset = -0.25;
    model.range = 2.5;
    std::string out;
    model.saveToString(out, true, "ColorGradientTable", "Mine & Yours");
    EXPECT_EQ(out, std::string(header)
                       + "<ColorGradientTable releaseVersion=\"7\" build=\"10106\">\n"
                         "  <ColorGradient name=\"Mine &amp; Yours\" readOnly=\"false\" isDefault=\"false\" "
                         "interpolateColors=\"1\" gamma=\"0.5\" useGenerator=\"true\" generator=\"1\" "
                         "offset=\"-0.25\" range=\"2.5\">\n"
                         "    <Sliders>\n"
                         "      <Slider pos=\"0.0\" r=\"0.0\" g=\"0.0\" b=\"1.0\"/>\n"
                         "      <Slider pos=\"1.0\" r=\"1.0\" g=\"0.0\" b=\"0.0\"/>\n"
                         "    </Sliders>\n"
                         "    <LinkedColors/>\n"
                         "  </ColorGradient>\n"
                         "</ColorGradientTable>");
}

TEST(ColorGradientModelXml, ReadsStopsSortedWithEndsAdded)
{
    struct Case {
        const char* sliders;
        std::vector<float> positions;
        std::vector<std::uint32_t> colors;
    };
    const std::vector<Case> cases = {
        // No "Sliders" at all: black at 0, white at 1.
        {"", {0.0f, 1.0f}, {rgb(0, 0, 0), rgb(255, 255, 255)}},
        {"<Sliders/>", {0.0f, 1.0f}, {rgb(0, 0, 0), rgb(255, 255, 255)}},
        // Inner stops only: both ends are added.
        {"<Sliders><Slider pos=\"0.8\" color=\"255\"/><Slider pos=\"0.2\" color=\"65280\"/></Sliders>",
         {0.0f, 0.2f, 0.8f, 1.0f},
         {rgb(0, 0, 0), rgb(0, 255, 0), rgb(255, 0, 0), rgb(255, 255, 255)}},
        // Equal positions keep their document order; present ends are not duplicated.
        {"<Sliders><Slider pos=\"1.0\" r=\"0.5\"/><Slider pos=\"0.5\" color=\"255\"/>"
         "<Slider pos=\"0.5\" color=\"16711680\"/><Slider pos=\"0.0\" g=\"1.0\"/></Sliders>",
         {0.0f, 0.5f, 0.5f, 1.0f},
         {rgb(0, 255, 0), rgb(255, 0, 0), rgb(0, 0, 255), rgb(128, 0, 0)}},
        // Missing or empty values read as 0; an empty "color" falls back to r, g, b.
        {"<Sliders><Slider pos=\"\" color=\"\" r=\"1.0\" g=\"\"/><Slider pos=\"1.0\" color=\"33023\"/></Sliders>",
         {0.0f, 1.0f},
         {rgb(255, 0, 0), rgb(255, 128, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sliders);
        ColorGradientModel model;
        model.loadFromString((std::string("<ColorGradient>") + c.sliders + "</ColorGradient>").c_str());
        EXPECT_EQ(positions(model), c.positions);
        EXPECT_EQ(colors(model), c.colors);
    }
}

TEST(ColorGradientModelXml, ReadsInterpolationAndGeneratorWithFallbacks)
{
    struct Case {
        const char* attributes;
        int interpolation;
        int generator;
    };
    const std::vector<Case> cases = {
        {"", 1, 0},
        {"interpolateColors=\"true\"", 1, 0},
        {"interpolateColors=\"false\"", 0, 0},
        {"interpolateColors=\"0\" generator=\"1\"", 0, 1},
        {"interpolateColors=\"2\"", 2, 0},
        {"interpolateColors=\"7\" generator=\"2\"", 1, 0},
        {"interpolateColors=\"-1\" generator=\"-1\"", 1, 0},
        {"interpolateColors=\"\" generator=\"\"", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        ColorGradientModel model;
        model.interpolation = 2;
        model.generator = 1;
        model.loadFromString((std::string("<ColorGradient ") + c.attributes + "/>").c_str());
        EXPECT_EQ(model.interpolation, c.interpolation);
        EXPECT_EQ(model.generator, c.generator);
    }
}

// readOnly, isDefault, useGenerator, gamma, offset and range are not reset by a read; the generator
// number is kept only while a stored file is laid over the values in memory.
TEST(ColorGradientModelXml, AbsentAttributesKeepTheirValues)
{
    ColorGradientModel model;
    model.readOnly = true;
    model.isDefault = true;
    model.useGenerator = true;
    model.generator = 1;
    model.gamma = 3.0;
    model.offset = 0.1;
    model.range = 0.5;
    model.loadFromString("<ColorGradient gamma=\"\"/>");
    EXPECT_TRUE(model.readOnly);
    EXPECT_TRUE(model.isDefault);
    EXPECT_TRUE(model.useGenerator);
    EXPECT_EQ(model.gamma, 3.0);
    EXPECT_EQ(model.offset, 0.1);
    EXPECT_EQ(model.range, 0.5);
    EXPECT_EQ(model.generator, 0);

    model.generator = 1;
    {
        SettingsLoadingScope merging;
        model.loadFromString("<ColorGradient readOnly=\"True\"/>");
    }
    EXPECT_EQ(model.generator, 1);
    EXPECT_FALSE(model.readOnly); // present: true only for exactly "true"
    EXPECT_FALSE(model.isWritable()); // isDefault kept: a built-in map is not stored
    model.isDefault = false;
    EXPECT_TRUE(model.isWritable());
}

// A document that cannot be used never reaches the reader: the map stays as it was.
TEST(ColorGradientModelXml, BrokenDocumentsLeaveTheModelUnchanged)
{
    ColorGradientModel model(true);
    model.interpolation = 2;
    const std::string before = written(model);

    EXPECT_THROW(model.loadFromString("<ColorGradient interpolateColors=\"0\"><Sliders>"), XmlParseError);
    EXPECT_EQ(written(model), before);

    EXPECT_THROW(model.loadFromString("<ColorGradient releaseVersion=\"8\" interpolateColors=\"0\"/>"),
                 InvalidXMLException);
    EXPECT_EQ(written(model), before);

    EXPECT_FALSE(LoadableFromXML::tryLoadFromString(model, "<ColorGradient><Slider pos=\"0.5\"</ColorGradient>"));
    EXPECT_EQ(written(model), before);

    EXPECT_FALSE(model.loadFromString(""));
    model.readXML(XmlElement());
    EXPECT_EQ(written(model), before);
}

TEST(ColorGradientModel, BuiltInDefaultGradient)
{
    const ColorGradientModel model(true);
    EXPECT_TRUE(model.readOnly);
    EXPECT_TRUE(model.isDefault);
    EXPECT_EQ(model.interpolation, 1);
    EXPECT_FALSE(model.useGenerator);
    EXPECT_EQ(positions(model), (std::vector<float>{0.0f, 0.03125f, 0.0625f, 0.125f, 0.25f, 0.5f, 1.0f}));
    EXPECT_EQ(colors(model), (std::vector<std::uint32_t>{0, 0, 16711680, 65280, 65535, 33023, 255}));
    EXPECT_TRUE(ColorGradientModel().stops.empty());
}

// Copies carry the gradient but never the editor's selection or drag state.
TEST(ColorGradientModel, CopiesDropSelectionAndDragState)
{
    ColorGradientModel source(true);
    source.selectedStop = &source.stops.back();
    source.dragSaved = true;
    source.savedR = 0.5f;
    source.gamma = 1.5;
    source.linkedColors.setColor(7, 0x00FFFFFFu);

    const ColorGradientModel copy(source);
    ColorGradientModel assigned;
    assigned.selectedStop = nullptr;
    assigned = source;
    for (const ColorGradientModel* model : {&copy, static_cast<const ColorGradientModel*>(&assigned)}) {
        EXPECT_EQ(model->selectedStop, nullptr);
        EXPECT_FALSE(model->dragSaved);
        EXPECT_EQ(colors(*model), colors(source));
        EXPECT_EQ(model->gamma, 1.5);
        EXPECT_EQ(model->linkedColors.getRawColor(7), 0x00FFFFFFu);
    }
}

TEST(ColorGradientModel, ClearAndSetInterpolation)
{
    ColorGradientModel model(true);
    model.setInterpolation(0);
    EXPECT_EQ(model.interpolation, 0);
    model.setInterpolation(3);
    model.setInterpolation(-1);
    EXPECT_EQ(model.interpolation, 0);
    model.selectedStop = &model.stops.front();
    model.clear();
    EXPECT_TRUE(model.stops.empty());
    EXPECT_TRUE(model.segments.empty());
    EXPECT_EQ(model.selectedStop, nullptr);
    EXPECT_EQ(model.interpolation, 1);
}

// The default gradient sampled at 0, 1/8, ..., 7/8 under the three rules: channel fractions are
// interpolated as they are (no conversion to linear light).
TEST(ColorGradientModelLookup, DefaultGradientUnderEachRule)
{
    const std::vector<std::vector<std::uint32_t>> expected = {
        {rgb(0, 0, 0), rgb(0, 255, 0), rgb(255, 255, 0), rgb(255, 128, 0), rgb(255, 128, 0), rgb(255, 128, 0),
         rgb(255, 0, 0), rgb(255, 0, 0)},
        {rgb(0, 0, 0), rgb(0, 255, 0), rgb(255, 255, 0), rgb(255, 192, 0), rgb(255, 128, 0), rgb(255, 96, 0),
         rgb(255, 64, 0), rgb(255, 32, 0)},
        {rgb(0, 0, 0), rgb(0, 255, 0), rgb(255, 255, 0), rgb(255, 192, 0), rgb(255, 128, 0), rgb(255, 109, 0),
         rgb(255, 64, 0), rgb(255, 19, 0)},
    };
    for (int mode = 0; mode <= 2; ++mode) {
        SCOPED_TRACE(mode);
        ColorGradientModel model(true);
        model.setInterpolation(mode);
        ColorGradientTable table(8, 0);
        model.fillColorTable(table, 0, 0.0f);
        std::vector<std::uint32_t> expectedOpaque;
        for (std::uint32_t c : expected[static_cast<std::size_t>(mode)])
            expectedOpaque.push_back(c | 0xFF000000u);
        EXPECT_EQ(table.colors(), expectedOpaque);
    }
}

TEST(ColorGradientModelLookup, ColorAtStopsBetweenAndOutside)
{
    ColorGradientModel model(true);
    EXPECT_EQ(model.colorAt(0.5), 0u); // no segments before the first fill

    ColorGradientTable table(16, 0);
    model.fillColorTable(table, 0, 0.0f);
    struct Case {
        double x;
        std::uint32_t color;
    };
    const std::vector<Case> cases = {
        {0.0, rgb(0, 0, 0)},         {0.0625, rgb(0, 0, 255)},   {0.125, rgb(0, 255, 0)},
        {0.25, rgb(255, 255, 0)},     {1.0, rgb(255, 0, 0)},      {0.09375, rgb(0, 128, 128)},
        {0.75, rgb(255, 64, 0)},      {-0.001, 0u},               {1.5, rgb(255, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.colorAt(c.x), c.color) << c.x;

    // The nearest-stop rule takes the end colour from t = 0.5 on.
    model.setInterpolation(0);
    EXPECT_EQ(model.colorAt(0.75), rgb(255, 0, 0));
    EXPECT_EQ(model.colorAt(0.7499), rgb(255, 128, 0));
    // The cosine rule stays inside the last stop's colour beyond it as well.
    model.setInterpolation(2);
    EXPECT_EQ(model.colorAt(3.0), rgb(255, 0, 0));
}

// Channels outside 0..1 wrap to their low 8 bits instead of clamping; two stops at 0 give the later
// one's colour at 0.
TEST(ColorGradientModelLookup, WrapsChannelsAndHandlesZeroLengthSegments)
{
    EXPECT_EQ(ColorGradientStop::toPackedColor(1.2f, -0.1f, 0.5f), rgb(50, 231, 128));
    EXPECT_EQ(ColorGradientStop(0.0f, 0xAB123456u).color(), 0x00123456u);

    ColorGradientModel model;
    model.stops = {ColorGradientStop(0.0f, rgb(255, 0, 0)), ColorGradientStop(0.0f, rgb(0, 0, 255)),
                   ColorGradientStop(1.0f, rgb(0, 0, 255))};
    for (int mode = 0; mode <= 2; ++mode) {
        model.setInterpolation(mode);
        ColorGradientTable table(4, 0);
        model.fillColorTable(table, 0, 0.0f);
        EXPECT_EQ(table.colors()[0], rgb(0, 0, 255) | 0xFF000000u) << mode;
    }
}

} // namespace ColorGradientModelTest
