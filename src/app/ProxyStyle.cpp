#include "app/ProxyStyle.h"

#include "widgets/DrawCheckedToolButton.h"
#include "widgets/PaletteAccent.h"

#include <QIcon>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>

namespace ProxyStyleDetail {

const QColor tintColor(224, 224, 224);       // #e0e0e0: dark-palette icons, dark value part
const QColor dockTitleDark(88, 88, 88);      // #585858
const QColor grooveColor(140, 140, 140);     // #8c8c8c
const QColor lightValueColor(250, 250, 250); // #fafafa
const QColor handleOutline(80, 80, 82);      // #505052

bool isDark(const QPalette& palette, QPalette::ColorRole role)
{
    return palette.color(role).lightness() < 128;
}

QColor valueColor(const QWidget* widget)
{
    return widget && isDark(widget->palette(), QPalette::Window) ? tintColor : lightValueColor;
}

// Lets `draw` paint into a transparent image the size of `rect` (device pixels of the painter's
// device), hands the straight-alpha image to `recolour` and puts the result at the rectangle's
// top-left corner. `draw` paints with the origin at the rectangle's top-left corner.
void drawRecoloured(QPainter* painter, const QRect& rect,
                    const std::function<void(QPainter*)>& draw,
                    const std::function<void(QImage&)>& recolour)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const int width = static_cast<int>(std::lround(rect.width() * ratio));
    const int height = static_cast<int>(std::lround(rect.height() * ratio));
    if (width <= 0 || height <= 0)
        return;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter imagePainter(&image);
        draw(&imagePainter);
    }
    image.convertTo(QImage::Format_ARGB32);
    recolour(image);
    painter->drawImage(rect.topLeft(), image);
}

void forEachPixel(QImage& image, const std::function<QRgb(QRgb)>& recolour)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = recolour(line[x]);
    }
}

int greyOf(QRgb pixel)
{
    return (11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) / 32;
}

QRgb toGrey(QRgb pixel)
{
    const int grey = greyOf(pixel);
    return qRgba(grey, grey, grey, qAlpha(pixel));
}

// The close indicator on a dark palette. A glyph (a cross on nothing) is tinted as it stands. The
// base style's own indicator is a filled box with a light cross cut into it: tinted whole it
// became a plain light square, so only its light marks are kept, tinted, and the box goes.
void tintCloseIndicator(QImage& image)
{
    constexpr int markGrey = 200; // the cross of a boxed indicator; its box is well below
    constexpr int boxGrey = 170;
    bool hasMarks = false;
    bool hasBody = false;
    for (int y = 0; y < image.height() && !(hasMarks && hasBody); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) < 128)
                continue;
            const int grey = greyOf(line[x]);
            hasMarks = hasMarks || grey >= markGrey;
            hasBody = hasBody || grey < boxGrey;
        }
    }
    const bool marksOnly = hasMarks && hasBody;
    forEachPixel(image, [marksOnly](QRgb pixel) {
        int alpha = qAlpha(pixel);
        if (marksOnly) // fades from the box's grey (none) to the mark's (all), keeping smooth edges
            alpha = alpha * std::clamp(greyOf(pixel) - boxGrey, 0, markGrey - boxGrey) / (markGrey - boxGrey);
        return qRgba(tintColor.red(), tintColor.green(), tintColor.blue(), alpha);
    });
}

QIcon tintedIcon(const QIcon& base)
{
    QIcon tinted;
    for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
        for (const QSize& size : base.availableSizes(QIcon::Normal, state)) {
            const QPixmap source = base.pixmap(size, QIcon::Normal, state);
            QPixmap result(source.size());
            result.setDevicePixelRatio(source.devicePixelRatio());
            result.fill(Qt::transparent);
            QPainter p(&result);
            p.drawPixmap(0, 0, source);
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(QRectF(QPointF(0, 0), result.deviceIndependentSize()), tintColor);
            p.end();
            tinted.addPixmap(result, QIcon::Normal, state);
        }
    }
    return tinted.isNull() ? base : tinted;
}

