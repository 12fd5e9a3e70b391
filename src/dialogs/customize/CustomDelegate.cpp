#include "dialogs/customize/CustomDelegate.h"

#include "Engine/settings/CommandIds.h"
#include "widgets/CustomListWidget.h"

#include <QPainter>

void CustomDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem changed(option);
    initStyleOption(&changed, index);
    const int id = index.data(Qt::UserRole).toInt();
    const QPalette::ColorGroup group = (option.state & QStyle::State_Enabled) == 0 ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) != 0 ? QPalette::Active
                                                                                    : QPalette::Inactive;
    if (id == CustomListWidget::headingId) {
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Dark));
        changed.palette.setBrush(QPalette::Text, option.palette.brush(group, QPalette::BrightText));
        changed.palette.setBrush(QPalette::HighlightedText, option.palette.brush(group, QPalette::BrightText));
    } else if (id == CommandIds::separator || id == CommandIds::spacer) {
        changed.font.setWeight(QFont::Bold);
        changed.font.setItalic(true);
        // Subdued, halfway between the text and the list's background: the palette's own Mid is
        // nearly the background colour in the dark scheme.
        const QColor text = option.palette.color(group, QPalette::Text);
        const QColor base = option.palette.color(group, QPalette::Base);
        const QColor subdued((text.red() + base.red()) / 2, (text.green() + base.green()) / 2,
                             (text.blue() + base.blue()) / 2);
        changed.palette.setColor(QPalette::Text, subdued);
    }
    // The base fills in the item's own data again; the changed palette and font stay.
    QStyledItemDelegate::paint(painter, changed, index);
}
