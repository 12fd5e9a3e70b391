#pragma once
// MediaFormatComboBoxDelegate: draws the rows of a MediaFormatComboBox: cells in the box's
// columns, special rows as one text; every row as high as a bold line.
//
// Threads: GUI thread only.
#include <QItemDelegate>

class MediaFormatComboBox;

class MediaFormatComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit MediaFormatComboBoxDelegate(MediaFormatComboBox* box);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    MediaFormatComboBox* box;
};
