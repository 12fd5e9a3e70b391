#pragma once
// The accent colour of a palette, per colour group.
//
// Qt 6.4 has no QPalette::Accent role (it arrives in Qt 6.6), yet the toolbar highlight and the
// application style set and copy an accent colour per colour group. This service stands in for that
// role: the accent is kept inside the palette itself, in the otherwise unused QPalette::NoRole slot,
// so it travels with every copy of the palette, counts in QPalette::operator== and resolves like any
// other role. A group whose accent was never set reports its Highlight colour, which is what the
// Accent role of later Qt versions falls back to as well.
//
// GUI thread only (palettes are plain values; nothing here is shared).
#include <QBrush>
#include <QColor>
#include <QPalette>

namespace PaletteAccent {

// True when an accent brush was set in `group` (Active, Inactive or Disabled; Current means the
// palette's current group).
bool hasAccent(const QPalette& palette, QPalette::ColorGroup group);

// The accent brush of `group`; the group's Highlight brush when no accent was set.
QBrush accentBrush(const QPalette& palette, QPalette::ColorGroup group);
QColor accent(const QPalette& palette, QPalette::ColorGroup group);

// Sets the accent of `group`; QPalette::All sets every group.
void setAccent(QPalette& palette, QPalette::ColorGroup group, const QBrush& brush);
void setAccent(QPalette& palette, QPalette::ColorGroup group, const QColor& color);

}
