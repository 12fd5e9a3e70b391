#pragma once
// Real keyboard input into the program's editors for widget tests: replacing the number of a
// numeric editor by typing it, and walking a combo box to an entry with the arrow keys.
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"

#include <QComboBox>
#include <QTest>

namespace WidgetInput {

/// Selects the number (not the unit), types `text` and commits it with Return.
inline void typeNumber(NumericEditWidget* editor, const QString& text)
{
    NumericEditSpinBox* box = editor->spinBox();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

/// Moves the combo's current entry to the one showing `text` with Up and Down; false when no
/// entry shows it.
inline bool chooseEntry(QComboBox* combo, const QString& text)
{
    const int target = combo->findText(text);
    if (target < 0)
        return false;
    combo->setFocus();
    while (combo->currentIndex() != target) {
        const int before = combo->currentIndex();
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        if (combo->currentIndex() == before)
            return false; // a disabled entry or a hidden combo stops the walk
    }
    return true;
}

} // namespace WidgetInput
