// What the video bar draws, by pixels of Qt Quick's software renderer (the test platform's): each
// drawn glyph kind and the tile cells the bar uses, checked at points that tell the shapes apart,
// and the bar over a floating frame in each size tier.
#include "BarScene.h"

#include "rhi/PipOverlayModel.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>

namespace {

// Glyphs 100 × 100 in a row (r = 30, t = 10: strokes 10 wide, chevrons 13) on black, then a
// non-square menu glyph, a 35-pixel maximize (t = round(3.5) = 4), a red menu glyph, and three
// 120-pixel tile buttons. Placed in the overlay module's folder, so its components resolve.
const char* const kProbe = R"(
import QtQuick
Rectangle {
    width: 800; height: 350; color: "black"
    Repeater {
        model: ["stepBack", "stepForward", "skipBack", "skipForward", "maximize", "restore", "menu", "bogus"]
        VideoGlyph {
            required property string modelData
            required property int index
            x: index * 100; width: 100; height: 100; kind: modelData
        }
    }
    VideoGlyph { y: 100; width: 160; height: 100; kind: "menu" }
    VideoGlyph { x: 200; y: 100; width: 35; height: 35; kind: "maximize" }
    VideoGlyph { x: 300; y: 100; width: 100; height: 100; kind: "menu"; tint: "#ff0000" }
    Repeater {
        model: [1, 2, 7]
        VideoButton {
            required property int modelData
            required property int index
            x: index * 130; y: 220; width: 120; height: 120; cell: modelData; kind: "menu"
        }
    }
}
)";

