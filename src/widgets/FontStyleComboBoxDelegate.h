#pragma once
// FontStyleComboBoxDelegate: paints the items of a FontStyleComboBox: the item's font and colour,
// headings never highlighted, the name padded by a blank on each side, and the detail text after
// " - " (or in a second column). Every row is as tall as a bold row.
//
// Threads: GUI thread only.
#include <QItemDelegate>

class FontStyleComboBox;

class FontStyleComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit FontStyleComboBoxDelegate(FontStyleComboBox* combo);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    /// Width of the widest item name (pixels), set by the combo when it sizes its popup; 0 before.
    int nameColumnWidth = 0;

private:
    FontStyleComboBox* combo;
};
