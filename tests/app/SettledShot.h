#pragma once
// A picture of a program window once the program has settled and the window stands still, for the
// walks that compare pictures before and after a command.
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "X11Windows.h"

#include <QElapsedTimer>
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

struct Shot {
    QImage image; ///< the last grab
    bool still = false;
};

/// The window once the program has settled (every document's analysis done, every frame the GPU
/// window asked for presented) and two grabs in a row (X11Windows keeps them apart) agree: the
/// widgets around the panes repaint on the program's next turns. When that does not come within
/// `ms`, the last grab is kept as `failedName` in the run's folder and returned with still false.
inline Shot settledShot(X11Windows& x, const ProgramRun& run, ProgramState& state, xcb_window_t window, int ms,
                        const QString& failedName)
{
    QElapsedTimer timer;
    timer.start();
    QImage last;
    while (timer.elapsed() < ms) {
        if (!state.settle(int(std::max<qint64>(ms - timer.elapsed(), 1))))
            break;
        const QImage next = x.grab(window);
        if (!last.isNull() && differingShare(last, next) < 0.0005)
            return {next, true};
        last = next;
    }
    ProgramWalk::keep(run, last, failedName);
    return {last, false};
}

} // namespace SettledShot