class Probe
{
public:
    Probe()
    {
        window.resize(800, 350);
        QQmlComponent component(&engine);
        component.setData(kProbe, QUrl(QStringLiteral("qrc:/qml/PixelProbe.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        errors = component.errorString();
        if (root)
            root->setParentItem(window.contentItem());
    }
    /// Grabs until the canvases have painted (they paint on the frames after their request).
    QImage grab()
    {
        QImage image;
        BarScene::waitFor([&] {
            image = window.grabWindow().convertToFormat(QImage::Format_RGB32);
            return qRed(image.pixel(650, 50)) > 128; // the menu glyph's middle dot
        });
        return image;
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    QString errors;
};

struct Point
{
    double x, y;
    bool lit;
};

/// Lit: a glyph's light stroke covers the pixel; dark: the black ground shows.
void expectPoints(const QImage& image, QPoint origin, const std::vector<Point>& points, const char* what)
{
    for (const Point& p : points) {
        const QRgb px = image.pixel(origin + QPoint(int(p.x), int(p.y)));
        if (p.lit) {
            EXPECT_GT(qGray(px), 150) << what << " at " << p.x << "," << p.y;
        } else {
            EXPECT_LT(qGray(px), 40) << what << " at " << p.x << "," << p.y;
        }
    }
}

} // namespace

TEST(VideoGlyphPixels, EachKindDrawsItsShapeAndAnUnknownKindNothing)
{
    Probe probe;
    ASSERT_TRUE(probe.root) << probe.errors.toStdString();
    const QImage image = probe.grab();
    struct Case
    {
        const char* kind;
        std::vector<Point> points; // in the glyph's own 100 × 100 square
    } const cases[] = {
        // Chevrons: the apex sits 0.55r beside the centre, the open side faces away from it.
        {"stepBack", {{36, 50, true}, {60, 50, false}, {50, 50, false}}},
        {"stepForward", {{64, 50, true}, {40, 50, false}, {50, 50, false}}},
        // Two smaller chevrons 0.66r either side of the centre, with daylight between them.
        {"skipBack", {{21, 50, true}, {61, 50, true}, {50, 50, false}, {80, 50, false}}},
        {"skipForward", {{39, 50, true}, {79, 50, true}, {50, 50, false}, {20, 50, false}}},
        // Corner brackets at ±r pointing inward; restore's sit ±0.35r from the centre pointing out.
        {"maximize", {{20, 30, true}, {30, 20, true}, {80, 70, true}, {70, 80, true}, {40, 30, false}, {50, 50, false}}},
        {"restore", {{40, 30, true}, {30, 40, true}, {60, 70, true}, {20, 30, false}, {50, 50, false}}},
        // Three dots 0.8r apart.
        {"menu", {{50, 26, true}, {50, 50, true}, {50, 74, true}, {50, 38, false}, {35, 50, false}}},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        expectPoints(image, QPoint(int(i) * 100, 0), cases[i].points, cases[i].kind);

    int brightest = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 700; x < 800; ++x)
            brightest = std::max(brightest, qGray(image.pixel(x, y)));
    EXPECT_EQ(brightest, 0) << "an unknown kind leaves the canvas clear";

    // The default tint is the tile's glyph colour; another tint colours fill and stroke alike.
    const QRgb plain = image.pixel(650, 50);
    EXPECT_NEAR(qRed(plain), 0xe0, 3);
    EXPECT_NEAR(qGreen(plain), 0xe0, 3);
    EXPECT_NEAR(qBlue(plain), 0xe0, 3);
    const QRgb red = image.pixel(350, 150);
    EXPECT_GT(qRed(red), 240);
    EXPECT_LT(qGreen(red) + qBlue(red), 10);

    // A non-square glyph takes its sizes from the smaller side and stays centred: the 160 × 100
    // menu glyph is the square one moved 30 to the right.
    int differing = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const QRgb a = image.pixel(30 + x, 100 + y), b = image.pixel(600 + x, y);
            differing += std::abs(qGray(a) - qGray(b)) > 8 ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
}

TEST(VideoGlyphPixels, StrokesAreTheRoundedTenthOfTheSmallerSide)
{
    Probe probe;
    ASSERT_TRUE(probe.root) << probe.errors.toStdString();
    const QImage image = probe.grab();
    // The 35-pixel maximize glyph: r = 10.5, its top-left bracket's horizontal arm runs along
    // y = 7 from x = 7 to 14.9. A column through the arm's middle sums its coverage: the stroke
    // width, 4 (round(3.5)), not 3.5. Anti-aliased edges sum to the covered area, within 0.25.
    double coverage = 0;
    for (int y = 0; y < 17; ++y)
        coverage += qRed(image.pixel(200 + 11, 100 + y)) / 224.0;
    EXPECT_NEAR(coverage, 4.0, 0.25);
}

TEST(TileIconPixels, TheButtonsShowTheTransportTilesCells)
{
    Probe probe;
    ASSERT_TRUE(probe.root) << probe.errors.toStdString();
    const QImage image = probe.grab();
    // Points in fractions of the cell, which fills the 120-pixel button less 2 on every side. A
    // cell wins over the button's kind ("menu"): no dots appear.
    struct Case
    {
        const char* cell;
        std::vector<Point> points;
    } const cases[] = {
        {"1 play", {{0.4, 0.5, true}, {0.65, 0.25, false}, {0.15, 0.5, false}, {0.5, 0.34, true}}},
        {"2 stop", {{0.3, 0.3, true}, {0.65, 0.25, true}, {0.65, 0.65, true}, {0.15, 0.5, false}}},
        {"7 eye", {{0.5, 0.47, true}, {0.5, 0.34, false}, {0.5, 0.27, true}, {0.2, 0.5, false}}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<Point> points;
        for (const Point& p : cases[i].points)
            points.push_back({2 + p.x * 116, 2 + p.y * 116, p.lit});
        expectPoints(image, QPoint(int(i) * 130, 220), points, cases[i].cell);
    }
}

TEST(VideoControlBarPixels, TheBarSitsInsideTheFloatingFrameInEveryTier)
{
    const QColor picture(0x3a, 0x4a, 0x5a);
    struct Case
    {
        const char* tier;
        QSizeF frame;
        bool compact, wide;
        QStringList glyphButtons; // the drawn-glyph buttons this tier shows
    } const cases[] = {
        {"wide", {480, 270}, false, true,
         {"skipBackButton", "stepBackButton", "stepForwardButton", "skipForwardButton", "maximizeButton", "menuButton"}},
        {"normal", {400, 225}, false, false, {"stepBackButton", "stepForwardButton", "maximizeButton", "menuButton"}},
        {"compact", {300, 169}, true, false, {"maximizeButton", "menuButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        BarScene s;
        PipOverlayModel* pip = s.scene.window->pipOverlayData(0);
        pip->setContainerRect(QRectF(0, 0, 800, 500));
        pip->setSize(c.frame.width(), c.frame.height());
        pip->setPlaceholder(true, picture);
        pip->setVisible(true);
        const QRectF frame = pip->clipRect();
        s.place(frame, c.compact, c.wide);
        s.model->setTransport(false, false, true, 40, 100, 10, 30, 1.0);
        ASSERT_TRUE(s.showAt(QPointF(frame.center().x(), frame.top() + 20)));
        const QImage image = s.scene.window->grabWindow().convertToFormat(QImage::Format_RGB32);
        if (const QString dir = qEnvironmentVariable("LUMAREL_BAR_SHOTS"); !dir.isEmpty())
            image.save(dir + QStringLiteral("/bar-%1.png").arg(QString::fromLatin1(c.tier)));

        // The scrim darkens the picture toward the bottom but not the frame's own border.
        const int left = int(frame.left()), bottom = int(frame.bottom());
        const QRgb top = image.pixel(left + 8, int(frame.top()) + 8);
        const QRgb low = image.pixel(left + 8, bottom - 4);
        EXPECT_EQ(QColor(top), picture) << "above the scrim the picture is untouched";
        EXPECT_LT(qGray(low), qGray(top) / 2) << "near the bottom the scrim is nearly black";
        EXPECT_GT(qGray(image.pixel(left, bottom - 20)), 200) << "the border keeps its colour";

        // Each drawn-glyph button of the tier shows its light glyph, and nothing else does.
        for (const char* name : {"skipBackButton", "stepBackButton", "stepForwardButton", "skipForwardButton",
                                 "maximizeButton", "menuButton"}) {
            QQuickItem* button = s.item(QString::fromLatin1(name));
            const QPointF centre = BarScene::at(button);
            int brightest = 0;
            for (int dy = -8; dy <= 8; ++dy)
                for (int dx = -8; dx <= 8; ++dx)
                    brightest = std::max(brightest, qGray(image.pixel(int(centre.x()) + dx, int(centre.y()) + dy)));
            const bool shown = c.glyphButtons.contains(QString::fromLatin1(name));
            EXPECT_EQ(button->isVisible(), shown) << name;
            if (shown) {
                EXPECT_GT(brightest, 180) << name;
            }
        }
    }
}
