// The numeric editor: set-up shows number and unit, emits nothing and never doubles its
// connections; typed text is committed on Return only; the unit table; the logarithmic slider
// maps its ends exactly and rounds between them to two significant digits; dragging the popup
// slider on the display changes the value only once the pointer moved sideways.
#include "widgets/NumericEditWidget.h"

#include "common/DisplayChild.h"
#include "widgets/NumericEditButton.h"
#include "widgets/NumericEditSlider.h"
#include "widgets/NumericEditSpinBox.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace NumericEditWidgetTest_detail {

struct Emissions
{
    explicit Emissions(NumericEditWidget& w)
    {
        QObject::connect(&w, &NumericEditWidget::valueChanged, &context, [this](double v) { values.push_back(v); });
    }
    QObject context;
    std::vector<double> values;
};

QLineEdit* lineEditOf(NumericEditWidget& w)
{
    return w.spinBox()->findChild<QLineEdit*>();
}

TEST(NumericEditWidget, SetupIntShowsPercentWithALinearSlider)
{
    NumericEditWidget w;
    Emissions emitted(w);
    w.setupInt(0, 100, 50, 2);
    EXPECT_EQ(w.spinBox()->text(), QStringLiteral("50%"));
    EXPECT_EQ(w.spinBox()->decimals(), 0);
    EXPECT_EQ(w.spinBox()->singleStep(), 1.0);
    EXPECT_EQ(w.button()->sliderMode(), 0);
    EXPECT_EQ(w.button()->popupSlider()->minimum(), 0);
    EXPECT_EQ(w.button()->popupSlider()->maximum(), 100);
    EXPECT_EQ(w.button()->popupSlider()->value(), 50);
    w.setValue(70);
    EXPECT_EQ(w.value(), 70);
    EXPECT_EQ(w.button()->popupSlider()->value(), 70);
    EXPECT_TRUE(emitted.values.empty());
}

TEST(NumericEditWidget, RepeatedSetupKeepsOneConnection)
{
    NumericEditWidget w;
    w.setup(1, 1, 0, 0, 1000, 440, 0.5);
    w.setup(1, 1, 0, 0, 1000, 440, 0.5);
    Emissions emitted(w);
    emit w.button()->valueChanged(100); // one slider movement: 100 steps of 0.5
    EXPECT_EQ(emitted.values, std::vector<double>{50.0});
    EXPECT_EQ(w.value(), 50.0);
    EXPECT_EQ(w.button()->popupSlider()->value(), 100);
}

TEST(NumericEditWidget, UnitCodes)
{
    NumericEditSpinBox box;
    struct Case
    {
        int unit;
        QString prefix;
        QString suffix;
    };
    // Codes outside the table clear the prefix and keep the suffix before them.
    const Case cases[] = {
        {1, {}, QStringLiteral(" Hz")},       {2, {}, QStringLiteral("%")},
        {4, {}, QStringLiteral(" cent")},     {9, {}, QStringLiteral(" steps/s")},
        {11, QStringLiteral("> "), QStringLiteral("\u00B0")}, {15, {}, QStringLiteral("\u00B0")},
        {12, QStringLiteral("< "), QStringLiteral("\u00B0")}, {-1, {}, QStringLiteral("\u00B0")},
        {14, {}, QStringLiteral("\u00D7")},   {0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        box.setUnit(c.unit);
        EXPECT_EQ(box.prefix(), c.prefix);
        EXPECT_EQ(box.suffix(), c.suffix);
    }
}

TEST(NumericEditWidget, TypingCommitsOnReturnOnly)
{
    NumericEditWidget w;
    w.setup(1, 0, 0, 0, 1000, 440, 1);
    Emissions emitted(w);
    w.show();
    QLineEdit* edit = lineEditOf(w);
    edit->setSelection(0, 3); // the number, not the unit
    QTest::keyClicks(w.spinBox(), QStringLiteral("523"));
    EXPECT_TRUE(emitted.values.empty());
    QTest::keyClick(w.spinBox(), Qt::Key_Return);
    EXPECT_EQ(emitted.values, std::vector<double>{523.0});
    // The cursor never enters the suffix.
    edit->setCursorPosition(int(edit->text().size()));
    EXPECT_EQ(edit->cursorPosition(), 3);
}

TEST(NumericEditWidget, DoubleClickSelectsTheNumber)
{
    NumericEditWidget w;
    w.setup(1, 0, 0, 0, 1000, 440, 1);
    w.show();
    QLineEdit* edit = lineEditOf(w);
    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("440"));
}

