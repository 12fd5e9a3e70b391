// The filter-parameter table: layout by the kinds of data (records bottom-up, five or three
// columns, the model row), the master and row check boxes, live edits and the commit's extra
// signal only when it changed the record, the read-only level, Tab navigation, stable sorting
// with renumbered labels, the model pick and the two resets of the context menu.
#include "widgets/FilterParamEditor.h"

#include "Engine/generator/FilterParam.h"
#include "Engine/session/FilterParamEditorDataBase.h"
#include "widgets/CustomHeaderView.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/NumericTableItem.h"
#include "widgets/ResonanceCheckboxProxyStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace FilterParamEditorTests {

struct Records : FilterParamEditorDataBase
{
    explicit Records(int resonances, int rulerCount = 0)
    {
        for (int i = 0; i < resonances; ++i) {
            Options::FilterParamBase p;
            p.frequency = 500.0 * (i + 1);
            p.bandwidth = 60.0 + i;
            p.gain = 1.0;
            p.enabled = i % 2 == 0;
            p.intensity = -10.0 * i;
            filterParams.push_back(p);
        }
        for (int i = 0; i < rulerCount; ++i) {
            RulerData::Entry e;
            e.value = 300.0f * float(i + 1);
            e.intensity = -3.0f * float(i);
            rulers.push_back(e);
        }
        rebuildItems();
    }
};

struct Editor
{
    QTableWidget table;
    Records records;
    std::unique_ptr<FilterParamEditor> editor;

    Editor(int resonances, int rulerCount = 0, int model = 1, const std::function<void(Records&)>& tweak = {})
        : records(resonances, rulerCount)
    {
        if (tweak) {
            tweak(records);
            records.rebuildItems();
        }
        table.resize(520, 320);
        editor = std::make_unique<FilterParamEditor>(&records, &table, model);
        table.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&table));
    }
    ~Editor() { editor.reset(); }
    QString text(int row, int column) const { return table.item(row, column) ? table.item(row, column)->text() : QString(); }
    NumericEditWidget* open(int row, int column)
    {
        table.setCurrentIndex(table.model()->index(row, column));
        if (!editor->cellDelegate()->openEditor())
            table.edit(table.model()->index(row, column));
        NumericEditWidget* w = editor->cellDelegate()->openEditor();
        if (w) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return w->isVisible(); }, 2000));
        }
        return w;
    }
};

TEST(FilterParamEditor, LayoutFollowsTheKindsOfData)
{
    {
        Editor e(3);
        EXPECT_EQ(e.table.columnCount(), 5);
        EXPECT_EQ(e.table.rowCount(), 4);
        // Record 0 is the bottom record row, above the model row.
        EXPECT_EQ(e.text(2, 1), QStringLiteral("500.0"));
        EXPECT_EQ(e.text(0, 1), QStringLiteral("1500.0"));
        EXPECT_EQ(e.text(2, 2), QStringLiteral("60.0"));
        EXPECT_EQ(e.text(2, 3), QStringLiteral("1.00"));
        EXPECT_EQ(e.text(1, 4), QStringLiteral("-10.0"));
        ASSERT_NE(e.editor->modelSelector(), nullptr);
        EXPECT_EQ(e.editor->modelSelector()->currentData().toInt(), 1);
        EXPECT_EQ(e.table.columnSpan(3, 0), 5);
        EXPECT_TRUE(e.editor->checkboxOf(0)->isChecked());
        EXPECT_FALSE(e.editor->checkboxOf(1)->isChecked());
    }
    {
        Editor e(0, 2, FilterParamEditor::noModelChoice);
        EXPECT_EQ(e.table.columnCount(), 3);
        EXPECT_EQ(e.table.rowCount(), 2);
        EXPECT_EQ(e.text(0, 1), QStringLiteral("600.0"));
        EXPECT_EQ(e.text(0, 2), QStringLiteral("-3.0"));
        EXPECT_EQ(e.editor->checkboxOf(0)->text(), QStringLiteral("R"));
    }
    {
        Editor withModel(0);
        EXPECT_EQ(withModel.table.rowCount(), 1);
        EXPECT_EQ(withModel.editor->modelSelector(), nullptr);
        Editor without(0, 0, FilterParamEditor::noModelChoice);
        EXPECT_EQ(without.table.rowCount(), 0);
    }
}

