#include "widgets/FontStyleComboBox.h"

#include "widgets/FontStyleComboBoxDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScreen>

FontStyleComboBox::FontStyleComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new FontStyleComboBoxDelegate(this));
    setMaxVisibleItems(25);
}

void FontStyleComboBox::setItemFontStyle(int index, bool bold, bool italic)
{
    if (!bold && !italic)
        return;
    QFont f = font();
    if (bold)
        f.setWeight(QFont::Bold);
    if (italic)
        f.setItalic(true);
    setItemData(index, f, Qt::FontRole);
}

void FontStyleComboBox::addItem(const QString& text, bool bold, bool italic, const QVariant& userData)
{
    QComboBox::addItem(text, userData);
    setItemFontStyle(count() - 1, bold, italic);
}

void FontStyleComboBox::showPopup()
{
    const bool animated = QApplication::isEffectEnabled(Qt::UI_AnimateCombo);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    adjustPopupWidth();
    QComboBox::showPopup();
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, animated);
}

void FontStyleComboBox::adjustPopupWidth()
{
    QFont boldFont = font();
    boldFont.setWeight(QFont::Bold);
    const QFontMetrics plain(font());
    const QFontMetrics bold(boldFont);
    int nameWidth = 0;
    int detailWidth = 0;
    for (int i = 0; i < count(); ++i) {
        if (itemData(i, headingRole).toBool())
            continue;
        const QVariant fontData = itemData(i, Qt::FontRole);
        const bool isBold = fontData.canConvert<QFont>() && fontData.value<QFont>().weight() > 500;
        const QString name = QStringLiteral(" %1 ").arg(itemText(i));
        nameWidth = qMax(nameWidth, (isBold ? bold : plain).boundingRect(name).width());
        const QVariant detail = itemData(i, detailRole);
        if (detail.canConvert<QString>() && !detail.isNull())
            detailWidth = qMax(detailWidth, plain.boundingRect(detail.toString() + QLatin1Char('-')).width());
    }
    if (auto* delegate = qobject_cast<FontStyleComboBoxDelegate*>(itemDelegate()))
        delegate->nameColumnWidth = nameWidth;

    int space = 0;
    if (QScreen* s = screen()) {
        const QRect available = s->availableGeometry();
        const int below = available.bottom() - mapToGlobal(QPoint(0, height() - 1)).y();
        const int above = mapToGlobal(QPoint(0, 0)).y() - available.top();
        space = qMax(below, above);
    }
    const int width = nameWidth + detailWidth + 2 * plain.boundingRect(QStringLiteral("0")).width();
    const int height = qMin(space, plain.height() * count());
    view()->setMinimumSize(width, height);
}

void FontStyleComboBox::paintItemDecoration(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) {}

void FontStyleComboBox::itemHighlighted(int) {}
