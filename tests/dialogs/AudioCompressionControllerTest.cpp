// The audio export's format controls: the lists each format shows, the stored bit depth brought
// into the list of its format, values that match no item left as stored, and each choice written
// to the right field of the export record (and nothing written while the controls are rebuilt).
#include "dialogs/AudioCompressionController.h"

#include "Engine/export/AudioExportOptions.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include <tuple>

namespace AudioCompressionControllerTest_detail {

// The dialog's controls inside a parent that is never shown, so showing a control opens no window.
struct Controls
{
    QWidget dialog;
    QComboBox* format = new QComboBox(&dialog);
    QLabel* settingLabel = new QLabel(&dialog);
    QComboBox* setting = new QComboBox(&dialog);
    QLabel* compressionLabel = new QLabel(&dialog);
    QComboBox* compression = new QComboBox(&dialog);
    Options::AudioExportOptions options;
    AudioCompressionController* controller = nullptr;

    void populate()
    {
        controller = new AudioCompressionController(&dialog, format, settingLabel, setting, compressionLabel,
                                                    compression, &options);
        controller->populate();
    }
};

std::vector<int> itemData(const QComboBox* combo)
{
    std::vector<int> data;
    for (int i = 0; i < combo->count(); ++i)
        data.push_back(combo->itemData(i).toInt());
    return data;
}

QStringList itemTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

auto fields(const Options::AudioExportOptions& o)
{
    return std::make_tuple(o.format, o.bitDepth, o.flacCompressionLevel, o.mp3Quality, o.lossyBitrateKbps);
}

} // namespace AudioCompressionControllerTest_detail

using namespace AudioCompressionControllerTest_detail;

TEST(AudioCompressionController, DefaultsOpenOnFlacAndEachFormatShowsItsList)
{
    Controls c;
    c.populate();
    EXPECT_EQ(itemTexts(c.format),
              (QStringList{"WAV - uncompressed", "FLAC - lossless", "MP3 - lossy", "Ogg Vorbis - lossy",
                           "AAC (.m4a) - lossy", "ALAC (.m4a) - lossless", "Opus - lossy"}));
    EXPECT_EQ(c.controller->currentFormat(), 1);
    EXPECT_EQ(c.settingLabel->text(), "Bit depth:");
    EXPECT_EQ(c.setting->toolTip(),
              "Bit depth of the exported audio samples. Higher is more precise; lossless, so there is no quality loss.");
    EXPECT_EQ(itemTexts(c.setting), (QStringList{"16-bit", "24-bit"}));
    EXPECT_EQ(c.setting->currentData().toInt(), 24);
    EXPECT_FALSE(c.compressionLabel->isHidden());
    EXPECT_FALSE(c.compression->isHidden());
    EXPECT_EQ(c.compressionLabel->text(), "Compression:");
    EXPECT_EQ(itemTexts(c.compression),
              (QStringList{"0 - fastest", "1", "2", "3", "4", "5 - default", "6", "7", "8 - smallest"}));
    EXPECT_EQ(c.compression->currentData().toInt(), 5);

    std::vector<int> changed;
    QObject::connect(c.controller, &AudioCompressionController::formatChanged,
                     [&](int format) { changed.push_back(format); });
    c.format->setCurrentIndex(2);
    EXPECT_EQ(changed, std::vector<int>{2});
    EXPECT_EQ(c.options.format, 2);
    EXPECT_EQ(c.settingLabel->text(), "Quality:");
    EXPECT_EQ(c.setting->toolTip(),
              "MP3 encoding quality. A higher bitrate / lower V-number is better quality and a larger file.");
    EXPECT_EQ(itemData(c.setting), (std::vector<int>{0, 1, 3, 5, 7}));
    EXPECT_EQ(itemTexts(c.setting), (QStringList{"320 kbit/s (CBR)", "V0 (~245 kbit/s, best VBR)", "V2 (~190 kbit/s)",
                                                 "V4 (~165 kbit/s)", "V6 (~130 kbit/s)"}));
    EXPECT_EQ(c.setting->currentText(), "V0 (~245 kbit/s, best VBR)");
    EXPECT_TRUE(c.compressionLabel->isHidden());
    EXPECT_TRUE(c.compression->isHidden());
    EXPECT_EQ(c.options.flacCompressionLevel, 5);

    for (const int format : {3, 4, 6}) {
        c.format->setCurrentIndex(format);
        EXPECT_EQ(c.settingLabel->text(), "Bitrate:");
        EXPECT_EQ(c.setting->toolTip(), "Target audio bitrate. Higher is better quality and a larger file.");
        EXPECT_EQ(itemData(c.setting), (std::vector<int>{96, 128, 160, 192, 256, 320}));
        EXPECT_EQ(c.setting->currentText(), "192 kbit/s");
    }
    c.format->setCurrentIndex(0);
    EXPECT_EQ(itemTexts(c.setting), (QStringList{"16-bit", "24-bit", "32-bit float"}));
    EXPECT_EQ(changed, (std::vector<int>{2, 3, 4, 6, 0}));
}