// A checked button under a dark palette. The base style fills the panel of a checked (or pressed)
// button with its Button colour darkened by a tenth, its unchecked panel with a gradient of that
// colour: on a dark Button the two differ by a few grey levels, so a checked button looked like
// the others. Drawn from the Mid role instead (darker than Button in every palette), it stands out
// as clearly as under a light palette. Checked toolbar buttons never get here (drawCheckedToolButton).
template <class Option>
void drawCheckedPanel(const QProxyStyle& style, QStyle::PrimitiveElement element, const Option& option,
                      QPainter* painter, const QWidget* widget)
{
    Option copy(option);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        copy.palette.setBrush(group, QPalette::Button, copy.palette.brush(group, QPalette::Mid));
    style.QProxyStyle::drawPrimitive(element, &copy, painter, widget);
}

bool isSliderOption(const QStyleOption* option)
{
    return option && option->type == QStyleOption::SO_Slider && option->version >= 1;
}

}

ProxyStyle::ProxyStyle()
    : QProxyStyle()
{
}

void ProxyStyle::polish(QPalette& palette)
{
    QProxyStyle::polish(palette);
    // Inactive windows keep the selection colours of the active one.
    PaletteAccent::setAccent(palette, QPalette::Inactive,
                             QBrush(PaletteAccent::accent(palette, QPalette::Active)));
    palette.setBrush(QPalette::Inactive, QPalette::Highlight,
                     QBrush(palette.color(QPalette::Active, QPalette::Highlight)));
}

void ProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const
{
    if (element == PE_IndicatorTabClose && widget && option && painter
        && !(option->state & State_MouseOver)
        && ProxyStyleDetail::isDark(option->palette, QPalette::Window)) {
        const QRect rect = option->rect;
        ProxyStyleDetail::drawRecoloured(
            painter, rect,
            [&](QPainter* p) {
                // The close indicator is drawn from a plain QStyleOption (its state and palette).
                QStyleOption moved(*option);
                moved.rect.moveTo(0, 0);
                QProxyStyle::drawPrimitive(element, &moved, p, widget);
            },
            ProxyStyleDetail::tintCloseIndicator);
        return;
    }
    if (element == PE_PanelButtonCommand && option && painter && (option->state & State_On)
        && ProxyStyleDetail::isDark(option->palette, QPalette::Window)) {
        // Copied as the type it is: the base style reads a push button's features from it.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
            ProxyStyleDetail::drawCheckedPanel(*this, element, *button, painter, widget);
        else if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option))
            ProxyStyleDetail::drawCheckedPanel(*this, element, *tool, painter, widget);
        else if (option->type == QStyleOption::SO_Default)
            ProxyStyleDetail::drawCheckedPanel(*this, element, *option, painter, widget);
        else
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ProxyStyle::drawControl(ControlElement element, const QStyleOption* option,
                             QPainter* painter, const QWidget* widget) const
{
    if (element == CE_DockWidgetTitle && option && option->type == QStyleOption::SO_DockWidget
        && option->version >= 1
        && ProxyStyleDetail::isDark(option->palette, QPalette::Window)) {
        QStyleOptionDockWidget copy(*static_cast<const QStyleOptionDockWidget*>(option));
        copy.palette.setBrush(QPalette::All, QPalette::Dark,
                              QBrush(ProxyStyleDetail::dockTitleDark));
        QProxyStyle::drawControl(element, &copy, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ProxyStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const
{
    if (control == CC_Slider && ProxyStyleDetail::isSliderOption(option)
        && (option->subControls & SC_SliderHandle)) {
        if (option->subControls & SC_SliderGroove)
            drawSliderGroove(option, painter, widget);
        drawSliderHandle(option, painter, widget);
        return;
    }
    // The hook's signature takes a mutable style; it only reads it (baseStyle()).
    if (drawCheckedToolButton(const_cast<ProxyStyle*>(this), control, option, painter, widget))
        return;
    if (control == CC_ComboBox && option && painter && option->type == QStyleOption::SO_ComboBox
        && option->version >= 1) {
        const auto* combo = static_cast<const QStyleOptionComboBox*>(option);
        ProxyStyleDetail::drawRecoloured(
            painter, option->rect,
            [&](QPainter* p) {
                QStyleOptionComboBox moved(*combo);
                moved.rect.moveTo(0, 0);
                QProxyStyle::drawComplexControl(control, &moved, p, widget);
            },
            [](QImage& image) { ProxyStyleDetail::forEachPixel(image, ProxyStyleDetail::toGrey); });
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect ProxyStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                 SubControl subControl, const QWidget* widget) const
{
    if (control == CC_Slider && subControl == SC_SliderHandle
        && ProxyStyleDetail::isSliderOption(option))
        return sliderHandleRect(option, widget).toRect();
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

int ProxyStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const
{
    if (hint == SH_Table_GridLineColor && option
        && ProxyStyleDetail::isDark(option->palette, QPalette::Base))
        return static_cast<int>(option->palette.color(QPalette::Base).darker(118).rgba());
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon ProxyStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                               const QWidget* widget) const
{
    const QIcon base = QProxyStyle::standardIcon(standardIcon, option, widget);
    if (standardIcon != SP_TitleBarCloseButton && standardIcon != SP_TitleBarNormalButton)
        return base;
    if (!widget && !option)
        return base;
    const QPalette& palette = widget ? widget->palette() : option->palette;
    if (!ProxyStyleDetail::isDark(palette, QPalette::Window))
        return base;
    return ProxyStyleDetail::tintedIcon(base);
}

QRectF ProxyStyle::sliderHandleRect(const QStyleOptionComplex* option, const QWidget* widget) const
{
    if (!option || !widget)
        return QRectF(0, 0, 0, 0);
    const QRect base = QProxyStyle::subControlRect(CC_Slider, option, SC_SliderHandle, widget);
    const qreal side = base.height() - 6.5;
    qreal cx = base.x() + base.width() / 2.0;
    const qreal cy = base.y() + base.height() / 2.0;
    // Keep the circle inside the widget at both ends of the range.
    const qreal lo = side / 2 + 0.5;
    const qreal hi = widget->width() - side / 2 - 0.5;
    cx = std::clamp(cx, std::min(lo, hi), std::max(lo, hi));
    return QRectF(cx - side / 2, cy - side / 2 - 1, side, side);
}

void ProxyStyle::drawSliderGroove(const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!slider || !painter)
        return;
    const QRect& r = option->rect;
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();

    const QRectF handle = sliderHandleRect(option, widget);
    QPointF centre = handle.center();
    if (handle.width() == 0 && handle.height() == 0)
        centre = QPointF(x1 + (x2 - x1 + 1) / 2.0, y1 + (y2 - y1 + 1) / 2.0);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    if (slider->orientation != Qt::Vertical) {
        const QRectF groove(x1 + 2, centre.y() - 2, x2 - x1 - 3, 4);
        painter->setBrush(ProxyStyleDetail::grooveColor);
        painter->drawRoundedRect(groove, 2, 2);
        const qreal xc = std::clamp(centre.x(), groove.left(), groove.right());
        const QRectF value(groove.x() + 0.5, groove.y() + 0.5, xc - groove.x() - 0.5, 3);
        if (value.width() > 0 && value.height() > 0) {
            painter->setBrush(ProxyStyleDetail::valueColor(widget));
            painter->drawRoundedRect(value, value.width() / 2, value.width() / 2);
        }
    } else {
        const QRectF groove(centre.x() - 2, y1 + 2, 4, y2 - y1 - 3);
        painter->setBrush(ProxyStyleDetail::grooveColor);
        painter->drawRoundedRect(groove, 2, 2);
        const qreal yc = std::clamp(centre.y(), groove.top(), groove.bottom());
        const QRectF value(groove.x() + 0.5, yc, 3, groove.bottom() - yc - 0.5);
        if (value.width() > 0 && value.height() > 0) {
            painter->setBrush(ProxyStyleDetail::valueColor(widget));
            painter->drawRoundedRect(value, 1.5, 1.5);
        }
    }
    painter->restore();
}

void ProxyStyle::drawSliderHandle(const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const
{
    if (!ProxyStyleDetail::isSliderOption(option) || !widget || !painter)
        return;
    const QRectF handle = sliderHandleRect(option, widget);
    const qreal radius = handle.width() / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(QBrush(ProxyStyleDetail::handleOutline), 0.5, Qt::SolidLine, Qt::SquareCap,
                         Qt::BevelJoin));
    painter->setBrush(ProxyStyleDetail::valueColor(widget));
    painter->drawEllipse(handle.center(), radius, radius);
    painter->restore();
}
