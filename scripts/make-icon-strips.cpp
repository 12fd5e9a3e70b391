// Draws the program's icon strips (res/light/*.png and res/dark/*.png): rows of 256 x 256 tiles with
// simple line glyphs, dark grey on the light variant and light grey on the dark one. The coloured
// tiles (marker flags, the record dot, ...) keep their colours in both variants.
// Built and run by scripts/make-icon-strips.sh; the PNGs it writes are committed.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kTile = 256;

struct Ink
{
    QColor line;   // the glyph's strokes
    QColor accent; // second colour of the coloured tiles
    QColor fill;   // the coloured tiles' main colour; invalid for mask glyphs
};

using Glyph = std::function<void(QPainter&, const Ink&)>;

QPen pen(const QColor& c, qreal w = 18)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The second glyph of a mirrored pair (redo for undo, skip to end for skip to start).
Glyph mirrored(Glyph glyph)
{
    return [glyph](QPainter& p, const Ink& k) {
        p.save();
        p.translate(kTile, 0);
        p.scale(-1, 1);
        glyph(p, k);
        p.restore();
    };
}

void magnifier(QPainter& p, const Ink& k, bool plus)
{
    p.setPen(pen(k.line));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(110, 110), 58, 58);
    p.drawLine(QPointF(152, 152), QPointF(212, 212));
    p.drawLine(QPointF(82, 110), QPointF(138, 110));
    if (plus)
        p.drawLine(QPointF(110, 82), QPointF(110, 138));
}