TEST(AudioCompressionController, StoredBitDepthIsBroughtIntoTheFormatsList)
{
    struct Case
    {
        int format;
        int stored;
        int expected;
        const char* shown;
    };
    const Case cases[] = {{1, 32, 24, "24-bit"}, {0, 32, 32, "32-bit float"}, {0, 8, 16, "16-bit"},
                          {5, 20, 16, "16-bit"}, {0, 25, 24, "24-bit"},       {1, 16, 16, "16-bit"}};
    for (const Case& k : cases) {
        Controls c;
        c.options.format = k.format;
        c.options.bitDepth = k.stored;
        c.populate();
        EXPECT_EQ(c.options.bitDepth, k.expected) << k.format << "/" << k.stored;
        EXPECT_EQ(c.setting->currentText(), k.shown) << k.format << "/" << k.stored;
    }
}

TEST(AudioCompressionController, OpeningWritesNothingAndUnmatchedValuesStay)
{
    Controls c;
    c.options.format = 2;
    c.options.mp3Quality = 2; // the record allows it; the list does not offer it
    c.options.lossyBitrateKbps = 100;
    c.options.flacCompressionLevel = 11;
    const auto before = fields(c.options);
    c.populate();
    EXPECT_EQ(fields(c.options), before);

    // Rebuilding for other formats writes nothing either, apart from bringing the bit depth in.
    c.format->setCurrentIndex(3);
    c.format->setCurrentIndex(1);
    EXPECT_EQ(c.options.mp3Quality, 2);
    EXPECT_EQ(c.options.lossyBitrateKbps, 100);
    EXPECT_EQ(c.options.flacCompressionLevel, 11);
    EXPECT_EQ(c.options.format, 1);

    // Until the user picks an item.
    c.format->setCurrentIndex(2);
    c.setting->setCurrentIndex(2);
    EXPECT_EQ(c.options.mp3Quality, 3);
}

TEST(AudioCompressionController, EachChoiceGoesToTheFieldOfItsFormat)
{
    Controls c;
    c.populate();
    c.compression->setCurrentIndex(8);
    EXPECT_EQ(c.options.flacCompressionLevel, 8);
    c.setting->setCurrentIndex(0);
    EXPECT_EQ(c.options.bitDepth, 16);

    c.format->setCurrentIndex(6);
    c.setting->setCurrentIndex(5);
    EXPECT_EQ(c.options.lossyBitrateKbps, 320);
    EXPECT_EQ(c.options.bitDepth, 16);

    c.format->setCurrentIndex(0);
    c.setting->setCurrentIndex(2);
    EXPECT_EQ(c.options.bitDepth, 32);
    // The compression list belongs to FLAC; a change while another format is shown is ignored.
    c.compression->addItem("3", 3);
    c.compression->setCurrentIndex(0);
    EXPECT_EQ(c.options.flacCompressionLevel, 8);
    EXPECT_EQ(fields(c.options), std::make_tuple(0, 32, 8, 1, 320));
}
