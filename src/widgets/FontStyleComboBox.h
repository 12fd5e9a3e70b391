#pragma once
// FontStyleComboBox: the combo box of named choices. Over QComboBox it adds bold or italic items,
// heading items (role headingRole) that are never drawn highlighted, a detail text per item (role
// detailRole) drawn after the name, an optional two-column look (columnLayout), a popup at least as
// wide as its widest item and as tall as its items allow on the screen, no popup animation, and at
// most 25 visible items. Subclasses paint extra decoration (paintItemDecoration) or react to the
// highlighted item (itemHighlighted).
//
// The model must stay the combo's own QStandardItemModel.
//
// Threads: GUI thread only.
#include <QComboBox>

class QStyleOptionViewItem;

class FontStyleComboBox : public QComboBox
{
    Q_OBJECT
public:
    static constexpr int headingRole = Qt::UserRole + 100; // 356
    static constexpr int detailRole = Qt::UserRole + 104;  // 360

    explicit FontStyleComboBox(QWidget* parent = nullptr);

    /// Stores the combo's font made bold and/or italic as the item's font; with neither, the item's
    /// font stays as it is.
    void setItemFontStyle(int index, bool bold, bool italic);
    /// Appends an item without icon, then setItemFontStyle on it.
    void addItem(const QString& text, bool bold, bool italic, const QVariant& userData = QVariant());
    using QComboBox::addItem;

    /// Without popup animation; sizes the popup first (adjustPopupWidth).
    void showPopup() override;

    /// Sizes the popup view: names and detail texts side by side, and as many lines as there are
    /// items, up to the larger free space above or below the combo on its screen.
    virtual void adjustPopupWidth();
    /// Extra painting over an item's background; nothing in the base.
    virtual void paintItemDecoration(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index);
    /// The popup drew `row` highlighted; nothing in the base.
    virtual void itemHighlighted(int row);

    /// Names right-aligned in a name column and detail texts in a second column.
    bool columnLayout = false;
};
