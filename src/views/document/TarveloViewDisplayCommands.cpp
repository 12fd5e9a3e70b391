#include "views/document/TarveloViewDisplayCommands.h"

#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"

#include <QAction>

namespace TarveloViewDisplayCommandsDetail {

/// The command ids of res/Commands.tsv in this family (the main window's list is a higher layer).
enum CommandId : int
{
    ID_VIEW_TIMERULER = 44,
    ID_VIEW_WAVEVIEW = 45,
    ID_VIEW_VIDEO = 46,
    ID_VIEW_FREQUENCYSCALE = 60,
    ID_VIEW_INTENSITYSCALE = 61,
    ID_VIEW_FREQVIEWSCALE = 62,
    ID_VIEW_TIMELINETIMESCALE = 63,
    ID_SNAPOPTIONS_SNAPTOMUSICNOTES = 154,
    ID_SNAPOPTIONS_SNAPTOSPECTRALPEAKS = 155,
    ID_TOOLBAR_DRAWTEMPERED = 167,
    ID_TOOLBAR_SNAPTOTEMPERED = 174,
    ID_NORMALIZESPECTRUM = 206,
    ID_DISPLAY_ANALYZER_OFF = 207,
    ID_DISPLAY_SHOWONLYSPECTROGRAM = 208,
    ID_DISPLAY_SHOWONLYSPECTRUM = 209,
    ID_DISPLAY_SHOW_SPECTROGRAM_SPECTRUM = 210,
    ID_DISPLAY_SPECTRUM = 232,
    ID_DISPLAY_AVERAGESPECTRUM = 234,
    ID_DISPLAY_PITCH_ON_SPECTRUM = 236,
    ID_SPECTRUMCONTEXT_NORMALIZESPECTRUM = 241,
    ID_DISPLAY_SPECTROGRAM = 248,
    ID_DISPLAY_PITCH_ON_SPECTROGRAM = 249,
    ID_VERTICALSCALETEXT = 262,
    ID_WAVEFORM_SYMMETRIC_LINEAR = 290,
    ID_WAVEFORM_SYMMETRIC_DECIBEL = 291,
    ID_WAVEFORM_SKYLINE_LINEAR = 292,
    ID_WAVEFORM_SKYLINE_DECIBEL = 293,
};

using Bit = Options::WindowVisibility::Bit;

/// A pane shown or hidden by flipping its bit; `modeBit` is the analyzer display mode bit that
/// must be set for the entry to be enabled (-1: always enabled).
struct PaneCommand
{
    int id;
    Bit bit;
    const char* commit;
    int modeBit;
};

const PaneCommand paneCommands[] = {
    {ID_VIEW_TIMERULER, Options::WindowVisibility::timeline, "time ruler visibility changed", -1},
    {ID_VIEW_WAVEVIEW, Options::WindowVisibility::waveformPane, "wave view visibility changed", -1},
    {ID_VIEW_FREQUENCYSCALE, Options::WindowVisibility::frequencyScale, "frequency scale visibility changed", -1},
    {ID_VIEW_INTENSITYSCALE, Options::WindowVisibility::spectrumIntensityScale, "intensity scale visibility changed", 0},
    {ID_VIEW_FREQVIEWSCALE, Options::WindowVisibility::spectrogramTimeScale,
     "frequency view scale visibility changed", 1},
    {ID_VIEW_TIMELINETIMESCALE, Options::WindowVisibility::timelineTimeScale, "timeline time scale visibility changed",
     -1},
};

const PaneCommand* paneCommand(int commandId)
{
    for (const PaneCommand& entry : paneCommands)
        if (entry.id == commandId)
            return &entry;
    return nullptr;
}

/// The waveform drawings: symmetric or skyline, linear or in decibels.
struct WaveformCommand
{
    int id;
    bool symmetric;
    bool decibel;
};

const WaveformCommand waveformCommands[] = {
    {ID_WAVEFORM_SYMMETRIC_LINEAR, true, false},
    {ID_WAVEFORM_SYMMETRIC_DECIBEL, true, true},
    {ID_WAVEFORM_SKYLINE_LINEAR, false, false},
    {ID_WAVEFORM_SKYLINE_DECIBEL, false, true},
};

const WaveformCommand* waveformCommand(int commandId)
{
    for (const WaveformCommand& entry : waveformCommands)
        if (entry.id == commandId)
            return &entry;
    return nullptr;
}

/// The analyzer display mode a mode command chooses; -1 for other commands.
int displayModeOf(int commandId)
{
    switch (commandId) {
    case ID_DISPLAY_ANALYZER_OFF: return 0;
    case ID_DISPLAY_SHOWONLYSPECTRUM: return 1;
    case ID_DISPLAY_SHOWONLYSPECTROGRAM: return 2;
    case ID_DISPLAY_SHOW_SPECTROGRAM_SPECTRUM: return 3;
    default: return -1;
    }
}

void setChecked(QAction& action, bool checked)
{
    action.setCheckable(true);
    action.setChecked(checked);
}

} // namespace TarveloViewDisplayCommandsDetail

using namespace TarveloViewDisplayCommandsDetail;

