// The sample sound files: click tracks and crossing frequencies, written as 16-bit FLAC.
#include "Engine/generator/SampleFiles.h"

#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/settings/FrequencyConverter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

namespace SampleFiles_detail {

constexpr double twoPi = 2.0 * std::numbers::pi;
constexpr int64_t samplesPerBeat = SampleFiles::sampleRate / 4; // a beat every 0.25 s

int64_t frameCount(double seconds, int rate)
{
    const long long n = std::llround(seconds * static_cast<double>(rate));
    return n > 0 ? static_cast<int64_t>(n) : 0;
}

// Writes one click of `clickLength` samples from `start`, then runs on until the sine changes sign
// so that the click ends at a zero crossing. Never writes at or past `end`.
void writeClick(std::vector<double>& buffer, int64_t start, int64_t clickLength, double step)
{
    const auto end = static_cast<int64_t>(buffer.size());
    double phase = 0.0;
    int64_t pos = start;
    for (int64_t i = 0; i < clickLength && pos < end; ++i, ++pos) {
        buffer[static_cast<size_t>(pos)] = SampleFiles::amplitude * std::sin(phase);
        phase += step;
    }
    if (pos == start)
        return;
    const double last = buffer[static_cast<size_t>(pos - 1)];
    // A click that already ends on an exact zero needs no run-on (the sign test would never stop).
    if (last == 0.0)
        return;
    for (; pos < end; ++pos) {
        const double value = SampleFiles::amplitude * std::sin(phase);
        if (value * last < 0.0)
            break;
        buffer[static_cast<size_t>(pos)] = value;
        phase += step;
    }
}

} // namespace SampleFiles_detail

void writeSampleFiles(const std::string& folder)
{
    const std::string base = IO::withTrailingSlash(folder);
    IO::createParentFolder((base + "dummy.txt").c_str());

    const std::vector<std::string>& names = sampleFileNames();
    writeClickTrack(base + names[0], 0.01, 30.0);
    writeClickTrack(base + names[1], 0.02, 30.0);

    const FrequencyConverter& notes = FrequencyConverter::getStandardInstance();
    writeCrossingFrequencies(base + names[2], SampleFiles::sampleRate, 60.0, notes.roundToNoteFrequency(440.0),
                             notes.roundToNoteFrequency(415.0), notes.roundToNoteFrequency(466.0));
}

void writeClickTrack(const std::string& path, double clickSeconds, double seconds)
{
    using namespace SampleFiles_detail;
    const FrequencyConverter& notes = FrequencyConverter::getStandardInstance();
    const double highStep = notes.roundToNoteFrequency(1246.0) * twoPi / SampleFiles::sampleRate;
    const double lowStep = notes.roundToNoteFrequency(831.0) * twoPi / SampleFiles::sampleRate;

    std::vector<double> buffer(static_cast<size_t>(frameCount(seconds, SampleFiles::sampleRate)), 0.0);
    const auto beats = static_cast<int64_t>(seconds * 4.0);
    const int64_t clickLength = std::llround(clickSeconds * SampleFiles::sampleRate);
    for (int64_t k = 0; k < beats; ++k)
        writeClick(buffer, samplesPerBeat * k, clickLength, k % 4 == 0 ? highStep : lowStep);

    writeFlac16(path, SampleFiles::sampleRate, buffer, 1);
}

void writeCrossingFrequencies(const std::string& path, int sampleRate, double seconds, double steady,
                              double from, double to)
{
    using namespace SampleFiles_detail;
    if (sampleRate <= 0)
        return;
    const int64_t n = frameCount(seconds, sampleRate);
    std::vector<double> interleaved(static_cast<size_t>(n) * 2);
    const double steadyStep = twoPi * steady / sampleRate;
    double phase = 0.0;
    for (int64_t i = 0; i < n; ++i) {
        interleaved[static_cast<size_t>(2 * i)] = SampleFiles::amplitude * std::cos(steadyStep * static_cast<double>(i));
        interleaved[static_cast<size_t>(2 * i + 1)] = SampleFiles::amplitude * std::sin(phase);
        phase += (from + (to - from) * static_cast<double>(i) / static_cast<double>(n)) * twoPi / sampleRate;
    }
    writeFlac16(path, sampleRate, interleaved, 2);
}

void writeFlac16(const std::string& path, int sampleRate, const std::vector<double>& samples, int channels)
{
    if (channels <= 0 || sampleRate <= 0 || path.empty())
        return;
    IO::createParentFolder(path.c_str());

    // Written under a temporary name beside the target and renamed when complete, so that a failed
    // write (a full disk, say) never leaves a truncated file that would pass for a sample file.
    const std::string partPath = path + ".part";
    SoundFile file;
    file.info.samplerate = sampleRate;
    file.info.channels = channels;
    file.info.format = SampleFiles::flac16Format;
    if (!file.open(partPath, SFM_WRITE))
        return;
    const auto frames = static_cast<sf_count_t>(samples.size() / static_cast<size_t>(channels));
    const sf_count_t written = frames > 0 ? sf_writef_double(file.handle, samples.data(), frames) : 0;
    const int closeResult = file.close(true);
    if (written == frames && closeResult == 0) {
        if (std::rename(partPath.c_str(), path.c_str()) == 0)
            return;
    }
    std::remove(partPath.c_str());
}

const std::vector<std::string>& sampleFileNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        buildSampleFileNames(list);
        return list;
    }();
    return names;
}

void buildSampleFileNames(std::vector<std::string>& names)
{
    names = {"04a_clickTrack10.flac", "04b_clickTrack20.flac", "05c_crossingFrequenciesMerged.flac"};
}

bool allSampleFilesExist(const std::vector<std::string>& names, const std::string& folder)
{
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const std::string& name : names)
        if (!IO::fileExists(base + name))
            return false;
    return true;
}
