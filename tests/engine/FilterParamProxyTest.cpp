// The table rows of the four record kinds: what each kind reads, which writes it takes (floats
// narrowed, a frequency filter keeping its centre or width), what it ignores, and the row order.
#include "Engine/session/FilterParamEditorDataBase.h"

#include <gtest/gtest.h>

namespace FilterParamProxyTests {

struct MixedData : FilterParamEditorDataBase
{
    MixedData()
    {
        Options::FilterParamBase a;
        a.frequency = 500.0;
        a.bandwidth = 80.0;
        a.gain = 2.0;
        a.enabled = true;
        a.intensity = -12.5;
        Options::FilterParamBase b = a;
        b.frequency = 1500.0;
        filterParams = {a, b};
        RulerData::Entry ruler;
        ruler.value = 440.0f;
        ruler.intensity = -20.0f;
        rulers = {ruler};
        frequencyFilters = {FrequencyFilter(100.0f, 300.0f, 0.5f)};
        sliders = {Slider()};
        sliders[0].setFrequency(false, 220.0f);
        rebuildItems();
    }
};

TEST(FilterParamProxy, RowsOfMixedDataListEachKindInTurn)
{
    MixedData data;
    ASSERT_EQ(data.itemCount(), 5);
    const std::pair<int, int> expected[] = {{0, 0}, {0, 1}, {2, 0}, {1, 0}, {3, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(data.getItem(i).type, expected[i].first) << i;
        EXPECT_EQ(data.getItem(i).index, expected[i].second) << i;
    }
    EXPECT_TRUE(data.hasFilterRecords());
    data.filterParams.clear();
    data.frequencyFilters.clear();
    EXPECT_FALSE(data.hasFilterRecords());
}

TEST(FilterParamProxy, EachKindReadsItsOwnFields)
{
    MixedData data;
    struct Case
    {
        int row;
        bool bandwidth, gain, intensity;
        double f, bw, g, level;
    };
    const Case cases[] = {
        {0, true, true, true, 500.0, 80.0, 2.0, -12.5},
        {2, false, false, true, 440.0, 0.0, 0.0, -20.0},
        {3, true, true, false, 200.0, 200.0, 0.5, 0.0},
        {4, false, false, false, 220.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const FilterParamProxy& p = data.getItem(c.row);
        EXPECT_EQ(p.hasBandwidth(), c.bandwidth);
        EXPECT_EQ(p.hasGain(), c.gain);
        EXPECT_EQ(p.hasIntensity(), c.intensity);
        EXPECT_DOUBLE_EQ(p.frequency(), c.f);
        EXPECT_DOUBLE_EQ(p.bandwidth(), c.bw);
        EXPECT_DOUBLE_EQ(p.gain(), c.g);
        EXPECT_DOUBLE_EQ(p.intensity(), c.level);
        EXPECT_TRUE(p.isEnabled());
    }
}

TEST(FilterParamProxy, WritesReachTheRecordsAndIgnoredOnesChangeNothing)
{
    MixedData data;
    // Resonance: all but its level.
    const FilterParamProxy& resonance = data.getItem(1);
    resonance.setFrequency(1234.5);
    resonance.setBandwidth(60.0);
    resonance.setGain(0.25);
    resonance.setIntensity(3.0);
    resonance.setEnabled(false);
    EXPECT_DOUBLE_EQ(data.filterParams[1].frequency, 1234.5);
    EXPECT_DOUBLE_EQ(data.filterParams[1].bandwidth, 60.0);
    EXPECT_DOUBLE_EQ(data.filterParams[1].gain, 0.25);
    EXPECT_DOUBLE_EQ(data.filterParams[1].intensity, -12.5);
    EXPECT_FALSE(data.filterParams[1].enabled);

    // Frequency filter: a width about the centre, then a centre keeping the width.
    const FilterParamProxy& band = data.getItem(3);
    band.setBandwidth(50.0);
    EXPECT_FLOAT_EQ(data.frequencyFilters[0].lowerFrequency, 175.0f);
    EXPECT_FLOAT_EQ(data.frequencyFilters[0].upperFrequency, 225.0f);
    band.setFrequency(1000.0);
    EXPECT_FLOAT_EQ(data.frequencyFilters[0].lowerFrequency, 975.0f);
    EXPECT_FLOAT_EQ(data.frequencyFilters[0].upperFrequency, 1025.0f);
    band.setGain(0.1);
    EXPECT_EQ(data.frequencyFilters[0].strength, 0.1f); // narrowed from the double
    band.setEnabled(false);
    EXPECT_FALSE(data.frequencyFilters[0].enabled);

    // Ruler: stays enabled, takes frequency and level, ignores width and gain.
    const FilterParamProxy& ruler = data.getItem(2);
    ruler.setEnabled(false);
    ruler.setBandwidth(10.0);
    ruler.setGain(3.0);
    ruler.setFrequency(261.63);
    ruler.setIntensity(-6.5);
    EXPECT_TRUE(ruler.isEnabled());
    EXPECT_EQ(data.rulers[0].value, 261.63f);
    EXPECT_EQ(data.rulers[0].intensity, -6.5f);
    EXPECT_DOUBLE_EQ(ruler.bandwidth(), 0.0);
    EXPECT_DOUBLE_EQ(ruler.gain(), 0.0);

    // Slider: moves its fundamental unsnapped, switches.
    const FilterParamProxy& slider = data.getItem(4);
    slider.setFrequency(233.3);
    slider.setEnabled(false);
    EXPECT_EQ(data.sliders[0].fundamental, 233.3f);
    EXPECT_FALSE(slider.isEnabled());
}

TEST(FilterParamProxy, AnUnknownTypeIsAFilterParameter)
{
    MixedData data;
    const FilterParamProxy odd(7, 0, &data);
    EXPECT_EQ(odd.proxyType, &FilterParamProxy::getProxyTypeForType(FilterParamProxy::FilterParamType));
    EXPECT_DOUBLE_EQ(odd.frequency(), 500.0);
    odd.setGain(4.0);
    EXPECT_DOUBLE_EQ(data.filterParams[0].gain, 4.0);
}

} // namespace FilterParamProxyTests
