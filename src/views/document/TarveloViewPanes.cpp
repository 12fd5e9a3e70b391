#include "views/document/TarveloViewPanes.h"

#include "rhi/RhiChildWindow.h"
#include "views/document/PaneLayouter.h"
#include "views/framework/WindowLayoutManager.h"
#include "views/scales/ScaleWindow.h"

#include <algorithm>

QPointer<RhiChildWindow>* TarveloViewPanes::slot(int itemId)
{
    if (std::find(itemIds.begin(), itemIds.end(), itemId) == itemIds.end())
        return nullptr;
    return &m_slots[static_cast<size_t>(itemId)];
}

void TarveloViewPanes::remove(int itemId)
{
    QPointer<RhiChildWindow>* s = slot(itemId);
    if (s == nullptr || s->isNull())
        return;
    delete s->data();
    *s = nullptr;
    m_frames[static_cast<size_t>(itemId)] = QRect();
}

void TarveloViewPanes::removeAll()
{
    for (int id : itemIds)
        remove(id);
}

QRect TarveloViewPanes::paneRect(const QRect& item, bool minimumSize)
{
    QRect r(QPoint(item.left(), item.top()), QPoint(item.right() - 1, item.bottom() - 1));
    if (minimumSize) {
        // A pane never gets a geometry too small to draw in.
        if (r.right() - r.left() + 1 <= 9)
            r.setRight(r.left() + 10);
        if (r.bottom() - r.top() + 1 <= 9)
            r.setBottom(r.top() + 10);
    }
    return r;
}

void TarveloViewPanes::place(RhiChildWindow* pane, int itemId, const WindowLayoutManager& layout,
                             bool scaleInformation, bool minimumSize, QRect* frame)
{
    const WindowLayoutManager::Item& item = layout.item(itemId);
    if (scaleInformation) {
        if (auto* scale = dynamic_cast<ScaleWindow*>(pane)) {
            scale->startMargin = item.axisOffset;
            scale->endMargin = item.secondValue;
            scale->extentOverride = item.axisLength;
            if (item.orientationGiven)
                scale->setHorizontal(!item.vertical);
        }
    }
    pane->setGeometry(paneRect(item.rect, minimumSize));
    if (frame != nullptr) {
        *frame = pane->geometry();
        const QRect partner = item.partner != 0 ? layout.item(item.partner).rect : QRect();
        if (!PaneLayouter::isEmptyItem(partner))
            *frame = frame->united(paneRect(partner, false));
    }
}

RhiChildWindow* TarveloViewPanes::ensure(int itemId, bool wanted, const WindowLayoutManager& layout,
                                         const std::function<RhiChildWindow*()>& make, bool scaleInformation,
                                         bool minimumSize)
{
    QPointer<RhiChildWindow>* s = slot(itemId);
    if (s == nullptr)
        return nullptr;
    if (!wanted || PaneLayouter::isEmptyItem(layout.item(itemId).rect)) {
        remove(itemId);
        return nullptr;
    }
    if (s->isNull())
        *s = make();
    if (s->isNull())
        return nullptr;
    place(s->data(), itemId, layout, scaleInformation, minimumSize, &m_frames[static_cast<size_t>(itemId)]);
    return s->data();
}
