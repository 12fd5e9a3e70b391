#pragma once
// UndoRedoMenu: the drop-down of the undo (or redo) toolbar button. It lists the steps that can be
// undone (or redone), the next one first; moving the mouse down the list marks the first n steps
// and the line below reads "Undo n action(s)" ("Redo ..."); a click emits doUndoRedo(n) and closes
// the menu. Each opening starts with nothing marked and an empty summary.
//
// The menu keeps no limit of its own: it lists every text it is given (the command history bounds
// the number of steps) and the list scrolls inside its fixed size.
//
// Threads: GUI thread only.
#include <QMenu>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QListWidgetItem;

class UndoRedoMenu : public QMenu
{
    Q_OBJECT
public:
    explicit UndoRedoMenu(QWidget* parent = nullptr);
    ~UndoRedoMenu() override;

    /// 0 undo (the default), any other value redo.
    void setMode(int mode);
    int mode() const { return m_mode; }
    /// Replaces the listed steps by the texts, in order (the first is undone or redone first).
    void setItems(const QStringList& texts);

    QListWidget* list() const { return m_list; }
    QLineEdit* summary() const { return m_summary; }

signals:
    /// The user chose the first `count` steps (at least 1).
    void doUndoRedo(int count);

public slots:
    void itemEntered(QListWidgetItem* item);
    void itemClicked(QListWidgetItem* item);
    void onAboutToShow();

private:
    QListWidget* m_list = nullptr;
    QLineEdit* m_summary = nullptr;
    int m_mode = 0;
};
