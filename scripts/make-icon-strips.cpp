// Draws the program's icon strips (res/light/*.png and res/dark/*.png): rows of 256 x 256 tiles with
// simple line glyphs, dark grey on the light variant and light grey on the dark one. The coloured
// tiles (marker flags, the record dot, ...) keep their colours in both variants.
//
// Each tile shows the command the program takes from it: the tables in strips() list the glyph of
// every tile by name, in the order of the tile indexes the callers use (the toolbar and menu icons
// of the main window, the toolbar editor, the sound generator, the option pages). Tiles no caller
// takes still get a picture so that every strip has its full width.
//
// Built and run by scripts/make-icon-strips.sh; the PNGs it writes are committed and compiled into
// the program as resources, so a change here shows only after the script ran and the PNGs changed.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kTile = 256;

struct Ink
{
    QColor line; // the glyph's strokes and fills
    QColor fill; // the coloured tiles' colour; invalid for mask glyphs
    QColor colourOr(const QColor& fallback) const { return fill.isValid() ? fill : fallback; }
};

using Glyph = std::function<void(QPainter&, const Ink&)>;

QPen pen(const QColor& c, qreal w = 18, Qt::PenCapStyle cap = Qt::RoundCap)
{
    return QPen(c, w, Qt::SolidLine, cap, Qt::RoundJoin);
}

void stroke(QPainter& p, const QColor& c, qreal w = 18)
{
    p.setPen(pen(c, w));
    p.setBrush(Qt::NoBrush);
}

void solid(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
}

// A glyph drawn under a transform of the tile (mirror, flip, swap of the axes).
Glyph transformed(Glyph glyph, QTransform t)
{
    return [glyph, t](QPainter& p, const Ink& k) {
        p.save();
        p.setTransform(t, true);
        glyph(p, k);
        p.restore();
    };
}

Glyph mirrored(Glyph glyph) // left and right swapped
{
    return transformed(std::move(glyph), QTransform(-1, 0, 0, 1, kTile, 0));
}

Glyph flipped(Glyph glyph) // top and bottom swapped
{
    return transformed(std::move(glyph), QTransform(1, 0, 0, -1, 0, kTile));
}

// Mirrored at the diagonal from the bottom left to the top right: a vertical axis whose low end is
// at the bottom becomes a horizontal one whose low end is at the left.
Glyph axesSwapped(Glyph glyph)
{
    return transformed(std::move(glyph), QTransform(0, -1, -1, 0, kTile, kTile));
}

// Two glyphs on one tile.
Glyph both(Glyph a, Glyph b)
{
    return [a, b](QPainter& p, const Ink& k) {
        a(p, k);
        b(p, k);
    };
}

// Clears the area a shape covers, so that a shape drawn next sits in front of earlier strokes.
void clear(QPainter& p, const QPainterPath& area)
{
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(pen(Qt::black, 18));
    p.setBrush(Qt::black);
    p.drawPath(area);
    p.restore();
}

// A filled triangular arrow head whose tip lies `size` ahead of `at` in direction `dir`.
void arrowHead(QPainter& p, const QColor& c, QPointF at, QPointF dir, qreal size = 34)
{
    const qreal len = std::hypot(dir.x(), dir.y());
    dir /= len;
    const QPointF across(-dir.y(), dir.x());
    p.setPen(pen(c, 6));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({at + dir * size, at + across * size * 0.8, at - across * size * 0.8}));
}

// A short bold text in a rounded box, like the labels beside the note sliders.
void label(QPainter& p, const Ink& k, const QString& s, QRectF box, int pixelSize)
{
    stroke(p, k.line, 14);
    p.drawRoundedRect(box, 24, 24);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(k.line);
    p.drawText(box, Qt::AlignCenter, s);
}

// ---- glyphs ----

void magnifier(QPainter& p, const Ink& k, int sign)
{
    stroke(p, k.line);
    p.drawEllipse(QPointF(108, 108), 62, 62);
    p.setPen(pen(k.line, 30));
    p.drawLine(QPointF(156, 156), QPointF(212, 212));
    if (sign == 0)
        return;
    p.setPen(pen(k.line, 18));
    p.drawLine(QPointF(78, 108), QPointF(138, 108));
    if (sign > 0)
        p.drawLine(QPointF(108, 78), QPointF(108, 138));
}

void windowFrame(QPainter& p, const Ink& k, QRectF r)
{
    stroke(p, k.line, 14);
    p.drawRoundedRect(r, 10, 10);
    solid(p, k.line);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), 28));
}

// The spectrogram: harmonics of a sung tone over time in a frame, the fundamental lowest. The
// middle harmonic crosses the tile's centre.
void spectrogram(QPainter& p, const Ink& k)
{
    stroke(p, k.line, 14);
    p.drawRoundedRect(QRectF(32, 36, 192, 184), 14, 14);
    p.setPen(pen(k.line, 18));
    for (int h = 1; h <= 3; ++h) {
        QPolygonF curve;
        for (int x = 52; x <= 204; x += 4) {
            const qreal bump = std::cos((x - 128) / 76.0 * M_PI / 2);
            curve << QPointF(x, 216 - h * 44 * (0.88 + 0.12 * bump));
        }
        p.drawPolyline(curve);
    }
}

