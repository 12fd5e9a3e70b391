#pragma once
// Shared by the scale drawing tests: the display scale for one test, the ticks a drawing
// collected, and the pixel check that labels stand where their ticks are and never overlap.

#include "Engine/settings/ColorTable.h"
#include "views/scales/LabelTextCache.h"
#include "views/scales/ScalePainter.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace ScaleTestSupport {

struct DisplayScale
{
    explicit DisplayScale(double factor) : previous(ColorTable::displayScaleFactor())
    {
        ColorTable::setDisplayScaleFactor(factor);
    }
    ~DisplayScale() { ColorTable::setDisplayScaleFactor(previous); }
    double previous;
};

struct DrawnTick
{
    int along;  // position on the axis
    int length; // pixels
};

// The ticks of the last drawing (every line but the base line), in drawing order.
inline std::vector<DrawnTick> ticksOf(const ScalePainter& p, bool horizontal)
{
    std::vector<DrawnTick> ticks;
    for (size_t i = 1; i < p.tickLines.size(); ++i) {
        const QLine& l = p.tickLines[i];
        if (horizontal)
            ticks.push_back({l.x1(), l.y2() - l.y1()});
        else
            ticks.push_back({l.y1(), l.x1() - l.x2()});
    }
    return ticks;
}

// A label expected at [start, end) along the axis.
struct LabelSpan
{
    int start;
    int end;
    QString text;
};

inline QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::black);
    return image;
}

// Labels and caption are light on black; anti-aliasing gives dim edges, which count as well.
inline bool lit(const QImage& image, int x, int y)
{
    return qRed(image.pixel(x, y)) > 40;
}

// Along the axis: lit pixels inside the band across it (from, to) occur only inside the expected
// spans, every span holds some, and the spans do not overlap. Spans are measured text widths in
// whole pixels; glyph edges and anti-aliasing may reach two pixels beyond them. `horizontal`: the axis runs along x.
inline void expectLabelsWhereExpected(const QImage& image, bool horizontal, int bandFrom, int bandTo,
                                      std::vector<LabelSpan> spans, const char* what)
{
    std::sort(spans.begin(), spans.end(), [](const LabelSpan& a, const LabelSpan& b) { return a.start < b.start; });
    for (size_t i = 1; i < spans.size(); ++i)
        EXPECT_LT(spans[i - 1].end, spans[i].start)
            << what << ": \"" << spans[i - 1].text.toStdString() << "\" overlaps \"" << spans[i].text.toStdString() << "\"";
    const int length = horizontal ? image.width() : image.height();
    std::vector<bool> litAlong(static_cast<size_t>(length), false);
    for (int a = 0; a < length; ++a)
        for (int c = bandFrom; c < bandTo && !litAlong[static_cast<size_t>(a)]; ++c)
            litAlong[static_cast<size_t>(a)] = horizontal ? lit(image, a, c) : lit(image, c, a);
    for (int a = 0; a < length; ++a) {
        if (!litAlong[static_cast<size_t>(a)])
            continue;
        bool inside = false;
        for (const LabelSpan& s : spans)
            inside = inside || (a >= s.start - 2 && a <= s.end + 1);
        EXPECT_TRUE(inside) << what << ": label pixels at " << a << " where no label belongs";
    }
    for (const LabelSpan& s : spans) {
        bool any = false;
        for (int a = std::max(0, s.start); a < std::min(length, s.end) && !any; ++a)
            any = litAlong[static_cast<size_t>(a)];
        EXPECT_TRUE(any) << what << ": \"" << s.text.toStdString() << "\" not drawn at " << s.start;
    }
}

// Keeps the picture for a look by eye: build/<kind>/tests/scale-pictures/<name>.png.
inline void savePicture(const QImage& image, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/scale-pictures");
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

inline int textWidth(const ScalePainter& p, const QString& text)
{
    LabelTextCache& cache = LabelTextCache::instance();
    return cache.entryForText(cache.fontIndex(p.font), text)->width;
}

inline int textHeight(const ScalePainter& p, const QString& text)
{
    LabelTextCache& cache = LabelTextCache::instance();
    return cache.entryForText(cache.fontIndex(p.font), text)->height;
}

} // namespace ScaleTestSupport
