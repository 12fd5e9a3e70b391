// The glyphs of the handle atlas, painted by code into their cells (see HandleAtlas.h for the
// layout). Colours come from the colour table: the sizer handle fill and frame, "Selected", the
// filter frame line (badges) and the disabled filter colour.
#include "rhi/HandleAtlas.h"

#include "Engine/settings/ColorTable.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
namespace Entry {
constexpr int selected = 1;           // "Selected"
constexpr int sizerHandleFill = 45;   // "Sizer Handle Fill"
constexpr int sizerHandleFrame = 47;  // "Sizer Handle Frame"
constexpr int filterFrameLine = 53;   // "Frequency Filter Frame Line"
constexpr int disabledFilter = 54;    // "Disabled Frequency Filter"
} // namespace Entry

const QColor kGrey(112, 112, 112);
const QColor kWhite(250, 252, 255);
const QColor kGreen(69, 131, 55);
const QColor kRed(124, 20, 20);
const QColor kFallbackDot(80, 80, 80);

QColor opaque(QColor c)
{
    c.setAlpha(255);
    return c;
}

QPen framePen(const QColor& c, double width)
{
    QPen pen(c, width, Qt::SolidLine);
    return pen;
}

QPen symbolPen(const QColor& c, double width, Qt::PenJoinStyle join = Qt::RoundJoin)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, join);
}

// Appends an arc of radius r around c from angle a0 to a1 (degrees, y up in the glyph's frame).
void arc(QPainterPath& path, QPointF c, double r, double a0, double a1)
{
    constexpr int steps = 8;
    for (int i = 0; i <= steps; ++i) {
        const double a = (a0 + (a1 - a0) * i / steps) * M_PI / 180.0;
        path.lineTo(c + QPointF(r * std::cos(a), r * std::sin(a)));
    }
}

// Equilateral triangle with rounded corners: base (0,0)-(a,0), apex (a/2, H), y up.
QPainterPath roundedTriangle(double a, double r)
{
    const double h = a * std::sqrt(3.0) / 2.0;
    const double t = r * std::sqrt(3.0); // corner to tangent point
    QPainterPath path;
    path.moveTo(t, 0);
    arc(path, QPointF(a - t, r), r, -90, 30);
    arc(path, QPointF(a / 2, h - 2 * r), r, 30, 150);
    arc(path, QPointF(t, r), r, 150, 270);
    path.closeSubpath();
    return path;
}

void triangle(QPainter& p, const QRectF& cell, int direction)
{
    const double m = std::min(cell.width(), cell.height());
    const double a = 1.1 * m;
    const double h = a * std::sqrt(3.0) / 2.0;
    const double e = 0.05 * m;
    p.save();
    switch (direction) {
    case 0: // up
        p.translate(cell.x() - e, cell.y() + std::floor(h - e) + 0.5);
        p.scale(1, -1);
        break;
    case 1: // down
        p.translate(cell.x() - e, std::floor(cell.y() + cell.height() - h + e) + 0.5);
        break;
    case 2: // left
        p.translate(std::floor(cell.x() + h - e) + 0.5, cell.y() - e);
        p.rotate(90);
        break;
    default: // right
        p.translate(std::floor(cell.x() + cell.width() - h + e) + 0.5, cell.y() + cell.height() + e);
        p.rotate(-90);
        break;
    }
    p.drawPath(roundedTriangle(a, 0.125 * m));
    p.restore();
}

void badgeBackground(QPainter& p, const QRectF& cell, const QColor& badge)
{
    const double m = std::min(cell.width(), cell.height());
    const double w = p.pen().widthF();
    p.setBrush(badge);
    p.drawRoundedRect(QRectF(cell.x() + w, cell.y() + w, cell.width() - 2 * w, cell.height() - 2 * w), 0.18 * m,
                      0.18 * m);
}

enum class Symbol { Check, Cross, Plain, Plus, Minus };

void badge(QPainter& p, const QRectF& cell, const QColor& colour, Symbol symbol, const QColor& tick = QColor())
{
    badgeBackground(p, cell, colour);
    const double m = std::min(cell.width(), cell.height());
    const QPointF o = cell.topLeft();
    auto at = [&](double x, double y) { return o + QPointF(x * m, y * m); };
    p.save();
    p.setBrush(Qt::NoBrush);
    switch (symbol) {
    case Symbol::Check: {
        p.setPen(symbolPen(tick.isValid() ? tick : kGreen, 0.1 * m));
        const QPointF pts[3] = {at(0.29, 0.53), at(0.43, 0.67), at(0.72, 0.28)};
        p.drawPolyline(pts, 3);
        break;
    }
    case Symbol::Cross:
        p.setPen(symbolPen(kRed, 0.1 * m));
        p.drawLine(at(0.28, 0.28), at(0.72, 0.72));
        p.drawLine(at(0.72, 0.28), at(0.28, 0.72));
        break;
    case Symbol::Plus:
        p.setPen(symbolPen(kGreen, 0.1 * m));
        p.drawLine(at(0.28, 0.5), at(0.72, 0.5));
        p.drawLine(at(0.5, 0.28), at(0.5, 0.72));
        break;
    case Symbol::Minus:
        p.setPen(symbolPen(kRed, 0.1 * m));
        p.drawLine(at(0.28, 0.5), at(0.72, 0.5));
        break;
    case Symbol::Plain:
        break;
    }
    p.restore();
}

