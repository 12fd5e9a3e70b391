// The numeric cell editor of item views: item roles configure it (a read-only item gets none),
// Escape keeps the edited value like Return, a click on another cell commits and opens that cell
// in one click, a click inside the editor keeps it open, and moving the dialog commits.
#include "widgets/NumericItemDelegate.h"

#include "widgets/NumericEditButton.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"

#include <QDialog>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace NumericItemDelegateTests {

struct Table
{
    QDialog dialog;
    QStandardItemModel model{2, 2};
    QTableView* view = new QTableView(&dialog);
    NumericItemDelegate* delegate = new NumericItemDelegate(view);

    Table()
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(view);
        view->setModel(&model);
        view->setItemDelegate(delegate);
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 2; ++c) {
                model.setData(model.index(r, c), 10.0 * (r * 2 + c + 1), NumericItemDelegate::valueRole);
                model.setData(model.index(r, c), 1000.0, NumericItemDelegate::maximumRole);
            }
        }
        dialog.resize(400, 200);
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    double valueAt(int r, int c) const { return model.data(model.index(r, c), NumericItemDelegate::valueRole).toDouble(); }
    QPoint centreOf(int r, int c) const { return view->visualRect(model.index(r, c)).center(); }
    NumericEditWidget* open(int r, int c)
    {
        view->setCurrentIndex(model.index(r, c));
        view->edit(model.index(r, c));
        return delegate->openEditor();
    }
};

TEST(NumericItemDelegate, ItemRolesConfigureTheEditor)
{
    QStandardItemModel model(1, 2);
    QTableView view;
    view.setModel(&model);
    NumericItemDelegate delegate(&view);
    NumericItemDelegate::EditorSettings settings;
    model.setData(model.index(0, 0), true, NumericItemDelegate::readOnlyRole);
    EXPECT_FALSE(delegate.editorSettings(model.index(0, 0), settings));

    EXPECT_TRUE(delegate.editorSettings(model.index(0, 1), settings));
    EXPECT_EQ(settings.minimum, 0.0);
    EXPECT_EQ(settings.maximum, 1e9);
    EXPECT_EQ(settings.step, 1.0);
    EXPECT_EQ(settings.decimals, 2);
    EXPECT_EQ(settings.unit, 0);
    EXPECT_TRUE(settings.logSlider);
    EXPECT_EQ(settings.value, 0.0);

    model.setData(model.index(0, 1), 5.5, NumericItemDelegate::valueRole);
    model.setData(model.index(0, 1), -3.0, NumericItemDelegate::minimumRole);
    model.setData(model.index(0, 1), 0.1, NumericItemDelegate::stepRole);
    model.setData(model.index(0, 1), 1, NumericItemDelegate::decimalsRole);
    model.setData(model.index(0, 1), 1, NumericItemDelegate::unitRole);
    model.setData(model.index(0, 1), false, NumericItemDelegate::logSliderRole);
    NumericItemDelegate::EditorSettings set;
    EXPECT_TRUE(delegate.editorSettings(model.index(0, 1), set));
    EXPECT_EQ(set.value, 5.5);
    EXPECT_EQ(set.minimum, -3.0);
    EXPECT_EQ(set.step, 0.1);
    EXPECT_EQ(set.decimals, 1);
    EXPECT_EQ(set.unit, 1);
    EXPECT_FALSE(set.logSlider);
}

TEST(NumericItemDelegate, EscapeAndReturnBothKeepTheEditedValue)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key);
        Table t;
        NumericEditWidget* editor = t.open(0, 0);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }, 2000));
        editor->spinBox()->setValue(123.0);
        QTest::keyClick(editor->spinBox(), key);
        EXPECT_EQ(t.valueAt(0, 0), 123.0);
        EXPECT_FALSE(t.delegate->isEditorVisible());
    }
}

TEST(NumericItemDelegate, AClickElsewhereCommitsAndOpensTheClickedCell)
{
    Table t;
    NumericEditWidget* editor = t.open(0, 0);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }, 2000));
    editor->spinBox()->setValue(77.0);

    // Inside the editor (its drop-down button): still open.
    QTest::mousePress(editor->button(), Qt::LeftButton, {}, editor->button()->rect().center());
    QTest::mouseRelease(editor->button(), Qt::LeftButton, {}, editor->button()->rect().center());
    QTest::qWait(50);
    EXPECT_EQ(t.delegate->openEditor(), editor);
    EXPECT_EQ(t.valueAt(0, 0), 10.0);
    for (QWidget* w : QApplication::topLevelWidgets()) // the popup slider the button opened
        if (w->isVisible() && w != &t.dialog && w != editor && w->windowFlags().testFlag(Qt::Popup))
            w->close();
    ASSERT_TRUE(editor->isVisible());

    QTest::mouseClick(t.view->viewport(), Qt::LeftButton, {}, t.centreOf(1, 1));
    EXPECT_EQ(t.valueAt(0, 0), 77.0);
    EXPECT_EQ(t.view->currentIndex(), t.model.index(1, 1));
    NumericEditWidget* second = t.delegate->openEditor();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, editor);
    EXPECT_EQ(second->value(), 40.0);
}

TEST(NumericItemDelegate, MovingTheDialogCommits)
{
    Table t;
    NumericEditWidget* editor = t.open(1, 0);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->isVisible(); }, 2000));
    editor->spinBox()->setValue(55.0);
    QMoveEvent move(QPoint(10, 10), QPoint(0, 0));
    QApplication::sendEvent(&t.dialog, &move);
    EXPECT_EQ(t.valueAt(1, 0), 55.0);
    EXPECT_EQ(t.delegate->openEditor(), nullptr);
}

} // namespace NumericItemDelegateTests
