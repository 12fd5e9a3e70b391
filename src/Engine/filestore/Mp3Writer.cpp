#include "Engine/filestore/Mp3Writer.h"

#include "Engine/filestore/LameLibrary.h"
#include "core/AtomicFileReplace.h"

#include <stdexcept>

namespace Mp3Writer_detail {

// Room LAME asks for beyond the input in its worst case.
constexpr int reserveBytes = 7200;

int presetCode(int index)
{
    switch (index) {
    case 1: return MEDIUM_FAST;
    case 2: return STANDARD_FAST;
    case 3: return EXTREME_FAST;
    case 4: return INSANE;
    default: return 0;
    }
}

} // namespace Mp3Writer_detail

using namespace Mp3Writer_detail;

Mp3Writer::Mp3Writer(const QString& outputPath, Preset preset, int sampleRate, int channelCount)
    : channels(channelCount), buffer(reserveBytes, 0), output(std::make_unique<AtomicFileReplace>(outputPath))
{
    const LameLibrary& l = lameLibrary();
    lame = l.lame_init ? l.lame_init() : nullptr;
    if (lame) {
        l.lame_set_in_samplerate(lame, sampleRate);
        l.lame_set_num_channels(lame, channels);
        if (const int code = presetCode(preset.index))
            l.lame_set_preset(lame, code);
    }
    setUp();
}

Mp3Writer::Mp3Writer(const QString& outputPath, Quality quality, int sampleRate, int channelCount)
    : channels(channelCount), buffer(reserveBytes, 0), output(std::make_unique<AtomicFileReplace>(outputPath))
{
    const LameLibrary& l = lameLibrary();
    lame = l.lame_init ? l.lame_init() : nullptr;
    if (lame) {
        l.lame_set_in_samplerate(lame, sampleRate);
        l.lame_set_num_channels(lame, channels);
        if (quality.value == 0) {
            l.lame_set_VBR(lame, vbr_off);
            l.lame_set_brate(lame, 320);
        } else {
            l.lame_set_VBR(lame, vbr_default);
            l.lame_set_VBR_quality(lame, static_cast<float>(quality.value - 1));
        }
    }
    setUp();
}

Mp3Writer::~Mp3Writer()
{
    discard();
}

// The common end of both constructors: parameters checked by LAME, output created. A writer that
// could not be set up would write an empty or broken file and call it done, so it throws instead.
void Mp3Writer::setUp()
{
    const LameLibrary& l = lameLibrary();
    if (!lame)
        throw std::runtime_error("LAME could not create an encoder");
    if (l.lame_init_params(lame) < 0) {
        closeEncoder();
        throw std::runtime_error("LAME rejected the encoder settings");
    }
    l.lame_set_bWriteVbrTag(lame, 1);
    openOutput();
}

void Mp3Writer::openOutput()
{
    if (!output->open() || !file.open(output->handle(), QIODevice::ReadWrite, QFileDevice::DontCloseHandle)) {
        closeEncoder();
        output->discard();
        throw "Can't create MP3 file.";
    }
}

void Mp3Writer::closeEncoder()
{
    if (lame) {
        lameLibrary().lame_close(lame);
        lame = nullptr;
    }
}

bool Mp3Writer::append(int bytes)
{
    if (bytes < 0)
        return false;
    return bytes == 0 || file.write(reinterpret_cast<const char*>(buffer.data()), bytes) == bytes;
}

bool Mp3Writer::write(const void* pcm, int byteCount)
{
    if (!lame || !file.isOpen() || byteCount < 0)
        return false;
    buffer.resize(static_cast<size_t>(byteCount) + reserveBytes, 0);
    const int size = static_cast<int>(buffer.size());
    const LameLibrary& l = lameLibrary();
    int produced = 0;
    if (channels == 2) {
        auto* samples = static_cast<short*>(const_cast<void*>(pcm));
        produced = l.lame_encode_buffer_interleaved(lame, samples, byteCount / 4, buffer.data(), size);
    } else {
        const auto* samples = static_cast<const short*>(pcm);
        produced = l.lame_encode_buffer(lame, samples, samples, byteCount / 2, buffer.data(), size);
    }
    return append(produced);
}

bool Mp3Writer::finish()
{
    if (!lame || !file.isOpen())
        return false;
    const LameLibrary& l = lameLibrary();
    bool ok = true;
    for (;;) {
        const int produced = l.lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
        if (produced <= 0) {
            ok = produced == 0;
            break;
        }
        ok = append(produced) && ok;
    }
    size_t tagBytes = l.lame_get_lametag_frame(lame, buffer.data(), buffer.size());
    if (tagBytes > buffer.size()) {
        buffer.resize(tagBytes, 0);
        tagBytes = l.lame_get_lametag_frame(lame, buffer.data(), buffer.size());
    }
    if (tagBytes > 0 && tagBytes <= buffer.size()) {
        const auto n = static_cast<qint64>(tagBytes);
        ok = file.seek(0) && file.write(reinterpret_cast<const char*>(buffer.data()), n) == n && ok;
    }
    ok = file.flush() && ok;
    file.close();
    closeEncoder();
    buffer.clear();
    buffer.shrink_to_fit();
    if (!ok) {
        output->discard();
        return false;
    }
    return output->commit();
}

void Mp3Writer::discard()
{
    if (file.isOpen())
        file.close();
    closeEncoder();
    output->discard();
}