// The spectrum: harmonic peaks standing on the frequency axis, low frequencies on the left.
void spectrum(QPainter& p, const Ink& k)
{
    stroke(p, k.line, 14);
    p.drawLine(QPointF(32, 216), QPointF(224, 216));
    const qreal height[] = {156, 120, 136, 84, 52};
    solid(p, k.line);
    for (int i = 0; i < 5; ++i)
        p.drawRoundedRect(QRectF(44 + i * 38, 204 - height[i], 22, height[i]), 6, 6);
}

// The long-term average spectrum of a selection: a smooth envelope over a shaded area, between
// the two edges of the selection.
void averageSpectrum(QPainter& p, const Ink& k)
{
    QPainterPath envelope(QPointF(56, 196));
    envelope.cubicTo(QPointF(72, 40), QPointF(104, 60), QPointF(128, 120));
    envelope.cubicTo(QPointF(148, 168), QPointF(176, 110), QPointF(200, 196));
    QPainterPath area = envelope;
    area.closeSubpath();
    QColor shade = k.line;
    shade.setAlpha(110);
    solid(p, shade);
    p.drawPath(area);
    stroke(p, k.line, 16);
    p.drawPath(envelope);
    p.setPen(pen(k.line, 12));
    p.drawLine(QPointF(32, 212), QPointF(224, 212));
    p.drawPolyline(QPolygonF({{52, 40}, {36, 40}, {36, 212}}));
    p.drawPolyline(QPolygonF({{204, 40}, {220, 40}, {220, 212}}));
}

// A frequency axis with an arrow, pointing up.
void frequencyAxis(QPainter& p, const Ink& k)
{
    stroke(p, k.line, 18);
    p.drawLine(QPointF(128, 220), QPointF(128, 76));
    arrowHead(p, k.line, QPointF(128, 76), QPointF(0, -1), 40);
    p.setPen(pen(k.line, 12));
    for (int y : {108, 148, 188})
        p.drawLine(QPointF(128, y), QPointF(168, y));
    p.drawLine(QPointF(72, 220), QPointF(184, 220));
}

// A scale: a vertical axis with ticks at the given heights, and the curve of the mapping.
void scaleGlyph(QPainter& p, const Ink& k, bool log)
{
    stroke(p, k.line, 14);
    p.drawLine(QPointF(48, 32), QPointF(48, 224));
    std::vector<qreal> ticks;
    if (log) {
        for (int decade = 0; decade < 2; ++decade)
            for (int n = 1; n < 10; ++n)
                ticks.push_back(216 - 92 * (decade + std::log10(n)));
    } else {
        for (int i = 0; i < 7; ++i)
            ticks.push_back(216 - i * 30);
    }
    p.setPen(pen(k.line, 8));
    for (size_t i = 0; i < ticks.size(); ++i)
        p.drawLine(QPointF(48, ticks[i]), QPointF(log && i % 9 != 0 ? 68 : 84, ticks[i]));
    p.setPen(pen(k.line, 16));
    if (log) {
        QPainterPath curve(QPointF(104, 216));
        curve.cubicTo(QPointF(112, 120), QPointF(150, 64), QPointF(224, 44));
        p.drawPath(curve);
    } else {
        p.drawLine(QPointF(104, 216), QPointF(224, 44));
    }
}

void speaker(QPainter& p, const Ink& k)
{
    solid(p, k.line);
    p.drawPolygon(QPolygonF({{36, 100}, {80, 100}, {132, 52}, {132, 204}, {80, 156}, {36, 156}}));
}

void flag(QPainter& p, const Ink& k, const QColor& cloth)
{
    p.setPen(pen(k.line, 16));
    p.drawLine(QPointF(72, 36), QPointF(72, 224));
    p.setPen(pen(cloth.darker(cloth == k.line ? 100 : 130), 8));
    p.setBrush(cloth);
    p.drawPolygon(QPolygonF({{84, 40}, {212, 76}, {84, 120}}));
}

void thumb(QPainter& p, const Ink& k)
{
    const QColor c = k.colourOr(k.line);
    p.setPen(pen(c.darker(140), 8));
    p.setBrush(c);
    p.drawRoundedRect(QRectF(36, 112, 40, 104), 8, 8);               // cuff
    p.drawRoundedRect(QRectF(88, 104, 124, 112), 26, 26);            // fist
    p.drawRoundedRect(QRectF(100, 36, 48, 100), 24, 24);             // thumb
    p.setPen(pen(c.darker(140), 8));
    for (int y : {136, 164, 192})
        p.drawLine(QPointF(180, y), QPointF(212, y));
}

// A marker in the timeline with an arrow to the previous one.
void markerJump(QPainter& p, const Ink& k)
{
    p.setPen(pen(k.line, 14));
    p.drawLine(QPointF(184, 64), QPointF(184, 220));
    solid(p, k.line);
    p.drawPolygon(QPolygonF({{152, 40}, {216, 40}, {184, 80}}));
    p.setPen(pen(k.line, 18));
    p.drawLine(QPointF(152, 148), QPointF(76, 148));
    arrowHead(p, k.line, QPointF(76, 148), QPointF(-1, 0), 38);
}

void eye(QPainter& p, const Ink& k)
{
    QPainterPath outline(QPointF(24, 128));
    outline.quadTo(QPointF(128, 20), QPointF(232, 128));
    outline.quadTo(QPointF(128, 236), QPointF(24, 128));
    stroke(p, k.line, 16);
    p.drawPath(outline);
    solid(p, k.line);
    p.drawEllipse(QPointF(128, 128), 34, 34);
}

