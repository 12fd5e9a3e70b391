// The scale controller's note lists: the converter's own names (no sign replacement), the same
// octave bands as every note combo, and the check that tells a list made under another notation.
#include "widgets/FreqRangeWidgetController.h"
#include "widgets/NoteComboBands.h"
#include "widgets/ScaleWidgetController.h"

#include "Engine/settings/FrequencyConverter.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace ScaleWidgetControllerTests {

TEST(ScaleWidgetController, NoteListsKeepTheConvertersNamesInTheSharedBands)
{
    FrequencyConverter& converter = FrequencyConverter::getInstance();
    converter.setNotation(2); // "C#", "Db": names a sign replacement would change
    converter.useSharpAccidental = false;
    converter.buildNoteTables();
    QComboBox scaleList;
    QComboBox rangeList;
    ScaleWidgetController::fillNoteCombo(&scaleList, 5);
    FreqRangeWidgetController::fillNoteCombo(&rangeList, 5);
    const std::vector<int>& notes = converter.getAllNoteList();
    ASSERT_EQ(scaleList.count(), int(notes.size()));
    EXPECT_EQ(scaleList.currentIndex(), 5);
    EXPECT_TRUE(ScaleWidgetController::listsCurrentNoteNames(&scaleList));
    for (int row = 0; row < scaleList.count(); ++row) {
        EXPECT_EQ(scaleList.itemText(row), converter.getNoteNameQ(notes[size_t(row)])) << row;
        EXPECT_EQ(scaleList.itemData(row, Qt::BackgroundRole), rangeList.itemData(row, Qt::BackgroundRole)) << row;
        EXPECT_EQ(scaleList.itemData(row, Qt::FontRole), rangeList.itemData(row, Qt::FontRole)) << row;
    }
    EXPECT_GE(scaleList.findText(QStringLiteral("Bb50")), 0);
    // The first band runs down to the first C (C10, row 0), the next from B9 to C9.
    EXPECT_EQ(scaleList.itemData(0, Qt::BackgroundRole).value<QColor>(), NoteComboBands::bandColor(0));
    EXPECT_EQ(scaleList.itemData(1, Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(scaleList.itemData(12, Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(scaleList.itemData(13, Qt::BackgroundRole).value<QColor>(), NoteComboBands::bandColor(2));

    // Another accidental renames notes: the list no longer shows the current names.
    converter.useSharpAccidental = true;
    converter.buildNoteTables();
    EXPECT_FALSE(ScaleWidgetController::listsCurrentNoteNames(&scaleList));
    EXPECT_FALSE(ScaleWidgetController::listsCurrentNoteNames(nullptr));

    converter.setNotation(1);
    converter.buildNoteTables();
}

} // namespace ScaleWidgetControllerTests
