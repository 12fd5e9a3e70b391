#include "Engine/filestore/AudioFileModifyFileLengthCommand.h"

#include "Engine/filestore/AudioEditDocument.h"
#include "Engine/session/FileMarkerData.h"
#include "Engine/session/Slider.h"
#include "Engine/session/SliderData.h"

#include <algorithm>
#include <cmath>

namespace FileManagerCommands {

namespace ModifyFileLengthDetail {
int32_t toFrame(float seconds, double secondsPerFrame)
{
    return static_cast<int32_t>(std::lround(seconds / secondsPerFrame));
}
float toSeconds(int64_t frame, double secondsPerFrame)
{
    return static_cast<float>(static_cast<double>(frame) * secondsPerFrame);
}
} // namespace ModifyFileLengthDetail

void removeFramesFromNotes(FrameRange range, std::vector<Slider>& notes, double spf)
{
    using namespace ModifyFileLengthDetail;
    if (spf <= 0.0)
        return;
    const int64_t a = range.start;
    const int64_t b = range.end;
    const int64_t length = b - a;
    for (std::size_t i = 0; i < notes.size();) {
        Slider& note = notes[i];
        const int64_t s = toFrame(note.begin, spf);
        const int64_t e = toFrame(note.end, spf);
        if (a < e) {
            if (a <= s && e <= b) {
                notes.erase(notes.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (s < b) {
                const int64_t overlap = std::max<int64_t>(std::min(e, b) - std::max(s, a), 0);
                if (s < a) {
                    note.end = toSeconds(e - overlap, spf);
                } else {
                    note.begin = toSeconds(a, spf);
                    note.end = toSeconds(e - length, spf);
                }
            } else {
                note.begin = toSeconds(s - length, spf);
                note.end = toSeconds(e - length, spf);
            }
        }
        ++i;
    }
}

void insertFramesIntoNotes(FrameRange range, std::vector<Slider>& notes, std::size_t first, double spf)
{
    using namespace ModifyFileLengthDetail;
    if (spf <= 0.0)
        return;
    const int64_t a = range.start;
    const int64_t b = range.end;
    const int64_t length = b - a;
    for (std::size_t i = first; i < notes.size(); ++i) {
        const int64_t s = toFrame(notes[i].begin, spf);
        const int64_t e = toFrame(notes[i].end, spf);
        if ((s < e && e <= a) || (s == e && e < a))
            continue;
        if (s >= a) {
            notes[i].begin = toSeconds(s + length, spf);
            notes[i].end = toSeconds(e + length, spf);
            continue;
        }
        // Spans the insertion point: the part before it stays, the rest follows the new frames.
        Slider head = notes[i];
        head.end = toSeconds(a, spf);
        notes.insert(notes.begin() + static_cast<std::ptrdiff_t>(i), head);
        ++i;
        notes[i].begin = toSeconds(b, spf);
        notes[i].end = toSeconds(e + length, spf);
    }
}

AudioFileModifyFileLengthCommand::AudioFileModifyFileLengthCommand(AudioEditDocument* doc, int id)
    : AudioFileCommandBase(doc, id)
{
    if (!document)
        return;
    document->noteSliders().takeSnapshot(before);
    markerBefore.take(document->markerList());
}

void AudioFileModifyFileLengthCommand::removeFramesFromDocument(FrameRange range)
{
    if (!document || range.isEmpty())
        return;
    if (before.temporal) {
        SliderData& sliders = document->noteSliders();
        removeFramesFromNotes(range, sliders.sliders, document->secondsPerFrameOfDocument());
        sliders.deselectAll();
    }
    MarkerSnapshot markers;
    markers.take(document->markerList());
    markers.removeFrames(range);
    markers.restore(document->markerList());
}

void AudioFileModifyFileLengthCommand::insertFramesIntoDocument(FrameRange range)
{
    if (!document || range.isEmpty())
        return;
    if (before.temporal) {
        SliderData& sliders = document->noteSliders();
        insertFramesIntoNotes(range, sliders.sliders, 0, document->secondsPerFrameOfDocument());
        sliders.deselectAll();
    }
    MarkerSnapshot markers;
    markers.take(document->markerList());
    markers.insertFrames(range);
    markers.restore(document->markerList());
}

void AudioFileModifyFileLengthCommand::takeAfter()
{
    if (!document)
        return;
    document->noteSliders().takeSnapshot(after);
    markerAfter.take(document->markerList());
}

void AudioFileModifyFileLengthCommand::restoreBefore()
{
    if (!document)
        return;
    if (before.temporal)
        document->noteSliders().restoreSnapshot(before);
    markerBefore.restore(document->markerList());
}

void AudioFileModifyFileLengthCommand::restoreAfter()
{
    if (!document)
        return;
    if (after.temporal)
        document->noteSliders().restoreSnapshot(after);
    markerAfter.restore(document->markerList());
}

void AudioFileModifyFileLengthCommand::relinkMarkers(const Command::IdMap& map, std::int64_t fileId)
{
    relinkMarkerRecords(markerBefore, map, fileId);
    relinkMarkerRecords(markerAfter, map, fileId);
}

} // namespace FileManagerCommands