void crossedEye(QPainter& p, const Ink& k)
{
    eye(p, k);
    QPainterPath slash(QPointF(52, 212));
    slash.lineTo(QPointF(212, 44));
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(pen(Qt::black, 40));
    p.drawPath(slash);
    p.restore();
    p.setPen(pen(k.line, 18));
    p.drawPath(slash);
}

void cross(QPainter& p, const QColor& c, QPointF centre, qreal arm, qreal width = 26)
{
    p.setPen(pen(c, width));
    p.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
    p.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
}

void plusOrMinus(QPainter& p, const QColor& c, QPointF centre, qreal arm, bool plus)
{
    p.setPen(pen(c, 20));
    p.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
    if (plus)
        p.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
}

// Resonance-path nodes of the vowel chart, joined by the path.
void pathNodes(QPainter& p, const Ink& k)
{
    const QPointF nodes[] = {{48, 212}, {96, 148}, {156, 180}};
    p.setPen(pen(k.line, 12));
    p.drawPolyline(nodes, 3);
    solid(p, k.line);
    for (const QPointF& n : nodes)
        p.drawEllipse(n, 22, 22);
}

void ruler(QPainter& p, const Ink& k)
{
    stroke(p, k.line, 14);
    p.drawRoundedRect(QRectF(28, 92, 200, 72), 8, 8);
    p.setPen(pen(k.line, 8));
    for (int i = 1; i < 10; ++i)
        p.drawLine(QPointF(28 + i * 20, 92), QPointF(28 + i * 20, i % 5 == 0 ? 140 : 120));
}

void waveform(QPainter& p, const Ink& k)
{
    stroke(p, k.line, 14);
    QPolygonF wave;
    for (int x = 32; x <= 224; x += 2) {
        const qreal t = (x - 32) / 192.0;
        const qreal envelope = std::sin(t * M_PI) * (0.6 + 0.4 * std::cos(t * 9));
        wave << QPointF(x, 128 - 84 * std::sin(t * 2 * M_PI * 5.5) * envelope);
    }
    p.drawPolyline(wave);
}

void sineWave(QPainter& p, const Ink& k)
{
    stroke(p, k.line, 18);
    QPolygonF wave;
    for (int x = 40; x <= 216; x += 2)
        wave << QPointF(x, 128 - 64 * std::sin((x - 40) / 176.0 * 2 * M_PI));
    p.drawPolyline(wave);
}

void note(QPainter& p, const Ink& k, QPointF head, qreal stem)
{
    solid(p, k.line);
    p.save();
    p.translate(head);
    p.rotate(-22);
    p.drawEllipse(QPointF(0, 0), 28, 20);
    p.restore();
    p.setPen(pen(k.line, 12, Qt::FlatCap));
    p.drawLine(head + QPointF(24, -8), head + QPointF(24, -stem));
}

void pianoKeys(QPainter& p, const Ink& k)
{
    stroke(p, k.line, 12);
    p.drawRoundedRect(QRectF(36, 52, 184, 152), 10, 10);
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(36 + i * 46, 52), QPointF(36 + i * 46, 204));
    solid(p, k.line);
    for (int i = 1; i < 4; ++i)
        p.drawRect(QRectF(36 + i * 46 - 14, 52, 28, 88));
}

void noteSliders(QPainter& p, const Ink& k)
{
    p.setPen(pen(k.line, 14));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(52 + i * 76, 44), QPointF(52 + i * 76, 212));
    solid(p, k.line);
    const int y[] = {160, 90, 130};
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(30 + i * 76, y[i] - 16, 44, 32), 8, 8);
}

void vowelTriangle(QPainter& p, const Ink& k)
{
    stroke(p, k.line, 16);
    p.drawPolygon(QPolygonF({{40, 60}, {216, 60}, {128, 212}}));
    solid(p, k.colourOr(k.line));
    p.drawEllipse(QPointF(128, 112), 22, 22);
}

void microphone(QPainter& p, const Ink& k)
{
    solid(p, k.line);
    p.drawRoundedRect(QRectF(96, 32, 64, 116), 32, 32);
    stroke(p, k.line, 16);
    p.drawArc(QRectF(64, 68, 128, 112), 180 * 16, 180 * 16);
    p.drawLine(QPointF(128, 180), QPointF(128, 220));
    p.drawLine(QPointF(88, 220), QPointF(168, 220));
}

