#pragma once
// MidiInstrumentComboParent: the owner of a MidiInstrumentCombo. It hears of every change of the
// chosen instrument and plays or ends the preview of the entry the pointer rests on while the
// combo's list is open.
//
// Threads: GUI thread only.

class MidiInstrumentCombo;

class MidiInstrumentComboParent
{
public:
    /// The combo's current entry changed.
    virtual void instrumentChanged() = 0;
    /// A pending or playing preview must end (the combo always passes false).
    virtual void stopInstrumentPreview(bool flag) = 0;
    /// Play a preview: a General MIDI program, or the sine tone when isProgram is false (program -1).
    virtual void previewInstrument(MidiInstrumentCombo* combo, bool isProgram, int program) = 0;

protected:
    ~MidiInstrumentComboParent() = default;
};