// The glyphs, in a 256 x 256 space with a margin of about 36 units.
std::vector<Glyph> glyphs()
{
    std::vector<Glyph> g;
    g.push_back([](QPainter& p, const Ink& k) { // 0 play
        p.setPen(pen(k.line));
        p.setBrush(k.line);
        p.drawPolygon(QPolygonF({{84, 56}, {204, 128}, {84, 200}}));
    });
    g.push_back([](QPainter& p, const Ink& k) { // 1 stop
        p.setPen(pen(k.line));
        p.setBrush(k.line);
        p.drawRoundedRect(QRectF(72, 72, 112, 112), 10, 10);
    });
    g.push_back([](QPainter& p, const Ink& k) { // 2 pause
        p.setPen(Qt::NoPen);
        p.setBrush(k.line);
        p.drawRoundedRect(QRectF(72, 60, 40, 136), 8, 8);
        p.drawRoundedRect(QRectF(144, 60, 40, 136), 8, 8);
    });
    g.push_back([](QPainter& p, const Ink& k) { // 3 record dot
        p.setPen(Qt::NoPen);
        p.setBrush(k.fill.isValid() ? k.fill : k.line);
        p.drawEllipse(QPointF(128, 128), 64, 64);
    });
    g.push_back([](QPainter& p, const Ink& k) { // 4 waveform
        p.setPen(pen(k.line, 16));
        QPainterPath path(QPointF(40, 128));
        for (int i = 0; i <= 8; ++i)
            path.lineTo(40 + i * 22, 128 + ((i % 2) ? -1 : 1) * (20 + (i * 37) % 60));
        path.lineTo(216, 128);
        p.drawPath(path);
    });
    g.push_back([](QPainter& p, const Ink& k) { // 5 spectrum bars
        p.setPen(Qt::NoPen);
        p.setBrush(k.line);
        const int h[] = {60, 120, 160, 100, 70, 130};
        for (int i = 0; i < 6; ++i)
            p.drawRoundedRect(QRectF(44 + i * 29, 212 - h[i], 20, h[i]), 4, 4);
    });
    g.push_back([](QPainter& p, const Ink& k) { magnifier(p, k, true); });  // 6 magnifier plus
    g.push_back([](QPainter& p, const Ink& k) { magnifier(p, k, false); }); // 7 magnifier minus
    g.push_back([](QPainter& p, const Ink& k) { // 8 scissors (cut)
        p.setPen(pen(k.line, 16));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(80, 184), 30, 30);
        p.drawEllipse(QPointF(176, 184), 30, 30);
        p.drawLine(QPointF(100, 160), QPointF(184, 48));
        p.drawLine(QPointF(156, 160), QPointF(72, 48));
    });
    g.push_back([](QPainter& p, const Ink& k) { // 9 copy
        p.setPen(pen(k.line, 16));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(56, 40, 108, 136), 12, 12);
        p.drawRoundedRect(QRectF(100, 84, 108, 136), 12, 12);
    });
    g.push_back([](QPainter& p, const Ink& k) { // 10 undo arrow
        p.setPen(pen(k.line));
        p.setBrush(Qt::NoBrush);
        QPainterPath path(QPointF(72, 100));
        path.cubicTo(QPointF(120, 52), QPointF(220, 70), QPointF(200, 180));
        p.drawPath(path);
        p.drawPolyline(QPolygonF({{64, 48}, {72, 100}, {124, 108}}));
    });
    g.push_back(mirrored(g[10])); // 11 redo arrow
    g.push_back([](QPainter& p, const Ink& k) { // 12 flag (marker)
        p.setPen(pen(k.line, 16));
        p.drawLine(QPointF(72, 40), QPointF(72, 220));
        p.setPen(Qt::NoPen);
        p.setBrush(k.fill.isValid() ? k.fill : k.line);
        p.drawPolygon(QPolygonF({{80, 44}, {204, 80}, {80, 120}}));
    });
    g.push_back([](QPainter& p, const Ink& k) { // 13 slider (note slider)
        p.setPen(pen(k.line, 14));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(52 + i * 76, 44), QPointF(52 + i * 76, 212));
        p.setPen(Qt::NoPen);
        p.setBrush(k.line);
        const int y[] = {160, 90, 130};
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(30 + i * 76, y[i] - 16, 44, 32), 8, 8);
    });
    g.push_back([](QPainter& p, const Ink& k) { // 14 microphone
        p.setPen(pen(k.line, 16));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(96, 36, 64, 112), 32, 32);
        p.drawArc(QRectF(64, 72, 128, 112), 180 * 16, 180 * 16);
        p.drawLine(QPointF(128, 184), QPointF(128, 222));
        p.drawLine(QPointF(92, 222), QPointF(164, 222));
    });
    g.push_back([](QPainter& p, const Ink& k) { // 15 scale ruler
        p.setPen(pen(k.line, 14));
        p.drawLine(QPointF(64, 36), QPointF(64, 220));
        for (int i = 0; i < 7; ++i)
            p.drawLine(QPointF(64, 44 + i * 28), QPointF(i % 2 ? 120 : 180, 44 + i * 28));
    });
    g.push_back([](QPainter& p, const Ink& k) { // 16 export (box with arrow out)
        p.setPen(pen(k.line, 16));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({{96, 92}, {56, 92}, {56, 212}, {200, 212}, {200, 92}, {160, 92}}));
        p.drawLine(QPointF(128, 40), QPointF(128, 160));
        p.drawPolyline(QPolygonF({{92, 76}, {128, 40}, {164, 76}}));
    });
    g.push_back([](QPainter& p, const Ink& k) { // 17 vowel triangle
        p.setPen(pen(k.line, 16));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(QPolygonF({{44, 60}, {212, 60}, {128, 208}}));
        p.setPen(Qt::NoPen);
        p.setBrush(k.fill.isValid() ? k.fill : k.line);
        p.drawEllipse(QPointF(128, 112), 22, 22);
    });
    g.push_back([](QPainter& p, const Ink& k) { // 18 camera (video)
        p.setPen(pen(k.line, 16));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(36, 76, 132, 104), 14, 14);
        p.setBrush(k.fill.isValid() ? k.fill : k.line);
        p.drawPolygon(QPolygonF({{168, 118}, {220, 88}, {220, 168}, {168, 138}}));
    });
    g.push_back([](QPainter& p, const Ink& k) { // 19 gear
        p.setPen(pen(k.line, 16));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(128, 128), 40, 40);
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(128, 128);
            p.rotate(i * 45);
            p.drawLine(QPointF(0, -66), QPointF(0, -90));
            p.restore();
        }
        p.drawEllipse(QPointF(128, 128), 68, 68);
    });
    g.push_back([](QPainter& p, const Ink& k) { // 20 loop
        p.setPen(pen(k.line));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(48, 64, 160, 128), 30 * 16, 300 * 16);
        p.drawPolyline(QPolygonF({{196, 60}, {200, 100}, {160, 104}}));
    });
    g.push_back([](QPainter& p, const Ink& k) { // 21 skip to start
        p.setPen(pen(k.line));
        p.setBrush(k.line);
        p.drawLine(QPointF(64, 60), QPointF(64, 196));
        p.drawPolygon(QPolygonF({{192, 60}, {88, 128}, {192, 196}}));
    });
    g.push_back(mirrored(g[21])); // 22 skip to end
    g.push_back([](QPainter& p, const Ink& k) { // 23 swap (two arrows)
        p.setPen(pen(k.line));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(48, 92), QPointF(200, 92));
        p.drawPolyline(QPolygonF({{164, 56}, {200, 92}, {164, 128}}));
        p.drawLine(QPointF(208, 172), QPointF(56, 172));
        p.drawPolyline(QPolygonF({{92, 136}, {56, 172}, {92, 208}}));
    });
    g.push_back([](QPainter& p, const Ink& k) { // 24 tuning fork (calibration)
        p.setPen(pen(k.line, 16));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({{92, 40}, {92, 128}, {128, 160}, {164, 128}, {164, 40}}));
        p.drawLine(QPointF(128, 160), QPointF(128, 224));
    });
    g.push_back([](QPainter& p, const Ink& k) { // 25 piano keys
        p.setPen(pen(k.line, 12));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(36, 52, 184, 152), 10, 10);
        for (int i = 1; i < 4; ++i)
            p.drawLine(QPointF(36 + i * 46, 52), QPointF(36 + i * 46, 204));
        p.setPen(Qt::NoPen);
        p.setBrush(k.line);
        for (int i = 1; i < 4; ++i)
            p.drawRect(QRectF(36 + i * 46 - 14, 52, 28, 88));
    });
    return g;
}

