#pragma once
// RecordingSettingsBase: the display texts the recording settings page and the file format dialog
// share, filled once at construction from the string table and from Qt's translation:
//   entries 0-5   channel formats ("mono", "stereo", "left stereo channel", "right stereo
//                 channel", "Audio left; EGG right", "EGG left; Audio right"), by channel format;
//   entries 6-9   "Display %1" for mono, mixed stereo, left and right channel, by display format;
//   entries 10-12 empty;
//   entries 13-14 "Mono" and "Stereo";
//   entries 15-17 "16 Bit", "24 Bit", "32 Bit Float", by bit-depth type.
// So channelCountText(c) is entry 12 + c (empty for 0) and bitDepthText(f) entry 15 + f.
//
// Threads: GUI thread only.
#include <QString>

class RecordingSettingsBase
{
public:
    static constexpr int textCount = 18;

    RecordingSettingsBase();

    /// Entry n of the table; empty outside 0-17.
    QString entry(int n) const;
    /// "Mono" for 1 channel, "Stereo" for 2 (entry 12 + channels).
    QString channelCountText(int channels) const { return entry(12 + channels); }
    /// "16 Bit", "24 Bit" or "32 Bit Float" for bit-depth types 0-2 (entry 15 + type).
    QString bitDepthText(int bitDepthType) const { return entry(15 + bitDepthType); }

protected:
    QString texts[textCount];
};
