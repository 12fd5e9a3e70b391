#include "widgets/MediaFormatComboBox.h"

#include "widgets/MediaFormatComboBoxDelegate.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QScreen>
#include <QStandardItemModel>

#include <algorithm>

namespace {

const QString cellSeparator = QStringLiteral("   ");

} // namespace

MediaFormatComboBox::MediaFormatComboBox(QWidget* parent) : FontStyleComboBox(parent)
{
    if (QAbstractItemDelegate* old = itemDelegate())
        old->deleteLater();
    setItemDelegate(new MediaFormatComboBoxDelegate(this));
    columnGap = fontMetrics().horizontalAdvance(QStringLiteral("  "));
}

void MediaFormatComboBox::addFormatRow(const QStringList& cells, const QVariant& userData)
{
    QComboBox::addItem(cells.join(cellSeparator), userData);
    setItemData(count() - 1, cells, CellsRole);
}

void MediaFormatComboBox::addSpecialItem(const QString& text, const QVariant& userData)
{
    QComboBox::addItem(text, userData);
    setItemData(count() - 1, true, SpecialItemRole);
    setItemFontStyle(count() - 1, false, true);
}

void MediaFormatComboBox::addHeaderRow(const QStringList& cells)
{
    QComboBox::addItem(cells.join(cellSeparator));
    const int row = count() - 1;
    setItemData(row, cells, CellsRole);
    setItemFontStyle(row, true, false);
    if (auto* standard = qobject_cast<QStandardItemModel*>(model()))
        standard->item(row)->setFlags(Qt::NoItemFlags);
}

int MediaFormatComboBox::firstSelectableIndex() const
{
    for (int row = 0; row < count(); ++row) {
        const Qt::ItemFlags flags = model()->flags(model()->index(row, modelColumn()));
        if (flags.testFlag(Qt::ItemIsSelectable) && flags.testFlag(Qt::ItemIsEnabled))
            return row;
    }
    return -1;
}

int MediaFormatComboBox::tableWidth() const
{
    int width = columnGap;
    for (int column : columnWidths)
        width += column + columnGap;
    return width;
}

void MediaFormatComboBox::adjustPopupWidth()
{
    columnWidths.clear();
    QFont boldFont = font();
    boldFont.setWeight(QFont::Bold);
    const QFontMetrics plain(font());
    const QFontMetrics bold(boldFont);
    for (int row = 0; row < count(); ++row) {
        if (itemData(row, SpecialItemRole).toBool())
            continue;
        const QVariant rowFont = itemData(row, Qt::FontRole);
        const bool isBold = rowFont.isValid() && rowFont.value<QFont>().weight() > 500;
        const QFontMetrics& metrics = isBold ? bold : plain;
        const QStringList cells = itemData(row, CellsRole).toStringList();
        for (int i = 0; i < cells.size(); ++i) {
            while (columnWidths.size() <= i)
                columnWidths.append(0);
            columnWidths[i] = std::max(columnWidths[i], metrics.horizontalAdvance(QStringLiteral(" %1 ").arg(cells[i])));
        }
    }
    QAbstractItemView* popup = view();
    popup->setMinimumWidth(tableWidth());
    int space = 0;
    if (const QScreen* where = screen()) {
        const QRect available = where->availableGeometry();
        const QRect box(mapToGlobal(QPoint(0, 0)), size());
        space = std::max(available.bottom() - box.bottom(), box.top() - available.top());
    }
    popup->setMinimumHeight(std::min(space, plain.height() * std::max(count(), 1)));
}
