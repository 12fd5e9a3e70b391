#pragma once
// Marker colours and glyphs: the automatic colours of consecutive markers (distinct hues by the
// golden ratio), the outline variant of a marker colour, and the glyph that shows a marker's kind.
//
// Colours are 32-bit integers 0x00BBGGRR (red in the lowest byte), as in the marker colour code.
// Glyphs by kind: 0 range marker a rectangle, 1 auto marker a circle, 5 point marker a triangle
// pointing down. Kinds 2, 3, 4 and above 5 are shown with an icon of the widget set's icon table
// instead (markerIconIndex); kinds with neither draw nothing.
//
// Threads: pure functions; paintMarkerGlyph on the painter's thread.

#include <QColor>

class QPainter;

/// The automatic colour of the index-th marker (index >= 0). Variant 1 (auto markers) is paler,
/// variant 5 lighter, any other the default.
int autoMarkerColor(int index, int variant);
QColor autoMarkerQColor(int index, int variant);
/// Highlighted: lightness times `lightnessFactor` (at most 0.98) and, when `saturationFactor` is
/// not 1, saturation times it (at most 1). Otherwise 20 % darker.
int adjustMarkerColor(int color, bool highlighted, double lightnessFactor, double saturationFactor);
/// Kinds shown with an icon instead of a glyph: 2, 3, 4 and above 5.
bool markerUsesIcon(int kind);
/// Icon-table index for kinds 2, 3, 4 (6, 1, 2); -1 otherwise.
int markerIconIndex(int kind);
/// Paints the glyph of `kind` in the square of side min(width, height) centred in the cell
/// (pixels); nothing when that side is below 1 or the kind has no glyph. Painter state restored.
void paintMarkerGlyph(int color, int kind, bool highlighted, QPainter& painter, double x, double y, double width,
                      double height);
