#pragma once
// ApplicationAccessible: the program's node at the top of its accessibility tree. Besides the
// windows Qt lists there, it lists the menu that pops up on its own while it is shown -- a context
// menu, or the drop-down of a toolbar button. Qt leaves popups out of the application's children,
// so such a menu, whose node names the application as its parent, could not be reached from the
// top; a menu of the menu bar or a submenu stays below the entry that opens it.
//
// Threads: main thread.
#include <QAccessibleObject>

class QMenu;

class ApplicationAccessible : public QAccessibleApplication
{
public:
    /// Adds the factory to Qt's (once per process); before anything asks for the application's
    /// node, which Qt then keeps.
    static void installFactory();
    static QAccessibleInterface* factory(const QString& className, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    /// The menu shown now that no menu entry holds; null when there is none.
    static QMenu* shownLoneMenu();
};
