#pragma once
// AudioCompressionController: fills and follows the format controls of the audio export dialog.
//
// It owns no widgets. The dialog hands it its format combo box, a setting label and combo (bit
// depth, MP3 quality or bitrate, by format) and a compression label and combo (FLAC only), and the
// audio export record it edits. The controller shows the record's values and writes every choice
// the user makes straight into the record; it announces a new format with formatChanged.
//
// Formats (item data = index): 0 WAV, 1 FLAC, 2 MP3, 3 Ogg Vorbis, 4 AAC (.m4a), 5 ALAC (.m4a),
// 6 Opus. Rebuilding the setting controls blocks their signals, so showing values never writes
// them back, except that a bit depth the format does not offer is brought to a listed one.
//
// Threads: main thread only.

#include <QObject>

class QComboBox;
class QLabel;

namespace Options {
class AudioExportOptions;
}

class AudioCompressionController : public QObject
{
    Q_OBJECT
public:
    /// Stores the controls and the record; none of them is owned, all must outlive the controller.
    AudioCompressionController(QObject* parent, QComboBox* formatCombo, QLabel* settingLabel,
                               QComboBox* settingCombo, QLabel* compressionLabel, QComboBox* compressionCombo,
                               Options::AudioExportOptions* options);

    /// Fills the format combo (at the record's format), builds the setting controls and starts
    /// following the three combos. Call once.
    void populate();
    /// The item data of the format combo's current item.
    int currentFormat() const;

signals:
    /// The user chose another format (its index).
    void formatChanged(int format);

private:
    void updateSettingControls();
    void fillBitDepths(int format);
    void onFormatIndexChanged(int index);
    void onSettingIndexChanged(int index);
    void onCompressionIndexChanged(int index);

    QComboBox* formatCombo;
    QLabel* settingLabel;
    QComboBox* settingCombo;
    QLabel* compressionLabel;
    QComboBox* compressionCombo;
    Options::AudioExportOptions* options;
};
