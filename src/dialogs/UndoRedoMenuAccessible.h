#pragma once
// UndoRedoMenuAccessible: the accessible node of the undo (redo) button's drop-down
// (UndoRedoMenu). Qt's node of a menu lists its entries only, and this menu's entries are widgets:
// the list of steps and the summary line below it. This node lists those widgets, so the steps
// (list items, with their texts, marks and rectangles) and the summary can be read. It pops up on
// its own, so its parent is the application's node (ApplicationAccessible lists it while shown).
//
// Threads: main thread.
#include <QAccessibleWidget>

class UndoRedoMenu;

class UndoRedoMenuAccessible : public QAccessibleWidget
{
public:
    explicit UndoRedoMenuAccessible(UndoRedoMenu* menu);

    /// Adds the factory to Qt's (once per process).
    static void installFactory();
    static QAccessibleInterface* factory(const QString& className, QObject* object);

    QAccessibleInterface* parent() const override;
};
