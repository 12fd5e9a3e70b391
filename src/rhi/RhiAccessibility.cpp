#include "rhi/RhiAccessibility.h"

#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiDocumentAccessible.h"
#include "rhi/RhiPaneAccessible.h"

#include <QAccessible>
#include <QPointer>

namespace {
QPointer<QObject> g_rhiAccessiblePanesParent;
} // namespace

namespace RhiAccessibility {

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("MultiRhiWindow")) {
        if (auto* document = qobject_cast<MultiRhiWindow*>(object))
            return new RhiDocumentAccessible(document);
    } else if (className == QLatin1String("RhiChildWindow")) {
        if (auto* pane = qobject_cast<RhiChildWindow*>(object))
            return new RhiPaneAccessible(pane);
    }
    return nullptr;
}

void installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    (void)installed;
}

void setPanesParent(QObject* parent)
{
    g_rhiAccessiblePanesParent = parent;
}

QObject* panesParent()
{
    return g_rhiAccessiblePanesParent.data();
}

void notifyPanesChanged(MultiRhiWindow* document)
{
    if (document == nullptr || !QAccessible::isActive())
        return;
    QAccessibleEvent changed(document, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&changed);
}

} // namespace RhiAccessibility
