#include "dialogs/UndoRedoMenuAccessible.h"

#include "dialogs/UndoRedoMenu.h"

#include <QCoreApplication>

UndoRedoMenuAccessible::UndoRedoMenuAccessible(UndoRedoMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu)
{
}

QAccessibleInterface* UndoRedoMenuAccessible::factory(const QString& className, QObject* object)
{
    if (className != QLatin1String("UndoRedoMenu"))
        return nullptr;
    auto* menu = qobject_cast<UndoRedoMenu*>(object);
    return menu != nullptr ? new UndoRedoMenuAccessible(menu) : nullptr;
}

void UndoRedoMenuAccessible::installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(&UndoRedoMenuAccessible::factory);
        return true;
    }();
    (void)installed;
}

QAccessibleInterface* UndoRedoMenuAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
}
