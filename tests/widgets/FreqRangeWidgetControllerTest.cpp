// The frequency-range controller under real input: typed ends and chosen notes keep "octaves only"
// ranges exactly one octave wide in either direction, swapping re-derives the upper end, and the
// note combos follow the frequencies without reporting back. The single-frequency form keeps its
// note and its editor in step and ignores what belongs to a range.
#include "common/WidgetInput.h"
#include "widgets/FreqRangeWidgetController.h"
#include "widgets/NumericEditWidget.h"

#include "Engine/settings/FrequencyConverter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace FreqRangeWidgetControllerTests {

struct RangeForm
{
    QWidget window;
    QComboBox* lowerNote = new QComboBox(&window);
    QComboBox* upperNote = new QComboBox(&window);
    NumericEditWidget* lower = new NumericEditWidget(&window);
    NumericEditWidget* upper = new NumericEditWidget(&window);
    QCheckBox* octaves = new QCheckBox(QStringLiteral("one octave"), &window);
    QPushButton* swap = new QPushButton(QStringLiteral("swap"), &window);
    FreqRangeWidgetController controller{&window, lowerNote, upperNote, lower, upper, octaves, swap};

    RangeForm(double from, double to, bool octavesOnly)
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{lowerNote, upperNote, lower, upper, octaves, swap})
            layout->addWidget(w);
        octaves->setChecked(octavesOnly);
        controller.setRange(from, to, 20000, 20000);
        window.show();
    }
    void chooseLowerNote(double hz)
    {
        const int row = FrequencyConverter::getInstance().getNoteListRow(hz);
        lowerNote->setFocus();
        while (lowerNote->currentIndex() != row)
            QTest::keyClick(lowerNote, lowerNote->currentIndex() < row ? Qt::Key_Down : Qt::Key_Up);
    }
};

