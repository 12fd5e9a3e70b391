// FilterParamEditor::NumericDelegate: the popup editor of the table's numeric cells, writing into
// the records live, and the Tab / arrow navigation between the editable cells.
#include "widgets/FilterParamEditor.h"

#include "Engine/session/FilterParamEditorDataBase.h"
#include "core/LocaleNumbers.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/NumericTableItem.h"

#include <QKeyEvent>
#include <QTableWidget>

FilterParamEditor::NumericDelegate::NumericDelegate(QTableWidget* table, FilterParamEditor* editor)
    : NumericItemDelegate(table), table(table), editor(editor)
{
}

int FilterParamEditor::NumericDelegate::recordOf(const QModelIndex& index) const
{
    const int n = editor->recordCount();
    if (!index.isValid() || index.row() < 0 || index.row() >= n || editor->populating)
        return -1;
    return n - 1 - index.row();
}

bool FilterParamEditor::NumericDelegate::editorSettings(const QModelIndex& index, EditorSettings& settings) const
{
    if (recordOf(index) < 0)
        return false;
    const NumericTableItem* item = NumericTableItem::fromIndex(index);
    if (!item || item->readOnly)
        return false;
    settings.minimum = item->minimum;
    settings.maximum = item->maximum;
    settings.step = item->step;
    settings.unit = item->unit;
    settings.decimals = item->decimals;
    settings.value = toDoubleLocaleAware(item->text());
    return true;
}

void FilterParamEditor::NumericDelegate::editorCreated(NumericEditWidget* editorWidget, const QModelIndex& index)
{
    const int record = recordOf(index);
    NumericTableItem* item = NumericTableItem::fromIndex(index);
    if (record < 0 || !item)
        return;
    const auto setter = item->setter;
    connect(editorWidget, &NumericEditWidget::valueChanged, editorWidget, [this, record, setter](double v) {
        if (record >= editor->recordCount())
            return;
        (editor->data->getItem(record).*setter)(v);
        emit editor->filterParamChanged(record);
    });
}

void FilterParamEditor::NumericDelegate::setEditorData(QWidget* editorWidget, const QModelIndex& index) const
{
    const int record = recordOf(index);
    NumericTableItem* item = NumericTableItem::fromIndex(index);
    auto* widget = qobject_cast<NumericEditWidget*>(editorWidget);
    if (record >= 0 && item && widget)
        item->loadEditor(widget, editor->data->getItem(record));
}

void FilterParamEditor::NumericDelegate::setModelData(QWidget* editorWidget, QAbstractItemModel*,
                                                      const QModelIndex& index) const
{
    const int record = recordOf(index);
    NumericTableItem* item = NumericTableItem::fromIndex(index);
    auto* widget = qobject_cast<NumericEditWidget*>(editorWidget);
    if (record >= 0 && item && widget)
        item->applyEditor(widget, editor->data->getItem(record));
}

void FilterParamEditor::NumericDelegate::commitAndCloseEditor()
{
    const QModelIndex current = table->currentIndex();
    const int record = recordOf(current);
    NumericTableItem* item = NumericTableItem::fromIndex(current);
    if (!openEditor() || record < 0 || !item) {
        NumericItemDelegate::commitAndCloseEditor();
        return;
    }
    const FilterParamProxy& proxy = editor->data->getItem(record);
    const double before = (proxy.*(item->getter))();
    NumericItemDelegate::commitAndCloseEditor();
    const double after = (proxy.*(item->getter))();
    if (!qFuzzyCompare(before, after))
        emit editor->filterParamChanged(record);
}

bool FilterParamEditor::NumericDelegate::handleNavigationKey(QKeyEvent* event)
{
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (arrow && !(event->modifiers() & Qt::ControlModifier))
        return false;
    const QModelIndex current = table->currentIndex();
    if (!current.isValid())
        return false;
    const int rows = table->rowCount() - editor->extraRows;
    const int last = table->columnCount() - 2;
    int row = current.row();
    int column = current.column();
    bool refused = false;
    const bool backwards = key == Qt::Key_Backtab || (key == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier));
    if (backwards) {
        if (column < 2) {
            if (row > 0) {
                --row;
                column = last;
            } else {
                refused = true;
            }
        } else {
            --column;
        }
    } else if (key == Qt::Key_Tab) {
        if (column < last) {
            ++column;
        } else if (row + 1 < rows) {
            ++row;
            column = 1;
        }
    } else if (key == Qt::Key_Left) {
        refused = column <= 1;
        column -= refused ? 0 : 1;
    } else if (key == Qt::Key_Up) {
        refused = row <= 0;
        row -= refused ? 0 : 1;
    } else if (key == Qt::Key_Right) {
        refused = column >= last;
        column += refused ? 0 : 1;
    } else if (key == Qt::Key_Down) {
        refused = row >= rows - 1;
        row += refused ? 0 : 1;
    }
    if (!refused) {
        commitAndCloseEditor();
        const QModelIndex next = table->model()->index(row, column);
        table->setCurrentIndex(next);
        table->scrollTo(next);
        table->edit(next);
    }
    return true;
}