TEST(NumericEditWidget, SpaceReachesTheEditorOnlyInADialog)
{
    QWidget plain;
    NumericEditWidget outside(&plain);
    outside.setupInt(0, 10, 1, 0);
    QDialog dialog;
    NumericEditWidget inside(&dialog);
    inside.setupInt(0, 10, 1, 0);
    for (auto [w, accepted] : {std::pair{&outside, false}, std::pair{&inside, true}}) {
        QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        override.ignore();
        QCoreApplication::sendEvent(w->spinBox(), &override);
        EXPECT_EQ(override.isAccepted(), accepted);
    }
}

TEST(NumericEditWidget, LogarithmicSliderEndsAndRounding)
{
    NumericEditWidget w;
    w.setup(1, 2, 1, 0, 1000, 440, 1);
    NumericEditButton* b = w.button();
    EXPECT_EQ(b->popupSlider()->minimum(), 1);
    EXPECT_EQ(b->popupSlider()->maximum(), 100);
    // The lower end 0 becomes 0.01 steps: 0.01 .. 1000 spans five decades over 100 positions.
    EXPECT_NEAR(b->logPosition(1000), 100, 1e-9);
    EXPECT_NEAR(b->logPosition(0.01), 0, 1e-9);
    EXPECT_NEAR(b->logValue(60), std::pow(10.0, 1.0), 1e-9);
    EXPECT_EQ(b->logPosition(0), 0);
    EXPECT_EQ(b->popupSlider()->value(), int(std::round(b->logPosition(440))));

    struct Case
    {
        double v;
        double rounded;
    };
    for (const Case c : {Case{1234, 1200}, Case{0.0567, 0.057}, Case{1250, 1300}, Case{99.5, 100},
                         Case{7.04, 7.0}, Case{440, 440}}) {
        SCOPED_TRACE(c.v);
        EXPECT_NEAR(NumericEditButton::roundToTwoDigits(c.v), c.rounded, c.rounded * 1e-12);
    }
}

// Presses the arrow button, drags sideways by `dx` (and down by `dy`) and releases; returns the
// editor's value.
double drag(NumericEditWidget& w, int dx, int dy)
{
    NumericEditButton* b = w.button();
    const QPoint start(b->width() / 2, b->height() / 2);
    QTest::mousePress(b, Qt::LeftButton, {}, start);
    EXPECT_TRUE(QTest::qWaitFor([&] { return b->popupSlider()->isVisible(); }, 2000));
    QTest::qWait(50);
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseMove(b, start + QPoint(dx * i / steps, dy * i / steps));
        QTest::qWait(20);
    }
    QTest::mouseRelease(b, Qt::LeftButton, {}, start + QPoint(dx, dy));
    QTest::qWait(50);
    EXPECT_FALSE(b->popupSlider()->isVisible());
    return w.value();
}

TEST(NumericEditWidget, DraggingTheLogarithmicSliderOnTheDisplay)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    QWidget window;
    window.setGeometry(400, 200, 220, 60);
    NumericEditWidget w(&window);
    w.setGeometry(10, 10, 120, 28);
    w.setup(1, 3, 1, 0, 1000, 440, 1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Emissions emitted(w);

    // A press alone and a purely vertical move change nothing.
    EXPECT_EQ(drag(w, 0, 0), 440);
    EXPECT_EQ(drag(w, 0, 30), 440);
    EXPECT_TRUE(emitted.values.empty());

    // Far beyond the ends: exactly the range's ends (the lower end 0, though the slider's scale
    // starts at 0.01).
    EXPECT_EQ(drag(w, -300, 0), 0);
    EXPECT_EQ(drag(w, 300, 0), 1000);
    // In between: two significant digits.
    const double middle = drag(w, -40, 0);
    EXPECT_GT(middle, 0);
    EXPECT_LT(middle, 1000);
    EXPECT_NEAR(middle, NumericEditButton::roundToTwoDigits(middle), 1e-9) << middle;
    EXPECT_FALSE(emitted.values.empty());
    for (double v : emitted.values)
        EXPECT_NEAR(v, NumericEditButton::roundToTwoDigits(v), 1e-9) << v;
}

} // namespace NumericEditWidgetTest_detail
