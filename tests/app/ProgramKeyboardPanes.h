#pragma once
// The piano keyboard and the staff view of the real program as a picture of its window shows them,
// and the program's speaker as a test hears it: the panes found in a shot, the built-in
// logarithmic axis over the keyboard's rows (a key's row names its note), a press held on a key,
// and the speaker's monitor recorded and read as the strongest frequency per 100 ms.
#include "ProgramEndToEndSound.h"
#include "ProgramRun.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/ToneFrequency.h"

#include "Engine/settings/LinLogConverter.h"

#include <QImage>
#include <QProcess>
#include <QStringList>

#include <cmath>
#include <string>
#include <vector>

namespace ProgramKeyboardPanes {

inline constexpr int rate = 48000;

inline int lightness(QRgb c)
{
    return (qRed(c) + qGreen(c) + qBlue(c)) / 3;
}

/// The staff view and the keyboard as the shot shows them (dark scheme): the keyboard is the widest run of columns
/// left of the window's middle that are light through most of the pane's height (the white keys' fronts), the staff
/// view the columns left of it; the keyboard's light rows are the pane's.
struct Panes
{
    QRect staff;
    QRect keyboard;
    /// The frequency axis runs across: the panes lie under the spectrogram.
    bool across = false;
    bool found() const
    {
        return across ? keyboard.width() >= 200 && keyboard.height() >= 20
                      : keyboard.width() >= 20 && keyboard.height() >= 200;
    }
    std::string report() const
    {
        return "staff " + std::to_string(staff.x()) + "," + std::to_string(staff.y()) + " " +
               std::to_string(staff.width()) + "x" + std::to_string(staff.height()) + ", keyboard " +
               std::to_string(keyboard.x()) + "," + std::to_string(keyboard.y()) + " " +
               std::to_string(keyboard.width()) + "x" + std::to_string(keyboard.height());
    }
};

inline Panes findPanes(const QImage& shot)
{
    const int h = shot.height();
    auto lightRows = [&](int x, int* top, int* bottom) {
        int best = 0;
        for (int y = 0; y < h; ++y) {
            if (lightness(shot.pixel(x, y)) < 200)
                continue;
            // A run of light rows, broken only by the thin lines between white keys.
            int end = y;
            for (int yy = y + 1, gap = 0; yy < h && gap <= 3; ++yy) {
                if (lightness(shot.pixel(x, yy)) >= 200) {
                    end = yy;
                    gap = 0;
                } else {
                    ++gap;
                }
            }
            if (end - y > best) {
                best = end - y;
                *top = y;
                *bottom = end;
            }
            y = end;
        }
        return best;
    };
    Panes panes;
    int runStart = -1;
    int bestWidth = 0;
    int top = 0;
    int bottom = 0;
    for (int x = 0; x <= shot.width() / 2; ++x) {
        int t = 0;
        int b = 0;
        const bool keyColumn = x < shot.width() / 2 && lightRows(x, &t, &b) >= h / 3;
        if (keyColumn && runStart < 0) {
            runStart = x;
            top = t;
            bottom = b;
        }
        if (!keyColumn && runStart >= 0) {
            if (x - runStart > bestWidth) {
                bestWidth = x - runStart;
                panes.keyboard = QRect(QPoint(runStart, top), QPoint(x - 1, bottom));
            }
            runStart = -1;
        }
    }
    // The black keys break the light run at the keyboard's base side: the keyboard goes on to the left
    // while most of a column is light.
    while (panes.keyboard.left() > 0) {
        int light = 0;
        for (int y = panes.keyboard.top(); y <= panes.keyboard.bottom(); ++y)
            light += lightness(shot.pixel(panes.keyboard.left() - 1, y)) >= 200;
        if (light * 5 < panes.keyboard.height() * 2)
            break;
        panes.keyboard.setLeft(panes.keyboard.left() - 1);
    }
    if (panes.found())
        panes.staff =
            QRect(QPoint(0, panes.keyboard.top()), QPoint(panes.keyboard.left() - 1, panes.keyboard.bottom()));
    return panes;
}

/// The panes of the first picture of the window that shows them (up to a minute): a window that
/// stands still may not be drawn yet.
inline Panes waitForPanes(X11Windows& x, xcb_window_t window)
{
    Panes panes;
    ProgramRun::waitUntil([&] {
        panes = findPanes(x.grab(window));
        return panes.found();
    }, 60000);
    return panes;
}

/// The built-in logarithmic frequency axis (65 to 4186 Hz, its ends moved to piano-key edges) over the pane's rows.
struct Axis
{
    int top = 0;
    int bottom = 0;
    double lowest = 0.0;
    double highest = 0.0;
    explicit Axis(const QRect& pane) : top(pane.top()), bottom(pane.bottom())
    {
        LinLogConverter scale(16.0);
        scale.setScaleMode(LinLogConverter::logarithmicMode, false);
        scale.setRange(true, 65.0, 4186.0);
        lowest = scale.getWorkingMin();
        highest = scale.getWorkingMax();
    }
    double frequencyOf(double row) const
    {
        const double fraction = (bottom + 0.5 - row) / (bottom - top + 1);
        return lowest * std::pow(highest / lowest, fraction);
    }
    int rowOf(double f) const
    {
        const double fraction = std::log2(f / lowest) / std::log2(highest / lowest);
        return bottom - int(std::lround(fraction * (bottom - top + 1)));
    }
};

inline double noteFrequency(int note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

inline double cents(double f, double reference)
{
    return 1200.0 * std::log2(f / reference);
}

/// The strongest frequency of each 100 ms frame of the speaker's monitor, 0 for a quiet frame.
inline std::vector<double> frameFrequencies(const std::vector<float>& output, std::vector<double>* levels)
{
    std::vector<double> frequencies;
    const size_t frame = rate / 10;
    for (size_t i = 0; i + frame <= output.size(); i += frame) {
        const std::vector<float> part(output.begin() + long(i), output.begin() + long(i + frame));
        double sum = 0.0;
        for (float s : part)
            sum += double(s) * s;
        const double level = std::sqrt(sum / double(part.size()));
        levels->push_back(level);
        frequencies.push_back(level > 0.002 ? ToneFrequency::strongest(part, 0, 1, rate, 60.0, 2000.0, 1.0) : 0.0);
    }
    return frequencies;
}

inline std::string heardText(const std::vector<double>& frequencies)
{
    std::string text = "heard per 100 ms:";
    for (double f : frequencies)
        text += f > 0.0 ? " " + std::to_string(int(std::lround(f))) : std::string(" -");
    return text;
}

/// The speaker's monitor recorded into a file of the run's folder while it lives.
class Ear
{
public:
    Ear(const QString& monitor, const QString& file) : m_file(file)
    {
        m_process.start(QStringLiteral("parec"),
                        {QStringLiteral("-d"), monitor, QStringLiteral("--raw"), QStringLiteral("--format=float32le"),
                         QStringLiteral("--rate=48000"), QStringLiteral("--channels=1"),
                         QStringLiteral("--latency-msec=20"), file});
    }
    ~Ear() { stop(); }
    bool started() { return m_process.waitForStarted(5000); }
    std::vector<float> heard() const { return ProgramEndToEndSound::rawFloats(m_file); }
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(3000);
        }
    }

private:
    QString m_file;
    QProcess m_process;
};

inline QStringList hold(QPoint at, const char* seconds)
{
    return XdoTool::moveTo(at, "0.3") + QStringList{QStringLiteral("mousedown"), QStringLiteral("1"),
                                                    QStringLiteral("sleep"), QString::fromLatin1(seconds)};
}

inline const QStringList release{QStringLiteral("mouseup"), QStringLiteral("1"), QStringLiteral("sleep"),
                          QStringLiteral("0.3")};

} // namespace ProgramKeyboardPanes
