#pragma once
// CustomDelegate: paints the toolbar editor's list items: headings on the palette's dark colour
// with bright text, separators and spacers in bold italic in a colour halfway between the text and
// the background, readable in the light and the dark scheme.
//
// Threads: GUI thread only.
#include <QStyledItemDelegate>

class CustomDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
