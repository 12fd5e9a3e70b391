#include "dialogs/options/OptionsSelectorDelegate.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

QColor shifted(const QColor& c, int delta)
{
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return QColor(clamp(c.red() + delta), clamp(c.green() + delta), clamp(c.blue() + delta));
}

struct RowColors
{
    QColor background, selected, hover, topLine, bottomLine;
};

// On a light appearance the list is a fixed dark band; on a dark one it takes the window colour.
RowColors rowColors(const QColor& window)
{
    if (window.lightness() > 127)
        return {QColor(40, 46, 59), QColor(63, 68, 80), QColor(50, 56, 69), QColor(50, 55, 67), QColor(31, 37, 48)};
    return {shifted(window, 0), shifted(window, 23), shifted(window, 10), shifted(window, 9), shifted(window, -9)};
}

} // namespace

OptionsSelectorDelegate::OptionsSelectorDelegate(QObject* parent) : QItemDelegate(parent) {}

void OptionsSelectorDelegate::setPages(const QList<OptionsPageEntry>& newEntries)
{
    entries = newEntries;
}

int OptionsSelectorDelegate::preferredWidth(QWidget* list) const
{
    QFont font = list->font();
    font.setWeight(QFont::DemiBold);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const OptionsPageEntry& entry : entries)
        widest = std::max(widest, metrics.horizontalAdvance(entry.title));
    return widest + 60;
}

QSize OptionsSelectorDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.decorationSize.width(), 37);
}

void OptionsSelectorDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const RowColors colors = rowColors(option.palette.color(QPalette::Window));
    QFont font = option.font;
    font.setWeight(QFont::DemiBold);
    const QRect r = option.rect;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->save();
    painter->setFont(font);
    painter->fillRect(r, colors.background);
    if (selected)
        painter->fillRect(r, colors.selected);
    else if (option.state.testFlag(QStyle::State_MouseOver))
        painter->fillRect(r, colors.hover);
    painter->setPen(colors.topLine);
    painter->drawLine(0, r.top(), r.width(), r.top());
    painter->setPen(colors.bottomLine);
    painter->drawLine(0, r.bottom() - 1, r.width(), r.bottom() - 1);

    QString title = index.data(Qt::DisplayRole).toString();
    if (index.row() >= 0 && index.row() < entries.size()) {
        const OptionsPageEntry& entry = entries.at(index.row());
        const QPixmap icon = cachedPixmap(selected ? entry.selectedIconPath : entry.iconPath, QSize(22, 22));
        if (!icon.isNull()) {
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(QRectF(12.0, r.top() + 9, 22.0, 22.0), icon, QRectF(icon.rect()));
        }
        title = entry.title;
    }
    painter->setPen(selected ? QColor(255, 255, 255) : QColor(203, 208, 217));
    const QRect textRect(45, r.top() + 1, std::max(0, r.right() - 45), r.height() - 2);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
    painter->restore();
}

QPixmap OptionsSelectorDelegate::cachedPixmap(const QString& path, QSize size)
{
    static QHash<QString, QPixmap> cache;
    const QString key = QStringLiteral("%1@%2@%3").arg(path).arg(size.width()).arg(size.height());
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QPixmap loaded(path);
    QPixmap scaled;
    if (!loaded.isNull()) {
        const qreal ratio = loaded.devicePixelRatio();
        scaled = loaded.scaled(qRound(size.width() * ratio), qRound(size.height() * ratio), Qt::IgnoreAspectRatio,
                               Qt::SmoothTransformation);
    }
    cache.insert(key, scaled);
    return scaled;
}
