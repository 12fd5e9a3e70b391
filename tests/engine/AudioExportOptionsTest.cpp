// The audio export record and the file-name rules the export dialogs use: the suffix a typed name
// gets, the format table's suffixes, the saved form with its range rules, and the export-folder
// fallback.
#include "common/TestMain.h"
#include "Engine/export/AudioExportOptions.h"
#include "Engine/export/ExportFolders.h"

#include "core/SystemLocations.h"

#include <QDir>

#include <gtest/gtest.h>

#include <string>

namespace AudioExportOptionsTests {

TEST(ExportFileNames, ApplySuffixKeepsAcceptedSuffixesAndReplacesOnlyShortExtensions)
{
    Options::AudioExportOptions record;
    ASSERT_EQ(record.suffix, "flac");
    const struct
    {
        const char* name;
        const char* result;
    } cases[] = {
        {"take", "take.flac"},         {"take.WAV", "take.WAV"},       {"take.M4A", "take.M4A"},
        {"take.aiff", "take.flac"},    {"take.1", "take.1.flac"},      {"take.2024", "take.2024.flac"},
        {"my.recording", "my.recording.flac"}, {"a.b_c", "a.b_c.flac"}, {".flac", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(record.applySuffix(QString::fromUtf8(c.name)), QString::fromUtf8(c.result)) << c.name;

    ExportFileNames untyped;
    EXPECT_EQ(untyped.applySuffix(QStringLiteral("table")), "table") << "no file type: unchanged";
}

TEST(AudioExportOptions, FormatTableAndDefaults)
{
    EXPECT_EQ(Options::AudioExportOptions::allSuffixes(), (QStringList{"wav", "flac", "mp3", "ogg", "m4a", "opus"}));
    const char* const suffixes[] = {"wav", "flac", "mp3", "ogg", "m4a", "m4a", "opus"};
    for (int format = 0; format < 7; ++format)
        EXPECT_EQ(Options::AudioExportOptions::suffixForFormat(format), suffixes[format]);
    EXPECT_EQ(Options::AudioExportOptions::suffixForFormat(7), "flac");
    EXPECT_EQ(Options::AudioExportOptions::suffixForFormat(-1), "flac");

    Options::AudioExportOptions record;
    EXPECT_EQ(record.getExportPath(), documentsFolder());
    EXPECT_EQ(record.fileNameWithSuffix(), "audio.flac");
    EXPECT_EQ(record.format, 1);
    EXPECT_EQ(record.contentMode, 0);
}

TEST(AudioExportOptions, SavedFormSurvivesAndOutOfRangeValuesFallBack)
{
    Options::AudioExportOptions record;
    record.setExportPath(QStringLiteral("/data/exports \u00e4"));
    record.setBaseName(QStringLiteral("mix.wav"));
    record.useRecordingFolder = false;
    record.format = Options::AudioExportOptions::Opus;
    record.contentMode = 1;
    record.bitDepth = 16;
    record.flacCompressionLevel = 8;
    record.mp3Quality = 7;
    record.lossyBitrateKbps = 96;
    std::string text;
    record.saveToString(text, false);

    Options::AudioExportOptions read;
    ASSERT_TRUE(read.loadFromString(text.c_str()));
    EXPECT_EQ(read.getExportPath(), record.getExportPath());
    EXPECT_EQ(read.getBaseName(), "mix.wav");
    EXPECT_FALSE(read.useRecordingFolder);
    EXPECT_EQ(read.format, Options::AudioExportOptions::Opus);
    EXPECT_EQ(read.suffix, "opus") << "the suffix follows the format read";
    EXPECT_EQ(read.contentMode, 1);
    EXPECT_EQ(read.bitDepth, 16);
    EXPECT_EQ(read.flacCompressionLevel, 8);
    EXPECT_EQ(read.mp3Quality, 7);
    EXPECT_EQ(read.lossyBitrateKbps, 96);

    Options::AudioExportOptions odd;
    ASSERT_TRUE(odd.loadFromString("<AudioExport format=\"9\" contentMode=\"-1\" mp3Quality=\"\"/>"));
    EXPECT_EQ(odd.format, 1);
    EXPECT_EQ(odd.contentMode, 0);
    EXPECT_EQ(odd.mp3Quality, 1);
}

TEST(ExportFolders, ResolveExportFolderFallsBackToAUsableFolder)
{
    const QString usable = TestEnv::makeTempDir(QStringLiteral("exportfolder"));
    const QString notYet = usable + QStringLiteral("/later/deeper");
    EXPECT_EQ(resolveExportFolder(notYet, QString()), notYet) << "its nearest existing parent is writable";
    EXPECT_EQ(resolveExportFolder(QString(), usable), usable);
    EXPECT_EQ(resolveExportFolder(QStringLiteral("/Applications/Tools"), usable), usable);
    EXPECT_EQ(resolveExportFolder(QStringLiteral("/Applications/Tools"), QString()), documentsFolder());
}

} // namespace AudioExportOptionsTests
