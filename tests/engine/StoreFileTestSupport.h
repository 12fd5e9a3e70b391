#pragma once
// Helpers of the tests that open and save files through the file store: WAV files with a known
// stream and comment, their samples and bytes, and what a store's document reads.
#include "FileManagerTestSupport.h"
#include "common/TestWav.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/SoundFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cmath>
#include <string>
#include <vector>

namespace StoreFileTestSupport {

// Writes `frames` frames of the stereo test stream (its left channel alone for mono) from frame
// `first` into a new file of `format` (16-bit samples).
inline bool writeStreamFile(const std::string& path, int channels, int frames, int first = 0,
                            const char* comment = nullptr, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                            int rate = 48000)
{
    return TestWav::writeUnscaled(path, {channels, rate, format, comment}, frames, [first](int i, int c) {
        return c == 0   ? FileManagerTestSupport::leftSample(first + i)
               : c == 1 ? FileManagerTestSupport::rightSample(first + i)
                        : short(100 + c);
    });
}

// Every sample of a sound file as 16-bit values (empty when it does not open).
inline std::vector<short> fileSamples(const std::string& path, SF_INFO* infoOut = nullptr)
{
    SoundFile f;
    if (!f.open(path, SFM_READ))
        return {};
    std::vector<short> data(static_cast<size_t>(f.info.frames * f.info.channels));
    f.readf_short(data.data(), f.info.frames);
    if (infoOut)
        *infoOut = f.info;
    return data;
}

// What the store's timeline holds, all channels interleaved, as 16-bit values.
inline std::vector<short> documentSamples(FileManager& store)
{
    const int frames = store.getFrameCount();
    const int channels = store.getChannelCount();
    std::vector<float> floats(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    store.readFrames(floats.data(), 0, frames, false, false);
    std::vector<short> out(floats.size());
    for (size_t i = 0; i < floats.size(); ++i)
        out[i] = static_cast<short>(std::lrint(floats[i] * 32768.0f));
    return out;
}

// The test stream as the store reads it back: frames [first, first + frames), interleaved.
inline std::vector<short> streamSamples(int channels, int frames, int first = 0)
{
    std::vector<short> out;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out.push_back(c == 0 ? FileManagerTestSupport::leftSample(first + i)
                                 : FileManagerTestSupport::rightSample(first + i));
    return out;
}

// Little-endian bytes of a value.
inline QByteArray le(uint32_t value, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// One RIFF chunk: its id, its content, and the size its header claims (the content's own size
// unless given).
struct Chunk
{
    QByteArray id;
    QByteArray content;
    int64_t claimedSize = -1;

    QByteArray bytes() const
    {
        QByteArray out = id;
        out += le(static_cast<uint32_t>(claimedSize >= 0 ? claimedSize : content.size()), 4);
        out += content;
        if (content.size() % 2)
            out += '\0';
        return out;
    }
};

// A LIST chunk of type INFO holding the given entries.
inline Chunk infoList(const std::vector<Chunk>& entries, int64_t claimedSize = -1)
{
    QByteArray content("INFO");
    for (const Chunk& e : entries)
        content += e.bytes();
    return Chunk{"LIST", content, claimedSize};
}

// A PCM WAV file made by hand: "fmt " for the layout, the chunks, then "data" with `pcm` (whose
// claimed size may differ, for files whose data is added sparsely afterwards).
inline QByteArray handMadeWav(int channels, int rate, int bits, const QByteArray& pcm,
                              const std::vector<Chunk>& chunks = {}, int64_t claimedData = -1)
{
    const int align = channels * bits / 8;
    QByteArray fmt = le(1, 2) + le(uint32_t(channels), 2) + le(uint32_t(rate), 4) + le(uint32_t(rate * align), 4) +
                     le(uint32_t(align), 2) + le(uint32_t(bits), 2);
    QByteArray body("WAVE");
    body += Chunk{"fmt ", fmt}.bytes();
    for (const Chunk& c : chunks)
        body += c.bytes();
    body += Chunk{"data", pcm, claimedData}.bytes();
    const int64_t riffSize = body.size() + (claimedData >= 0 ? claimedData - pcm.size() : 0);
    return QByteArray("RIFF") + le(static_cast<uint32_t>(riffSize), 4) + body;
}

inline void writeBytes(const std::string& path, const QByteArray& content)
{
    QFile f(QString::fromStdString(path));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(content);
}

inline QByteArray bytes(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace StoreFileTestSupport
