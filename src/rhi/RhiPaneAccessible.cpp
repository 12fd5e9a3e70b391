#include "rhi/RhiPaneAccessible.h"

#include "rhi/MultiRhiWindow.h"
#include "rhi/PaneFacts.h"
#include "rhi/RhiChildWindow.h"

RhiPaneAccessible::RhiPaneAccessible(RhiChildWindow* pane) : QAccessibleObject(pane) {}

RhiChildWindow* RhiPaneAccessible::pane() const
{
    return qobject_cast<RhiChildWindow*>(object());
}

QAccessibleInterface* RhiPaneAccessible::parent() const
{
    const RhiChildWindow* p = pane();
    MultiRhiWindow* document = p != nullptr ? p->window() : nullptr;
    return document != nullptr ? QAccessible::queryAccessibleInterface(document) : nullptr;
}

QAccessibleInterface* RhiPaneAccessible::child(int index) const
{
    (void)index;
    return nullptr;
}

int RhiPaneAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    (void)child;
    return -1;
}

QString RhiPaneAccessible::text(QAccessible::Text t) const
{
    const RhiChildWindow* p = pane();
    if (p == nullptr)
        return QString();
    if (t == QAccessible::Name)
        return p->accessibleName();
    if (t == QAccessible::Description) {
        PaneFacts facts;
        p->accessibleFacts(facts);
        return facts.text();
    }
    return QString();
}

QAccessible::State RhiPaneAccessible::state() const
{
    QAccessible::State s;
    const RhiChildWindow* p = pane();
    s.invisible = p == nullptr || p->geometry().isEmpty();
    return s;
}

QRect RhiPaneAccessible::rect() const
{
    const RhiChildWindow* p = pane();
    return p != nullptr ? p->screenRect() : QRect();
}
