// FileSessionImplementation: the copy of a document's range and the paste of a copy -- its own,
// another document's, or the system clipboard's audio -- into it.
#include "Engine/session/FileSessionImplementation.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/AudioFilePasteIntoCommand.h"
#include "Engine/filestore/AudioFilePasteOverCommand.h"
#include "Engine/filestore/ClipboardManager.h"
#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/RecordingFormat.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/OverlayItemSet.h"
#include "Engine/session/PasteOverlayItemsCommand.h"
#include "core/Logger.h"
#include "core/StringTable.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlParseError.h"

#include <QMutexLocker>

#include <algorithm>

namespace FileSessionCopyDetail {

/// The sliders and markers that a copy's text carries (element "SliderData" and "FileMarkers").
void readOverlays(const std::string& text, FileManagerCommands::AudioFileCopyCommand& copy)
{
    if (text.empty())
        return;
    try {
        const XmlDocument document = XmlDocument::parse(text);
        SliderData sliders;
        if (XmlElement element = document.root().findChild(SliderData::elementName))
            sliders.readXML(element);
        FileMarkerData markers;
        if (XmlElement element = document.root().findChild(markers.getElementName()))
            markers.readXML(element);
        SliderSnapshot sliderSnapshot;
        sliders.takeSnapshot(sliderSnapshot);
        MarkerSnapshot markerSnapshot;
        markerSnapshot.take(markers);
        copy.setOverlays(sliderSnapshot, markerSnapshot);
    } catch (const XmlParseError& error) {
        logf(LogLevel::Error, "Error parsing xml content from clipboard file: %s", error.what());
    } catch (const std::exception& error) {
        logf(LogLevel::Error, "Error reading xml content from clipboard file: %s", error.what());
    }
}

/// The slider settings a pasted copy's text carries (its "SliderData" element) go into the
/// document's sliders: a copy of timeline notes switches the document to timeline mode, so that
/// the paste brings the notes along; a copy of screen sliders brings those sliders. A text that
/// cannot be read is logged and the paste goes on without it.
void loadSliderSettings(const std::string& text, SliderData& target)
{
    if (text.empty())
        return;
    SliderData::LoadSettingsProxy proxy(&target, true);
    try {
        proxy.loadFromString(text.c_str(), SliderData::elementName, text.size());
    } catch (const std::exception& error) {
        logf(LogLevel::Error, "Error reading the slider settings of the pasted audio: %s", error.what());
    }
}

} // namespace FileSessionCopyDetail

void FileSessionImplementation::startCopyCommand(FileSessionViewData& viewData, bool all, int mask)
{
    const int n = primaryTrack->getFrameCount();
    const FrameRange range = all ? FrameRange(0, n) : viewData.timeSelection.getSelection();
    if (range.isEmpty())
        return;
    copyCommand.reset();
    copyCommand = std::make_unique<FileManagerCommands::AudioFileCopyCommand>(this, range.start, range.end, nullptr,
                                                                              1, mask);
    copyCommand->perform();
    logf(LogLevel::Message, "Copy from file: %s", copyCommand->description().c_str());
}

bool FileSessionImplementation::paste(FileSessionViewData& viewData)
{
    if (!copyCommand)
        return false;
    const FrameRange selection = viewData.timeSelection.getSelection();
    if (!selection.isEmpty())
        return executeEdit(
            new FileManagerCommands::AudioFilePasteOverCommand(this, selection.start, selection.end, *copyCommand));
    const int at = std::clamp(viewData.timeSelection.getCursor(), 0, primaryTrack->getFrameCount());
    return executeEdit(new FileManagerCommands::AudioFilePasteIntoCommand(this, at, *copyCommand));
}

