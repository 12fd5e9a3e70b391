#include "widgets/CustomListWidget.h"

#include <QDropEvent>

CustomListWidget::CustomListWidget(QWidget* parent)
    : QListWidget(parent)
{
}

int CustomListWidget::elementId(const QListWidgetItem* item)
{
    if (item == nullptr)
        return -1;
    bool ok = false;
    const int id = item->data(Qt::UserRole).toInt(&ok);
    return ok ? id : -1;
}

QListWidgetItem* CustomListWidget::findElementItem(int id, bool select)
{
    if (id < 0 || id > lastCommandId)
        return nullptr;
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem* candidate = item(row);
        if (elementId(candidate) == id) {
            if (select)
                setCurrentItem(candidate);
            return candidate;
        }
    }
    return nullptr;
}

void CustomListWidget::dropEvent(QDropEvent* event)
{
    const bool fromSelf = event->source() == this;
    if (fromSelf && currentRow() == 0) {
        event->ignore();
        return;
    }
    // Nothing goes in front of the first row heading, and a drop on no item has no row to join.
    const QModelIndex target = indexAt(event->position().toPoint());
    if (!target.isValid() || target.row() == 0) {
        event->ignore();
        return;
    }
    int dropped = -1;
    if (m_sourceList != nullptr && event->source() == m_sourceList && m_sourceList->currentItem() != nullptr) {
        dropped = elementId(m_sourceList->currentItem());
        if (findElementItem(dropped, true) != nullptr) {
            event->ignore();
            return;
        }
    }
    // A drop from another list copies: a move would take the item out of that list.
    if (!fromSelf)
        event->setDropAction(Qt::CopyAction);
    QListWidget::dropEvent(event);

    if (m_sourceList != nullptr) {
        for (int row = 0; row < count(); ++row) {
            QListWidgetItem* entry = item(row);
            const int id = elementId(entry);
            if (id == headingId || !entry->icon().isNull())
                continue;
            for (int s = 0; s < m_sourceList->count(); ++s)
                if (elementId(m_sourceList->item(s)) == id && !m_sourceList->item(s)->icon().isNull()) {
                    entry->setIcon(m_sourceList->item(s)->icon());
                    break;
                }
        }
    }
    if (dropped >= 0)
        findElementItem(dropped, true);
    emit handledDropEvent();
}
