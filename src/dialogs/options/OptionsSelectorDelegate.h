#pragma once
// OptionsSelectorDelegate: paints the rows of the settings sheet's page list: a dark band per row
// (lighter when selected or under the mouse) with a thin top and bottom line, a 22 x 22 icon and
// the page title in semi-bold. Row icons are scaled once per path and size and kept in one
// process-wide pixmap cache, so painting neither loads nor scales images.
//
// Threads: GUI thread only (the cache is not locked).
#include "dialogs/options/OptionsPageEntry.h"

#include <QItemDelegate>
#include <QList>

class OptionsSelectorDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit OptionsSelectorDelegate(QObject* parent = nullptr);

    void setPages(const QList<OptionsPageEntry>& entries);
    /// The widest title in the list's font at weight 600, plus 60 (60 without entries).
    int preferredWidth(QWidget* list) const;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    /// The pixmap of path scaled to size (in device-independent pixels), from the cache.
    static QPixmap cachedPixmap(const QString& path, QSize size);

private:
    QList<OptionsPageEntry> entries;
};
