#include "widgets/PaletteAccent.h"

namespace PaletteAccent {

namespace {
// The slot that holds the accent: QPalette keeps a brush for every role below NColorRoles,
// NoRole included, and nothing in Qt reads or writes that one.
constexpr QPalette::ColorRole accentSlot = QPalette::NoRole;
}

bool hasAccent(const QPalette& palette, QPalette::ColorGroup group)
{
    return palette.brush(group, accentSlot).style() != Qt::NoBrush;
}

QBrush accentBrush(const QPalette& palette, QPalette::ColorGroup group)
{
    if (hasAccent(palette, group))
        return palette.brush(group, accentSlot);
    return palette.brush(group, QPalette::Highlight);
}

QColor accent(const QPalette& palette, QPalette::ColorGroup group)
{
    return accentBrush(palette, group).color();
}

void setAccent(QPalette& palette, QPalette::ColorGroup group, const QBrush& brush)
{
    palette.setBrush(group, accentSlot, brush);
}

void setAccent(QPalette& palette, QPalette::ColorGroup group, const QColor& color)
{
    setAccent(palette, group, QBrush(color));
}

}
