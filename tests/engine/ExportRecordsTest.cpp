// The video, project and data export records: defaults, the saved form with its range rules, the
// video target size, the audio codec arguments and the data export's range names and paths.
#include "common/TestMain.h"
#include "Engine/export/AudioExportOptions.h"
#include "Engine/export/ExportDataOptions.h"
#include "Engine/export/ProjectArchiveExportOptions.h"
#include "Engine/export/VideoExportOptions.h"

#include "core/SystemLocations.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>

namespace ExportRecordsTests {

struct MergeScope
{
    MergeScope() { LoadableFromXML::mergeMode = true; }
    ~MergeScope() { LoadableFromXML::mergeMode = false; }
};

TEST(VideoExportOptions, DefaultsAndSavedFormRoundTrip)
{
    Options::VideoExportOptions fresh;
    EXPECT_EQ(fresh.getExportPath(), documentsFolder());
    EXPECT_EQ(fresh.getBaseName(), "video.mp4");
    EXPECT_EQ(fresh.acceptedSuffixes, QStringList{"mp4"});
    EXPECT_EQ(fresh.targetSize(), QSize(0, 0));

    Options::VideoExportOptions record;
    record.resolution = Options::VideoExportOptions::Custom;
    record.customSize = {1921, 1081};
    record.frameRate = 29.97;
    record.quality = 3;
    record.includeAudio = false;
    record.audioCodec = 1;
    record.audioBitrateKbps = 256;
    record.contentMode = 1;
    std::string text;
    record.saveToString(text, false);
    EXPECT_NE(text.find("frameRate=\"29.969999999999999\""), std::string::npos) << text;
    EXPECT_NE(text.find("<customSize cx=\"1921\" cy=\"1081\""), std::string::npos) << text;

    Options::VideoExportOptions read;
    ASSERT_TRUE(read.loadFromString(text.c_str()));
    EXPECT_EQ(read.resolution, 4);
    EXPECT_EQ(read.customSize.cx, 1921);
    EXPECT_EQ(read.customSize.cy, 1081);
    EXPECT_DOUBLE_EQ(read.frameRate, 29.97);
    EXPECT_EQ(read.quality, 3);
    EXPECT_FALSE(read.includeAudio);
    EXPECT_EQ(read.audioCodec, 1);
    EXPECT_EQ(read.audioBitrateKbps, 256);
    EXPECT_EQ(read.contentMode, 1);
    EXPECT_EQ(read.targetSize(), QSize(1920, 1080)) << "custom sides rounded down to even";

    const struct
    {
        double rate;
        const char* text;
    } rates[] = {{12, "frameRate=\"12.0\""}, {0, "frameRate=\"0.0\""}};
    for (const auto& r : rates) {
        record.frameRate = r.rate;
        record.saveToString(text, false);
        EXPECT_NE(text.find(r.text), std::string::npos) << text;
    }
}

TEST(VideoExportOptions, TargetSizesAndRangeCheckedFields)
{
    Options::VideoExportOptions record;
    const QSize sizes[] = {{0, 0}, {0, 720}, {0, 1080}, {0, 2160}, {1920, 1080}};
    for (int resolution = 0; resolution < 5; ++resolution) {
        record.resolution = resolution;
        EXPECT_EQ(record.targetSize(), sizes[resolution]) << resolution;
    }

    record.resolution = 3;
    record.quality = 0;
    ASSERT_TRUE(record.loadFromString("<VideoExport quality=\"7\" audioCodec=\"\" frameRate=\"\"/>"));
    EXPECT_EQ(record.resolution, 0) << "missing: reset to the default";
    EXPECT_EQ(record.quality, 2) << "out of range: the default";
    EXPECT_EQ(record.audioCodec, 0);
    EXPECT_EQ(record.customSize.cx, 1920) << "no customSize element: unchanged";

    record.resolution = 3;
    {
        MergeScope merging;
        ASSERT_TRUE(record.loadFromString("<VideoExport/>"));
    }
    EXPECT_EQ(record.resolution, 3) << "a missing attribute keeps the value while importing";
}

TEST(ProjectArchiveExportOptions, DefaultsAndRoundTrip)
{
    Options::ProjectArchiveExportOptions record;
    EXPECT_EQ(record.getBaseName(), "project.lmproj");
    EXPECT_EQ(record.applySuffix(QStringLiteral("lesson.wav")), "lesson.lmproj");
    EXPECT_FALSE(record.includeSourceMedia);
    record.includeSourceMedia = true;
    record.singleZipFile = true;
    std::string text;
    record.saveToString(text, false);
    Options::ProjectArchiveExportOptions read;
    ASSERT_TRUE(read.loadFromString(text.c_str()));
    EXPECT_TRUE(read.includeSourceMedia);
    EXPECT_TRUE(read.singleZipFile);
}

TEST(AudioExportOptions, LossyFormatsAndCodecArguments)
{
    using A = Options::AudioExportOptions;
    const bool lossy[] = {false, false, true, true, true, false, true};
    for (int format = 0; format < 7; ++format)
        EXPECT_EQ(A::isLossyFormat(format), lossy[format]) << format;
    EXPECT_TRUE(A::isLossyFormat(9));

    A record;
    std::string text;
    record.saveToString(text, false);
    for (const char* attribute : {"format=\"1\"", "contentMode=\"0\"", "bitDepth=\"24\"", "flacCompressionLevel=\"5\"",
                                  "mp3Quality=\"1\"", "lossyBitrateKbps=\"192\""})
        EXPECT_NE(text.find(attribute), std::string::npos) << attribute << " in " << text;

    ASSERT_TRUE(record.loadFromString("<AudioExport format=\"5\" mp3Quality=\"10\"/>"));
    EXPECT_EQ(record.suffix, "m4a");
    EXPECT_EQ(record.mp3Quality, 10);
    EXPECT_EQ(record.ffmpegCodecArguments(), (QStringList{"-c:a", "alac"}));
    record.format = A::Aac;
    record.lossyBitrateKbps = 96;
    EXPECT_EQ(record.ffmpegCodecArguments(), (QStringList{"-c:a", "aac", "-b:a", "96k"}));
    record.format = A::Mp3;
    EXPECT_TRUE(record.ffmpegCodecArguments().isEmpty());
    ASSERT_TRUE(record.loadFromString("<AudioExport mp3Quality=\"11\"/>"));
    EXPECT_EQ(record.mp3Quality, 1);
}

TEST(ExportDataOptions, RangeSuffixes)
{
    Options::ExportDataOptions record;
    EXPECT_EQ(record.getBaseName(), "dataExport") << "no suffix of its own";
    const struct
    {
        int nameFormat;
        bool longTerm;
        int start, end, rate;
        const char* suffix;
    } cases[] = {
        {1, false, 100, 201, 48000, "-151"},
        {1, true, -5, 201, 48000, "-0-201"},
        {2, true, 24000, 96000, 48000, "-0.500-2.000"},
        {2, false, 0, 96000, 48000, "-1.000"},
        {2, true, 0, 48000 * 90, 48000, "-0m00.000-1m30.000"},
        {0, true, 0, 10, 48000, "_1"},
        {1, false, 0, 11, 0, "-6"},
    };
    for (const auto& c : cases) {
        record.nameFormat = c.nameFormat;
        record.useLongTermContent = c.longTerm;
        EXPECT_EQ(record.rangeSuffix(c.start, c.end, c.rate).toStdString(), c.suffix)
            << c.nameFormat << " " << c.start << "-" << c.end;
    }
    record.longTermRange = 2;
    EXPECT_EQ(record.rangeSuffix(100, 201, 48000), "");

    record.setNameFormat(0);
    record.setNameFormat(5);
    EXPECT_EQ(record.nameFormat, 0) << "ignored outside 0 to 2";
}

TEST(ExportDataOptions, ContentAndPathsAvoidExistingFiles)
{
    Options::ExportDataOptions record;
    EXPECT_FALSE(record.isComplete());
    record.shortTermContent = 4;
    EXPECT_FALSE(record.hasContent()) << "the long-term set is the chosen one";
    EXPECT_TRUE(record.isComplete());
    record.clearContent();
    EXPECT_FALSE(record.isComplete());

    const QString dir = TestEnv::makeTempDir(QStringLiteral("data"));
    const Options::ExportDataOptions::ExportDataContext context(dir + QStringLiteral("/take.wav"), dir, 0, 96000,
                                                                48000);
    EXPECT_DOUBLE_EQ(context.endSeconds, 2.0);
    record.nameFormat = 0;
    EXPECT_TRUE(record.dataAndAudioFilePaths(context).audio.isEmpty()) << "no audio asked for";
    record.saveAudio = true;
    QFile(dir + QStringLiteral("/take_1.wav")).open(QIODevice::WriteOnly);
    const auto paths = record.dataAndAudioFilePaths(context);
    EXPECT_EQ(paths.data.toStdString(), (dir + QStringLiteral("/take_2.xlsx")).toStdString());
    EXPECT_EQ(paths.audio.toStdString(), (dir + QStringLiteral("/take_2.wav")).toStdString());
}

} // namespace ExportRecordsTests
