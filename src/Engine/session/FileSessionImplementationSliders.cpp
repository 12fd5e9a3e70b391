// FileSessionImplementation: the note-slider, filter-band and ruler edits of a document (each one
// undoable command), inserting a slider at the selection, slider layout files and MIDI files.
#include "Engine/session/FileSessionImplementation.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/generator/MidiFileExport.h"
#include "Engine/generator/MidiFileImport.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/FrequencyFilterCommand.h"
#include "Engine/session/InsertSliderAtSelectionCommand.h"
#include "Engine/session/MainView.h"
#include "Engine/session/RulerCommand.h"
#include "Engine/session/SliderCommand.h"
#include "Engine/session/SliderLayoutFile.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/Logger.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

using FileManagerCommands::FrequencyFilterCommand;
using FileManagerCommands::RulerCommand;
using FileManagerCommands::SliderCommand;

namespace FileSessionImplementationSlidersDetail {
/// The window's title and document list show a modified document with a mark; they are not
/// redrawn by the document itself.
void showModifiedInWindow()
{
    if (FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow())
        window->updateWindowListActions();
}
} // namespace FileSessionImplementationSlidersDetail

void FileSessionImplementation::beginSliderEdit()
{
    sliderData.takeSnapshot(sliderSnapshot);
}

void FileSessionImplementation::commitSliderEdit(int kind)
{
    sliderData.normalize();
    // The change is already on the sliders: the history keeps the command without running it.
    commandHistory.execute(new SliderCommand(*this, sliderSnapshot, kind), true);
    setModified();
    FileSessionImplementationSlidersDetail::showModifiedInWindow();
    redrawViews();
    markDataModified(false, FrameRange(), false);
}

void FileSessionImplementation::beginFilterEdit()
{
    filterSnapshot.assign(sliderData.frequencyFilter);
}

void FileSessionImplementation::commitFilterEdit()
{
    if (FrequencyFilterCommand::sameBands(filterSnapshot, sliderData.frequencyFilter))
        return;
    // The change is already on the bands: the history keeps the command without running it.
    commandHistory.execute(new FrequencyFilterCommand(*this, filterSnapshot), true);
    filterSnapshot.assign(sliderData.frequencyFilter);
    onSlidersChangedByCommand();
}

void FileSessionImplementation::commitRulerEdit(RulerData& rulers, const std::vector<RulerData::Entry>& before)
{
    if (RulerCommand::sameRulers(before, rulers.freeRulers))
        return;
    // The change is already on the rulers: the history keeps the command without running it.
    commandHistory.execute(new RulerCommand(*this, rulers, before), true);
    onRulersChangedByCommand();
}

void FileSessionImplementation::onRulersChangedByCommand()
{
    onSlidersChangedByCommand();
    // The panes draw the ruler lines again only when told, as after a ruler dragged on the scale.
    if (engine && engine->hasImplementation())
        engine->notifyToneRulerMoved(nullptr);
}

void FileSessionImplementation::onSlidersChangedByCommand()
{
    setModified();
    FileSessionImplementationSlidersDetail::showModifiedInWindow();
    // An undone or redone slider edit must survive a crash as the edit itself does.
    writeSessionRecord();
    redrawViews();
    if (engine)
        engine->notifySlidersChanged();
}

void FileSessionImplementation::deleteSlider(Slider* slider)
{
    if (slider == nullptr || sliderData.indexOf(slider) < 0)
        return;
    beginSliderEdit();
    sliderData.deleteSlider(slider);
    commitSliderEdit(SliderCommand::deleteKind);
}

void FileSessionImplementation::deleteSelectedSliders()
{
    if (sliderData.selectedSliders.empty())
        return;
    beginSliderEdit();
    sliderData.deleteSelected();
    commitSliderEdit(SliderCommand::deleteSelectedKind);
}

void FileSessionImplementation::setSliderFrequency(Slider* slider, float hz)
{
    if (slider == nullptr || sliderData.indexOf(slider) < 0)
        return;
    beginSliderEdit();
    sliderData.setSliderFrequency(*slider, false, std::max(hz, 1.0f));
    commitSliderEdit(SliderCommand::frequencyKind);
}

void FileSessionImplementation::spaceSelectedSlidersEvenly()
{
    if (sliderData.selectedSliders.empty())
        return;
    beginSliderEdit();
    sliderData.spaceEvenly();
    commitSliderEdit(SliderCommand::spaceKind);
}

void FileSessionImplementation::sortSelectedSlidersByPitch(const std::function<void()>& repaint)
{
    if (sliderData.selectedSliders.empty())
        return;
    beginSliderEdit();
    sliderData.sortByPitch(repaint);
    commitSliderEdit(SliderCommand::sortKind);
}

void FileSessionImplementation::swapUndertoneWithFundamental(Slider* slider)
{
    if (slider != nullptr ? sliderData.indexOf(slider) < 0 : sliderData.selectedSliders.empty())
        return;
    beginSliderEdit();
    sliderData.swapUndertoneWithFundamental(slider);
    commitSliderEdit(SliderCommand::swapKind);
}

void FileSessionImplementation::setSlidersFromFrequencies(const std::vector<float>& frequencies)
{
    beginSliderEdit();
    sliderData.setFromFrequencies(frequencies);
    commitSliderEdit(SliderCommand::frequenciesKind);
}