struct Strip
{
    const char* file;
    std::vector<int> glyph;                   // glyph per tile
    std::vector<std::pair<int, QColor>> paint; // coloured tiles: tile index and its colour
};

std::vector<Strip> strips()
{
    const QColor red(222, 56, 48), green(52, 168, 83), blue(56, 120, 220), amber(236, 160, 20),
        violet(150, 90, 210);
    return {
        {"analysisView@2x.png", {4, 5, 15, 17}, {}},
        {"hiresCalibration@2x.png", {24, 15, 19}, {}},
        {"hiresEdit@2x.png", {8, 9, 10, 11, 6, 7, 3, 20, 21, 22, 1, 16}, {{6, red}}},
        {"exportIcons@2x.png", {16, 4, 5, 18, 25, 15}, {}},
        {"hiresMainframe@2x.png", {0, 1, 2, 3, 21, 22, 20, 6, 7, 4, 5, 15, 17, 25, 13, 12, 19, 14, 18, 16, 23}, {}},
        {"hiresMarkersWide@2x.png", {12, 12, 12, 12, 6, 7, 1}, {{0, red}, {1, green}, {2, blue}, {3, amber}}},
        {"hiresMarkerTypeFilter@2x.png", {12, 12, 12}, {{0, red}, {1, green}, {2, violet}}},
        {"hiresMenuImages@2x.png", {9, 8, 10, 11, 16, 19, 6, 7, 23, 14}, {}},
        {"microphone@2x.png", {14}, {}},
        {"hiresScale@2x.png", {15, 6, 7, 25}, {}},
        {"hiresSliders@2x.png", {13, 13, 25, 0, 1, 6, 7, 10, 11, 12, 15, 19, 20, 21, 22, 23}, {}},
        {"hiresTransportVowelChart@2x.png", {0, 1, 2, 20, 21, 22, 17, 3, 6, 7}, {{7, red}}},
        {"hiresTransportVideo@2x.png", {0, 1, 2, 18, 21, 14, 22, 20}, {{3, blue}, {5, red}}},
        {"swap@2x.png", {23}, {}},
    };
}

QImage drawStrip(const Strip& s, const std::vector<Glyph>& g, bool dark)
{
    QImage image(kTile * int(s.glyph.size()), kTile, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (size_t i = 0; i < s.glyph.size(); ++i) {
        Ink ink{dark ? QColor(230, 230, 232) : QColor(58, 58, 60), QColor(), QColor()};
        for (const auto& [tile, colour] : s.paint)
            if (tile == int(i))
                ink.fill = colour;
        p.save();
        p.translate(kTile * qreal(i), 0);
        g[s.glyph[i]](p, ink);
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
