#pragma once
// Sound files with known samples for the tests: the one writer of the well-formed files tests
// open, play or compare against (WAV by default; any container and encoding libsndfile writes).
// Files with a deliberately odd or broken header are made byte by byte instead (handMadeWav).
//
// Samples are given at the store's scale: full scale is 1.0 and a 16-bit step is 1/32768, so a
// short s is s / 32768. Integer files take the nearest step (clamped to the encoding's range), so
// the 16-bit values a test gives come back unchanged from a 16-, 24- or 32-bit file, and 24-bit
// values given as v / 8388608 come back from a 24-bit file. Float files keep the values as given.
//
// Written with libsndfile itself, not through the store's SoundFile: the files are the tests'
// input, and must not change when the code under test does.
#include <QString>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace TestWav {

struct Layout
{
    int channels = 1;
    int rate = 48000;
    int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16; ///< libsndfile's container | encoding
    const char* comment = nullptr;                 ///< the file's comment text, when given
};

/// A file name as std::string, C string or QString (UTF-8 on disk).
class Path
{
public:
    Path(const std::string& path) : utf8(path) {}
    Path(const char* path) : utf8(path) {}
    Path(const QString& path) : utf8(path.toStdString()) {}
    const char* c_str() const { return utf8.c_str(); }

private:
    std::string utf8;
};

namespace Detail {

/// The bits of the integer steps the writer rounds to: those of a PCM encoding, 16 for the
/// encodings libsndfile makes from 16-bit values (a-law, u-law, ADPCM), 0 for those it makes from
/// floats (float, double, the perceptual codecs).
inline int integerBits(int format)
{
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
        return 8;
    case SF_FORMAT_PCM_24:
        return 24;
    case SF_FORMAT_PCM_32:
        return 32;
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
    case SF_FORMAT_VORBIS:
    case SF_FORMAT_OPUS:
    case SF_FORMAT_MPEG_LAYER_I:
    case SF_FORMAT_MPEG_LAYER_II:
    case SF_FORMAT_MPEG_LAYER_III:
        return 0;
    default:
        return 16;
    }
}

/// Whether the encoding holds floating-point samples.
inline bool isFloat(int format)
{
    const int encoding = format & SF_FORMAT_SUBMASK;
    return encoding == SF_FORMAT_FLOAT || encoding == SF_FORMAT_DOUBLE;
}

} // namespace Detail

/// Writes `frames` frames whose sample of channel c in frame f is sample(f, c): a short (a 16-bit
/// value) or a floating-point value at full scale 1.0. The calls come in the order of the file,
/// frame by frame and channel by channel, so a generator may keep its own state (a phase). Answers
/// whether the file was made whole.
template <typename Sample>
bool write(const Path& path, const Layout& layout, int frames, Sample&& sample)
{
    using Value = std::invoke_result_t<Sample&, int, int>;
    static_assert(std::is_same_v<Value, short> || std::is_floating_point_v<Value>,
                  "a sample is a 16-bit value (short) or a float at full scale 1.0");
    SF_INFO info{};
    info.samplerate = layout.rate;
    info.channels = layout.channels;
    info.format = layout.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        return false;
    bool ok = layout.comment == nullptr || sf_set_string(file, SF_STR_COMMENT, layout.comment) == 0;
    const int bits = Detail::integerBits(layout.format);
    const double top = bits > 0 ? std::ldexp(1.0, bits - 1) : 1.0;
    const double shift = bits > 0 ? std::ldexp(1.0, 32 - bits) : 1.0; // libsndfile keeps an int's top bits
    constexpr int block = 16384;
    const size_t width = static_cast<size_t>(std::max(layout.channels, 1));
    std::vector<int> integers(bits > 0 ? block * width : 0);
    std::vector<double> reals(bits > 0 ? 0 : block * width);
    for (int first = 0; ok && first < frames; first += block) {
        const int count = std::min(block, frames - first);
        size_t at = 0;
        for (int f = first; f < first + count; ++f) {
            for (int c = 0; c < layout.channels; ++c, ++at) {
                const Value given = sample(f, c);
                const double v = std::is_same_v<Value, short> ? double(given) / 32768.0 : double(given);
                if (bits > 0)
                    integers[at] = static_cast<int>(std::clamp(std::nearbyint(v * top), -top, top - 1.0) * shift);
                else
                    reals[at] = v;
            }
        }
        ok = (bits > 0 ? sf_writef_int(file, integers.data(), count) : sf_writef_double(file, reals.data(), count)) ==
             count;
    }
    return sf_close(file) == 0 && ok;
}

/// Writes interleaved 16-bit values (frames = samples / channels).
inline bool write(const Path& path, const Layout& layout, const std::vector<short>& interleaved)
{
    const int channels = std::max(layout.channels, 1);
    return write(path, layout, static_cast<int>(interleaved.size()) / channels,
                 [&](int f, int c) { return interleaved[static_cast<size_t>(f) * channels + c]; });
}

/// Writes 16-bit values as libsndfile's own short writer puts them into a file: an integer file
/// holds them as write() does, a float file holds the numbers themselves (598 as 598.0, not scaled
/// to full scale 1.0), which libsndfile's short reader gives back unchanged. For the tests of code
/// that moves such files through libsndfile's conversions.
template <typename Sample>
bool writeUnscaled(const Path& path, const Layout& layout, int frames, Sample&& sample)
{
    static_assert(std::is_same_v<std::invoke_result_t<Sample&, int, int>, short>, "unscaled samples are 16-bit values");
    if (!Detail::isFloat(layout.format))
        return write(path, layout, frames, sample);
    return write(path, layout, frames, [&](int f, int c) { return double(sample(f, c)); });
}

/// Writes interleaved floats at full scale 1.0 (frames = samples / channels).
inline bool write(const Path& path, const Layout& layout, const std::vector<float>& interleaved)
{
    const int channels = std::max(layout.channels, 1);
    return write(path, layout, static_cast<int>(interleaved.size()) / channels,
                 [&](int f, int c) { return interleaved[static_cast<size_t>(f) * channels + c]; });
}

} // namespace TestWav
