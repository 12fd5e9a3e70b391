#pragma once
// ToolbuttonProxyStyle: the style of the main window's tool buttons that carry a drop-down menu:
// the icon sits at the button's left, 5 pixels in and vertically centred; the drop-down arrow moves
// 3 pixels left and its box 3 pixels down; checked buttons of a toolbar get the scheme's highlight
// (drawCheckedToolButton).
//
// Holds no state; Qt calls it on the GUI thread only.
#include <QProxyStyle>

class ToolbuttonProxyStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawItemPixmap(QPainter* painter, const QRect& rect, int alignment, const QPixmap& pixmap) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};