bool FileSessionImplementation::insertSliderAtSelection(FileSessionViewData& viewData)
{
    const FrameRange selection = viewData.timeSelection.getSelection();
    if (!(selection.start < selection.end))
        return false;
    const double median = pitchCache.getMedianPitch(selection);
    const float fundamental = median > 0.0 && std::isfinite(median) ? float(median) : 0.0f;
    const double spf = viewData.timeSelection.getSecondsPerFrame() > 0.0 ? viewData.timeSelection.getSecondsPerFrame()
                                                                         : secondsPerFrame;
    auto* command = new FileManagerCommands::InsertSliderAtSelectionCommand(*this, selection, spf, 0, fundamental);
    const int before = commandHistory.size();
    commandHistory.execute(command, false);
    if (commandHistory.size() == before)
        return false;
    markDataModified(false, FrameRange(), false);
    return true;
}

double FileSessionImplementation::getSelectionFundamental(FileSessionViewData& viewData, double hz)
{
    constexpr double fallback = 200.0;
    double f = hz;
    if (f == 0.0) {
        const FrameRange selection = viewData.timeSelection.getSelection();
        if (selection.start < selection.end) {
            f = pitchCache.getMedianPitch(selection);
            if (!(f > 0.0))
                f = fallback;
        } else {
            double pitch = 0.0;
            double mean = 0.0;
            if (pitchCache.getPitchAndMeanAtFrame(viewData.timeSelection.getCursor(), &pitch, &mean) && pitch > 0.0)
                f = mean > 0.0 ? mean : pitch;
            else
                f = fallback;
        }
    }
    return sliderData.frequencyFilter.placementFrequency(viewData.frequencyConverters[0], f);
}

void FileSessionImplementation::toggleShowSliders(FileSessionViewData& viewData, bool toggle, bool value)
{
    const bool temporal = toggle ? !sliderData.isTemporal() : !value;
    sliderData.setTemporal(temporal);
    viewData.freqViewInput.markDirty(1);
    if (viewData.mainView)
        viewData.mainView->redraw();
}

void FileSessionImplementation::loadSliderLayout(FileSessionViewData& viewData, const std::string& path)
{
    LinLogConverter& converter = viewData.frequencyConverters[0];
    // All or nothing: the file is checked before anything reads from it (and throws then).
    SliderLayoutFile::load(path, sliderData, &converter);
    if (engine)
        engine->stopTonePlayback();
    viewData.applyFrequencyRange(converter);
    activate(engine ? &engine->getToneDispatcher() : nullptr);
    logf(LogLevel::Message, "Loaded the layout file %s", path.c_str());
}

void FileSessionImplementation::saveSliderLayout(FileSessionViewData& viewData, const std::string& path)
{
    SliderLayoutFile::save(path, sliderData, &viewData.frequencyConverters[0]);
}

int64_t FileSessionImplementation::frameLimit() const
{
    // A WAV file's sizes are 32-bit: the data of the recording file ends below 4 GiB (room kept
    // for its header), and the store counts frames in 32-bit integers.
    int rate = 0;
    int channels = 0;
    int bits = 0;
    bool isFloat = false;
    int bytes = 4;
    if (primaryTrack->getFormat(rate, channels, &bits, &isFloat) && !isFloat && bits > 0)
        bytes = std::max(1, bits / 8);
    const int64_t frameBytes = int64_t(std::max(1, channels)) * bytes;
    return std::min<int64_t>(INT_MAX, (int64_t{0xFFFFFFFF} - 1024) / frameBytes);
}

bool FileSessionImplementation::importMidiFile(FileSessionViewData& viewData, const std::string& path,
                                               std::string* error)
{
    SliderSnapshot snapshot(true);
    bool read = false;
    std::string why;
    try {
        read = importMidiFileToSliders(snapshot, QString::fromStdString(path), &why);
    } catch (const std::exception& failure) {
        logErrorf("Import MIDI file %s: %s", path.c_str(), failure.what());
        read = false;
    }
    if (!read) {
        // The reason goes with it where there is one: "not a regular file", "too large", too many notes.
        if (error)
            *error = why.empty() ? std::string("The MIDI file could not be read.")
                                 : "The MIDI file could not be read: " + why;
        return false;
    }
    const double end = snapshot.lastEnd();
    prepareEmptyDocumentForInsert(viewData);
    const double frames = secondsPerFrame > 0.0 ? std::round(end / secondsPerFrame) : 0.0;
    const int64_t limit = frameLimit();
    if (!(frames >= 0.0) || frames > double(limit)) {
        // Lengthening the document that far would overflow the store's frame counts.
        const std::string message = "The notes of the MIDI file end after " + std::to_string(int64_t(end)) +
                                    " s, longer than a document can be.";
        logErrorf("Import MIDI file %s: %s", path.c_str(), message.c_str());
        if (error)
            *error = message;
        return false;
    }
    const int n = int(frames);
    sliderData.computeLayout(0.0, end, nullptr, true);
    sliderData.restoreSnapshot(snapshot);
    primaryTrack->setMinimumEndFrame(n);
    setModified();
    markDataModified(true, FrameRange(0, n), true);
    return true;
}

bool FileSessionImplementation::exportMidiFile(const std::string& path)
{
    const Options::SkarnelOptions& o = *options;
    return exportSlidersToMidiFile(sliderData, path.c_str(), !o.midiExportRoundToPianoNotes, o.midiExport != 0);
}
