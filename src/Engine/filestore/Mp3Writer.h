#pragma once
// Mp3Writer: one LAME encoder writing one MP3 file from 16-bit PCM.
//
// The caller loads the library first (ensureLameLoaded) and checks the format (channels 1 or 2,
// rate above 0). The writer configures the encoder from a preset or a quality, encodes the blocks
// handed to write() and appends the compressed bytes, and finish() flushes the encoder and writes
// the final LAME tag frame over the placeholder frame LAME put at the start of the stream.
//
// The file is written under a temporary name beside the output path and renamed over it only by a
// successful finish(). A failed or cancelled encoding calls discard() (or just destroys the
// writer): a previous file at the output path then stays as it was.
//
// Failures: the constructor throws the text "Can't create MP3 file." (a const char*) when the
// output cannot be created, and a std::runtime_error when LAME cannot make or set up an encoder.
// write() and finish() answer false.
//
// Thread contract: one thread from construction to finish or discard.

#include <QFile>
#include <QString>

#include <lame/lame.h>

#include <memory>
#include <vector>

class AtomicFileReplace;

class Mp3Writer
{
public:
    /// One of LAME's presets: 1 medium-fast, 2 standard-fast, 3 extreme-fast, 4 insane; any other
    /// index leaves LAME's defaults.
    struct Preset
    {
        int index = 0;
    };
    /// 0: constant 320 kbit/s; q from 1 to 10: variable bitrate V(q - 1) (1 is the best).
    struct Quality
    {
        int value = 1;
    };

    /// `sampleRate` in Hz; `channels` 1 or 2 (2 means interleaved stereo input).
    Mp3Writer(const QString& outputPath, Preset preset, int sampleRate, int channels);
    Mp3Writer(const QString& outputPath, Quality quality, int sampleRate, int channels);
    /// Discards the output unless finish() succeeded; closes the encoder.
    ~Mp3Writer();
    Mp3Writer(const Mp3Writer&) = delete;
    Mp3Writer& operator=(const Mp3Writer&) = delete;

    /// The encoder handle, for lame_set_errorf.
    lame_global_flags* handle() const { return lame; }

    /// Encodes `byteCount` bytes of interleaved 16-bit PCM (byteCount / (2 x channels) frames; a
    /// mono writer hands the same samples to LAME as left and right) and appends what LAME returns.
    /// False when LAME reports an error or the bytes cannot be written.
    bool write(const void* pcm, int byteCount);
    /// Flushes the encoder, writes the LAME tag frame at the start, closes the file and the encoder
    /// and puts the file at the output path. False (and no file replaced) on any failure.
    bool finish();
    /// Closes the encoder and drops the output; the output path is left as it was.
    void discard();

private:
    void setUp();
    void openOutput();
    void closeEncoder();
    bool append(int bytes);

    lame_global_flags* lame = nullptr;
    int channels = 1;
    std::vector<unsigned char> buffer;
    std::unique_ptr<AtomicFileReplace> output;
    QFile file;
};
