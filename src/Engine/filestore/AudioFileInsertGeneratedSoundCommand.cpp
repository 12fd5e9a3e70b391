#include "Engine/filestore/AudioFileInsertGeneratedSoundCommand.h"

#include "Engine/filestore/AudioEditDocument.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/filestore/TempFileWriter.h"
#include "Engine/generator/SoundGenerator.h"
#include "Engine/generator/SoundGeneratorJob.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "core/Logger.h"
#include "core/StringTable.h"
#include "platform/vector/VectorOps.h"
#include "platform/vector/aligned_allocator.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

/// Passes the generator's progress reports on to the display and remembers whether one of them
/// was answered with a cancel: the generator then ends its pass early, which alone would look
/// like the end of the sound.
class CancelWatch : public WaveViewLoadListener
{
public:
    explicit CancelWatch(WaveViewLoadListener* display) : display(display) {}
    bool onLoadProgress(double percent) override
    {
        if (!display->onLoadProgress(percent))
            cancelled = true;
        return !cancelled;
    }
    bool cancelled = false;

private:
    WaveViewLoadListener* display;
};

} // namespace

namespace FileManagerCommands {

AudioFileInsertGeneratedSoundCommand::AudioFileInsertGeneratedSoundCommand(
    AudioEditDocument* doc, const Options::ToneGeneratorOptions* options, int32_t length, int32_t position,
    int number, bool select)
    : DataInsertCommand(AudioFileCommandBase::mainDataOf(doc), AudioFileCommandBase::newTempFileOf(doc), 0, length,
                        position)
    , AudioFileModifyFileLengthCommand(doc, StringTable::STR_UNDO_INSERT_GENERATED_AT)
    , settings(options)
    , selectInserted(select)
    , soundNumber(number)
{
    if (!document || outputFile < 0)
        return;
    insertFramesIntoDocument(range);
    takeAfter();
    addNoteSliders(position);
}

void AudioFileInsertGeneratedSoundCommand::addNoteSliders(int32_t position)
{
    if (settings == nullptr || !settings->addSliderPerNote || !settings->isPitchedFundamental())
        return;
    SoundGenerator generator;
    generator.setupAndPrepare(*settings, 0, settings->sampleRate);
    std::vector<PitchStepCurve::NoteSpan> notes;
    const double start = position * document->secondsPerFrameOfDocument();
    if (!generator.makeNoteSliders(notes, start) || notes.empty())
        return;
    // Note sliders on the timeline need a temporal set; a screen-mode set is replaced.
    if (!after.temporal)
        after = SliderSnapshot(true);
    for (const PitchStepCurve::NoteSpan& note : notes) {
        SliderSnapshotEntry entry;
        entry.fundamental = note.frequency;
        entry.begin = note.begin;
        entry.end = note.end;
        after.addEntry(entry);
    }
    addedNoteSliders = true;
}

int AudioFileInsertGeneratedSoundCommand::render(WaveViewLoadListener* display)
{
    FileManager* store = document->editTrack();
    SoundFile* file = store ? store->getSoundFile(outputFile) : nullptr;
    if (file == nullptr || settings == nullptr)
        return 0;
    const int channels = std::max(store->getChannelCount(), 1);
    SoundGenerator generator;
    SoundGeneratorJob job(&generator, false);
    job.start(*settings, 0, store->getSampleRate());
    TempFileWriter::restart(*file);
    if (display)
        display->onLoadStartedId(StringTable::STR_UNDO_INSERT_GENERATED);
    // The generator reports its progress to the display itself, also within a block: a sound of up
    // to a minute is one block, which would otherwise render without a report (the display not
    // drawn, its Cancel not seen) until it is done.
    std::optional<CancelWatch> watch;
    if (display)
        watch.emplace(display);
    WaveViewLoadListener* progress = watch ? &*watch : nullptr;
    std::vector<float> interleaved;
    int written = 0;
    // The generator renders by its own duration; the document expects exactly `length` frames.
    const int wanted = range.length();
    for (unsigned n = job.generateNextBlock(progress); n > 0 && written < wanted; n = job.generateNextBlock(progress)) {
        const int frames = std::min(static_cast<int>(n), wanted - written);
        const float* mono = job.getOutput();
        if (channels == 1) {
            written += TempFileWriter::append(*file, mono, frames);
        } else {
            interleaved.resize(static_cast<size_t>(frames) * channels);
            for (int i = 0; i < frames; ++i)
                std::fill_n(interleaved.begin() + static_cast<std::ptrdiff_t>(i) * channels, channels, mono[i]);
            written += TempFileWriter::append(*file, interleaved.data(), frames);
        }
        if (watch && watch->cancelled)
            return -1;
    }
    if (watch && watch->cancelled)
        return -1;
    if (written < wanted)
        written += TempFileWriter::appendSilence(*file, wanted - written);
    if (job.needsGainPass()) {
        if (display)
            display->onLoadStartedId(StringTable::STR_UNDO_NORMALIZE_SOUND);
        if (!applyGain(*file, written, static_cast<float>(job.getGain()), display, written))
            return -1;
    }
    return written;
}

bool AudioFileInsertGeneratedSoundCommand::applyGain(SoundFile& file, int frames, float gain,
                                                     WaveViewLoadListener* display, double total)
{
    constexpr int chunk = 16384;
    const int channels = std::max(file.info.channels, 1);
    aligned_vector<float> buffer(static_cast<size_t>(chunk) * channels);
    for (int done = 0; done < frames;) {
        const int n = std::min(chunk, frames - done);
        sf_seek(file.handle, done, SEEK_SET);
        const int got = static_cast<int>(file.readf_float(buffer.data(), n));
        vec::mulC(buffer.data(), gain, got * channels);
        sf_seek(file.handle, done, SEEK_SET);
        file.writef_float(buffer.data(), got);
        done += n;
        if (display && total > 0.0 && !display->onLoadProgress((total - (frames - done)) * 100.0 / total))
            return false;
    }
    return true;
}

bool AudioFileInsertGeneratedSoundCommand::execute()
{
    if (!data || outputFile < 0 || range.isEmpty())
        return false;
    if (document->editTrack() == nullptr) {
        // Rendering needs the document's file store; anything else is refused rather than used.
        logError("Insert generated sound: the document's recording destination is not a file store.");
        return false;
    }
    FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow();
    WaveViewLoadListener* display = window ? window->createProgressDisplay(QString(), false) : nullptr;
    const int rendered = render(display);
    if (display)
        display->onLoadFinished(true);
    if (rendered < 0) {
        logMessage("Insert generated sound: cancelled.");
        return false;
    }
    if (rendered < range.length()) {
        logError("Insert generated sound: the sound could not be written to its temp file.");
        return false;
    }
    {
        auto lock = lockStore();
        DataInsertCommand::perform();
    }
    restoreAfter();
    document->onFramesInserted(range);
    document->showInsertedRange(range);
    document->setPendingSelection(selectInserted ? &range : nullptr, true);
    return true;
}

void AudioFileInsertGeneratedSoundCommand::undo()
{
    if (!data || outputFile < 0)
        return;
    {
        auto lock = lockStore();
        DataInsertCommand::undo();
    }
    restoreBefore();
    // The notes turned a screen-mode slider set into a timeline one; undo gives the set back as it
    // was, rather than leaving notes behind the end of the shortened file.
    if (addedNoteSliders && !before.temporal)
        document->noteSliders().restoreSnapshot(before);
    document->onFramesRemoved(range);
    document->setPendingSelection(selectInserted ? &FrameRange::none() : nullptr, true);
}

std::string AudioFileInsertGeneratedSoundCommand::text() const
{
    return formatText(range);
}

void AudioFileInsertGeneratedSoundCommand::relink(const IdMap& map, std::int64_t context)
{
    relinkMarkers(map, context);
}

} // namespace FileManagerCommands