std::map<std::string, Glyph> glyphs()
{
    std::map<std::string, Glyph> g;

    // Transport.
    g["play"] = [](QPainter& p, const Ink& k) {
        p.setPen(pen(k.line, 16));
        p.setBrush(k.line);
        p.drawPolygon(QPolygonF({{80, 52}, {208, 128}, {80, 204}}));
    };
    g["stop"] = [](QPainter& p, const Ink& k) {
        p.setPen(pen(k.line, 16));
        p.setBrush(k.line);
        p.drawRoundedRect(QRectF(68, 68, 120, 120), 8, 8);
    };
    g["record"] = [](QPainter& p, const Ink& k) {
        solid(p, k.colourOr(k.line));
        p.drawEllipse(QPointF(128, 128), 76, 76);
    };
    g["rewindToStart"] = [](QPainter& p, const Ink& k) {
        solid(p, k.line);
        p.drawRoundedRect(QRectF(48, 56, 28, 144), 6, 6);
        p.setPen(pen(k.line, 16));
        p.drawPolygon(QPolygonF({{208, 60}, {96, 128}, {208, 196}}));
    };
    g["forwardToEnd"] = mirrored(g["rewindToStart"]);
    g["doubleChevron"] = [](QPainter& p, const Ink& k) {
        p.setPen(pen(k.line, 26));
        p.drawPolyline(QPolygonF({{56, 60}, {120, 128}, {56, 196}}));
        p.drawPolyline(QPolygonF({{136, 60}, {200, 128}, {136, 196}}));
    };
    g["videoCamera"] = [](QPainter& p, const Ink& k) {
        QColor body = k.line;
        body.setAlpha(150);
        p.setPen(pen(k.colourOr(k.line), 16));
        p.setBrush(body);
        p.drawRoundedRect(QRectF(28, 72, 140, 112), 16, 16);
        p.drawPolygon(QPolygonF({{168, 116}, {224, 84}, {224, 172}, {168, 140}}));
    };
    g["eye"] = eye;
    g["crossedEye"] = crossedEye;
    g["loop"] = [](QPainter& p, const Ink& k) {
        const QRectF ring(40, 60, 176, 136);
        stroke(p, k.line, 18);
        p.drawArc(ring, 200 * 16, -150 * 16); // over the top, left to right
        p.drawArc(ring, 20 * 16, -150 * 16);  // under the bottom, right to left
        auto at = [&ring](qreal degrees) {
            const qreal a = degrees * M_PI / 180;
            return QPointF(ring.center().x() + ring.width() / 2 * std::cos(a),
                           ring.center().y() - ring.height() / 2 * std::sin(a));
        };
        auto clockwise = [&ring](qreal degrees) {
            const qreal a = degrees * M_PI / 180;
            return QPointF(ring.width() / 2 * std::sin(a), ring.height() / 2 * std::cos(a));
        };
        arrowHead(p, k.line, at(50), clockwise(50), 34);
        arrowHead(p, k.line, at(230), clockwise(230), 34);
    };

    // Views and display toggles.
    g["spectrogram"] = spectrogram;
    g["spectrogramAcross"] = axesSwapped(spectrogram);
    g["spectrum"] = spectrum;
    g["spectrumUpright"] = axesSwapped(spectrum);
    g["averageSpectrum"] = averageSpectrum;
    g["averageSpectrumUpright"] = axesSwapped(averageSpectrum);
    g["axisVertical"] = frequencyAxis;
    g["axisHorizontal"] = axesSwapped(frequencyAxis);
    g["scaleLinear"] = [](QPainter& p, const Ink& k) { scaleGlyph(p, k, false); };
    g["scaleLog"] = [](QPainter& p, const Ink& k) { scaleGlyph(p, k, true); };
    g["waveform"] = waveform;
    g["vowelTriangle"] = vowelTriangle;
    g["pianoKeys"] = pianoKeys;
    g["noteSliders"] = noteSliders;
    g["microphone"] = microphone;

    // Zoom and windows.
    g["zoomIn"] = [](QPainter& p, const Ink& k) { magnifier(p, k, 1); };
    g["zoomOut"] = [](QPainter& p, const Ink& k) { magnifier(p, k, -1); };
    g["zoomToSelection"] = [](QPainter& p, const Ink& k) {
        magnifier(p, k, 0);
        p.setPen(pen(k.line, 10));
        p.drawPolyline(QPolygonF({{96, 84}, {84, 84}, {84, 132}, {96, 132}}));
        p.drawPolyline(QPolygonF({{120, 84}, {132, 84}, {132, 132}, {120, 132}}));
    };
    g["zoomOutFully"] = [](QPainter& p, const Ink& k) {
        p.setPen(pen(k.line, 18));
        p.drawLine(QPointF(36, 56), QPointF(36, 200));
        p.drawLine(QPointF(220, 56), QPointF(220, 200));
        p.drawLine(QPointF(88, 128), QPointF(168, 128));
        arrowHead(p, k.line, QPointF(88, 128), QPointF(-1, 0), 34);
        arrowHead(p, k.line, QPointF(168, 128), QPointF(1, 0), 34);
    };
    g["tileStacked"] = [](QPainter& p, const Ink& k) {
        windowFrame(p, k, QRectF(32, 40, 192, 176));
        p.setPen(pen(k.line, 14));
        p.drawLine(QPointF(32, 140), QPointF(224, 140));
    };
    g["tileSideBySide"] = [](QPainter& p, const Ink& k) {
        windowFrame(p, k, QRectF(32, 40, 192, 176));
        p.setPen(pen(k.line, 14));
        p.drawLine(QPointF(128, 68), QPointF(128, 216));
    };
    g["maximize"] = [](QPainter& p, const Ink& k) {
        windowFrame(p, k, QRectF(32, 40, 192, 176));
        p.setPen(pen(k.line, 14));
        p.drawLine(QPointF(92, 164), QPointF(164, 100));
        arrowHead(p, k.line, QPointF(164, 100), QPointF(1, -0.9), 30);
    };
    g["duplicateWindow"] = [](QPainter& p, const Ink& k) {
        windowFrame(p, k, QRectF(28, 32, 136, 112));
        QPainterPath front;
        front.addRoundedRect(QRectF(92, 100, 136, 112), 10, 10);
        clear(p, front);
        windowFrame(p, k, QRectF(92, 100, 136, 112));
        plusOrMinus(p, k.line, QPointF(160, 170), 22, true);
    };
    g["gear"] = [](QPainter& p, const Ink& k) {
        solid(p, k.line);
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(128, 128);
            p.rotate(i * 45);
            p.drawRoundedRect(QRectF(-20, -100, 40, 44), 6, 6);
            p.restore();
        }
        p.drawEllipse(QPointF(128, 128), 72, 72);
        QPainterPath hole;
        hole.addEllipse(QPointF(128, 128), 30, 30);
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillPath(hole, Qt::black);
        p.restore();
    };
    g["webLink"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 14);
        p.drawEllipse(QPointF(128, 128), 92, 92);
        p.drawEllipse(QPointF(128, 128), 40, 92);
        p.drawLine(QPointF(128, 36), QPointF(128, 220));
        p.drawLine(QPointF(36, 128), QPointF(220, 128));
        p.drawArc(QRectF(52, 40, 152, 60), 200 * 16, 140 * 16);
        p.drawArc(QRectF(52, 156, 152, 60), 20 * 16, 140 * 16);
    };

    // Files and editing.
    g["newDocument"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 16);
        p.drawPolygon(QPolygonF({{60, 32}, {152, 32}, {200, 80}, {200, 224}, {60, 224}}));
        p.drawPolyline(QPolygonF({{152, 32}, {152, 80}, {200, 80}}));
    };
    g["open"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 16);
        p.drawPolygon(QPolygonF({{32, 60}, {96, 60}, {116, 84}, {200, 84}, {200, 204}, {32, 204}}));
        p.setBrush(k.line);
        p.drawPolygon(QPolygonF({{60, 120}, {228, 120}, {200, 204}, {32, 204}}));
    };
    g["save"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 16);
        p.drawPolygon(QPolygonF({{40, 40}, {184, 40}, {216, 72}, {216, 216}, {40, 216}}));
        solid(p, k.line);
        p.drawRect(QRectF(80, 40, 88, 56));
        p.drawRoundedRect(QRectF(72, 136, 112, 80), 6, 6);
    };
    g["cut"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 16);
        p.drawEllipse(QPointF(80, 184), 30, 30);
        p.drawEllipse(QPointF(176, 184), 30, 30);
        p.drawLine(QPointF(100, 160), QPointF(184, 40));
        p.drawLine(QPointF(156, 160), QPointF(72, 40));
    };
    g["copy"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 16);
        p.drawRoundedRect(QRectF(44, 32, 112, 140), 12, 12);
        QPainterPath front;
        front.addRoundedRect(QRectF(100, 84, 112, 140), 12, 12);
        clear(p, front);
        stroke(p, k.line, 16);
        p.drawPath(front);
    };
    g["paste"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 16);
        p.drawRoundedRect(QRectF(52, 48, 152, 176), 12, 12);
        solid(p, k.line);
        p.drawRoundedRect(QRectF(92, 28, 72, 44), 10, 10);
        p.setPen(pen(k.line, 12));
        for (int y : {112, 148, 184})
            p.drawLine(QPointF(84, y), QPointF(172, y));
    };
    g["deleteSelection"] = [](QPainter& p, const Ink& k) {
        QPen dashed = pen(k.line, 12, Qt::FlatCap);
        dashed.setDashPattern({2.0, 1.5});
        p.setPen(dashed);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(36, 48, 184, 160));
        cross(p, k.colourOr(k.line), QPointF(128, 128), 48, 30);
    };
    g["undo"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 20);
        QPainterPath path(QPointF(200, 204));
        path.cubicTo(QPointF(220, 120), QPointF(160, 80), QPointF(96, 92));
        p.drawPath(path);
        arrowHead(p, k.line, QPointF(96, 92), QPointF(-1, 0.2), 48);
    };
    g["redo"] = mirrored(g["undo"]);
    g["alignTrack"] = [](QPainter& p, const Ink& k) {
        solid(p, k.line);
        p.drawRoundedRect(QRectF(32, 40, 124, 48), 10, 10);
        p.drawRoundedRect(QRectF(100, 168, 124, 48), 10, 10);
        p.setPen(pen(k.line, 16));
        p.drawLine(QPointF(84, 128), QPointF(172, 128));
        arrowHead(p, k.line, QPointF(84, 128), QPointF(-1, 0), 30);
        arrowHead(p, k.line, QPointF(172, 128), QPointF(1, 0), 30);
    };

    // Export and the toolbar editor's layout items.
    g["exportImage"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 14);
        p.drawRoundedRect(QRectF(32, 48, 192, 160), 10, 10);
        solid(p, k.line);
        p.drawPolygon(QPolygonF({{52, 188}, {108, 108}, {148, 160}, {172, 132}, {204, 188}}));
        p.drawEllipse(QPointF(172, 88), 18, 18);
    };
    g["exportData"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 14);
        p.drawRoundedRect(QRectF(32, 40, 192, 176), 10, 10);
        solid(p, k.line);
        p.drawRect(QRectF(32, 40, 192, 40));
        p.setPen(pen(k.line, 10));
        for (int y : {124, 168})
            p.drawLine(QPointF(32, y), QPointF(224, y));
        for (int x : {96, 160})
            p.drawLine(QPointF(x, 80), QPointF(x, 216));
    };
    g["exportVideo"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 14);
        p.drawRoundedRect(QRectF(28, 48, 200, 160), 12, 12);
        solid(p, k.line);
        for (int i = 0; i < 6; ++i) {
            p.drawRect(QRectF(44 + i * 30, 60, 16, 16));
            p.drawRect(QRectF(44 + i * 30, 180, 16, 16));
        }
        p.drawPolygon(QPolygonF({{104, 96}, {164, 128}, {104, 160}}));
    };
    g["toolbarSeparator"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 12);
        p.drawRoundedRect(QRectF(28, 92, 64, 72), 10, 10);
        p.drawRoundedRect(QRectF(164, 92, 64, 72), 10, 10);
        p.setPen(pen(k.line, 18));
        p.drawLine(QPointF(128, 48), QPointF(128, 208));
    };
    g["toolbarSpacer"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 12);
        p.drawRoundedRect(QRectF(20, 92, 44, 72), 10, 10);
        p.drawRoundedRect(QRectF(192, 92, 44, 72), 10, 10);
        p.setPen(pen(k.line, 14));
        p.drawLine(QPointF(104, 128), QPointF(152, 128));
        arrowHead(p, k.line, QPointF(104, 128), QPointF(-1, 0), 28);
        arrowHead(p, k.line, QPointF(152, 128), QPointF(1, 0), 28);
    };

    // Markers.
    g["flag"] = [](QPainter& p, const Ink& k) { flag(p, k, k.colourOr(k.line)); };
    g["addMarker"] = [](QPainter& p, const Ink& k) {
        flag(p, k, k.colourOr(k.line));
        plusOrMinus(p, k.line, QPointF(176, 176), 32, true);
    };
    g["deleteMarker"] = [](QPainter& p, const Ink& k) {
        flag(p, k, k.line);
        cross(p, k.colourOr(k.line), QPointF(172, 176), 30);
    };
    g["thumbUp"] = thumb;
    g["thumbDown"] = flipped(thumb);
    g["previousMarker"] = markerJump;
    g["nextMarker"] = mirrored(markerJump);
    g["rangeMarker"] = [](QPainter& p, const Ink& k) {
        const QColor c = k.colourOr(k.line);
        p.setPen(pen(c.darker(150), 12));
        p.setBrush(c);
        p.drawRect(QRectF(24, 72, 208, 112));
    };
    g["pointMarker"] = [](QPainter& p, const Ink& k) {
        const QColor c = k.colourOr(k.line);
        p.setPen(pen(c.darker(150), 12));
        p.setBrush(c);
        p.drawPolygon(QPolygonF({{28, 44}, {228, 44}, {128, 216}}));
    };
    g["autoMarker"] = [](QPainter& p, const Ink& k) {
        const QColor c = k.colourOr(k.line);
        p.setPen(pen(c.darker(150), 12));
        p.setBrush(c);
        p.drawEllipse(QPointF(128, 128), 92, 92);
    };

    // Menus, notes and help.
    g["help"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 16);
        p.drawEllipse(QPointF(128, 128), 96, 96);
        p.setPen(pen(k.line, 22));
        QPainterPath mark(QPointF(92, 100));
        mark.cubicTo(QPointF(92, 56), QPointF(164, 56), QPointF(164, 100));
        mark.cubicTo(QPointF(164, 132), QPointF(128, 124), QPointF(128, 156));
        p.drawPath(mark);
        solid(p, k.line);
        p.drawEllipse(QPointF(128, 190), 14, 14);
    };
    g["staff"] = [](QPainter& p, const Ink& k) {
        p.setPen(pen(k.line, 8));
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(28, 72 + i * 28), QPointF(228, 72 + i * 28));
        // a clef: a tall stroke with a loop around the second line from below
        p.setPen(pen(k.line, 14));
        QPainterPath clef(QPointF(80, 224));
        clef.cubicTo(QPointF(64, 232), QPointF(56, 212), QPointF(72, 200));
        clef.lineTo(QPointF(84, 40));
        clef.cubicTo(QPointF(110, 60), QPointF(60, 110), QPointF(52, 140));
        clef.cubicTo(QPointF(44, 176), QPointF(110, 180), QPointF(104, 146));
        clef.cubicTo(QPointF(98, 122), QPointF(70, 132), QPointF(74, 152));
        p.drawPath(clef);
        note(p, k, QPointF(164, 142), 104);
    };
    g["transcribe"] = [](QPainter& p, const Ink& k) {
        note(p, k, QPointF(68, 188), 140);
        p.setPen(pen(k.line, 36, Qt::FlatCap));
        p.drawLine(QPointF(216, 56), QPointF(152, 128));
        solid(p, k.line);
        p.drawPolygon(QPolygonF({{137, 112}, {166, 144}, {122, 164}}));
    };
    g["loopSelection"] = g["loop"];
    g["note"] = [](QPainter& p, const Ink& k) { note(p, k, QPointF(112, 184), 148); };

    // Note sliders and playback of notes.
    g["speaker"] = [](QPainter& p, const Ink& k) {
        speaker(p, k);
        stroke(p, k.line, 14);
        p.drawArc(QRectF(116, 88, 64, 80), -50 * 16, 100 * 16);
        p.drawArc(QRectF(100, 56, 116, 144), -50 * 16, 100 * 16);
    };
    g["speakerOff"] = [](QPainter& p, const Ink& k) {
        speaker(p, k);
        cross(p, k.line, QPointF(188, 128), 26, 18);
    };
    g["pin"] = [](QPainter& p, const Ink& k) {
        solid(p, k.line);
        p.drawRoundedRect(QRectF(84, 32, 88, 28), 8, 8);
        p.drawPolygon(QPolygonF({{104, 60}, {152, 60}, {164, 140}, {92, 140}}));
        p.drawRoundedRect(QRectF(64, 136, 128, 22), 8, 8);
        p.setPen(pen(k.line, 12));
        p.drawLine(QPointF(128, 158), QPointF(128, 228));
    };
    g["noteName"] = [](QPainter& p, const Ink& k) {
        label(p, k, QStringLiteral("A"), QRectF(28, 48, 200, 160), 136);
    };
    g["frequency"] = [](QPainter& p, const Ink& k) {
        label(p, k, QStringLiteral("Hz"), QRectF(20, 56, 216, 144), 112);
    };
    g["sharp"] = [](QPainter& p, const Ink& k) {
        p.setPen(pen(k.line, 16, Qt::FlatCap));
        p.drawLine(QPointF(100, 40), QPointF(100, 224));
        p.drawLine(QPointF(156, 32), QPointF(156, 216));
        p.setPen(pen(k.line, 30, Qt::FlatCap));
        p.drawLine(QPointF(52, 112), QPointF(204, 84));
        p.drawLine(QPointF(52, 180), QPointF(204, 152));
    };
    g["transparentSliders"] = [](QPainter& p, const Ink& k) {
        QColor faint = k.line;
        faint.setAlpha(90);
        solid(p, faint);
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 5; ++col)
                if ((row + col) % 2 == 0)
                    p.drawRect(QRectF(28 + col * 40, 28 + row * 40, 40, 40));
        stroke(p, k.line, 16);
        p.drawRoundedRect(QRectF(80, 84, 96, 88), 14, 14);
    };
    g["backgroundLines"] = [](QPainter& p, const Ink& k) {
        p.setPen(pen(k.line, 8));
        for (int i = 0; i < 7; ++i)
            p.drawLine(QPointF(i % 3 == 1 ? 92 : 68, 44 + i * 28), QPointF(228, 44 + i * 28));
        solid(p, k.line);
        for (int i : {1, 4})
            p.drawRect(QRectF(28, 30 + i * 28, 52, 28));
    };
    g["magnet"] = [](QPainter& p, const Ink& k) {
        QPainterPath u(QPointF(80, 40));
        u.lineTo(QPointF(80, 128));
        u.arcTo(QRectF(80, 80, 96, 96), 180, 180);
        u.lineTo(QPointF(176, 40));
        p.setPen(pen(k.line, 44, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(u);
        p.save();
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(pen(Qt::black, 10, Qt::FlatCap));
        p.drawLine(QPointF(40, 78), QPointF(216, 78));
        p.restore();
    };

    // The sound generator and the vowel chart.
    g["addNode"] = [](QPainter& p, const Ink& k) {
        pathNodes(p, k);
        plusOrMinus(p, k.line, QPointF(176, 76), 40, true);
    };
    g["deleteNode"] = [](QPainter& p, const Ink& k) {
        pathNodes(p, k);
        plusOrMinus(p, k.line, QPointF(176, 76), 40, false);
    };
    g["deleteRulers"] = [](QPainter& p, const Ink& k) {
        ruler(p, k);
        cross(p, k.colourOr(k.line), QPointF(176, 176), 36, 28);
    };
    g["harmonicMatrix"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 12);
        p.drawRoundedRect(QRectF(32, 32, 192, 192), 10, 10);
        solid(p, k.line);
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                p.drawEllipse(QPointF(68 + col * 40, 68 + row * 40), row == col ? 16 : 8, row == col ? 16 : 8);
    };
    g["soundGenerator"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 14);
        p.drawRoundedRect(QRectF(24, 40, 208, 176), 24, 24);
        sineWave(p, k);
    };

    // Calibration.
    g["tuningFork"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 16);
        p.drawPolyline(QPolygonF({{92, 36}, {92, 128}, {128, 160}, {164, 128}, {164, 36}}));
        p.drawLine(QPointF(128, 160), QPointF(128, 224));
    };
    g["brightness"] = [](QPainter& p, const Ink& k) {
        solid(p, k.line);
        p.drawEllipse(QPointF(128, 128), 44, 44);
        p.setPen(pen(k.line, 18));
        for (int i = 0; i < 8; ++i) {
            const qreal a = i * M_PI / 4;
            p.drawLine(QPointF(128 + 68 * std::cos(a), 128 + 68 * std::sin(a)),
                       QPointF(128 + 96 * std::cos(a), 128 + 96 * std::sin(a)));
        }
    };
    g["contrast"] = [](QPainter& p, const Ink& k) {
        stroke(p, k.line, 16);
        p.drawEllipse(QPointF(128, 128), 88, 88);
        solid(p, k.line);
        p.drawPie(QRectF(40, 40, 176, 176), 90 * 16, 180 * 16);
    };

    g["swap"] = [](QPainter& p, const Ink& k) {
        p.setPen(pen(k.line));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(48, 92), QPointF(200, 92));
        p.drawPolyline(QPolygonF({{164, 56}, {200, 92}, {164, 128}}));
        p.drawLine(QPointF(208, 172), QPointF(56, 172));
        p.drawPolyline(QPolygonF({{92, 136}, {56, 172}, {92, 208}}));
    };
    return g;
}

