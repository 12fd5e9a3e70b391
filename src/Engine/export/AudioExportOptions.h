#pragma once
// Options::AudioExportOptions: the settings record of the export of audio files (element
// "AudioExport"): the remembered folder and name (ExportFileNames) and the format settings that the
// audio export dialog edits.
//
// The engine owns one, hands it out and adds it to the settings profiles. The default suffix
// (suffix) follows `format`; the accepted suffixes are every suffix of the format table. Neither is
// stored.
//
// Threads: main thread only.

#include "Engine/export/ExportFileNames.h"

#include <string>

namespace Options {

class AudioExportOptions : public ExportFileNames
{
public:
    static constexpr const char* elementName = "AudioExport";

    /// The value of each format is its index.
    enum AudioFormat : int
    {
        Wav = 0,
        Flac,
        Mp3,
        Ogg,
        Aac,
        Alac,
        Opus,
        FormatCount
    };

    /// The export folder starts at the documents folder, the base name at "audio" with "flac".
    AudioExportOptions();
    AudioExportOptions(const AudioExportOptions&) = default;
    AudioExportOptions& operator=(const AudioExportOptions&) = default;
    ~AudioExportOptions() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    /// The suffix (no dot) of a format; a value outside the table gives "flac".
    static QString suffixForFormat(int format);
    /// The distinct suffixes of the format table in table order: wav, flac, mp3, ogg, m4a, opus.
    static QStringList allSuffixes();
    /// Mp3, Ogg, Aac, Opus and any value above the table; not Wav, Flac or Alac.
    static bool isLossyFormat(int format);
    /// The codec arguments for ffmpeg of an m4a export: AAC with the lossy bitrate, or ALAC;
    /// empty for the other formats.
    QStringList ffmpegCodecArguments() const;

    /// 0 WAV, 1 FLAC, 2 MP3, 3 Ogg Vorbis, 4 AAC (.m4a), 5 ALAC (.m4a), 6 Opus.
    int format = Flac;
    /// 0: the edited recording as saved; 1: what is heard during playback (speed and filters).
    int contentMode = 0;
    /// Bits per sample of WAV, FLAC and ALAC output (32 stands for 32-bit float WAV).
    int bitDepth = 24;
    /// FLAC compression level, 0 (fastest) to 8 (smallest).
    int flacCompressionLevel = 5;
    /// 0: constant 320 kbit/s; n from 1 to 10: variable bitrate V(n - 1).
    int mp3Quality = 1;
    /// Bitrate of the lossy formats, kbit/s.
    int lossyBitrateKbps = 192;
};

} // namespace Options