TarveloViewDisplayCommands::Outcome TarveloViewDisplayCommands::run(int commandId, Options::SkarnelOptions& options)
{
    Outcome outcome;
    outcome.handled = true;
    Options::WindowVisibility& bits = options.windowLayout.windowVisibility;
    Options::AnalyzerDisplayType& display = *options.analyzerDisplayType;
    if (const PaneCommand* pane = paneCommand(commandId)) {
        bits.set(pane->bit, !bits.isSet(pane->bit));
        outcome.commit = pane->commit;
        return outcome;
    }
    if (const WaveformCommand* waveform = waveformCommand(commandId)) {
        options.windowLayout.symmetricWaveform = waveform->symmetric;
        options.windowLayout.waveformUseDB = waveform->decibel;
        outcome.customUI = true;
        outcome.level = 3;
        return outcome;
    }
    if (const int mode = displayModeOf(commandId); mode >= 0) {
        // Choosing the mode in use changes nothing (and asks for no update).
        if (static_cast<int>(options.analyzerDisplayMode) != mode) {
            options.setAnalyzerDisplayMode(static_cast<unsigned>(mode));
            outcome.level = 3;
        }
        return outcome;
    }
    switch (commandId) {
    case ID_VIEW_VIDEO:
        bits.set(Options::WindowVisibility::videoPane, true);
        outcome.commit = "video visibility changed";
        break;
    case ID_NORMALIZESPECTRUM:
        display.normalizeSpectrum = !display.normalizeSpectrum;
        outcome.level = 2;
        outcome.notifyOutputZoom = true;
        break;
    case ID_SPECTRUMCONTEXT_NORMALIZESPECTRUM:
        display.normalizeSpectrum = !display.normalizeSpectrum;
        outcome.level = 3;
        break;
    case ID_DISPLAY_SPECTRUM:
        options.toggleDisplaySpectrum();
        outcome.level = 3;
        break;
    case ID_DISPLAY_AVERAGESPECTRUM:
        options.showAverageSpectrum();
        outcome.level = 3;
        break;
    case ID_DISPLAY_PITCH_ON_SPECTRUM:
        options.togglePitchOnSpectrum();
        outcome.level = 3;
        break;
    case ID_DISPLAY_SPECTROGRAM:
        options.toggleDisplaySpectrogram();
        outcome.level = 4;
        break;
    case ID_DISPLAY_PITCH_ON_SPECTROGRAM:
        options.togglePitchOnSpectrogram();
        outcome.level = 3;
        break;
    case ID_SNAPOPTIONS_SNAPTOMUSICNOTES:
        options.snapMode = options.snapMode == 1 ? 3 : 1;
        outcome.notifyOptions = true;
        break;
    case ID_SNAPOPTIONS_SNAPTOSPECTRALPEAKS:
        options.snapMode = options.snapMode == 2 ? 0 : 2;
        outcome.notifyOptions = true;
        break;
    case ID_TOOLBAR_SNAPTOTEMPERED:
        // 0 and 2 swap, 1 and 3 swap.
        options.snapMode = options.nextSnapMode();
        outcome.notifyOptions = true;
        break;
    case ID_TOOLBAR_DRAWTEMPERED:
        options.drawTempered = !options.drawTempered;
        outcome.commit = "draw tempered state changed";
        break;
    case ID_VERTICALSCALETEXT:
        options.windowLayout.useVerticalScaleText = !options.windowLayout.useVerticalScaleText;
        outcome.customUI = true;
        outcome.level = 3;
        break;
    default:
        outcome.handled = false;
        break;
    }
    return outcome;
}

bool TarveloViewDisplayCommands::update(int commandId, const Options::SkarnelOptions& options, QAction& action)
{
    const Options::WindowVisibility& bits = options.windowLayout.windowVisibility;
    const Options::AnalyzerDisplayType& display = *options.analyzerDisplayType;
    if (const PaneCommand* pane = paneCommand(commandId)) {
        setChecked(action, bits.isSet(pane->bit));
        action.setEnabled(pane->modeBit < 0 || ((options.analyzerDisplayMode >> pane->modeBit) & 1u) != 0);
        return true;
    }
    if (const WaveformCommand* waveform = waveformCommand(commandId)) {
        setChecked(action, options.windowLayout.symmetricWaveform == waveform->symmetric &&
                               options.windowLayout.waveformUseDB == waveform->decibel);
        return true;
    }
    switch (commandId) {
    case ID_VIEW_VIDEO:
        setChecked(action, false);
        action.setEnabled(true);
        return true;
    case ID_SPECTRUMCONTEXT_NORMALIZESPECTRUM:
        setChecked(action, display.normalizeSpectrum);
        return true;
    case ID_DISPLAY_SPECTRUM:
        setChecked(action, display.displaySpectrum);
        return true;
    case ID_DISPLAY_AVERAGESPECTRUM:
        setChecked(action, false);
        action.setEnabled(false);
        return true;
    case ID_DISPLAY_PITCH_ON_SPECTRUM:
        setChecked(action, display.isPitchOnSpectrum());
        return true;
    case ID_DISPLAY_SPECTROGRAM:
        setChecked(action, display.displaySpectrogram);
        return true;
    case ID_DISPLAY_PITCH_ON_SPECTROGRAM:
        setChecked(action, display.isPitchOnSpectrogram());
        return true;
    case ID_SNAPOPTIONS_SNAPTOMUSICNOTES:
        setChecked(action, options.snapMode == 1);
        return true;
    case ID_SNAPOPTIONS_SNAPTOSPECTRALPEAKS:
        setChecked(action, options.snapMode == 2);
        return true;
    case ID_TOOLBAR_SNAPTOTEMPERED:
        setChecked(action, options.snapMode == 1 || options.snapMode == 2);
        return true;
    case ID_TOOLBAR_DRAWTEMPERED:
        setChecked(action, options.drawTempered);
        return true;
    case ID_VERTICALSCALETEXT:
        setChecked(action, options.windowLayout.useVerticalScaleText);
        return true;
    default:
        return false;
    }
}