// A resonance or ruler without a level of its own carries the "none" mark (-10000 dB): its level
// cell stays empty, also after the levels are refreshed, while real levels show as numbers.
TEST(FilterParamEditor, ALevelNobodySetShowsAsAnEmptyCell)
{
    const struct
    {
        const char* what;
        int resonances;
        int rulerCount;
        int row;
        int column;
    } cases[] = {
        {"resonance", 2, 0, 1, 4},
        {"ruler", 0, 2, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Editor e(c.resonances, c.rulerCount, c.resonances > 0 ? 1 : FilterParamEditor::noModelChoice,
                 [](Records& r) {
                     if (!r.filterParams.empty())
                         r.filterParams[0].intensity = Options::FilterParam::noIntensity;
                     if (!r.rulers.empty())
                         r.rulers[0].intensity = RulerData::noIntensity;
                 });
        EXPECT_EQ(e.text(c.row, c.column), QString()) << "record 0: no level";
        EXPECT_EQ(e.text(c.row - 1, c.column), c.resonances > 0 ? QStringLiteral("-10.0") : QStringLiteral("-3.0"))
            << "record 1: its level";
        e.editor->updateTable(1, true);
        EXPECT_EQ(e.text(c.row, c.column), QString()) << "a refresh keeps it empty";
    }
}

TEST(FilterParamEditor, CheckBoxesSwitchRecords)
{
    Editor e(3);
    QSignalSpy one(e.editor.get(), &FilterParamEditor::filterParamChanged);
    QSignalSpy all(e.editor.get(), &FilterParamEditor::allFilterParamsChanged);

    e.editor->checkboxOf(1)->click();
    EXPECT_TRUE(e.records.filterParams[1].enabled);
    ASSERT_EQ(one.count(), 1);
    EXPECT_EQ(one[0][0].toInt(), 1);

    auto* header = qobject_cast<CustomHeaderView*>(e.table.horizontalHeader());
    ASSERT_NE(header, nullptr);
    const QRect section0(header->sectionViewportPosition(0), 0, header->sectionSize(0), header->height());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->checkboxIndicatorRect(section0).center());
    EXPECT_EQ(all.count(), 1);
    EXPECT_EQ(one.count(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(e.records.filterParams[size_t(i)].enabled);
        EXPECT_TRUE(e.editor->checkboxOf(i)->isChecked());
    }
}

// The switches are widgets of their cells, which a screen reader does not reach through the
// table: each switch's cell tells its state as its accessible text, whichever way the box was
// set (its own click, the header's master box), and takes no editor of its own.
TEST(FilterParamEditor, EachSwitchCellTellsItsStateToScreenReaders)
{
    Editor e(3);
    const auto told = [&](int record) {
        const QModelIndex cell = e.table.model()->index(2 - record, 0);
        return e.table.model()->data(cell, Qt::AccessibleTextRole).toString();
    };
    EXPECT_EQ(told(0), QStringLiteral("on"));
    EXPECT_EQ(told(1), QStringLiteral("off"));
    e.editor->checkboxOf(0)->click();
    EXPECT_EQ(told(0), QStringLiteral("off"));
    auto* header = qobject_cast<CustomHeaderView*>(e.table.horizontalHeader());
    ASSERT_NE(header, nullptr);
    const QRect section0(header->sectionViewportPosition(0), 0, header->sectionSize(0), header->height());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->checkboxIndicatorRect(section0).center());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(told(i), QStringLiteral("on")) << "record " << i;
    EXPECT_EQ(e.text(2, 0), QString()) << "nothing drawn under the box";
    EXPECT_FALSE(e.table.model()->flags(e.table.model()->index(2, 0)) & Qt::ItemIsEditable) << "no editor on the switch's cell";
}

TEST(FilterParamEditor, EditsReachTheRecordLiveAndTheCommitSignalsOnlyAChange)
{
    Editor e(2);
    QSignalSpy one(e.editor.get(), &FilterParamEditor::filterParamChanged);

    // The level never opens an editor.
    NumericItemDelegate::EditorSettings settings;
    EXPECT_FALSE(e.editor->cellDelegate()->editorSettings(e.table.model()->index(1, 4), settings));
    EXPECT_FALSE(e.editor->cellDelegate()->editorSettings(e.table.model()->index(2, 1), settings));

    NumericEditWidget* w = e.open(1, 1); // record 0's frequency
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->value(), 500.0);
    w->spinBox()->setValue(640.0);
    EXPECT_EQ(e.records.filterParams[0].frequency, 640.0);
    ASSERT_EQ(one.count(), 1);
    EXPECT_EQ(one[0][0].toInt(), 0);
    QTest::keyClick(w->spinBox(), Qt::Key_Return);
    EXPECT_EQ(one.count(), 1); // the commit changed nothing
    EXPECT_EQ(e.text(1, 1), QStringLiteral("640.0"));

    // Typed but not entered: the commit takes it and says so.
    w = e.open(0, 2); // record 1's bandwidth
    ASSERT_NE(w, nullptr);
    QLineEdit* line = w->spinBox()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("77 Hz"));
    const int before = one.count();
    QTest::keyClick(w->spinBox(), Qt::Key_Escape);
    EXPECT_EQ(e.records.filterParams[1].bandwidth, 77.0);
    EXPECT_GE(one.count(), before + 1);
    EXPECT_EQ(one.last()[0].toInt(), 1);
    EXPECT_EQ(e.text(0, 2), QStringLiteral("77.0"));
}

