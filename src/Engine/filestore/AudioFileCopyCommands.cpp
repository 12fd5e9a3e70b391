// The copy and paste commands of a document's audio.
#include "Engine/filestore/AudioFileCopyCommand.h"
#include "Engine/filestore/AudioFilePasteIntoCommand.h"
#include "Engine/filestore/AudioFilePasteMarkersCommand.h"
#include "Engine/filestore/AudioFilePasteOverCommand.h"

#include "Engine/filestore/AudioEditDocument.h"
#include "Engine/filestore/ClipboardManager.h"
#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileMarkerData.h"
#include "Engine/session/SliderData.h"
#include "core/StringTable.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

#include <algorithm>
#include <cstdio>

namespace FileManagerCommands {

namespace AudioFileCopyCommandsDetail {

/// The copy's blocks moved to start at position.
BlockList blocksAt(const AudioFileCopyCommand& copy, int32_t position)
{
    BlockList blocks = copy.getBlocks();
    blocks.rebaseTo(position);
    return blocks;
}

std::string rangeNumbers(FrameRange range)
{
    char text[40];
    std::snprintf(text, sizeof text, "[%i,%i]", static_cast<int>(range.start), static_cast<int>(range.end));
    return text;
}

} // namespace AudioFileCopyCommandsDetail


// ---------------------------------------------------------------- copy

AudioFileCopyCommand::AudioFileCopyCommand(AudioEditDocument* doc, int32_t start, int32_t end,
                                           const AudioFileCopyCommand* source, int clipboard, int copiedKinds)
    : DataCommand(AudioFileCommandBase::mainDataOf(doc), FrameRange(start, end), -1)
    , AudioFileCommandBase(doc, StringTable::STR_UNDO_COPY)
    , toClipboard(clipboard)
    , kinds(copiedKinds)
{
    if (source) {
        sliders = source->sliders;
        markers = source->markers;
        sliderText = source->sliderText;
        overlaysGiven = true;
    }
}

AudioFileCopyCommand::AudioFileCopyCommand(AudioEditDocument* doc, int file, int32_t length)
    : DataCommand(AudioFileCommandBase::mainDataOf(doc), FrameRange(0, length), file)
    , AudioFileCommandBase(doc, StringTable::STR_UNDO_COPY)
    , fromFile(true)
{
    if (!data)
        return;
    auto lock = lockStore();
    list().blocks.assign(1, Block{0, file, 0});
    list().endFrame = length;
}

void AudioFileCopyCommand::setOverlays(const SliderSnapshot& copiedSliders, const MarkerSnapshot& copiedMarkers)
{
    sliders = copiedSliders;
    markers = copiedMarkers;
    overlaysGiven = true;
}

void AudioFileCopyCommand::perform()
{
    if (!data)
        return;
    if (!fromFile) {
        auto lock = lockStore();
        data->copyRange(range, list());
    }
    if (toClipboard) {
        uint64_t held = 0;
        if (clipboardToken != 0 && ClipboardManager::hasClipboardAudio(&held) && held == clipboardToken)
            return; // the clipboard still carries this copy
    }
    if (!overlaysGiven)
        captureOverlays();
    if (toClipboard == 1 && !range.isEmpty()) {
        uint64_t token = 0;
        if (ClipboardManager::copyToClipboard(*document->editTrack(), range.start, range.end, &token, sliderText))
            clipboardToken = token;
    }
}

void AudioFileCopyCommand::captureOverlays()
{
    if (!document)
        return;
    const int32_t length = document->editTrack()->getFrameCount();
    const int32_t a = range.start;
    const int32_t b = (kinds & KindNoteSliders) ? range.end : range.start;

    // The sliders and markers of [a, b), counted from a.
    SliderData copy(document->noteSliders());
    if (copy.isTemporal()) {
        const double spf = document->secondsPerFrameOfDocument();
        if (b < length)
            removeFramesFromNotes(FrameRange(b, length), copy.sliders, spf);
        if (a > 0)
            removeFramesFromNotes(FrameRange(0, a), copy.sliders, spf);
    }
    copy.deselectAll();
    copy.takeSnapshot(sliders);

    markers.take(document->markerList());
    if (range.end < length)
        markers.removeFrames(FrameRange(range.end, length));
    if (a > 0)
        markers.removeFrames(FrameRange(0, a));

    // The text that travels with the audio (the clipboard's WAV comment).
    XmlDocument text("Profile");
    copy.writeXML(text.root().appendChild(SliderData::elementName));
    FileMarkerData copiedMarkers;
    markers.restore(copiedMarkers);
    copiedMarkers.writeXML(text.root().appendChild(copiedMarkers.getElementName()));
    sliderText = text.toString();
}

void AudioFileCopyCommand::undo()
{
    auto lock = lockStore();
}

std::string AudioFileCopyCommand::text() const
{
    return formatText(range);
}

// ---------------------------------------------------------------- paste: sliders and markers

AudioFilePasteMarkersCommand::AudioFilePasteMarkersCommand(AudioEditDocument* doc, int id, FrameRange pasted,
                                                           FrameRange replacedRange, const AudioFileCopyCommand& copy)
    : AudioFileModifyFileLengthCommand(doc, id)
{
    if (!document)
        return;
    if (!replacedRange.isEmpty())
        removeFramesFromDocument(replacedRange);
    insertFramesIntoDocument(pasted);

    SliderData& live = document->noteSliders();
    if (copy.getSliders().temporal && live.isTemporal()) {
        const double spf = document->secondsPerFrameOfDocument();
        SliderData copied;
        copied.restoreSnapshot(copy.getSliders());
        if (pasted.start > 0)
            insertFramesIntoNotes(FrameRange(0, pasted.start), copied.sliders, 0, spf);
        live.sliders.insert(live.sliders.end(), copied.sliders.begin(), copied.sliders.end());
        live.deselectAll();
    }
    MarkerSnapshot markers;
    markers.take(document->markerList());
    for (FileMarkerRecord record : copy.getMarkers().records) {
        record.range = FrameRange(record.range.start + pasted.start, record.range.end + pasted.start);
        markers.records.push_back(record);
    }
    markers.restore(document->markerList());
    takeAfter();
}

// ---------------------------------------------------------------- paste into

AudioFilePasteIntoCommand::AudioFilePasteIntoCommand(AudioEditDocument* doc, int32_t position,
                                                     const AudioFileCopyCommand& copy)
    : DataPasteIntoCommand(AudioFileCommandBase::mainDataOf(doc), AudioFileCopyCommandsDetail::blocksAt(copy, position),
                           FrameRange(position, position + copy.getLength()))
    , AudioFilePasteMarkersCommand(doc, StringTable::STR_UNDO_PASTE_AT,
                                   FrameRange(position, position + copy.getLength()), FrameRange(), copy)
{
}

void AudioFilePasteIntoCommand::perform()
{
    if (!data)
        return;
    DataPasteIntoCommand::perform();
    restoreAfter();
    document->onFramesInserted(range);
    document->setPendingSelection(&range, true);
}

void AudioFilePasteIntoCommand::undo()
{
    if (!data)
        return;
    DataPasteIntoCommand::undo();
    restoreBefore();
    document->onFramesRemoved(range);
    document->setPendingSelection(&FrameRange::none(), false);
}

std::string AudioFilePasteIntoCommand::text() const
{
    return formatText(range);
}

void AudioFilePasteIntoCommand::relink(const IdMap& map, std::int64_t context)
{
    relinkMarkers(map, context);
}

// ---------------------------------------------------------------- paste over

AudioFilePasteOverCommand::AudioFilePasteOverCommand(AudioEditDocument* doc, int32_t start, int32_t end,
                                                     const AudioFileCopyCommand& copy)
    : DataPasteIntoCommand(AudioFileCommandBase::mainDataOf(doc), AudioFileCopyCommandsDetail::blocksAt(copy, start),
                           FrameRange(start, start + copy.getLength()))
    , AudioFilePasteMarkersCommand(doc, StringTable::STR_UNDO_PASTE_OVER, FrameRange(start, start + copy.getLength()),
                                   FrameRange(start, end), copy)
    , replaced(std::make_unique<DataDeleteCommand>(AudioFileCommandBase::mainDataOf(doc), FrameRange(start, end)))
{
}

AudioFilePasteOverCommand::~AudioFilePasteOverCommand() = default;

void AudioFilePasteOverCommand::perform()
{
    if (!data)
        return;
    {
        auto lock = lockStore();
        replaced->perform();
        DataPasteIntoCommand::perform();
    }
    restoreAfter();
    document->onRangeReplaced(replaced->getRange(), range.length());
    document->setPendingSelection(&range, true);
}

void AudioFilePasteOverCommand::undo()
{
    if (!data)
        return;
    {
        auto lock = lockStore();
        DataPasteIntoCommand::undo();
        replaced->undo();
    }
    restoreBefore();
    document->onRangeReplaced(range, replaced->getRange().length());
    const FrameRange old = replaced->getRange();
    document->setPendingSelection(&old, false);
}

std::string AudioFilePasteOverCommand::text() const
{
    return formatText(replaced->getRange());
}

std::string AudioFilePasteOverCommand::description() const
{
    const FrameRange old = replaced->getRange();
    using AudioFileCopyCommandsDetail::rangeNumbers;
    return "Paste over '" + document->rangeTimes(old) + "' " + rangeNumbers(old) + ", replace with '" +
           document->rangeTimes(range) + "' " + rangeNumbers(range) + "@" +
           std::to_string(data ? data->getDocument().endFrame : 0);
}

void AudioFilePasteOverCommand::relink(const IdMap& map, std::int64_t context)
{
    relinkMarkers(map, context);
}

} // namespace FileManagerCommands
