#pragma once
// The style of the whole application: the platform's default style with a few elements changed.
//
// Under a dark palette (HSL lightness of the tested role below 128) the tab-close indicator and the
// title-bar close/normal icons are tinted light grey (of a boxed indicator only its cross is kept,
// so that it does not become a plain square), dock-widget titles get a fixed dark shade, table grid
// lines are darkened, and the panel of a checked button (PE_PanelButtonCommand in State_On) is
// drawn from the Mid role instead of Button, so that it stands out from unchecked ones. In every
// palette sliders are drawn flat (thin rounded groove, filled value part ending at the handle
// centre, circular handle), combo boxes are drawn in greys with their transparency kept, and the
// inactive colour group keeps the active accent and highlight colours.
// Checked toolbar buttons are left to drawCheckedToolButton.
//
// Holds no state. Qt calls it on the GUI thread only. The tinted and greyscale drawings allocate an
// image per call and touch every pixel; they run only for the tab-close indicator under a dark
// palette and for combo boxes.
#include <QProxyStyle>
#include <QRectF>

class ProxyStyle : public QProxyStyle
{
public:
    // No base style given: the platform default style is used.
    ProxyStyle();

    void polish(QPalette& palette) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // The drawn slider handle: a square of side (base handle height - 6.5) px around the base
    // handle's centre (moved 1 px up), kept inside the widget horizontally. (0, 0, 0, 0) without an
    // option or a widget.
    QRectF sliderHandleRect(const QStyleOptionComplex* option, const QWidget* widget) const;

private:
    void drawSliderGroove(const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const;
    void drawSliderHandle(const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const;
};