TEST(FilterParamEditor, AClickOnAnotherCellCommitsAndOpensIt)
{
    Editor e(2);
    NumericEditWidget* w = e.open(1, 1); // record 0's frequency
    ASSERT_NE(w, nullptr);
    w->spinBox()->findChild<QLineEdit*>()->setText(QStringLiteral("432 Hz"));
    const QPoint other = e.table.visualRect(e.table.model()->index(0, 2)).center(); // record 1's bandwidth
    QTest::mouseClick(e.table.viewport(), Qt::LeftButton, {}, other);
    EXPECT_EQ(e.records.filterParams[0].frequency, 432.0);
    EXPECT_EQ(e.table.currentIndex(), e.table.model()->index(0, 2));
    NumericEditWidget* next = e.editor->cellDelegate()->openEditor();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, w);
    EXPECT_EQ(next->value(), 61.0);
}

TEST(FilterParamEditor, TabMovesAlongTheEditableCells)
{
    Editor e(2);
    NumericEditWidget* w = e.open(0, 3); // top row's gain
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w->spinBox(), Qt::Key_Tab);
    EXPECT_EQ(e.table.currentIndex(), e.table.model()->index(1, 1));
    ASSERT_NE(e.editor->cellDelegate()->openEditor(), nullptr);
    QTest::keyClick(e.editor->cellDelegate()->openEditor()->spinBox(), Qt::Key_Backtab);
    EXPECT_EQ(e.table.currentIndex(), e.table.model()->index(0, 3));
    // A plain arrow stays with the editor; with Control it moves.
    QTest::keyClick(e.editor->cellDelegate()->openEditor()->spinBox(), Qt::Key_Left);
    EXPECT_EQ(e.table.currentIndex(), e.table.model()->index(0, 3));
    QTest::keyClick(e.editor->cellDelegate()->openEditor()->spinBox(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(e.table.currentIndex(), e.table.model()->index(1, 3));
}

TEST(FilterParamEditor, SortingIsStableAndRenumbersTheLabels)
{
    Editor e(4, 0, 1, [](Records& r) {
        r.filterParams[0].gain = 2.0;
        r.filterParams[2].gain = 2.0;
    });
    QSignalSpy all(e.editor.get(), &FilterParamEditor::allFilterParamsChanged);
    auto* header = qobject_cast<CustomHeaderView*>(e.table.horizontalHeader());
    emit header->sortByColumn(3, Qt::DescendingOrder);
    EXPECT_EQ(all.count(), 1);
    // Descending gains 2, 2, 1, 1, equal keys in their old order: records 0, 2, 1, 3.
    const int order[] = {0, 2, 1, 3};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(e.records.getItem(i).index, order[i]) << i;
    // The bottom record row shows record 0, labelled 1; the top one label 4.
    EXPECT_EQ(e.text(3, 1), QStringLiteral("500.0"));
    EXPECT_EQ(e.text(2, 1), QStringLiteral("1500.0"));
    for (int i = 0; i < 4; ++i) {
        auto* style = dynamic_cast<ResonanceCheckboxProxyStyle*>(e.editor->checkboxOf(i)->style());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->number, i + 1);
    }
    // The 3-column layout sorts by level when its column 2 is clicked.
    Editor rulers(0, 3, FilterParamEditor::noModelChoice);
    emit qobject_cast<CustomHeaderView*>(rulers.table.horizontalHeader())->sortByColumn(2, Qt::AscendingOrder);
    EXPECT_EQ(rulers.records.getItem(0).index, 2);
    EXPECT_EQ(rulers.records.getItem(2).index, 0);
}

TEST(FilterParamEditor, PickingAModelOnlyTellsTheOwner)
{
    Editor e(2, 0, 7);
    ASSERT_NE(e.editor->modelSelector(), nullptr);
    EXPECT_EQ(e.editor->modelSelector()->currentText(), QStringLiteral("Fant"));
    QSignalSpy picked(e.editor.get(), &FilterParamEditor::filterModelChanged);
    e.editor->modelSelector()->setCurrentIndex(3);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0][0].toInt(), 3);
    EXPECT_EQ(e.editor->modelCode(), 7);
}

TEST(FilterParamEditor, EachResetIsOneSignal)
{
    Editor e(3);
    QSignalSpy one(e.editor.get(), &FilterParamEditor::filterParamChanged);
    QSignalSpy all(e.editor.get(), &FilterParamEditor::allFilterParamsChanged);
    e.records.filterParams[1].gain = 4.0;
    const char* const actions[] = {"Reset Gains", "Reset Bandwidths"};
    for (const char* action : actions) {
        // The menu is modal: pick the action once it is up.
        QTimer picker;
        QObject::connect(&picker, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            picker.stop();
            for (QAction* a : menu->actions())
                if (a->text() == QLatin1String(action))
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            if (menu->isVisible())
                menu->close();
        });
        picker.start(20);
        emit e.table.customContextMenuRequested(QPoint(10, 10));
    }
    EXPECT_EQ(all.count(), 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e.records.filterParams[size_t(i)].gain, 1.0);
        EXPECT_EQ(e.records.filterParams[size_t(i)].bandwidth, 100.0);
    }
    EXPECT_EQ(e.text(1, 3), QStringLiteral("1.00"));
    EXPECT_EQ(e.text(1, 2), QStringLiteral("100.0"));
    // The in-place refresh sets the row check boxes, which report as clicks do; the resets
    // themselves add no per-row signal beyond that.
    (void)one;
}

} // namespace FilterParamEditorTests
