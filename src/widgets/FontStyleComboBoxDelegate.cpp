#include "widgets/FontStyleComboBoxDelegate.h"

#include "widgets/FontStyleComboBox.h"

#include <QPainter>
#include <QStandardItemModel>

FontStyleComboBoxDelegate::FontStyleComboBoxDelegate(FontStyleComboBox* combo)
    : QItemDelegate(combo), combo(combo)
{
}

QSize FontStyleComboBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QFont bold = option.font;
    bold.setWeight(QFont::Bold);
    return QSize(QItemDelegate::sizeHint(option, index).width(), QFontMetrics(bold).height());
}

void FontStyleComboBoxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    QStyleOptionViewItem copy = option;
    if (index.data(FontStyleComboBox::headingRole).toBool())
        copy.state &= ~QStyle::State_Selected;
    drawBackground(painter, copy, index);
    combo->paintItemDecoration(painter, option, index);

    painter->save();
    const QVariant fontData = index.data(Qt::FontRole);
    QFont font = fontData.isValid() ? fontData.value<QFont>().resolve(option.font) : option.font;
    painter->setFont(font);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    if (foreground.isValid())
        painter->setPen(foreground.value<QColor>());
    if (copy.state & QStyle::State_Selected) {
        painter->setPen(option.palette.color(QPalette::Current, QPalette::HighlightedText));
        combo->itemHighlighted(index.row());
    }

    QString name;
    if (auto* model = qobject_cast<QStandardItemModel*>(combo->model()))
        if (QStandardItem* item = model->item(index.row(), 0))
            name = item->text();
    QRect nameRect = option.rect;
    Qt::Alignment nameAlign = Qt::AlignLeft | Qt::AlignVCenter;
    if (combo->columnLayout) {
        nameRect.setRight(nameRect.left() + nameColumnWidth - 1);
        nameAlign = Qt::AlignRight | Qt::AlignVCenter;
    }
    painter->drawText(nameRect, int(nameAlign), QStringLiteral(" %1 ").arg(name));

    const QVariant detail = index.data(FontStyleComboBox::detailRole);
    if (detail.canConvert<QString>() && !detail.isNull()) {
        font.setWeight(QFont::Normal);
        painter->setFont(font);
        QRect detailRect = option.rect;
        detailRect.setLeft(nameColumnWidth);
        if (combo->columnLayout) {
            painter->drawText(detailRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(" - "));
            painter->drawText(detailRect, Qt::AlignRight | Qt::AlignVCenter, detail.toString());
        } else {
            painter->drawText(detailRect, Qt::AlignLeft | Qt::AlignVCenter,
                              QStringLiteral(" - ") + detail.toString());
        }
    }
    painter->restore();
}
