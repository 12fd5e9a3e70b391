#pragma once
// PaneFacts: what a pane (or a document, or the GPU window) knows about what it shows, written as
// the description of its accessible node: "key: value" pairs joined by "; ", in the order they
// were added. Screen readers read it out; the program's own whole-program tests parse it, so the
// keys and formats below stay fixed. Numbers are written without the locale (a point, no group
// separators), each followed by its unit after a space.
//
// Keys and their order per kind of pane (a pane writes the groups it has, in this order):
//   time axis (panes along time, their time scales):
//     "time axis: horizontal|vertical"
//     "time start: <s> s"        the time at the pane's leading edge (left, or top), the edge of
//                                its first pixel
//     "time end: <s> s"          the time at the trailing edge of its last pixel
//     "seconds per pixel: <s>"   (ten significant digits)
//     "cursor: <s> s|none"
//     "selection: <a> to <b> s|none"
//   the time axis's playhead, after "selection":
//     "playhead: <s> s|none"     the playback position the pane's last drawn frame was drawn
//                                with (also when it lay outside the pane); none while no playback
//                                of the document ran at that frame. A time scale gives the one
//                                of the pane it follows, as that pane last drew it.
//   frequency axis (spectrogram, spectrum, frequency scale, keyboard, staff):
//     "frequency axis: vertical|horizontal"
//     "frequency scale: logarithmic|linear"
//     "frequency low: <Hz> Hz"   at the edge where the low frequencies are (bottom, or left)
//     "frequency high: <Hz> Hz"  at the opposite edge; in between the position is linear in the
//                                frequency (linear) or in its logarithm (logarithmic)
//   the spectrogram's own:
//     "columns: <n> of <m>"      of the m analysis columns across the pane, the n that lie in
//                                the recording, whose values its painter holds (whether their
//                                computation is done the document's "analysis" tells)
//     "pitch at cursor: <Hz> Hz|none"
//     "transform: <n> points"    the size of the transform its columns are computed with
//     "window: <n> samples"      the analysis window of a column, in sample frames (at most the
//                                transform size)
//   the spectrogram's pitch line, after "pitch at cursor" (the points its last frame drew of the
//   pitch track, as a curve or, zoomed out, as dots; times along the pane's time axis):
//     "pitch line: <n> points|none"  none while it draws no point (switched off, or no voiced
//                                slice in the pane); then no other pitch-line key follows
//     "pitch line start: <Hz> Hz at <s> s"  its first point in time
//     "pitch line end: <Hz> Hz at <s> s"    its last point in time
//     "pitch line range: <low> to <high> Hz"  its lowest and highest pitch
//   the keyboard's own:
//     "lit keys: <n> <n> ...|none"  the keys its last paint lit for the tones that sound, as MIDI
//                                note numbers (A4 = 69), ascending
//     "sound font: <path>|none"  the SoundFont the synthesizer its keys play was opened with
//                                (MidiOutDevice::soundFontInUse): loaded, loading, or waiting for
//                                the first note
//   the keyboard's synthesizer, after the keyboard's own:
//     "synthesizer: ready|loading|waiting for a note|closed|none"  what a note played now meets
//                                (MidiOutDevice::readiness): ready sounds it; loading keeps it
//                                until the font is in, then sounds it late, together with every
//                                key pressed meanwhile; waiting for a note starts the load with
//                                it; closed (the font's check still runs, or no font) drops it;
//                                none without a MIDI output
//   the keyboard's selection, after the keyboard's synthesizer:
//     "selected keys: <n> <n> ...|none"  the keys its last paint marked as in the session's
//                                selection (a Ctrl-click on a key toggles its note), the same way
//   the staff's own:
//     "notes: <n> <n> ...|none"  the note heads of sounding tones its last frame drew, the same way
//   the spectrogram's and the spectrum's own, the last of their facts:
//     "pointer frequency: <Hz> Hz|none"  the frequency under the pointer as the pane last took
//                                its move (before the readout snaps it to a peak); none while the
//                                pointer is off the pane. The status bar's readout is set with it.
//   the note sliders of the spectrogram and of a spectrum beside it, the last of their facts
//   (pixels are pane pixels, counted from the pane's top left corner, as the last drawing placed
//   them; sliders are numbered from 1 in the document's list):
//     "note sliders: <k> <k> ...|none|hidden"  the sliders drawn in the pane; hidden while the
//                                pane shows no sliders (none, switched off, or timeline sliders
//                                without both frequency panes); then no other slider key follows
//     "hovered sliders: <k> ...|none"  the sliders whose grips and edge lines the pointer shows
//     "selected sliders: <k> ...|none"
//     "hovered handle: <k> overtone|undertone|box|none"  the limit handle or reposition box the
//                                pointer is on, or drags
//     per slider shown:
//     "slider <k>: <Hz> Hz"      its fundamental
//     "slider <k> span: <a> to <b> px"  its edges along the time axis
//     "slider <k> lines: <n> <Hz> Hz at <p>[ label <x> <y> <w> <h>], ...|none"  its lines, lowest
//                                first: the line number (0 the fundamental, n overtone n, -n
//                                undertone n), its frequency, its pixel along the frequency axis
//                                and the rectangle its label is drawn in
//     "slider <k> handles: overtone <x> <y> <w> <h>, undertone ..., box ...|none"  where its
//                                overtone-limit handle, undertone-limit handle and reposition box
//                                take the pointer (drawn while the slider is hovered)
//   the frequency filter bands of the spectrogram and of a spectrum, after the note sliders'
//   facts (pixels are pane pixels, as a press finds the bands now; bands are numbered from 1 in
//   the document's "filter bands" list):
//     "filter controls: shown|hidden"  whether the pane draws the bands' controls (with the note
//                                sliders' layer: a slider in the pane, the pointer lately over
//                                it); hidden, a press takes only a band's edges, never a control
//     "edited band: <k> <part>|none"  the band the pointer is on or drags and the part of it: upper
//                                edge, lower edge, move, delete, inclusive, exclusive, enable,
//                                strength, solo, or band (none of them)
//     "band dragging: yes|no"    while a press drags a band's edge, its move handle or strength
//     per band:
//     "band <k> edges: <upper> <lower> px"  the pixels of its upper and of its lower frequency
//                                along the frequency axis (rows from the top when it is vertical)
//     "band <k> controls: <name> <x> <y> <w> <h>, ...|none"  where its controls take the pointer
//                                while they are shown, in the order a press tries them: delete,
//                                inclusive, exclusive, move (two bands or more), strength (the
//                                whole slider), enable, solo (two bands or more); all but enable
//                                and solo act only on the edited band (or the only one)
//     "band <k> state: enabled|disabled[ solo]"  whether it filters and is drawn as enabled (while
//                                a band is solo, only that one); solo for the solo band
//   level axis (spectrum, intensity and amplitude scales), added beyond the axes above:
//     "level axis: vertical|horizontal"
//     "level top: <v> dB"        at the top edge (the right edge of a horizontal axis)
//     "level bottom: <v> dB"     at the opposite edge (linear amplitudes carry no unit)
//   scales (time, frequency, intensity and amplitude scales), after their axis group:
//     "caption: <text>"          the axis caption the last drawing showed, in the interface
//                                language ("Frequency (Hz)"); absent while none is drawn
//   the frequency scale's own, after its caption:
//     "labels: <text>, <text>, ...|none"  the tick labels the last drawing showed, as drawn
//                                ("200"), from the lowest frequency up
//   the staff's own:
//     "ranges: <name>, <name>, ..." the names of the voice ranges its last painting wrote, in
//                                the interface language
//   a document:
//     "duration: <s> s", "sample rate: <Hz> Hz", "channels: <n>", "cursor: ...", "selection: ...",
//     "undo steps: <n>", "redo steps: <n>"  the edits Undo and Redo can take back and do again,
//     "analysis: running|done"  done: the pitch, the update pass and the spectrogram and spectrum
//                                threads have nothing in flight and their last results reached
//                                the views (FileSession::hasAnalysisInFlight); the wave summary is
//                                built before a document is shown
//     "recording: yes|no"        yes while a take records into the document (from the moment
//                                the recording state is entered until the take has ended and is
//                                kept as an undo step)
//     "playback: running|none"  running while the engine plays the document (until it is back to
//                                waiting)
//     "undo: <text>|none", "redo: <text>|none"  the edit Edit > Undo takes back next and the one
//                                Edit > Redo does again next, by the text the history gives them
//     "history steps: <n>"      edits done, undone and redone since the document opened, each
//                                counted once (CommandHistory::getStepCount)
//     "rulers: <Hz> <Hz> ... Hz|none"  the frequency rulers its panes draw (the document's own or,
//                                shared, every document's), the resonances' and the user's, ascending
//     "filter bands: <a> to <b> Hz, ...|none"  its frequency filter bands, by their lower edge
//   the document panes (the GPU window):
//     "frames: <n>"              frames presented since the start
//     "drawing: current|pending" whether every frame asked for has been presented
//
// The mapping of a pane's axes is the one it last drew with, so that a pixel of a screenshot
// converts exactly through it.
//
// Threads: a value type; panes fill it on the main thread.
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class LinLogConverter;

