#pragma once
// CustomListWidget: the lists of the toolbar editor. Items carry an element id as Qt::UserRole
// data: a command id 0..377 (unique in a list), 379 separator, 380 spacer, 1001 a heading.
// Its drop handling keeps a toolbar list consistent: nothing is dropped on no item or in front of
// the first row heading, the first row heading is never dragged, and a command already in the
// list is selected instead of added again. Drops from another list copy (the source keeps its
// item); drops inside the list move. After every drop it performed it emits handledDropEvent.
//
// Threads: GUI thread only.
#include <QListWidget>

class CustomListWidget : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int headingId = 1001;
    static constexpr int lastCommandId = 377;

    explicit CustomListWidget(QWidget* parent = nullptr);

    /// The element id of an item; -1 for a null item or one without id.
    static int elementId(const QListWidgetItem* item);
    /// The first item with the command id (0..377 only; null otherwise or when none), made
    /// current when `select`.
    QListWidgetItem* findElementItem(int id, bool select);

    /// The list that items are dragged from (not owned); null when none.
    QListWidget* m_sourceList = nullptr;

signals:
    void handledDropEvent();

protected:
    void dropEvent(QDropEvent* event) override;
};
