// The screenshot and video export settings and their file-name base: the saved form with its three
// children, the built-in defaults fragment, the enum rules, merge reading and the video size.
#include "common/TestMain.h"
#include "Engine/export/ExportFileNames.h"
#include "Engine/settings/ImageExportOptions.h"

#include "core/SettingsLoadingFlag.h"
#include "core/SystemLocations.h"
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>

namespace ImageExportOptionsTestHelpers {

const char* const fragmentPath = TestEnv::sourcePath("res/defaults-fragments/ImageExport.xml");

using Size = Options::ImageExportOptions::Size;

std::string written(LoadableFromXML& record)
{
    std::string text;
    record.saveToString(text, false);
    return text;
}

// The record as the built-in defaults hold it: no machine's folders in it.
Options::ImageExportOptions withoutFolders()
{
    Options::ImageExportOptions options;
    options.setExportPath(QString());
    options.videoOutput.setExportPath(QString());
    return options;
}

// The record's element as the settings profile writes it below its root.
std::string fragmentOf(LoadableFromXML& record)
{
    XmlDocument document("Harvelin");
    record.writeXML(document.root().appendChild(record.getElementName()));
    std::string text = document.toString();
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Harvelin>\n";
    const std::string tail = "</Harvelin>";
    EXPECT_TRUE(text.starts_with(head) && text.ends_with(tail)) << text;
    return text.substr(head.size(), text.size() - head.size() - tail.size());
}


TEST(ImageExportOptions, ConstructorSetsFoldersNamesAndTypes)
{
    Options::ImageExportOptions options;
    EXPECT_EQ(options.getExportPath(), picturesFolder());
    EXPECT_EQ(options.getBaseName(), QStringLiteral("screenshot"));
    EXPECT_EQ(options.suffix, QStringLiteral("png"));
    EXPECT_EQ(options.acceptedSuffixes, (QStringList{"png", "jpg", "jpeg", "webp"}));
    EXPECT_EQ(options.videoOutput.getExportPath(), moviesFolder());
    EXPECT_EQ(options.videoOutput.getBaseName(), QStringLiteral("video"));
    EXPECT_EQ(options.videoOutput.suffix, QStringLiteral("mp4"));
    EXPECT_EQ(options.videoOutput.acceptedSuffixes, QStringList{"mp4"});
    EXPECT_FALSE(options.getExportPath().contains('\\'));
}

TEST(ImageExportOptionsXml, DefaultsAreWrittenWithTheirChildren)
{
    Options::ImageExportOptions options = withoutFolders();
    EXPECT_EQ(written(options),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<ImageExport exportPath=\"\" baseName=\"screenshot\" makeNamesUnique=\"true\" "
              "useRecordingFilename=\"true\" useRecordingFolder=\"true\" captureCursor=\"false\" exportVideo=\"false\" "
              "includeMenu=\"false\" sourceMode=\"0\" sourceWindows=\"0\" compressionLevel=\"50\" "
              "videoFrameRate=\"30.0\" videoResolution=\"0\" videoRange=\"0\">\n"
              "  <lastRequestedSize cx=\"0\" cy=\"0\"/>\n"
              "  <customVideoSize cx=\"1920\" cy=\"1080\"/>\n"
              "  <videoOutput exportPath=\"\" baseName=\"video\" makeNamesUnique=\"true\" "
              "useRecordingFilename=\"true\" useRecordingFolder=\"true\"/>\n"
              "</ImageExport>");
}

TEST(ImageExportOptionsXml, DefaultsFragmentIsTheBuiltInRecord)
{
    Options::ImageExportOptions options = withoutFolders();
    options.captureCursor = true;
    options.lastRequestedSize = {1920, 1080};

    QFile file(QString::fromUtf8(fragmentPath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << fragmentPath;
    EXPECT_EQ(file.readAll().toStdString(), fragmentOf(options));
}

TEST(ImageExportOptionsXml, ChangedRecordSurvivesWriteAndRead)
{
    Options::ImageExportOptions options;
    options.setExportPath(QStringLiteral("/data/shots \u00e4"));
    options.setBaseName(QStringLiteral("take"));
    options.makeNamesUnique = false;
    options.exportVideo = true;
    options.lastRequestedSize = {640, 480};
    options.sourceMode = 1;
    options.sourceWindows = 4000000000u;
    options.compressionLevel = 90;
    options.videoFrameRate = 59.94;
    options.videoResolution = 4;
    options.customVideoSize = {1000, 500};
    options.videoRange = 2;
    options.videoOutput.setExportPath(QStringLiteral("/data/films"));
    options.videoOutput.useRecordingFolder = false;
    const std::string text = written(options);

    Options::ImageExportOptions back;
    ASSERT_TRUE(back.loadFromString(text.c_str()));
    EXPECT_EQ(written(back), text);
    EXPECT_EQ(back.getExportPath(), options.getExportPath());
    EXPECT_EQ(back.sourceWindows, 4000000000u);
    EXPECT_EQ(back.customVideoSize, (Size{1000, 500}));
}

TEST(ImageExportOptionsXml, EnumsOutOfRangeOrEmptyGiveZero)
{
    struct Case {
        const char* attributes;
        int sourceMode, videoResolution, videoRange;
    };
    const Case cases[] = {
        {R"(sourceMode="1" videoResolution="4" videoRange="2")", 1, 4, 2},
        {R"(sourceMode="2" videoResolution="7" videoRange="3")", 0, 0, 0},
        {R"(sourceMode="-1" videoResolution="-1" videoRange="-1")", 0, 0, 0},
        {R"(sourceMode="" videoResolution="" videoRange="")", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        Options::ImageExportOptions options;
        options.sourceMode = 1;
        options.videoResolution = 3;
        options.videoRange = 1;
        ASSERT_TRUE(options.loadFromString((std::string("<ImageExport ") + c.attributes + "/>").c_str()));
        EXPECT_EQ(options.sourceMode, c.sourceMode) << c.attributes;
        EXPECT_EQ(options.videoResolution, c.videoResolution) << c.attributes;
        EXPECT_EQ(options.videoRange, c.videoRange) << c.attributes;
    }
}

TEST(ImageExportOptionsXml, MergeKeepsWhatTheFileDoesNotHold)
{
    Options::ImageExportOptions options;
    options.setExportPath(QStringLiteral("/mine"));
    options.sourceMode = 1;
    options.videoResolution = 3;
    options.videoRange = 2;
    options.lastRequestedSize = {10, 20};
    options.customVideoSize = {30, 40};
    options.videoOutput.setBaseName(QStringLiteral("clip"));
    options.compressionLevel = 70;
    {
        SettingsLoadingScope merge;
        ASSERT_TRUE(options.loadFromString(
            R"(<ImageExport exportPath="" compressionLevel="" captureCursor="true"><customVideoSize cx="" cy="44"/><videoOutput baseName=""/></ImageExport>)"));
    }
    EXPECT_EQ(options.getExportPath(), QStringLiteral("/mine"));
    EXPECT_EQ(options.sourceMode, 1);
    EXPECT_EQ(options.videoResolution, 3);
    EXPECT_EQ(options.videoRange, 2);
    EXPECT_EQ(options.lastRequestedSize, (Size{10, 20}));
    EXPECT_EQ(options.customVideoSize, (Size{30, 44}));
    EXPECT_EQ(options.videoOutput.getBaseName(), QStringLiteral("clip.mp4")) << "stored with its suffix";
    EXPECT_EQ(options.compressionLevel, 70);
    EXPECT_TRUE(options.captureCursor);
}

TEST(ImageExportOptions, VideoSizeByResolution)
{
    Options::ImageExportOptions options;
    options.customVideoSize = {1279, 721};
    const Size captured{801, 601};
    const struct {
        int resolution;
        Size size;
    } cases[] = {{0, {800, 600}}, {1, {1280, 720}}, {2, {1920, 1080}}, {3, {3840, 2160}}, {4, {1278, 720}}, {9, {800, 600}}};
    for (const auto& c : cases) {
        options.videoResolution = c.resolution;
        EXPECT_EQ(options.getVideoSize(captured), c.size) << c.resolution;
    }
}

TEST(ExportFileNames, ReadEnumRules)
{
    XmlDocument document = XmlDocument::parse(R"(<E ok="2" high="3" neg="-1" empty=""/>)");
    const XmlElement e = document.root();
    const struct {
        const char* name;
        bool merge;
        int expected;
    } cases[] = {{"ok", false, 2}, {"high", false, 1}, {"neg", false, 1}, {"empty", true, 1},
                 {"absent", false, 1}, {"absent", true, 7}};
    for (const auto& c : cases) {
        SettingsLoadingScope merge(c.merge);
        int target = 7;
        ExportFileNames::readEnum(target, e.findAttribute(c.name), 3, 1);
        EXPECT_EQ(target, c.expected) << c.name << " merge " << c.merge;
    }
}

} // namespace ImageExportOptionsTestHelpers