TEST(FreqRangeWidgetController, OctavesOnlyKeepsTheRangeOneOctaveWide)
{
    struct Case
    {
        const char* name;
        double from, to;
        double typedLower;
        double lower, upper;
    };
    const Case cases[] = {
        {"rising", 200, 400, 300, 300, 600},
        {"falling", 400, 200, 300, 300, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangeForm form(c.from, c.to, true);
        QSignalSpy changed(&form.controller, &FreqRangeWidgetController::hasChanged);
        WidgetInput::typeNumber(form.lower, QString::number(c.typedLower));
        EXPECT_EQ(changed.count(), 1);
        EXPECT_DOUBLE_EQ(form.controller.lowerFrequency(), c.lower);
        EXPECT_DOUBLE_EQ(form.controller.upperFrequency(), c.upper);
        EXPECT_DOUBLE_EQ(form.upper->value(), c.upper);
        EXPECT_EQ(form.upperNote->currentIndex(), FrequencyConverter::getInstance().getNoteListRow(c.upper));
    }
}

TEST(FreqRangeWidgetController, NotesCheckBoxAndSwap)
{
    RangeForm form(220, 330, false);
    const double a4 = FrequencyConverter::getInstance().getNoteFrequency(57);
    form.chooseLowerNote(a4);
    EXPECT_DOUBLE_EQ(form.controller.lowerFrequency(), a4);
    EXPECT_DOUBLE_EQ(form.controller.upperFrequency(), 330.0); // without octaves only the other end stays
    EXPECT_DOUBLE_EQ(form.lower->value(), 440.0);

    QTest::mouseClick(form.octaves, Qt::LeftButton, {}, QPoint(6, form.octaves->height() / 2));
    EXPECT_DOUBLE_EQ(form.controller.upperFrequency(), a4 / 2.0); // the range was falling
    QTest::mouseClick(form.octaves, Qt::LeftButton, {}, QPoint(6, form.octaves->height() / 2));
    EXPECT_DOUBLE_EQ(form.controller.upperFrequency(), a4 / 2.0); // unchecking changes nothing

    form.octaves->setChecked(true);
    QSignalSpy changed(&form.controller, &FreqRangeWidgetController::hasChanged);
    QTest::mouseClick(form.swap, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(form.controller.lowerFrequency(), a4 / 2.0);
    EXPECT_DOUBLE_EQ(form.controller.upperFrequency(), a4);
    EXPECT_GE(changed.count(), 1);
}

TEST(FreqRangeWidgetController, KeepingTheRatioSnapsTheUpperEndToANote)
{
    RangeForm form(220, 330, false);
    QSignalSpy changed(&form.controller, &FreqRangeWidgetController::hasChanged);
    form.controller.setMinKeepRatio(261.63);
    EXPECT_EQ(changed.count(), 1);
    const FrequencyConverter& notes = FrequencyConverter::getInstance();
    EXPECT_DOUBLE_EQ(form.controller.upperFrequency(), notes.getNoteFrequency(notes.getNoteIndex(261.63 * 1.5, false)));
    // A frequency above the listed notes selects the first row without changing the frequency.
    form.controller.applyRange(false, 220.0, 19000.0);
    EXPECT_EQ(form.upperNote->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(form.controller.upperFrequency(), 19000.0);
    EXPECT_EQ(changed.count(), 1);
}

struct SingleForm
{
    QWidget window;
    QComboBox* note = new QComboBox(&window);
    NumericEditWidget* edit = new NumericEditWidget(&window);
    FreqRangeWidgetController controller{&window, note, edit};

    explicit SingleForm(double hz, int decimals = 3, double maximum = 20000)
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(note);
        layout->addWidget(edit);
        controller.setFrequency(decimals, hz, maximum);
        window.show();
    }
    int rowOf(double hz) const { return FrequencyConverter::getInstance().getNoteListRow(hz); }
};

TEST(FreqRangeWidgetController, TheSingleFormShowsItsFrequencyAsNoteAndNumber)
{
    SingleForm form(220.5, 3, 5000);
    EXPECT_TRUE(form.controller.isSingle());
    EXPECT_DOUBLE_EQ(form.controller.frequency(), 220.5);
    EXPECT_DOUBLE_EQ(form.controller.upperFrequency(), 220.5) << "both ends are the one frequency";
    EXPECT_EQ(form.note->count(), static_cast<int>(FrequencyConverter::getInstance().getAllNoteList().size()));
    EXPECT_EQ(form.note->currentIndex(), form.rowOf(220.0));
    EXPECT_EQ(form.edit->spinBox()->decimals(), 3);
    EXPECT_DOUBLE_EQ(form.edit->spinBox()->minimum(), 0.1);
    EXPECT_DOUBLE_EQ(form.edit->spinBox()->maximum(), 5000.0);
    EXPECT_TRUE(form.edit->spinBox()->suffix().contains(QStringLiteral("Hz")));

    // Set up again with a larger maximum: the widgets stay connected once.
    form.controller.setFrequency(3, 220.5, 20000);
    EXPECT_DOUBLE_EQ(form.edit->spinBox()->maximum(), 20000.0);
    QSignalSpy changed(&form.controller, &FreqRangeWidgetController::hasChanged);
    WidgetInput::typeNumber(form.edit, QStringLiteral("329.63"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(form.controller.frequency(), 329.63);
    EXPECT_DOUBLE_EQ(form.controller.upperFrequency(), 329.63);
    EXPECT_EQ(form.note->currentIndex(), form.rowOf(329.63)) << "the note follows the typed number";
}

TEST(FreqRangeWidgetController, TheSingleFormFollowsAChosenNoteAndIgnoresRangeCalls)
{
    SingleForm form(220.0);
    QSignalSpy changed(&form.controller, &FreqRangeWidgetController::hasChanged);
    const int row = form.note->currentIndex();
    form.note->setFocus();
    QTest::keyClick(form.note, Qt::Key_Down); // the list runs from the highest note down
    ASSERT_NE(form.note->currentIndex(), row);
    const double chosen = FreqRangeWidgetController::noteFrequencyOfRow(form.note->currentIndex());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(form.controller.frequency(), chosen);
    EXPECT_DOUBLE_EQ(form.edit->value(), std::round(chosen * 1000.0) / 1000.0);
    EXPECT_LT(chosen, 220.0);

    form.controller.setFrequencySilently(440.0);
    EXPECT_EQ(changed.count(), 1) << "a programmatic update reports nothing";
    EXPECT_DOUBLE_EQ(form.edit->value(), 440.0);
    EXPECT_EQ(form.note->currentIndex(), form.rowOf(440.0));

    form.controller.setMinKeepRatio(261.63);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_DOUBLE_EQ(form.controller.frequency(), 261.63);
    EXPECT_DOUBLE_EQ(form.controller.upperFrequency(), 261.63) << "no ratio to keep in a single frequency";

    form.controller.setRange(100.0, 200.0, 20000, 20000);
    form.controller.applyRange(true, 100.0, 200.0);
    EXPECT_DOUBLE_EQ(form.controller.frequency(), 261.63) << "range calls leave the single form alone";
    EXPECT_EQ(changed.count(), 2);

    // And the range form leaves the single form's calls alone.
    RangeForm range(200, 400, false);
    range.controller.setFrequency(3, 100.0, 20000);
    range.controller.setFrequencySilently(100.0);
    EXPECT_DOUBLE_EQ(range.controller.lowerFrequency(), 200.0);
    EXPECT_DOUBLE_EQ(range.controller.upperFrequency(), 400.0);
}

// The note list: one row per listed note, C rows bold, an octave band that changes with the note
// after each C (even bands a gradient colour, odd ones white), and the music signs for # and b.
TEST(FreqRangeWidgetController, NoteListsShowOctaveBandsBoldCAndMusicSigns)
{
    FrequencyConverter& converter = FrequencyConverter::getInstance();
    for (const bool sharps : {true, false}) {
        SCOPED_TRACE(sharps ? "sharps" : "flats");
        converter.useSharpAccidental = sharps;
        converter.buildNoteTables();
        QComboBox combo;
        FreqRangeWidgetController::fillNoteCombo(&combo, 3);
        const std::vector<int>& notes = converter.getAllNoteList();
        ASSERT_EQ(combo.count(), int(notes.size()));
        EXPECT_EQ(combo.currentIndex(), 3);
        int band = 0;
        int signs = 0;
        for (int row = 0; row < combo.count(); ++row) {
            const QString text = combo.itemText(row);
            EXPECT_FALSE(text.contains(QLatin1Char('#')) || text.contains(QLatin1Char('b'))) << text.toStdString();
            signs += text.contains(QChar(sharps ? 0x266F : 0x266D)) ? 1 : 0;
            const bool c = notes[size_t(row)] % 12 == 0;
            const QVariant font = combo.itemData(row, Qt::FontRole);
            EXPECT_EQ(font.isValid() && font.value<QFont>().weight() == QFont::Bold, c) << row;
            const QColor colour = combo.itemData(row, Qt::BackgroundRole).value<QColor>();
            if (std::min(band, 10) % 2 == 1)
                EXPECT_EQ(colour, QColor(Qt::white)) << row;
            else
                EXPECT_TRUE(colour.isValid()) << row;
            if (row > 0 && band <= 10 && notes[size_t(row - 1)] % 12 == 0) {
                EXPECT_NE(combo.itemData(row, Qt::BackgroundRole), combo.itemData(row - 1, Qt::BackgroundRole)) << row;
            }
            if (c)
                ++band;
        }
        EXPECT_GT(signs, 0);
    }
    converter.useSharpAccidental = true;
    converter.buildNoteTables();
}

// A "b" that opens a name is the German note B (B flat in the Helmholtz flats), not a flat sign.
TEST(FreqRangeWidgetController, HelmholtzNotesNamedBKeepTheirLetter)
{
    FrequencyConverter& converter = FrequencyConverter::getInstance();
    converter.setNotation(0);
    converter.useSharpAccidental = false;
    converter.buildNoteTables();
    QComboBox combo;
    FreqRangeWidgetController::fillNoteCombo(&combo, -1);
    EXPECT_GE(combo.findText(QStringLiteral("b1")), 0);
    EXPECT_GE(combo.findText(QStringLiteral("B")), 0);
    EXPECT_EQ(combo.findText(QStringLiteral("\u266D1")), -1);
    converter.setNotation(1);
    converter.useSharpAccidental = true;
    converter.buildNoteTables();
}

} // namespace FreqRangeWidgetControllerTests