struct Strip
{
    const char* file;
    std::vector<std::string> glyph;           // glyph per tile, by tile index
    std::vector<std::pair<int, QColor>> paint; // coloured tiles: tile index and its colour
};

std::vector<Strip> strips()
{
    const QColor red(222, 56, 48), green(52, 168, 83), blue(56, 120, 220), amber(236, 160, 20),
        violet(150, 90, 210), recordRed(208, 78, 64), cameraRed(169, 54, 42);
    return {
        {"analysisView@2x.png", {"waveform", "spectrum", "spectrogram", "vowelTriangle"}, {}},
        // 1 brightness, 2 contrast (the slider icons of the toolbar and the calibration page)
        {"hiresCalibration@2x.png", {"tuningFork", "brightness", "contrast"}, {}},
        // new, open, save, cut, copy, paste, delete selection, undo, redo, track offset, hide track,
        // show all tracks
        {"hiresEdit@2x.png",
         {"newDocument", "open", "save", "cut", "copy", "paste", "deleteSelection", "undo", "redo", "alignTrack",
          "crossedEye", "eye"},
         {{6, red}}},
        // export image, export data (also the export windows' icon), the toolbar editor's separator
        // and spacer, (unused), export video
        {"exportIcons@2x.png",
         {"exportImage", "exportData", "toolbarSeparator", "toolbarSpacer", "waveform", "exportVideo"},
         {}},
        // long-term and short-term view with the frequency axis vertical (0, 1) or horizontal (14,
        // 15), settings, zoom, window tiling, duplicate window, average spectrum with the spectrum
        // horizontal (18) or vertical (19), web link
        {"hiresMainframe@2x.png",
         {"spectrogram", "spectrumUpright", "gear", "zoomIn", "zoomOut", "zoomToSelection", "zoomOutFully",
          "tileStacked", "tileSideBySide", "maximize", "duplicateWindow", "waveform", "pianoKeys", "noteSliders",
          "spectrogramAcross", "spectrum", "vowelTriangle", "microphone", "averageSpectrum", "averageSpectrumUpright",
          "webLink"},
         {}},
        // add marker, thumbs up, thumbs down, delete marker, previous, next, the marker of kind 2
        {"hiresMarkersWide@2x.png",
         {"addMarker", "thumbUp", "thumbDown", "deleteMarker", "previousMarker", "nextMarker", "flag"},
         {{0, blue}, {1, green}, {2, red}, {3, red}}},
        // range, point and auto markers, in the shapes the marker lists draw for them
        {"hiresMarkerTypeFilter@2x.png",
         {"rangeMarker", "pointMarker", "autoMarker"},
         {{0, red}, {1, green}, {2, violet}}},
        // 1 help, 6 staff lines and clef, 8 note transcription, 9 loop playback
        {"hiresMenuImages@2x.png",
         {"newDocument", "help", "gear", "zoomIn", "zoomOut", "copy", "staff", "note", "transcribe", "loopSelection"},
         {}},
        {"microphone@2x.png", {"microphone"}, {}},
        // linear, logarithmic, frequency axis vertical, frequency axis horizontal
        {"hiresScale@2x.png", {"scaleLinear", "scaleLog", "axisVertical", "axisHorizontal"}, {}},
        // play notes (and the output volume), stop notes, pin sliders, (unused), note name, frequency,
        // sharp, transparent, background lines, snapping; the rest unused
        {"hiresSliders@2x.png",
         {"speaker", "speakerOff", "pin", "noteSliders", "noteName", "frequency", "sharp", "transparentSliders",
          "backgroundLines", "magnet", "noteSliders", "pianoKeys", "note", "staff", "scaleLinear", "scaleLog"},
         {}},
        // sound generator play, stop, record; add and delete resonance path nodes; (unused x2);
        // delete all rulers; harmonic matrix; the sound generator itself
        {"hiresTransportVowelChart@2x.png",
         {"play", "stop", "record", "addNode", "deleteNode", "vowelTriangle", "pianoKeys", "deleteRulers",
          "harmonicMatrix", "soundGenerator"},
         {{7, red}}},
        // the main transport: rewind to start, play, stop, record, forward to end, video, (the video
        // bar's skip), live preview
        {"hiresTransportVideo@2x.png",
         {"rewindToStart", "play", "stop", "record", "forwardToEnd", "videoCamera", "doubleChevron", "eye"},
         {{3, recordRed}, {5, cameraRed}}},
        {"swap@2x.png", {"swap"}, {}},
    };
}

