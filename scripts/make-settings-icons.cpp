// Draws the icons of the settings sheet's page list (res/options/icohd_<word>_512@2x.png and the
// selected variant icohd_<word>_512_h@2x.png): one line glyph per page on a transparent 512 x 512
// tile, drawn in the list's row text colour, and in white for the selected row. The list is dark in
// both appearances, so one pair of pictures serves both.
//
// Built and run by scripts/make-settings-icons.sh; the PNGs it writes are committed and compiled into
// the program as resources.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kTile = 512;
constexpr qreal kLine = 34;

using Glyph = std::function<void(QPainter&, const QColor&)>;

void stroke(QPainter& p, const QColor& c, qreal w = kLine)
{
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void solid(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
}

void microphone(QPainter& p, const QColor& c)
{
    stroke(p, c);
    p.drawRoundedRect(QRectF(186, 56, 140, 230), 70, 70);
    p.drawArc(QRectF(126, 150, 260, 220), 180 * 16, 180 * 16);
    p.drawLine(QPointF(256, 370), QPointF(256, 440));
    p.drawLine(QPointF(176, 450), QPointF(336, 450));
}

void speaker(QPainter& p, const QColor& c)
{
    solid(p, c);
    p.drawPolygon(QPolygonF({QPointF(60, 200), QPointF(140, 200), QPointF(240, 110), QPointF(240, 402),
                             QPointF(140, 312), QPointF(60, 312)}));
    stroke(p, c);
    p.drawArc(QRectF(220, 176, 100, 160), -60 * 16, 120 * 16);
    p.drawArc(QRectF(210, 116, 190, 280), -60 * 16, 120 * 16);
    p.drawArc(QRectF(200, 56, 280, 400), -60 * 16, 120 * 16);
}

// Three sliders with their knobs at different heights: the analysis parameters.
void sliders(QPainter& p, const QColor& c)
{
    stroke(p, c);
    const qreal knob[] = {300, 170, 360};
    for (int i = 0; i < 3; ++i) {
        const qreal x = 126 + i * 130;
        p.drawLine(QPointF(x, 70), QPointF(x, 442));
        solid(p, c);
        p.drawRoundedRect(QRectF(x - 46, knob[i] - 26, 92, 52), 18, 18);
        stroke(p, c);
    }
}

// A framed spectrum with harmonic peaks: the analyzer view.
void spectrum(QPainter& p, const QColor& c)
{
    stroke(p, c);
    p.drawRoundedRect(QRectF(50, 70, 412, 372), 40, 40);
    QPainterPath path(QPointF(90, 390));
    const qreal peak[] = {150, 190, 250, 290, 340};
    qreal x = 90;
    for (qreal top : peak) {
        path.lineTo(x + 22, 390 - (390 - top) * 0.15);
        path.lineTo(x + 36, top);
        path.lineTo(x + 50, 390 - (390 - top) * 0.2);
        x += 66;
    }
    path.lineTo(422, 390);
    p.setPen(QPen(c, kLine * 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// A bar of four bands from full to faint: a colour map.
void colourMap(QPainter& p, const QColor& c)
{
    for (int i = 0; i < 4; ++i) {
        QColor band = c;
        band.setAlphaF(1.0 - i * 0.25);
        solid(p, band);
        p.drawRect(QRectF(80 + i * 88, 120, 88, 272));
    }
    stroke(p, c, kLine * 0.7);
    p.drawRoundedRect(QRectF(70, 110, 372, 292), 24, 24);
}

// A vertical ruler: the frequency scale.
void ruler(QPainter& p, const QColor& c)
{
    stroke(p, c);
    p.drawLine(QPointF(170, 50), QPointF(170, 462));
    for (int i = 0; i <= 8; ++i) {
        const qreal y = 62 + i * 48.5;
        const qreal len = i % 4 == 0 ? 200 : (i % 2 == 0 ? 140 : 80);
        p.setPen(QPen(c, i % 2 == 0 ? kLine * 0.8 : kLine * 0.55, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(170, y), QPointF(170 + len, y));
    }
}

// An eighth note: the note sliders.
void note(QPainter& p, const QColor& c)
{
    solid(p, c);
    p.save();
    p.translate(200, 380);
    p.rotate(-22);
    p.drawEllipse(QPointF(0, 0), 86, 62);
    p.restore();
    stroke(p, c);
    p.drawLine(QPointF(272, 360), QPointF(272, 60));
    QPainterPath flag(QPointF(272, 60));
    flag.cubicTo(QPointF(300, 150), QPointF(420, 170), QPointF(370, 300));
    p.drawPath(flag);
}

// Two bars joined by a double arrow: a fundamental range.
void range(QPainter& p, const QColor& c)
{
    stroke(p, c);
    p.drawLine(QPointF(110, 70), QPointF(402, 70));
    p.drawLine(QPointF(110, 442), QPointF(402, 442));
    p.drawLine(QPointF(256, 140), QPointF(256, 372));
    solid(p, c);
    p.drawPolygon(QPolygonF({QPointF(256, 110), QPointF(196, 190), QPointF(316, 190)}));
    p.drawPolygon(QPolygonF({QPointF(256, 402), QPointF(196, 322), QPointF(316, 322)}));
}

// A mouse pointer: navigation.
void pointer(QPainter& p, const QColor& c)
{
    QPainterPath arrow(QPointF(150, 60));
    arrow.lineTo(150, 400);
    arrow.lineTo(232, 322);
    arrow.lineTo(290, 450);
    arrow.lineTo(346, 424);
    arrow.lineTo(290, 300);
    arrow.lineTo(396, 296);
    arrow.closeSubpath();
    stroke(p, c, kLine * 0.8);
    p.drawPath(arrow);
}

// A keyboard with rows of keys: keyboard shortcuts.
void keyboard(QPainter& p, const QColor& c)
{
    stroke(p, c, kLine * 0.8);
    p.drawRoundedRect(QRectF(40, 120, 432, 272), 36, 36);
    solid(p, c);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 6; ++col)
            p.drawRoundedRect(QRectF(88 + col * 58 + row * 20, 166 + row * 62, 38, 38), 8, 8);
    p.drawRoundedRect(QRectF(150, 296, 212, 40), 10, 10);
}

// A capital A drawn from strokes: fonts and colours.
void letter(QPainter& p, const QColor& c)
{
    stroke(p, c, kLine * 1.2);
    p.drawLine(QPointF(100, 450), QPointF(256, 62));
    p.drawLine(QPointF(256, 62), QPointF(412, 450));
    p.drawLine(QPointF(164, 320), QPointF(348, 320));
}

// A cog wheel: advanced settings.
void cog(QPainter& p, const QColor& c)
{
    const QPointF centre(256, 256);
    QPainterPath wheel;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal a = (i - 0.5) * M_PI / (teeth * 2);
        const qreal r = (i % 4 == 0 || i % 4 == 1) ? 200 : 150;
        const QPointF pt = centre + QPointF(std::cos(a), std::sin(a)) * r;
        if (i == 0)
            wheel.moveTo(pt);
        else
            wheel.lineTo(pt);
    }
    wheel.closeSubpath();
    wheel.addEllipse(centre, 64, 64);
    wheel.setFillRule(Qt::OddEvenFill);
    solid(p, c);
    p.drawPath(wheel);
}

struct Icon
{
    const char* word;
    Glyph glyph;
};

std::vector<Icon> icons()
{
    return {{"record_opt", microphone}, {"playback_opt", speaker},  {"analyzer_opt", sliders},
            {"analyzer_view", spectrum}, {"colorscheme", colourMap}, {"scale", ruler},
            {"notes", note},             {"ambitus", range},         {"navigation", pointer},
            {"keyboard", keyboard},      {"fonts", letter},          {"advanced_settings", cog}};
}

QImage draw(const Glyph& glyph, const QColor& colour)
{
    QImage image(kTile, kTile, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    glyph(p, colour);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-settings-icons <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    const QColor plain(203, 208, 217); // the list's text colour for rows not selected
    const QColor selected(255, 255, 255);
    for (const Icon& icon : icons()) {
        const QString base = out.filePath(QStringLiteral("icohd_") + QLatin1String(icon.word));
        if (!draw(icon.glyph, plain).save(base + QStringLiteral("_512@2x.png"), "PNG")
            || !draw(icon.glyph, selected).save(base + QStringLiteral("_512_h@2x.png"), "PNG")) {
            std::fprintf(stderr, "cannot write the icons of %s\n", icon.word);
            return 1;
        }
    }
    return 0;
}
