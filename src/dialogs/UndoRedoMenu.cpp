#include "dialogs/UndoRedoMenu.h"

#include <QItemSelection>
#include <QLineEdit>
#include <QListWidget>
#include <QWidgetAction>

UndoRedoMenu::UndoRedoMenu(QWidget* parent)
    : QMenu(parent)
{
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    // Marking follows the mouse without a button held down.
    m_list->setMouseTracking(true);
    m_list->viewport()->setMouseTracking(true);
    m_list->setFixedSize(170, 130);
    m_list->setStyleSheet(QStringLiteral(
        "QListView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
    auto* listAction = new QWidgetAction(this);
    listAction->setDefaultWidget(m_list);
    addAction(listAction);

    m_summary = new QLineEdit(this);
    m_summary->setReadOnly(true);
    m_summary->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    auto* summaryAction = new QWidgetAction(this);
    summaryAction->setDefaultWidget(m_summary);
    addAction(summaryAction);

    connect(m_list, &QListWidget::itemEntered, this, &UndoRedoMenu::itemEntered);
    connect(m_list, &QListWidget::itemClicked, this, &UndoRedoMenu::itemClicked);
    connect(this, &QMenu::aboutToShow, this, &UndoRedoMenu::onAboutToShow);
}

UndoRedoMenu::~UndoRedoMenu() = default;

void UndoRedoMenu::setMode(int mode)
{
    m_mode = mode;
}

void UndoRedoMenu::setItems(const QStringList& texts)
{
    m_list->clear();
    m_list->addItems(texts);
}

void UndoRedoMenu::itemEntered(QListWidgetItem* item)
{
    const int row = m_list->row(item);
    if (row < 0)
        return;
    m_list->clearSelection();
    const QModelIndex first = m_list->model()->index(0, 0);
    const QModelIndex last = m_list->model()->index(row, 0);
    m_list->selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_list->selectionModel()->setCurrentIndex(last, QItemSelectionModel::NoUpdate);
    const int n = row + 1;
    m_summary->setText(m_mode != 0 ? tr("Redo %n action(s)", "", n) : tr("Undo %n action(s)", "", n));
}

void UndoRedoMenu::itemClicked(QListWidgetItem* item)
{
    const int row = m_list->row(item);
    if (row < 0)
        return;
    emit doUndoRedo(row + 1);
    hide();
}

void UndoRedoMenu::onAboutToShow()
{
    m_list->clearSelection();
    m_summary->clear();
}