QImage drawStrip(const Strip& s, const std::map<std::string, Glyph>& g, bool dark)
{
    QImage image(kTile * int(s.glyph.size()), kTile, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (size_t i = 0; i < s.glyph.size(); ++i) {
        Ink ink{dark ? QColor(230, 230, 232) : QColor(58, 58, 60), QColor()};
        for (const auto& [tile, colour] : s.paint)
            if (tile == int(i))
                ink.fill = colour;
        p.save();
        p.translate(kTile * qreal(i), 0);
        p.setClipRect(QRectF(0, 0, kTile, kTile));
        g.at(s.glyph[i])(p, ink);
        p.restore();
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icon-strips <res folder>\n");
        return 2;
    }
    const QDir res(QString::fromLocal8Bit(argv[1]));
    const auto g = glyphs();
    for (const Strip& s : strips())
        for (const std::string& name : s.glyph)
            if (g.count(name) == 0) {
                std::fprintf(stderr, "%s: no glyph \"%s\"\n", s.file, name.c_str());
                return 1;
            }
    for (const bool dark : {false, true}) {
        const QString folder = res.filePath(dark ? "dark" : "light");
        QDir().mkpath(folder);
        for (const Strip& s : strips())
            if (!drawStrip(s, g, dark).save(folder + "/" + s.file, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", s.file);
                return 1;
            }
    }
    return 0;
}
