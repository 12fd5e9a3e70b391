#include "widgets/MdiChildWidgetAccessible.h"

#include "rhi/MultiRhiWindow.h"
#include "rhi/PaneFacts.h"
#include "rhi/RhiMdiParentWindow.h"
#include "widgets/MdiChildWidget.h"

#include <QCoreApplication>

#include <algorithm>

MdiChildWidgetAccessible::MdiChildWidgetAccessible(MdiChildWidget* widget) : QAccessibleWidget(widget, QAccessible::Pane)
{
}

QAccessibleInterface* MdiChildWidgetAccessible::factory(const QString& className, QObject* object)
{
    if (className != QLatin1String("MdiChildWidget"))
        return nullptr;
    auto* widget = qobject_cast<MdiChildWidget*>(object);
    return widget != nullptr ? new MdiChildWidgetAccessible(widget) : nullptr;
}

void MdiChildWidgetAccessible::installFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(&MdiChildWidgetAccessible::factory);
        return true;
    }();
    (void)installed;
}

RhiMdiParentWindow* MdiChildWidgetAccessible::gpuWindow() const
{
    auto* holder = qobject_cast<MdiChildWidget*>(object());
    return holder != nullptr ? dynamic_cast<RhiMdiParentWindow*>(holder->window) : nullptr;
}

std::vector<MultiRhiWindow*> MdiChildWidgetAccessible::documents() const
{
    const RhiMdiParentWindow* gpu = gpuWindow();
    return gpu != nullptr ? gpu->visibleDocumentWindows() : std::vector<MultiRhiWindow*>();
}

QAccessibleInterface* MdiChildWidgetAccessible::child(int index) const
{
    const std::vector<MultiRhiWindow*> shown = documents();
    if (index < 0 || index >= int(shown.size()))
        return nullptr;
    return QAccessible::queryAccessibleInterface(shown[std::size_t(index)]);
}

int MdiChildWidgetAccessible::childCount() const
{
    return int(documents().size());
}

int MdiChildWidgetAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr)
        return -1;
    const std::vector<MultiRhiWindow*> shown = documents();
    const auto found = std::find(shown.begin(), shown.end(), child->object());
    return found != shown.end() ? int(found - shown.begin()) : -1;
}

QString MdiChildWidgetAccessible::drawingFacts(const RhiMdiParentWindow& gpuWindow, bool resizePending)
{
    PaneFacts facts;
    facts.add(QStringLiteral("frames"), QString::number(gpuWindow.presentedFrames()));
    facts.add(QStringLiteral("drawing"),
              gpuWindow.isDrawingCurrent() && !resizePending ? QStringLiteral("current") : QStringLiteral("pending"));
    return facts.text();
}

QString MdiChildWidgetAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return QCoreApplication::translate("Panes", "Document panes");
    if (t == QAccessible::Description) {
        const RhiMdiParentWindow* gpu = gpuWindow();
        const auto* holder = qobject_cast<const MdiChildWidget*>(object());
        return gpu != nullptr ? drawingFacts(*gpu, holder != nullptr && holder->hasPendingResize()) : QString();
    }
    return QAccessibleWidget::text(t);
}
