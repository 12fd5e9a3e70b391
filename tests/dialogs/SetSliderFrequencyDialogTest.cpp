// The slider frequency dialog under real keyboard input: which rows show for the fundamental, an
// overtone and an undertone line, what they start at and allow, how typing in one row moves the
// other (re-ranging an editor whose maximum the new value passes), and that only the dialog's own
// copy of the fundamental changes.
#include "common/WidgetInput.h"
#include "dialogs/SetSliderFrequencyDialog.h"

#include "Engine/session/Slider.h"
#include "Engine/session/SliderHit.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace SetSliderFrequencyDialogTests {

using WidgetInput::typeNumber;

class SetSliderFrequencyDialogTest : public ::testing::Test
{
protected:
    void open(int line, float f0)
    {
        slider.setFrequency(false, f0);
        hit.set(0, &slider, line, 3, 0);
        dialog = std::make_unique<SetSliderFrequencyDialog>(hit, nullptr);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    static double maximumOf(NumericEditWidget* editor) { return editor->spinBox()->maximum(); }

    Slider slider;
    SliderHit hit;
    std::unique_ptr<SetSliderFrequencyDialog> dialog;
};

TEST_F(SetSliderFrequencyDialogTest, RowsFollowTheLine)
{
    struct Case
    {
        int line;
        bool harmonicShown;
        bool subHarmonicShown;
        const char* label;      // of the shown second row
        double lineValue;       // its editor's start value
        double lineMaximum;     // its editor's maximum
    };
    const Case cases[] = {
        {0, false, false, "", 0, 0},
        {2, true, false, "Harmonic 3:", 660.0, 60000.0},
        {-1, false, true, "Subharmonic 1/2:", 110.0, 20000.0},
        {-3, false, true, "Subharmonic 1/4:", 55.0, 20000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        open(c.line, 220.0f);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Set Slider Frequency"));
        EXPECT_TRUE(dialog->m_fundamentalFrequency->isVisible());
        EXPECT_DOUBLE_EQ(dialog->m_fundamentalFrequency->value(), 220.0);
        EXPECT_DOUBLE_EQ(maximumOf(dialog->m_fundamentalFrequency), 20000.0);
        EXPECT_EQ(dialog->m_fundamentalFrequency->spinBox()->decimals(), 3);
        EXPECT_EQ(dialog->m_harmonicLabel->isVisible(), c.harmonicShown);
        EXPECT_EQ(dialog->m_harmonicNote->isVisible(), c.harmonicShown);
        EXPECT_EQ(dialog->m_harmonicFrequency->isVisible(), c.harmonicShown);
        EXPECT_EQ(dialog->m_subHarmonicLabel->isVisible(), c.subHarmonicShown);
        EXPECT_EQ(dialog->m_subHarmonicNote->isVisible(), c.subHarmonicShown);
        EXPECT_EQ(dialog->m_subHarmonicFrequency->isVisible(), c.subHarmonicShown);
        if (c.harmonicShown || c.subHarmonicShown) {
            QLabel* label = c.harmonicShown ? dialog->m_harmonicLabel : dialog->m_subHarmonicLabel;
            NumericEditWidget* editor = c.harmonicShown ? dialog->m_harmonicFrequency : dialog->m_subHarmonicFrequency;
            EXPECT_EQ(label->text(), QString::fromLatin1(c.label));
            EXPECT_DOUBLE_EQ(editor->value(), c.lineValue);
            EXPECT_DOUBLE_EQ(maximumOf(editor), c.lineMaximum);
        }
        EXPECT_FLOAT_EQ(dialog->frequency(), 220.0f);
    }
}

TEST_F(SetSliderFrequencyDialogTest, TypingOneRowMovesTheOther)
{
    struct Case
    {
        const char* name;
        int line;
        bool typeFundamental;  // else the second row
        const char* typed;
        float fundamental;     // the dialog's result
        double otherValue;     // the row not typed in
        double otherMaximum;
    };
    const Case cases[] = {
        // Within the limits the other row follows without re-ranging.
        {"overtone, fundamental typed", 1, true, "300", 300.0f, 600.0, 40000.0},
        {"overtone, harmonic typed", 2, false, "990", 330.0f, 330.0, 20000.0},
        {"undertone, fundamental typed", -1, true, "500", 500.0f, 250.0, 20000.0},
        {"undertone, subharmonic typed", -2, false, "100", 300.0f, 300.0, 20000.0},
        // Past the limit the other editor is re-ranged to one and a half times the value.
        {"harmonic above the limit", 1, true, "12000", 12000.0f, 24000.0, 36000.0},
        {"fundamental above the limit", -1, false, "15000", 30000.0f, 30000.0, 45000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.line, 220.0f);
        NumericEditWidget* second = c.line > 0 ? dialog->m_harmonicFrequency : dialog->m_subHarmonicFrequency;
        NumericEditWidget* typedInto = c.typeFundamental ? dialog->m_fundamentalFrequency : second;
        NumericEditWidget* other = c.typeFundamental ? second : dialog->m_fundamentalFrequency;
        typeNumber(typedInto, QString::fromLatin1(c.typed));
        EXPECT_FLOAT_EQ(dialog->frequency(), c.fundamental);
        EXPECT_NEAR(other->value(), c.otherValue, 1e-3);
        EXPECT_DOUBLE_EQ(maximumOf(other), c.otherMaximum);
        // The slider being edited is left to the opener.
        EXPECT_FLOAT_EQ(slider.fundamental, 220.0f);
    }
}

TEST_F(SetSliderFrequencyDialogTest, ChoosingANoteSetsTheFundamental)
{
    open(0, 220.0f);
    FontStyleComboBox* notes = dialog->m_fundamentalNote;
    const int row = notes->currentIndex();
    ASSERT_GT(row, 0);
    notes->setFocus();
    QTest::keyClick(notes, Qt::Key_Up); // the list runs from the highest note down
    EXPECT_EQ(notes->currentIndex(), row - 1);
    EXPECT_GT(dialog->frequency(), 220.0f);
    EXPECT_NEAR(dialog->m_fundamentalFrequency->value(), double(dialog->frequency()), 1e-3);
}

TEST_F(SetSliderFrequencyDialogTest, OkAndCancelEndTheRun)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        open(0, 220.0f);
        typeNumber(dialog->m_fundamentalFrequency, QStringLiteral("440"));
        QPushButton* button = dialog->buttonBox->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(dialog->result(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(dialog->isVisible());
    }
}

} // namespace SetSliderFrequencyDialogTests
