#pragma once
// TarveloViewDisplayCommands: the document view's commands that show and hide panes and switch how
// the analysis panes and the waveform are drawn. Each changes one setting of the options root and
// says which update the change needs; the update operations mirror the same settings into the
// enabled, checkable and checked states of the actions.
//
// Pane visibility (a flipped bit of windowVisibility, committed with a reason text): the time
// ruler, the waveform, the frequency scale, the spectrum intensity scale (enabled while a spectrum
// is shown), the spectrogram time scale (enabled while a spectrogram is shown), the timeline time
// scale; the video command only sets its bit and is never checked.
// Display mode and type: the analyzer display modes, spectrum and spectrogram with their pitch
// curves, the normalized spectrum, the average spectrum (always disabled and unchecked).
// Drawing: the snapping modes, the tempered background lines, vertical scale texts, the four
// waveform drawings and separate stereo channels.
//
// Threads: main thread only.

class QAction;

namespace Options {
class SkarnelOptions;
}

class TarveloViewDisplayCommands
{
public:
    /// What a command asks for after it changed a setting.
    struct Outcome
    {
        bool handled = false;
        /// Update level to ask the engine for (0: none).
        int level = 0;
        /// Reason text of a committed options change (logged; the commit asks for level 3).
        const char* commit = nullptr;
        /// The customisation listeners are told first (scale texts and waveform drawing).
        bool customUI = false;
        /// The options listeners are told (no sender).
        bool notifyOptions = false;
        /// The output-zoom listeners are told.
        bool notifyOutputZoom = false;
    };

    /// Runs a command of this family; `handled` is false for any other command id.
    static Outcome run(int commandId, Options::SkarnelOptions& options);
    /// Sets the action's state for a command of this family; false for any other command id.
    static bool update(int commandId, const Options::SkarnelOptions& options, QAction& action);
};