void disc(QPainter& p, const QRectF& cell, const QColor& colour, bool centreDot, const QColor& dot = QColor())
{
    const double m = std::min(cell.width(), cell.height());
    const double r = 0.45 * m;
    p.setBrush(colour);
    p.drawEllipse(cell.center(), r, r);
    if (!centreDot)
        return;
    QColor fill = dot;
    if (!fill.isValid()) {
        fill = colour.darker(300);
        if (fill.lightness() <= 49)
            fill = kFallbackDot;
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(cell.center(), 0.48 * r, 0.48 * r);
    p.restore();
}

void eye(QPainter& p, const QRectF& cell, const QColor& colour, bool struck, bool more)
{
    badgeBackground(p, cell, colour);
    const double m = std::min(cell.width(), cell.height());
    const QPointF o = cell.topLeft();
    p.save();
    if (more) {
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        const double r = std::max(0.075 * m, 1.0);
        for (double y : {0.24, 0.5, 0.76})
            p.drawEllipse(o + QPointF(0.5 * m, y * m), r, r);
        p.restore();
        return;
    }
    const double h = 0.5 * m, q = 0.42 * m;
    QPainterPath path(o + QPointF(h - q, h));
    path.quadTo(o + QPointF(h, 0), o + QPointF(h + q, h));
    path.quadTo(o + QPointF(h, 2 * h), o + QPointF(h - q, h));
    p.setBrush(Qt::NoBrush);
    p.setPen(symbolPen(kWhite, 0.085 * m));
    p.drawPath(path);
    if (m >= 22) {
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        p.drawEllipse(o + QPointF(h, h), 0.085 * m, 0.085 * m);
    }
    if (struck) {
        p.setPen(symbolPen(kWhite, 0.085 * m, Qt::BevelJoin));
        p.drawLine(o + QPointF(0.16 * m, 0.84 * m), o + QPointF(0.84 * m, 0.16 * m));
    }
    p.restore();
}

void gripLines(QPainter& p, QPointF centre, double length, double thickness, bool horizontal, const QColor& frame)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(frame, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int g = int(std::lround(0.2 * thickness));
    const int d = int(std::lround(0.3 * length));
    const int cx = int(std::lround(centre.x())), cy = int(std::lround(centre.y()));
    for (int off : {-1 - g, -1, -1 + g}) {
        if (horizontal)
            p.drawLine(cx - d, cy + off, cx + d, cy + off);
        else
            p.drawLine(cx + off, cy - d, cx + off, cy + d);
    }
    p.restore();
}

void pill(QPainter& p, const QRectF& cell, bool horizontal, bool grip, const QColor& frame)
{
    QPainterPath path;
    QPointF centre;
    double length, thickness;
    if (horizontal) {
        const double t = std::floor(0.618 * cell.height() / 2);
        length = 0.8 * cell.width();
        thickness = 2 * t;
        const double left = cell.x() + cell.width() / 2 - length / 2;
        const double top = std::floor(cell.y() + (cell.height() - thickness) / 2) + 0.5;
        path.moveTo(left + t, top);
        path.arcTo(QRectF(left, top, thickness, thickness), 90, 180);
        path.lineTo(left + length - t, top + thickness);
        path.arcTo(QRectF(left + length - thickness, top, thickness, thickness), 270, 180);
        path.closeSubpath();
        centre = QPointF(left + length / 2, top + thickness / 2);
    } else {
        const double t = std::floor(0.618 * cell.width() / 2);
        length = 0.8 * cell.height();
        thickness = 2 * t;
        const double left = std::floor(cell.x() + (cell.width() - thickness) / 2) + 0.5;
        const double top = cell.y() + cell.height() / 2 - length / 2;
        path.moveTo(left + thickness, top + t);
        path.arcTo(QRectF(left, top, thickness, thickness), 0, 180);
        path.lineTo(left, top + length - t);
        path.arcTo(QRectF(left, top + length - thickness, thickness, thickness), 180, 180);
        path.closeSubpath();
        centre = QPointF(left + thickness / 2, top + length / 2);
    }
    p.drawPath(path);
    if (grip)
        gripLines(p, centre, length, thickness, horizontal, frame);
}
} // namespace

