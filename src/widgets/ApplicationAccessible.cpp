#include "widgets/ApplicationAccessible.h"

#include <QApplication>
#include <QMenu>

QAccessibleInterface* ApplicationAccessible::factory(const QString& className, QObject* object)
{
    if (className != QLatin1String("QApplication") || object == nullptr || object != QCoreApplication::instance())
        return nullptr;
    return new ApplicationAccessible;
}

void ApplicationAccessible::installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(&ApplicationAccessible::factory);
        return true;
    }();
    (void)installed;
}

QMenu* ApplicationAccessible::shownLoneMenu()
{
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible())
        return nullptr;
    const QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu);
    const QAccessibleInterface* holder = node != nullptr ? node->parent() : nullptr;
    return node != nullptr && (holder == nullptr || holder->role() != QAccessible::MenuItem) ? menu : nullptr;
}

int ApplicationAccessible::childCount() const
{
    return QAccessibleApplication::childCount() + (shownLoneMenu() != nullptr ? 1 : 0);
}

QAccessibleInterface* ApplicationAccessible::child(int index) const
{
    const int windows = QAccessibleApplication::childCount();
    if (index < windows)
        return QAccessibleApplication::child(index);
    QMenu* menu = index == windows ? shownLoneMenu() : nullptr;
    return menu != nullptr ? QAccessible::queryAccessibleInterface(menu) : nullptr;
}

int ApplicationAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const int window = QAccessibleApplication::indexOfChild(child);
    if (window >= 0 || child == nullptr)
        return window;
    QMenu* menu = shownLoneMenu();
    return menu != nullptr && child->object() == menu ? QAccessibleApplication::childCount() : -1;
}
