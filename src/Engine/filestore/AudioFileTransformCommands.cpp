// The sample transforms of a range: silence, reverse, normalise, fade in and out.
#include "Engine/filestore/AudioFileFadeInOutCommand.h"
#include "Engine/filestore/AudioFileNormalizeCommand.h"
#include "Engine/filestore/AudioFileReplaceWithSilenceCommand.h"
#include "Engine/filestore/AudioFileReverseCommand.h"
#include "Engine/filestore/AudioFileTransformCommand.h"

#include "Engine/filestore/AudioEditDocument.h"
#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/filestore/TempFileWriter.h"
#include "core/Logger.h"
#include "core/StringTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace FileManagerCommands {

namespace AudioFileTransformDetail {

/// The output file must take the store's frames as they are read.
bool sameWidth(FileManager& store, const SoundFile& output)
{
    if (output.handle && output.info.channels == store.getChannelCount())
        return true;
    logf(LogLevel::Error, "Transform: the temp file has %i channels, the document %i; nothing is changed.",
         output.info.channels, store.getChannelCount());
    return false;
}

} // namespace AudioFileTransformDetail


AudioFileTransformCommand::AudioFileTransformCommand(AudioEditDocument* doc, int32_t start, int32_t end, int id)
    : DataCommand(AudioFileCommandBase::mainDataOf(doc), FrameRange(start, end), AudioFileCommandBase::newTempFileOf(doc))
    , AudioFileCommandBase(doc, id)
{
}

void AudioFileTransformCommand::perform()
{
    if (!data || outputFile < 0 || range.isEmpty())
        return;
    FileManager& store = *document->editTrack();
    bool done = false;
    {
        auto lock = lockStore();
        SoundFile& output = *store.getSoundFile(outputFile);
        TempFileWriter::restart(output);
        if (AudioFileTransformDetail::sameWidth(store, output) && transformRange(store, output)) {
            // Compaction may have cut stretches out of the file since the last perform.
            data->replayFileGaps(outputFile, store.fileSize(outputFile));
            data->replaceRange(outputFile, range, &list());
            done = true;
        }
    }
    if (done)
        document->onRangeTransformed(range);
    document->setPendingSelection(&range, false);
}

void AudioFileTransformCommand::undo()
{
    if (!data || outputFile < 0 || range.isEmpty())
        return;
    {
        auto lock = lockStore();
        if (!list().empty())
            data->restoreRange(list(), range);
    }
    document->onRangeTransformed(range);
    document->setPendingSelection(&range, false);
}

std::string AudioFileTransformCommand::text() const
{
    return formatText(range);
}

bool AudioFileTransformCommand::transformRange(FileManager& store, SoundFile& output)
{
    const int channels = output.info.channels;
    std::vector<float> buffer(static_cast<size_t>(channels) * chunkFrames, 0.0f);
    for (int64_t done = 0; done < range.length();) {
        const int n = static_cast<int>(std::min<int64_t>(chunkFrames, range.length() - done));
        store.readFrames(buffer.data(), static_cast<int>(range.start + done), n, false, false);
        transformChunk(buffer.data(), n, channels, done);
        if (TempFileWriter::append(output, buffer.data(), n) != n)
            return false;
        done += n;
    }
    return true;
}

void AudioFileTransformCommand::transformChunk(float*, int, int, int64_t) {}

// ---------------------------------------------------------------- silence

AudioFileReplaceWithSilenceCommand::AudioFileReplaceWithSilenceCommand(AudioEditDocument* doc, int32_t start,
                                                                       int32_t end)
    : AudioFileTransformCommand(doc, start, end, StringTable::STR_UNDO_SILENCE)
{
}

bool AudioFileReplaceWithSilenceCommand::transformRange(FileManager&, SoundFile& output)
{
    return TempFileWriter::appendSilence(output, range.length()) == range.length();
}

// ---------------------------------------------------------------- reverse

AudioFileReverseCommand::AudioFileReverseCommand(AudioEditDocument* doc, int32_t start, int32_t end)
    : AudioFileTransformCommand(doc, start, end, StringTable::STR_UNDO_REVERSE)
{
}

bool AudioFileReverseCommand::transformRange(FileManager& store, SoundFile& output)
{
    const int channels = output.info.channels;
    std::vector<float> buffer(static_cast<size_t>(channels) * chunkFrames, 0.0f);
    for (int32_t p = range.end; p > range.start;) {
        const int n = std::min(chunkFrames, p - range.start);
        p -= n;
        store.readFrames(buffer.data(), p, n, false, false);
        for (int i = 0, j = n - 1; i < j; ++i, --j)
            std::swap_ranges(buffer.begin() + static_cast<std::ptrdiff_t>(i) * channels,
                             buffer.begin() + static_cast<std::ptrdiff_t>(i + 1) * channels,
                             buffer.begin() + static_cast<std::ptrdiff_t>(j) * channels);
        if (TempFileWriter::append(output, buffer.data(), n) != n)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- normalise

AudioFileNormalizeCommand::AudioFileNormalizeCommand(AudioEditDocument* doc, int32_t start, int32_t end,
                                                     bool separateRequested, float left, float right)
    : AudioFileTransformCommand(doc, start, end, StringTable::STR_UNDO_NORMALIZE)
    , gainLeft(left)
    , gainRight(right)
    , separate(separateRequested && left != right)
{
}

void AudioFileNormalizeCommand::transformChunk(float* samples, int frames, int channels, int64_t)
{
    const float left = std::isfinite(gainLeft) ? gainLeft : 1.0f;
    const float right = std::isfinite(gainRight) ? gainRight : 1.0f;
    const size_t count = static_cast<size_t>(frames) * static_cast<size_t>(channels);
    if (channels == 2 && separate) {
        for (size_t i = 0; i < count; i += 2) {
            samples[i] *= left;
            samples[i + 1] *= right;
        }
        return;
    }
    for (size_t i = 0; i < count; ++i)
        samples[i] *= left;
}

// ---------------------------------------------------------------- fade

AudioFileFadeInOutCommand::AudioFileFadeInOutCommand(AudioEditDocument* doc, int32_t start, int32_t end, bool in)
    : AudioFileTransformCommand(doc, start, end, in ? StringTable::STR_UNDO_FADE_IN : StringTable::STR_UNDO_FADE_OUT)
    , fadeIn(in)
{
}

float AudioFileFadeInOutCommand::gain(int64_t k, int64_t n, bool in)
{
    const double index = static_cast<double>(k + (in ? n : 0));
    return static_cast<float>(0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * index / static_cast<double>(2 * n - 1)));
}

void AudioFileFadeInOutCommand::transformChunk(float* samples, int frames, int channels, int64_t position)
{
    for (int i = 0; i < frames; ++i) {
        const float g = gain(position + i, range.length(), fadeIn);
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i) * channels + c] *= g;
    }
}

} // namespace FileManagerCommands
