#pragma once
// How much two pictures of a program window differ, for the walks that compare a picture before
// and after a command (each taken once the program's state says it has settled).
#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace SettledShot {

/// The share of pixels that differ clearly (by more than 24 in a colour channel) between two
/// shots of one size; 1 when the sizes differ or the first is null.
inline double differingShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    qint64 changed = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                                    std::abs(qBlue(p[x]) - qBlue(q[x]))});
            changed += d > 24 ? 1 : 0;
        }
    }
    return double(changed) / (double(a.width()) * a.height());
}

} // namespace SettledShot
