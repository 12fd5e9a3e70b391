#include "widgets/CustomHeaderView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

QFont smallerFont(const QFont& font)
{
    QFont smaller(font);
    if (smaller.pointSizeF() > 1.0)
        smaller.setPointSizeF(smaller.pointSizeF() - 1.0);
    return smaller;
}

} // namespace

CustomHeaderView::CustomHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    qRegisterMetaType<Qt::SortOrder>("Qt::SortOrder");
    setSectionsClickable(true);
}

void CustomHeaderView::setSectionText(int section, const QString& title, const QString& subtitle)
{
    sectionTexts.insert(section, qMakePair(title, subtitle));
    updateSection(section);
}

QRect CustomHeaderView::checkboxIndicatorRect(const QRect& section) const
{
    QStyleOptionButton option;
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    QRect centred(QPoint(0, 0), indicator.size());
    centred.moveCenter(section.center());
    return centred;
}

void CustomHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const auto entry = sectionTexts.constFind(logicalIndex);
    const bool captioned = entry != sectionTexts.constEnd() && !entry->first.isEmpty();
    if (logicalIndex != 0 && !captioned) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    painter->save();
    painter->fillRect(rect, palette().brush(QPalette::Button));
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (logicalIndex == 0) {
        QStyleOptionButton option;
        option.rect = checkboxIndicatorRect(rect);
        option.state = (masterChecked ? QStyle::State_On : QStyle::State_Off) | QStyle::State_Enabled;
        style()->drawControl(QStyle::CE_CheckBox, &option, painter, this);
        painter->restore();
        return;
    }
    painter->setPen(palette().color(QPalette::Text));
    const QFont f1 = painter->font();
    const QFont f2 = smallerFont(f1);
    const int h1 = QFontMetrics(f1).height();
    const int h2 = QFontMetrics(f2).height();
    const int y0 = rect.top() + (rect.bottom() - rect.top() - h1 - h2 - 1) / 2;
    const bool sorted = logicalIndex == sortColumn;
    const int right = rect.right() - (sorted ? 16 : 4);
    painter->drawText(QRect(QPoint(rect.left() + 4, y0), QPoint(right, y0 + h1 - 1)), Qt::AlignCenter, entry->first);
    if (!entry->second.isEmpty()) {
        painter->setFont(f2);
        painter->drawText(QRect(QPoint(rect.left() + 4, y0 + h1 + 1), QPoint(right, y0 + h1 + h2)),
                          Qt::AlignRight | Qt::AlignVCenter, entry->second);
    }
    if (sorted) {
        const int r = rect.right();
        const int m = (rect.top() + rect.bottom()) / 2;
        const int tip = sortOrder == Qt::DescendingOrder ? 3 : -3;
        QPainterPath triangle;
        triangle.moveTo(r - 10, m + tip);
        triangle.lineTo(r - 13, m - tip);
        triangle.lineTo(r - 7, m - tip);
        triangle.closeSubpath();
        painter->fillPath(triangle, palette().color(QPalette::Text));
    }
    painter->restore();
}

QSize CustomHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    const auto entry = sectionTexts.constFind(logicalIndex);
    if (entry == sectionTexts.constEnd() || entry->first.isEmpty())
        return size;
    const QFont f1 = font();
    const QFont f2 = smallerFont(f1);
    const QFontMetrics m1(f1);
    const QFontMetrics m2(f2);
    size.setWidth(std::max(m1.horizontalAdvance(entry->first), m2.horizontalAdvance(entry->second)) + 16);
    size.setHeight(m1.height() + m2.height() + 6);
    return size;
}

void CustomHeaderView::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int index = logicalIndexAt(orientation() == Qt::Horizontal ? pos.x() : pos.y());
    if (index == 0) {
        const QRect section(sectionViewportPosition(0), 0, sectionSize(0), height());
        if (checkboxIndicatorRect(section).contains(pos)) {
            masterChecked = !masterChecked;
            emit masterCheckboxClicked(masterChecked);
            updateSection(0);
            return;
        }
        QHeaderView::mousePressEvent(event);
        return;
    }
    if (index > 0) {
        if (index == sortColumn) {
            sortOrder = sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        } else {
            sortColumn = index;
            sortOrder = Qt::AscendingOrder;
        }
        emit sortByColumn(index, sortOrder);
        viewport()->update();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void CustomHeaderView::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}
