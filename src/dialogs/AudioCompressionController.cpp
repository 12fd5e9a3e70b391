#include "dialogs/AudioCompressionController.h"

#include "Engine/export/AudioExportOptions.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include <utility>
#include <vector>

namespace AudioCompressionController_detail {

constexpr int wavFormat = 0;
constexpr int flacFormat = 1;
constexpr int mp3Format = 2;
constexpr int alacFormat = 5;

const char* const formatTexts[] = {
    QT_TRANSLATE_NOOP("AudioCompressionController", "WAV - uncompressed"),
    QT_TRANSLATE_NOOP("AudioCompressionController", "FLAC - lossless"),
    QT_TRANSLATE_NOOP("AudioCompressionController", "MP3 - lossy"),
    QT_TRANSLATE_NOOP("AudioCompressionController", "Ogg Vorbis - lossy"),
    QT_TRANSLATE_NOOP("AudioCompressionController", "AAC (.m4a) - lossy"),
    QT_TRANSLATE_NOOP("AudioCompressionController", "ALAC (.m4a) - lossless"),
    QT_TRANSLATE_NOOP("AudioCompressionController", "Opus - lossy"),
};

// (item data, source text); translated each time the combo is filled.
using Items = std::vector<std::pair<int, const char*>>;

const Items& mp3QualityItems()
{
    static const Items items = {
        {0, QT_TRANSLATE_NOOP("AudioCompressionController", "320 kbit/s (CBR)")},
        {1, QT_TRANSLATE_NOOP("AudioCompressionController", "V0 (~245 kbit/s, best VBR)")},
        {3, QT_TRANSLATE_NOOP("AudioCompressionController", "V2 (~190 kbit/s)")},
        {5, QT_TRANSLATE_NOOP("AudioCompressionController", "V4 (~165 kbit/s)")},
        {7, QT_TRANSLATE_NOOP("AudioCompressionController", "V6 (~130 kbit/s)")},
    };
    return items;
}

const std::vector<int>& bitrateItems()
{
    static const std::vector<int> items = {96, 128, 160, 192, 256, 320};
    return items;
}

bool hasBitDepth(int format)
{
    return format == wavFormat || format == flacFormat || format == alacFormat;
}

QString translated(const char* text)
{
    return AudioCompressionController::tr(text);
}

// Selects the item whose data is `value`; leaves the combo as it is when there is none.
void selectData(QComboBox* combo, int value)
{
    const int index = combo->findData(value);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace AudioCompressionController_detail

using namespace AudioCompressionController_detail;

AudioCompressionController::AudioCompressionController(QObject* parent, QComboBox* formatCombo_,
                                                       QLabel* settingLabel_, QComboBox* settingCombo_,
                                                       QLabel* compressionLabel_, QComboBox* compressionCombo_,
                                                       Options::AudioExportOptions* options_)
    : QObject(parent),
      formatCombo(formatCombo_),
      settingLabel(settingLabel_),
      settingCombo(settingCombo_),
      compressionLabel(compressionLabel_),
      compressionCombo(compressionCombo_),
      options(options_)
{
}

void AudioCompressionController::populate()
{
    {
        const QSignalBlocker blocker(formatCombo);
        formatCombo->clear();
        for (int i = 0; i < int(std::size(formatTexts)); ++i)
            formatCombo->addItem(translated(formatTexts[i]), i);
        formatCombo->setCurrentIndex(options->format);
    }
    updateSettingControls();
    connect(formatCombo, &QComboBox::currentIndexChanged, this, &AudioCompressionController::onFormatIndexChanged);
    connect(settingCombo, &QComboBox::currentIndexChanged, this, &AudioCompressionController::onSettingIndexChanged);
    connect(compressionCombo, &QComboBox::currentIndexChanged, this,
            &AudioCompressionController::onCompressionIndexChanged);
}

int AudioCompressionController::currentFormat() const
{
    return formatCombo->currentData().toInt();
}

void AudioCompressionController::updateSettingControls()
{
    const QSignalBlocker settingBlocker(settingCombo);
    const QSignalBlocker compressionBlocker(compressionCombo);
    settingCombo->clear();
    compressionCombo->clear();
    const int format = currentFormat();
    compressionLabel->setVisible(format == flacFormat);
    compressionCombo->setVisible(format == flacFormat);

    if (hasBitDepth(format)) {
        fillBitDepths(format);
    } else if (format == mp3Format) {
        settingLabel->setText(tr("Quality:"));
        settingCombo->setToolTip(
            tr("MP3 encoding quality. A higher bitrate / lower V-number is better quality and a larger file."));
        for (const auto& [quality, text] : mp3QualityItems())
            settingCombo->addItem(translated(text), quality);
        selectData(settingCombo, options->mp3Quality);
    } else {
        settingLabel->setText(tr("Bitrate:"));
        settingCombo->setToolTip(tr("Target audio bitrate. Higher is better quality and a larger file."));
        for (const int kbps : bitrateItems())
            settingCombo->addItem(tr("%1 kbit/s").arg(kbps), kbps);
        selectData(settingCombo, options->lossyBitrateKbps);
    }

    if (format == flacFormat) {
        compressionLabel->setText(tr("Compression:"));
        for (int level = 0; level <= 8; ++level) {
            QString text = QString::number(level);
            if (level == 0)
                text = tr("0 - fastest");
            else if (level == 5)
                text = tr("5 - default");
            else if (level == 8)
                text = tr("8 - smallest");
            compressionCombo->addItem(text, level);
        }
        selectData(compressionCombo, options->flacCompressionLevel);
    }
}

void AudioCompressionController::fillBitDepths(int format)
{
    settingLabel->setText(tr("Bit depth:"));
    settingCombo->setToolTip(
        tr("Bit depth of the exported audio samples. Higher is more precise; lossless, so there is no quality loss."));
    std::vector<int> depths = {16, 24};
    if (format == wavFormat)
        depths.push_back(32);
    for (const int bits : depths)
        settingCombo->addItem(bits == 32 ? tr("32-bit float") : tr("%1-bit").arg(bits), bits);
    // The stored depth becomes the largest listed one not above it (16 when it is below all).
    int chosen = depths.front();
    for (const int bits : depths)
        if (bits <= options->bitDepth)
            chosen = bits;
    options->bitDepth = chosen;
    selectData(settingCombo, chosen);
}

void AudioCompressionController::onFormatIndexChanged(int index)
{
    if (index < 0)
        return;
    const int format = formatCombo->itemData(index).toInt();
    options->format = format;
    updateSettingControls();
    emit formatChanged(format);
}

void AudioCompressionController::onSettingIndexChanged(int index)
{
    if (index < 0)
        return;
    const int value = settingCombo->itemData(index).toInt();
    const int format = currentFormat();
    if (format == mp3Format)
        options->mp3Quality = value;
    else if (hasBitDepth(format))
        options->bitDepth = value;
    else
        options->lossyBitrateKbps = value;
}

void AudioCompressionController::onCompressionIndexChanged(int index)
{
    if (index < 0 || currentFormat() != flacFormat)
        return;
    options->flacCompressionLevel = compressionCombo->itemData(index).toInt();
}
