#include "widgets/NumericItemDelegate.h"

#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>
#include <type_traits>

NumericItemDelegate::NumericItemDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view(view)
{
    qApp->installEventFilter(this);
}

NumericItemDelegate::~NumericItemDelegate()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool NumericItemDelegate::editorSettings(const QModelIndex& index, EditorSettings& settings) const
{
    if (index.data(readOnlyRole).toBool())
        return false;
    const auto take = [&](int role, auto& field) {
        const QVariant v = index.data(role);
        if (v.isValid())
            field = v.value<std::decay_t<decltype(field)>>();
    };
    take(minimumRole, settings.minimum);
    take(maximumRole, settings.maximum);
    take(stepRole, settings.step);
    take(decimalsRole, settings.decimals);
    take(unitRole, settings.unit);
    take(logSliderRole, settings.logSlider);
    settings.value = value(index);
    return true;
}

double NumericItemDelegate::value(const QModelIndex& index) const
{
    return index.data(valueRole).toDouble();
}

void NumericItemDelegate::setValue(QAbstractItemModel* model, const QModelIndex& index, double v) const
{
    model->setData(index, QVariant(v), valueRole);
}

void NumericItemDelegate::editorCreated(NumericEditWidget*, const QModelIndex&) {}

bool NumericItemDelegate::handleNavigationKey(QKeyEvent*)
{
    return false;
}

NumericEditWidget* NumericItemDelegate::openEditor() const
{
    return editor;
}

bool NumericItemDelegate::isEditorVisible() const
{
    return editor && editor->isVisible();
}

QWidget* NumericItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const
{
    EditorSettings settings;
    if (!editorSettings(index, settings))
        return nullptr;
    auto* widget = new NumericEditWidget(parent);
    widget->setup(settings.unit, settings.decimals, settings.logSlider ? 1 : 0, settings.minimum, settings.maximum,
                  settings.value, settings.step);
    widget->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    widget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    editor = widget;
    const_cast<NumericItemDelegate*>(this)->editorCreated(widget, index);
    return widget;
}

void NumericItemDelegate::setEditorData(QWidget* editorWidget, const QModelIndex& index) const
{
    if (auto* widget = qobject_cast<NumericEditWidget*>(editorWidget))
        widget->setValue(value(index));
}

void NumericItemDelegate::setModelData(QWidget* editorWidget, QAbstractItemModel* model,
                                       const QModelIndex& index) const
{
    if (auto* widget = qobject_cast<NumericEditWidget*>(editorWidget)) {
        widget->spinBox()->interpretText(); // typed text counts even when focus never left the box
        setValue(model, index, widget->spinBox()->value());
    }
}

void NumericItemDelegate::updateEditorGeometry(QWidget* editorWidget, const QStyleOptionViewItem& option,
                                               const QModelIndex&) const
{
    const QStyle* style = view->style();
    const int extra = 2 * style->pixelMetric(QStyle::PM_SpinBoxFrameWidth) +
                      style->pixelMetric(QStyle::PM_ScrollBarExtent) +
                      style->pixelMetric(QStyle::PM_MenuButtonIndicator);
    const QSize minimum = editorWidget->minimumSizeHint();
    editorWidget->setGeometry(QRect(view->viewport()->mapToGlobal(option.rect.topLeft()),
                                    QSize(std::max(minimum.width(), option.rect.width() + extra),
                                          std::max(minimum.height(), option.rect.height()))));
}

void NumericItemDelegate::commitAndCloseEditor()
{
    NumericEditWidget* widget = editor;
    if (!widget)
        return;
    editor = nullptr;
    // Losing focus makes the spin box take text typed but not yet entered.
    if (QWidget* focused = widget->focusWidget())
        focused->clearFocus();
    widget->clearFocus();
    emit commitData(widget);
    view->viewport()->update();
    emit closeEditor(widget, QAbstractItemDelegate::NoHint);
}

bool NumericItemDelegate::belongsToEditor(QObject* watched) const
{
    // The editor's drop-down slider is a popup window of its own, often reaching beyond the
    // editor: a press there (the button hands its press on to it) is still inside the editor.
    for (auto* w = qobject_cast<QWidget*>(watched); w; w = w->parentWidget()) {
        if (w == editor)
            return true;
    }
    return false;
}

bool NumericItemDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (!isEditorVisible())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint global = press->globalPosition().toPoint();
        if (QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size()).contains(global) || belongsToEditor(watched))
            return QStyledItemDelegate::eventFilter(watched, event);
        commitAndCloseEditor();
        const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(global));
        if (index.isValid() && index.row() >= 0 && index.column() >= 0 && view->model()) {
            view->setCurrentIndex(index);
            view->edit(index);
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            return handleNavigationKey(key);
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commitAndCloseEditor();
            return true;
        default:
            return false;
        }
    }
    case QEvent::Move: {
        // The editor is a popup window of its own, so the parent chain is walked across windows.
        auto* widget = qobject_cast<QWidget*>(watched);
        for (QWidget* up = editor ? editor->parentWidget() : nullptr; widget && up; up = up->parentWidget()) {
            if (up == widget) {
                commitAndCloseEditor();
                break;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }
    case QEvent::Close:
        if (qobject_cast<QDialog*>(watched))
            commitAndCloseEditor();
        return QStyledItemDelegate::eventFilter(watched, event);
    default:
        return false;
    }
}
