#pragma once
// MidiInstrumentCombo: the choice of the instrument notes are played with. It lists the 128
// General MIDI programs in program order under the 16 instrument families (headers that cannot
// stay current: choosing one moves on to its first program), optionally after a "Pure Sine Wave"
// entry (program -1). Each family has its own background colour.
//
// While the list is open, resting on an entry for 300 ms asks the owner to preview it; moving on,
// closing or reopening the list ends the preview. The owner sets includeSineWave and listener
// before fillInstruments.
//
// Threads: GUI thread only.
#include "widgets/FontStyleComboBox.h"

#include <QBasicTimer>

class MidiInstrumentComboParent;

class MidiInstrumentCombo : public FontStyleComboBox
{
    Q_OBJECT
public:
    static constexpr int programRole = Qt::UserRole + 105; // 361
    static constexpr int previewDelayMs = 300;
    static constexpr int entriesPerFamily = 9; // header and eight programs

    explicit MidiInstrumentCombo(QWidget* parent = nullptr);
    ~MidiInstrumentCombo() override;

    /// Appends the instrument list (and first the sine entry when includeSineWave) and selects the
    /// entry of `program` (index 0 when none carries it) without telling the listener.
    void fillInstruments(int program);
    /// Appends the 144 family and program names as plain entries.
    void addInstrumentNames();
    /// The program of the current entry (-1 for the sine tone); the index when it carries none.
    int currentProgram() const;

    void showPopup() override;
    void hidePopup() override;
    void adjustPopupWidth() override;
    void itemHighlighted(int row) override;

    bool includeSineWave = false;
    int previewIndex = 0;
    MidiInstrumentComboParent* listener = nullptr;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void onCurrentIndexChanged();
    int programAt(int index) const;

    QBasicTimer previewTimer;
};
