#include "views/painters/SpectrumGeometry.h"

#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"

#include <algorithm>
#include <cmath>

SpectrumGeometry::SpectrumGeometry(bool frequencyVertical_, int width_, int height_, double top, double range)
    : frequencyVertical(frequencyVertical_)
    , width(width_)
    , height(height_)
    , centre(top - range / 2.0)
    , ndcPerDb(range != 0.0 && std::isfinite(range) ? 2.0 / range : 0.0)
{
}

double SpectrumGeometry::levelNdc(double level) const
{
    return (level - centre) * ndcPerDb;
}

double SpectrumGeometry::levelPixel(double level) const
{
    const double extent = frequencyVertical ? width : height;
    const double fromLow = (levelNdc(level) + 1.0) * extent / 2.0;
    return frequencyVertical ? fromLow : extent - fromLow;
}

QPointF SpectrumGeometry::curvePoint(double pixel, double level) const
{
    const double f = (pixel + 0.5) * (2.0 / std::max(1, frequencyExtent())) - 1.0;
    const double l = levelNdc(level);
    return frequencyVertical ? QPointF(l, f) : QPointF(f, l);
}

QPointF SpectrumGeometry::fillPoint(double pixel, double level) const
{
    return QPointF(pixel * (2.0 / std::max(1, frequencyExtent())) - 1.0, levelNdc(level));
}

QMatrix4x4 SpectrumGeometry::fillMatrix() const
{
    QMatrix4x4 m;
    if (frequencyVertical) {
        // (x, y) -> (y, x): a mirror after a quarter turn.
        m.scale(-1.0f, 1.0f, 1.0f);
        m.rotate(90.0f, 0.0f, 0.0f, 1.0f);
    }
    return m;
}

void SpectrumGeometry::harmonics(const float* levels, int count, double f0, double binsPerHz,
                                 const LinLogConverter& axis, std::vector<Harmonic>& out) const
{
    out.clear();
    if (levels == nullptr || count <= 0 || !(f0 > 0.0) || !std::isfinite(f0))
        return;
    for (int k = 1; k <= maxHarmonics; ++k) {
        const double f = k * f0;
        const int bin = std::min(count - 1, NoteMath::roundToInt(std::max(0.0, f * binsPerHz)));
        if (bin >= count - 1)
            break;
        const double level = levels[bin];
        if (!(level >= quietestLabelledLevel))
            continue;
        const double pixel = axis.frequencyToPixel(f);
        Harmonic h;
        h.index = k - 1;
        if (frequencyVertical) {
            const int row = NoteMath::roundToInt(axis.getPixelOrigin() + axis.getPixelEnd() - 1.0 - pixel);
            h.anchor = QPoint(std::min(width, NoteMath::truncToInt(std::ceil(levelPixel(level)))), row);
        } else {
            h.anchor = QPoint(NoteMath::roundToInt(pixel), std::max(0, NoteMath::truncToInt(std::floor(levelPixel(level)))));
        }
        out.push_back(h);
    }
}