bool FileSessionImplementation::preparePasteFormat(FileSessionViewData& viewData, const RecordingFormat& format)
{
    if (primaryTrack->getFrameCount() > 0) {
        if (!primaryTrack->hasFormat(format.sampleRate, format.channels)) {
            showErrorMessage(StringTable::STR_ERR_PASTE_FORMAT_MISMATCH);
            return false;
        }
        return true;
    }
    // An empty document takes the copy's format. It also needs a file of that format (its
    // recording file, as a new recording would open): without one it has no channels, and the
    // pasted frames would read back as silence.
    followRecordingTempFolder();
    primaryTrack->setStoreFormat(format);
    if (!primaryTrack->openRecordingFile()) {
        logError("Cannot create temp file for recording.");
        return false;
    }
    setSampleRate(viewData, primaryTrack->getSampleRate());
    return true;
}

bool FileSessionImplementation::pasteFromSession(FileSessionViewData& viewData, FileSessionImplementation& other)
{
    if (!other.hasCopiedData())
        return false;
    FileManager* source = other.getPrimaryTrack();
    if (!preparePasteFormat(viewData, source->getStoreFormat()))
        return false;
    const FileManagerCommands::AudioFileCopyCommand& theirs = *other.getCopyCommand();
    const FrameRange range = theirs.getRange();
    const BlockList copied = theirs.getBlocks();
    const int key = primaryTrack->importRange(source, range.start, range.end, &copied, 1);
    if (key < 0)
        return false;
    copyCommand.reset();
    copyCommand = std::make_unique<FileManagerCommands::AudioFileCopyCommand>(this, key, range.length());
    copyCommand->setOverlays(theirs.getSliders(), theirs.getMarkers());
    FileSessionCopyDetail::loadSliderSettings(theirs.getSliderText(), sliderData);
    return paste(viewData);
}

bool FileSessionImplementation::pasteClipboardAudio(FileSessionViewData& viewData)
{
    ClipboardManager clipboard;
    if (!clipboard.open())
        return false;
    return pasteClipboardData(viewData, clipboard);
}

bool FileSessionImplementation::pasteClipboardData(FileSessionViewData& viewData, ClipboardManager& clipboard)
{
    const SF_INFO& info = clipboard.soundFile().info;
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    RecordingFormat format = primaryTrack->getStoreFormat();
    format.set(info.samplerate,
               subtype == SF_FORMAT_PCM_16   ? RecordingFormat::BitDepth16
               : subtype == SF_FORMAT_PCM_24 ? RecordingFormat::BitDepth24
                                              : RecordingFormat::BitDepthFloat32,
               info.channels, format.inputChannelFormat);
    format.channelFormat = info.channels == 2 ? RecordingFormat::Stereo : RecordingFormat::Mono;
    if (!preparePasteFormat(viewData, format))
        return false;

    int key = -1;
    int64_t frames = 0;
    {
        QMutexLocker lock(primaryTrack->getMutex());
        key = primaryTrack->createTempFile();
        SoundFile* file = key >= 0 ? primaryTrack->getSoundFile(key) : nullptr;
        // Frames of another width would be read as different frames: refuse rather than guess.
        if (!file || file->info.channels != info.channels) {
            logError("Paste from clipboard: no temp file of the clipboard's channel count.");
            return false;
        }
        frames = clipboard.writeToFile(*file);
    }
    if (frames <= 0 || frames > INT32_MAX - primaryTrack->getFrameCount())
        return false;
    copyCommand.reset();
    copyCommand = std::make_unique<FileManagerCommands::AudioFileCopyCommand>(this, key, static_cast<int32_t>(frames));
    FileSessionCopyDetail::readOverlays(clipboard.comment(), *copyCommand);
    FileSessionCopyDetail::loadSliderSettings(clipboard.comment(), sliderData);
    return paste(viewData);
}

void FileSessionImplementation::pasteOverlayItems(FileSessionViewData& viewData, const OverlayItemSet& set)
{
    (void)viewData;
    engine->stopAll(0, true);
    if (!set.hasItems())
        return;
    commandHistory.execute(new FileManagerCommands::PasteOverlayItemsCommand(this, set), false);
}
