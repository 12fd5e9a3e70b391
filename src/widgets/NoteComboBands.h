#pragma once
// NoteComboBands: the look that every note combo box shares. The rows list the frequency
// converter's notes (FrequencyConverter::getAllNoteList, from the highest listed note down); each
// octave sits in a band of colour, so that octaves read at a glance: even bands take a step of a
// gradient from the colour-table entry "Note Combo High" to "Note Combo Low", odd bands are white.
// A row's band is the number of C notes listed before it (a C still belongs to the octave above
// it in the list), bands past 10 take band 10; C rows are bold.
//
// Threads: GUI thread only (reads the live colour table and the user's frequency converter).
#include <QColor>
#include <QString>

#include <functional>

class QComboBox;

namespace NoteComboBands {

inline constexpr int bandCount = 11;

/// The background of band `band` (0 and up; past the last band, the last band's colour).
QColor bandColor(int band);

/// Clears `box` and lists every note with the text `nameOf` gives for its note index (null: the
/// converter's note name), each row in its band's colour, C rows bold; then selects `position`
/// when it is 0 or more. Emits no signal of the box.
void fill(QComboBox* box, int position, const std::function<QString(int noteIndex)>& nameOf = {});

} // namespace NoteComboBands
