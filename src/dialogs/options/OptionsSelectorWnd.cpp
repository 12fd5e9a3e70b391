#include "dialogs/options/OptionsSelectorWnd.h"

#include "dialogs/options/OptionsSelectorDelegate.h"

OptionsSelectorWnd::OptionsSelectorWnd(QWidget* parent) : QListWidget(parent)
{
    delegate = new OptionsSelectorDelegate(this);
    setItemDelegate(delegate);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = palette();
    const QColor window = pal.color(QPalette::Window);
    pal.setColor(QPalette::All, QPalette::Base, window.lightness() > 127 ? QColor(40, 46, 59) : window);
    setPalette(pal);
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

void OptionsSelectorWnd::setPages(const QList<OptionsPageEntry>& newEntries)
{
    entries = newEntries;
    delegate->setPages(entries);
    for (const OptionsPageEntry& entry : entries)
        addItem(new QListWidgetItem(QIcon(), entry.title));
    const QMargins margins = contentsMargins();
    setMinimumHeight(37 * count() + margins.top() + margins.bottom() + 2);
    setFixedWidth(delegate->preferredWidth(this));
}
