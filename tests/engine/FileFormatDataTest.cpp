// The file-format record: range check of the channel type, the "not set" values that are never
// written, and merge mode keeping only the channel type.
#include "Engine/filestore/FileFormatData.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <string>

namespace FileFormatDataTestHelpers {

std::string written(FileFormatData& record)
{
    std::string text;
    record.saveToString(text, false);
    return text;
}

// Resets the process-wide merge flag however the test ends.
struct MergeModeOn
{
    MergeModeOn() { LoadableFromXML::mergeMode = true; }
    ~MergeModeOn() { LoadableFromXML::mergeMode = false; }
};


TEST(FileFormatDataXml, ChannelTypeOutsideZeroToFiveReadsAsNotSet)
{
    struct Case
    {
        const char* element;
        int expected;
    };
    const Case cases[] = {
        {R"(<FileFormat channelType="6"/>)", 7},  {R"(<FileFormat channelType="-1"/>)", 7},
        {R"(<FileFormat channelType="5"/>)", 5},  {R"(<FileFormat channelType="0"/>)", 0},
        {R"(<FileFormat channelType=""/>)", 0},   {R"(<FileFormat channelType="2x"/>)", 2},
        {R"(<FileFormat channelType="abc"/>)", 0}, {R"(<FileFormat/>)", 7},
    };
    for (const Case& c : cases) {
        FileFormatData record;
        record.channelType = 4;
        record.loadFromString(c.element);
        EXPECT_EQ(record.channelType, c.expected) << c.element;
    }
}

TEST(FileFormatDataXml, WritesOnlySetValuesByteExact)
{
    struct Case
    {
        int channelType;
        double rotation;
        int mirrored;
        const char* expected;
    };
    const Case cases[] = {
        {7, -1000.0, -1, R"(<Element channelType="7"/>)"},
        {3, 90.5, 1, R"(<Element channelType="3" rotationDegrees="90.5" mirrored="1"/>)"},
        {0, 360.0, 0, R"(<Element channelType="0" rotationDegrees="360.0" mirrored="0"/>)"},
        {1, -360.0, -1, R"(<Element channelType="1" rotationDegrees="-360.0"/>)"},
        {5, 361.0, -2, R"(<Element channelType="5"/>)"},
        {2, -360.5, 0, R"(<Element channelType="2" mirrored="0"/>)"},
    };
    for (const Case& c : cases) {
        FileFormatData record;
        record.setChannelType(c.channelType);
        record.rotationDegrees = c.rotation;
        record.mirrored = c.mirrored;
        EXPECT_EQ(written(record), std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + c.expected)
            << c.expected;
    }
}

TEST(FileFormatDataXml, ReadsBackWhatItWrote)
{
    FileFormatData saved;
    saved.setChannelType(4);
    saved.rotationDegrees = -270.25;
    saved.mirrored = 1;
    const std::string text = written(saved);

    FileFormatData loaded;
    ASSERT_TRUE(loaded.loadFromString(text.c_str()));
    EXPECT_EQ(loaded.channelType, 4);
    EXPECT_DOUBLE_EQ(loaded.rotationDegrees, -270.25);
    EXPECT_EQ(loaded.mirrored, 1);
}

TEST(FileFormatDataXml, OutOfRangeRotationIsReadButNotWrittenBack)
{
    FileFormatData record;
    record.loadFromString(R"(<FileFormat channelType="1" rotationDegrees="361" mirrored="-1"/>)");
    EXPECT_DOUBLE_EQ(record.rotationDegrees, 361.0);
    EXPECT_EQ(record.mirrored, -1);
    EXPECT_EQ(written(record), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Element channelType=\"1\"/>");
}

TEST(FileFormatDataXml, AbsentAttributesInMergeModeKeepOnlyTheChannelType)
{
    FileFormatData record;
    record.setChannelType(3);
    record.rotationDegrees = 90.0;
    record.mirrored = 1;
    {
        MergeModeOn merge;
        record.loadFromString("<FileFormat/>");
    }
    EXPECT_EQ(record.channelType, 3);
    EXPECT_DOUBLE_EQ(record.rotationDegrees, -1000.0);
    EXPECT_EQ(record.mirrored, -1);

    // Outside merge mode an absent channel type is "not set" as well.
    record.loadFromString("<FileFormat/>");
    EXPECT_EQ(record.channelType, 7);
}

} // namespace FileFormatDataTestHelpers
