#include "benchmark/ToneFileRendering.h"

#include "Engine/filestore/RecordingFormat.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/generator/PitchStepCurve.h"
#include "Engine/generator/SoundGenerator.h"
#include "Engine/generator/SoundGeneratorJob.h"
#include "Engine/session/FileMarkerData.h"
#include "Engine/settings/NoteLabelFormat.h"
#include "Engine/settings/Profile.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "benchmark/CpuBenchmark.h"
#include "core/IOFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

// The pitch steps of the settings' fundamental as markers (seconds), each labelled with its note,
// from the pitch path at a resolution of 1000 points.
void buildStepMarkers(const Options::ToneGeneratorOptions& settings, int sampleRate, FileMarkerData& markers)
{
    constexpr int resolution = 1000;
    PitchStepCurve path;
    path.build(resolution, settings.returnToStart, settings.fundamentalType, &settings.CustomSteps,
               settings.fundamentalFrom, settings.fundamentalTo, settings.transitionFraction);
    const double secondsPerFrame = sampleRate < 1 ? 0.0 : 1.0 / sampleRate;
    for (const PitchStepCurve::NoteSpan& note : path.makeNotes(settings.fundamentalFrom, settings.duration, 0.0)) {
        char label[noteLabelBufferSize];
        const int length = formatNoteLabel(false, true, false, 0, label, false, note.frequency, 0.0f, -1);
        label[std::clamp(length, 0, noteLabelBufferSize - 1)] = '\0';
        markers.addMarker(note.begin, note.end, secondsPerFrame, label, -1, 0);
    }
}

} // namespace

double renderToneToFile(const Options::ToneGeneratorOptions& settings, aligned_vector<float>& output, int blockLength,
                        const char* path, int sampleRate, int bitDepthType, FileMarkerData* markers,
                        std::vector<double>* secondary, bool fixedBlock, WaveViewLoadListener* listener)
{
    SoundGenerator generator(static_cast<unsigned>(std::max(blockLength, 0)));
    if (secondary)
        generator.enableFrequencyTrack(true);
    SoundGeneratorJob job(&generator, fixedBlock);
    job.start(settings, 42, sampleRate);
    output.clear();
    output.reserve(generator.getTotalSamples());

    const auto t0 = std::chrono::steady_clock::now();
    for (unsigned n; (n = job.generateNextBlock(listener)) > 0;) {
        if (secondary) {
            const auto& track = generator.getFrequencyTrack();
            secondary->insert(secondary->end(), track.begin(), track.begin() + std::min<size_t>(n, track.size()));
        }
        output.insert(output.end(), job.getOutput(), job.getOutput() + n);
    }
    const auto t1 = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();

    std::string markerXml;
    if (markers && settings.isPitchedFundamental()) {
        FileMarkerData steps;
        buildStepMarkers(settings, sampleRate, steps);
        Profile document(false);
        document.addItem(&steps);
        document.storeItems(true, true);
        document.writeHeader(markerXml, true);
        markers->takeMarkers(steps, false);
    }

    if (path) {
        if (std::unique_ptr<SoundFile> file = openWavForWriting(path, sampleRate, 1, bitDepthType)) {
            file->writef_float(output.data(), static_cast<sf_count_t>(output.size()));
            if (!markerXml.empty())
                sf_set_string(file->handle, SF_STR_COMMENT, markerXml.c_str());
            file->close(false);
        }
    }
    return ms;
}

std::unique_ptr<SoundFile> openWavForWriting(const char* path, int sampleRate, int channels, int bitDepthType)
{
    if (!path)
        return nullptr;
    IO::createParentFolder(path);
    IO::removeFile(path);
    if (IO::fileExists(path))
        return nullptr;
    auto file = std::make_unique<SoundFile>();
    file->info.samplerate = sampleRate;
    file->info.channels = channels;
    file->info.format = wavFormatForBitDepth(bitDepthType);
    if (!file->open(path, SFM_WRITE))
        return nullptr;
    return file;
}

void writeTestFileIfMissing(const char* path, int sampleRate, int bitDepthType,
                            const Options::ToneGeneratorOptions* settings, WaveViewLoadListener* listener,
                            double duration)
{
    if (!path || IO::fileExists(path))
        return;
    Options::ToneGeneratorOptions options =
        settings ? *settings : CpuBenchmark::vibratoTestOptions(true, duration);
    options.duration = duration;
    aligned_vector<float> samples;
    const double ms =
        renderToneToFile(options, samples, 1024, path, sampleRate, bitDepthType, nullptr, nullptr, false, listener);
    std::printf("generated %s in %gms\n", path, ms);
}
