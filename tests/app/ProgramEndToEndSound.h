#pragma once
// The sound side of the end-to-end program test, read from outside the program with libsndfile:
// the take the program records into (its recording file in the run's cache folder) and a saved
// file, and whether the saved file holds the take as the file's integer format stores it.
#include "Engine/filestore/SoundFile.h"

#include <QDirIterator>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

class ProgramEndToEndSound
{
public:
    struct Samples
    {
        QString path;
        int format = 0; ///< libsndfile's major and sub format
        int channels = 0;
        int rate = 0; ///< frames per second
        std::vector<float> values; ///< interleaved, as libsndfile reads them as floats
    };

    /// A headerless file of native floats (what parec --format=float32le records).
    static std::vector<float> rawFloats(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        std::vector<float> samples(size_t(bytes.size()) / sizeof(float));
        std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
        return samples;
    }

    /// Every sample of a sound file, read as floats (integer formats scaled by 1 / 2^(bits-1)).
    static std::optional<Samples> read(const QString& path)
    {
        SoundFile file;
        if (!file.open(path, SFM_READ) || file.info.channels <= 0)
            return std::nullopt;
        Samples samples;
        samples.path = path;
        samples.format = file.info.format;
        samples.channels = file.info.channels;
        samples.rate = file.info.samplerate;
        samples.values.resize(static_cast<size_t>(file.info.frames * file.info.channels));
        const sf_count_t frames = file.readf_float(samples.values.data(), file.info.frames);
        samples.values.resize(static_cast<size_t>(std::max<sf_count_t>(frames, 0) * file.info.channels));
        return samples;
    }

    /// The longest sound file under `folder` (the take a recording program writes into its
    /// private cache folder; analysis caches there are no sound files).
    static std::optional<Samples> longestSoundFileIn(const QString& folder)
    {
        std::optional<Samples> longest;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            std::optional<Samples> candidate = read(it.next());
            if (candidate && (!longest || candidate->values.size() > longest->values.size()))
                longest = std::move(candidate);
        }
        return longest;
    }

    /// Empty when `saved` holds `take` exactly as its format stores samples: an integer format
    /// keeps round(x * 2^(bits-1)), clamped to its range (the exact inverse of its read), a float
    /// format keeps x. Otherwise a description of the first differences.
    static std::string differences(const Samples& take, const Samples& saved)
    {
        std::ostringstream out;
        if (take.channels != saved.channels)
            out << "channels " << take.channels << " != " << saved.channels << "\n";
        if (take.values.size() != saved.values.size())
            out << "samples " << take.values.size() << " != " << saved.values.size() << "\n";
        const double full = fullScale(saved.format);
        const size_t count = std::min(take.values.size(), saved.values.size());
        int reported = 0;
        size_t differing = 0;
        for (size_t i = 0; i < count; ++i) {
            double expected = take.values[i];
            if (full > 0.0)
                expected = std::clamp(std::nearbyint(expected * full), -full, full - 1.0) / full;
            if (static_cast<float>(expected) == saved.values[i])
                continue;
            ++differing;
            if (reported++ < 5)
                out << "sample " << i << ": take " << take.values[i] << " -> expected " << expected << ", saved "
                    << saved.values[i] << "\n";
        }
        if (differing > 0)
            out << differing << " of " << count << " samples differ\n";
        return out.str();
    }

private:
    /// 2^(bits-1) of an integer PCM format; 0 for float formats.
    static double fullScale(int format)
    {
        switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_16:
            return 32768.0;
        case SF_FORMAT_PCM_24:
            return 8388608.0;
        case SF_FORMAT_PCM_32:
            return 2147483648.0;
        default:
            return 0.0;
        }
    }
};