class PaneFacts
{
public:
    /// A "key: value" pair as it is.
    void add(const QString& key, const QString& value);
    /// "<value> <unit>" with `decimals` places; without a unit, the number alone.
    void addNumber(const QString& key, double value, int decimals, const QString& unit = QString());
    /// Seconds with six places, or "none" without a time.
    void addSeconds(const QString& key, std::optional<double> seconds);
    /// "<a> to <b> s", or "none".
    void addSpan(const QString& key, std::optional<std::pair<double, double>> seconds);
    /// The MIDI note numbers of `noteIndices` (the frequency converter's, C0 = 0), ascending and
    /// each once, joined by spaces; "none" without a note.
    void addNotes(const QString& key, std::vector<int> noteIndices);

    /// The points of a drawn pitch line, added in the order of time.
    struct PitchLine
    {
        int points = 0;
        double startSeconds = 0.0;
        double startHz = 0.0;
        double endSeconds = 0.0;
        double endHz = 0.0;
        double lowHz = 0.0;
        double highHz = 0.0;

        void add(double seconds, double hz);
    };
    /// The pitch-line group; "pitch line: none" alone for a line of no points.
    void addPitchLine(const PitchLine& line);

    /// The time-axis group: `start` and `end` are the times at the pane's leading edge and at the
    /// trailing edge of its last pixel, `pixels` the pane's extent along the axis, `playhead` the
    /// playback position its last frame drew (empty: no playback).
    void addTimeAxis(bool horizontal, double start, double end, int pixels, std::optional<double> cursor,
                     std::optional<std::pair<double, double>> selection, std::optional<double> playhead);
    /// The frequency-axis group.
    void addFrequencyAxis(bool vertical, bool logarithmic, double low, double high);
    /// The same for a pane that draws through `axis`: its pixel origin and end are the pane's
    /// two edges along the axis.
    void addFrequencyAxis(bool vertical, const LinLogConverter& axis);
    /// The level-axis group; `decibels` false writes plain amplitudes.
    void addLevelAxis(bool vertical, double top, double bottom, bool decibels);

    /// A number as the facts write it: `decimals` places, a point, no group separators.
    static QString number(double value, int decimals);

    bool isEmpty() const { return m_pairs.isEmpty(); }
    /// The pairs joined by "; ".
    QString text() const { return m_pairs.join(QStringLiteral("; ")); }

private:
    QStringList m_pairs;
};