void HandleAtlas::paint(QPainter& p, int s, double w) const
{
    const QColor fill = ColorTable::getColor(Entry::sizerHandleFill);
    const QColor selected = ColorTable::getColor(Entry::selected);
    const QColor frame = ColorTable::getColor(Entry::sizerHandleFrame);
    const QColor filterLine = opaque(ColorTable::getColor(Entry::filterFrameLine));
    const QColor disabled = opaque(ColorTable::getColor(Entry::disabledFilter));
    QColor dimmed = filterLine.darker(160);
    dimmed.setHsvF(dimmed.hsvHueF(), dimmed.hsvSaturationF() * 0.6, dimmed.valueF(), dimmed.alphaF());

    auto cell = [&](int column, int row, int cw = 1, int ch = 1) {
        const QRectF r(1 + column * s, row * s, cw * s, ch * s);
        p.setClipRect(r);
        return r;
    };
    const bool hoveredColumn[5] = {false, true, false, false, true};

    // 1. Triangles, circles and the opaque badges.
    for (int c = 0; c < 5; ++c) {
        const double penWidth = hoveredColumn[c] ? 1.3 * w : w;
        const QBrush brush(c >= 3 ? selected : fill);
        const QPen pen = framePen(c == 2 ? kGrey : frame, penWidth);
        p.setPen(pen);
        p.setBrush(brush);
        triangle(p, cell(c, 0), 0);
        triangle(p, cell(c, 1), 1);
        const QRectF circle = cell(c, 2);
        p.drawEllipse(circle.adjusted(1.5, 1.5, -1.5, -1.5));
        triangle(p, cell(c, 12), 2);
        triangle(p, cell(c, 13), 3);
        if (c >= 3)
            continue;
        const QColor badgeColour = c == 2 ? disabled : (c == 1 ? filterLine.lighter(120) : filterLine);
        const QPen badgePen = c == 1 ? framePen(Qt::white, 1.25 * penWidth) : pen;
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(cell(c, 3).adjusted(1.5, 1.5, -1.5, -1.5));
        p.setPen(badgePen);
        badge(p, cell(c, 4), badgeColour, Symbol::Check);
        badge(p, cell(c, 5), badgeColour, Symbol::Cross);
        badge(p, cell(c, 6), badgeColour, Symbol::Plain);
        badge(p, cell(c, 7), badgeColour, Symbol::Plus);
        badge(p, cell(c, 8), badgeColour, Symbol::Minus);
        p.setPen(pen);
        const QRectF dot = cell(c, 9);
        p.setBrush(badgeColour == disabled ? QBrush(disabled) : brush);
        p.drawEllipse(QRectF(dot.x() + 0.1 * dot.width(), dot.y() + 0.1 * dot.height(), 0.8 * dot.width(),
                             0.8 * dot.height()));
        p.setPen(badgePen);
        disc(p, cell(c, 10), badgeColour, false);
        disc(p, cell(c, 11), badgeColour, true);
    }

    // 2. The translucent badges of the lane controls.
    for (int c = 0; c < 5; ++c) {
        const bool hovered = hoveredColumn[c];
        const double penWidth = hovered ? 1.3 * w : w;
        p.setOpacity(hovered ? 0.9 : 0.7);
        p.setPen(hovered ? framePen(Qt::white, 1.25 * penWidth) : framePen(c == 2 ? kGrey : frame, penWidth));
        const QColor badgeColour = hovered ? dimmed.lighter(120) : dimmed;
        badge(p, cell(c, 14), badgeColour, Symbol::Check, kWhite);
        badge(p, cell(c, 15), badgeColour, Symbol::Plain);
        disc(p, cell(c, 16), badgeColour, true, kWhite);
        disc(p, cell(c, 17), badgeColour, false);
        p.setOpacity(1.0);
    }

    // 3. The eye and "more" badges.
    for (int c = 0; c < 5; ++c) {
        p.setOpacity(c == 2 ? 0.35 : 1.0);
        p.setPen(framePen(c == 2 ? kGrey : frame, hoveredColumn[c] ? 1.3 * w : w));
        const QColor badgeColour = c >= 3 ? selected : dimmed;
        eye(p, cell(c, 18), badgeColour, true, false);
        eye(p, cell(c, 19), badgeColour, false, false);
        eye(p, cell(c, 20), badgeColour, false, true);
        p.setOpacity(1.0);
    }

    // 4. Pills: normal, hovered, disabled.
    for (int k = 0; k < 3; ++k) {
        p.setBrush(k == 2 ? disabled : fill);
        p.setPen(framePen(k == 2 ? kGrey : frame, k == 1 ? 1.3 * w : w));
        pill(p, cell(3, 4 + k, 2, 1), true, false, frame);
        pill(p, cell(3, 7 + k, 2, 1), true, true, frame);
        pill(p, cell(5, 2 * k, 1, 2), false, false, frame);
        pill(p, cell(5, 6 + 2 * k, 1, 2), false, true, frame);
    }
    p.setClipping(false);
}
