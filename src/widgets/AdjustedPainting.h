#pragma once
// Shared steps of the adjusted controls (AdjustedComboBox, AdjustedPushButton, ...): they paint
// the standard control into an offscreen pixmap and draw it onto the widget at a target rectangle
// shifted by fixed sub-pixel offsets that depend only on whether the device pixel ratio is exactly
// 2, so that their frames line up with the native controls beside them on high-density screens.
//
// Threads: GUI thread only.
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <memory>

namespace AdjustedPainting {

/// The target rectangle for a widget of `size` with left/top offset `a` and right/bottom offset
/// `b`: (-a.x, -a.y, w + a.x + b.x, h + a.y + b.y).
QRectF adjustedTargetRect(QSize size, QPointF a, QPointF b);

/// Makes `cached` a transparent pixmap of (scale x target size), truncated, with device pixel
/// ratio `scale`: the existing one when it already has exactly that size and ratio (cleared),
/// else a new one.
void preparePaintPixmap(std::unique_ptr<QPixmap>& cached, int scale, const QRectF& target);

/// The widget's device pixel ratio truncated to an integer (at least 1).
int integerScale(double devicePixelRatio);

} // namespace AdjustedPainting

class QAbstractSpinBox;
class QStyleOptionSpinBox;

namespace AdjustedPainting {

/// The spin boxes' target rectangle: one pixel wider on each side (one and a half at ratio 2).
QRectF spinBoxTargetRect(double devicePixelRatio, QSize size);
/// Paints a spin box whose style option (from its initStyleOption) is `option` through `cached`:
/// the edit field grown by one pixel filled with the base colour, then the spin box frame and
/// buttons; the pixmap is drawn onto the widget at spinBoxTargetRect.
void paintSpinBox(QAbstractSpinBox* box, QStyleOptionSpinBox option, std::unique_ptr<QPixmap>& cached);

} // namespace AdjustedPainting
