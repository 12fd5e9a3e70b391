#include "widgets/MediaFormatComboBoxDelegate.h"

#include "widgets/MediaFormatComboBox.h"

#include <QPainter>

#include <algorithm>

MediaFormatComboBoxDelegate::MediaFormatComboBoxDelegate(MediaFormatComboBox* box_) : QItemDelegate(box_), box(box_)
{
}

void MediaFormatComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    drawBackground(painter, option, index);
    painter->save();
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid())
        painter->setFont(font.value<QFont>());
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.isValid())
        painter->setPen(foreground.value<QColor>());
    if (option.state.testFlag(QStyle::State_Selected))
        painter->setPen(option.palette.color(QPalette::HighlightedText));

    const int gap = box->columnGap;
    if (index.data(MediaFormatComboBox::SpecialItemRole).toBool()) {
        painter->drawText(option.rect.adjusted(gap, 0, -gap, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
    } else {
        const QStringList cells = index.data(MediaFormatComboBox::CellsRole).toStringList();
        int x = option.rect.left() + gap;
        for (int i = 0; i < cells.size(); ++i) {
            const int width = i < box->columnWidths.size() ? box->columnWidths[i] : 0;
            painter->drawText(QRect(x, option.rect.top(), width, option.rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                              QStringLiteral(" %1 ").arg(cells[i]));
            x += width + gap;
        }
    }
    painter->restore();
}

QSize MediaFormatComboBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QFont bold = option.font;
    bold.setWeight(QFont::Bold);
    return {std::max(QItemDelegate::sizeHint(option, index).width(), box->tableWidth()), QFontMetrics(bold).height()};
}
