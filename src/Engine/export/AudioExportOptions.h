#pragma once
// Options::AudioExportOptions: the settings record of the export of audio files (element "AudioExport").
//
// The engine owns one, hands it out and adds it to the settings profiles. The export subsystem
// completes the record; for now it holds the format settings that the compression controls edit,
// and reads and writes an element without attributes.
//
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"

#include <string>

namespace Options {

class AudioExportOptions : public LoadableFromXML
{
public:
    static constexpr const char* elementName = "AudioExport";

    AudioExportOptions() = default;
    ~AudioExportOptions() override;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override;

    /// 0 WAV, 1 FLAC, 2 MP3, 3 Ogg Vorbis, 4 AAC (.m4a), 5 ALAC (.m4a), 6 Opus.
    int format = 1;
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
