#include "widgets/DrawCheckedToolButton.h"

#include "widgets/PaletteAccent.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QWidget>

void prepareToolBarPalette(QPalette& palette)
{
    const bool dark = palette.color(QPalette::Current, QPalette::Window).lightness() < 128;
    const QColor selection = dark ? QColor(72, 76, 99) : QColor(184, 192, 230);
    PaletteAccent::setAccent(palette, QPalette::All, selection);
    palette.setColor(QPalette::All, QPalette::Highlight, selection);
    palette.setColor(QPalette::All, QPalette::HighlightedText, QColor(255, 255, 255));
}

bool drawCheckedToolButton(QProxyStyle* style, QStyle::ComplexControl control,
                           const QStyleOptionComplex* option, QPainter* painter,
                           const QWidget* widget)
{
    if (!style || !option || !painter || !widget)
        return false;
    if (control != QStyle::CC_ToolButton)
        return false;
    if (option->version < 1 || option->type != QStyleOption::SO_ToolButton)
        return false;
    if (!(option->state & QStyle::State_On))
        return false;
    if (!qobject_cast<const QToolBar*>(widget->parentWidget()))
        return false;
    const auto* button = static_cast<const QStyleOptionToolButton*>(option);

    QPalette palette = option->palette;
    prepareToolBarPalette(palette);

    const QRectF r = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, 4.0, 4.0, Qt::AbsoluteSize);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->fillPath(path, palette.color(QPalette::Current, QPalette::Highlight));
    painter->restore();

    QStyleOptionToolButton plain(*button);
    plain.state &= ~(QStyle::State_On | QStyle::State_Sunken);
    style->baseStyle()->drawComplexControl(QStyle::CC_ToolButton, &plain, painter, widget);
    return true;
}

namespace {

bool isToolButtonOption(const QStyleOption* option)
{
    return option && option->version > 0 && option->type == QStyleOption::SO_ToolButton;
}

bool inToolBar(const QWidget* widget)
{
    return widget && qobject_cast<const QToolBar*>(widget->parentWidget());
}

} // namespace

bool prepareCheckedToolButtonOption(const QStyleOption* option, const QWidget* widget,
                                    QStyleOptionToolButton* out)
{
    if (!inToolBar(widget) || !isToolButtonOption(option) || !out)
        return false;
    *out = *static_cast<const QStyleOptionToolButton*>(option);
    prepareToolBarPalette(out->palette);
    const bool enabled = option->state & QStyle::State_Enabled;
    out->palette.setColor(QPalette::All, QPalette::ButtonText,
                          option->palette.color(enabled ? QPalette::Active : QPalette::Disabled,
                                                QPalette::ButtonText));
    const bool pressed = option->state & QStyle::State_Sunken;
    const bool hovered = option->state & QStyle::State_MouseOver;
    if (enabled && !(option->state & QStyle::State_On) && (pressed || hovered)) {
        const bool light = option->palette.color(QPalette::Current, QPalette::Window).lightness() >= 128;
        QColor overlay;
        if (pressed)
            overlay = QColor(0, 0, 0, light ? 66 : 125);
        else
            overlay = light ? QColor(0, 0, 0, 28) : QColor(255, 255, 255, 40);
        out->palette.setColor(QPalette::All, QPalette::Button, overlay);
    }
    return true;
}

bool toolBarButtonShift(int metric, const QStyleOption* option, const QWidget* widget, int* out)
{
    if (metric != QStyle::PM_ButtonShiftHorizontal && metric != QStyle::PM_ButtonShiftVertical)
        return false;
    if (!inToolBar(widget) || !isToolButtonOption(option) || !(option->state & QStyle::State_Sunken))
        return false;
    if (out)
        *out = 1;
    return true;
}
