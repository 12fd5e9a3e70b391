#pragma once
// The piano keyboard and the staff view of the real program as a picture of its window shows them,
// and the program's speaker as a test hears it: the panes' places in a shot, the keyboard's
// frequency axis over its rows as the program drew it (a key's row names its note), a press held
// on a key, and the speaker's monitor recorded and read as the strongest frequency per 100 ms.
#include "AlignmentPixels.h"
#include "ProgramEndToEndSound.h"
#include "ProgramRun.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/ToneFrequency.h"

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

/// The staff view and the keyboard in a picture of the window.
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

/// A pane's frequency axis over its rows, as the pane last drew with it (its facts), in the
/// coordinates of a picture whose top left corner is `origin` on the screen.
struct Axis
{
    AlignmentPixels::FrequencyAxis axis;
    Axis(const ProgramState::Pane& pane, QPoint origin) : axis(AlignmentPixels::FrequencyAxis::of(pane, origin)) {}
    bool found() const { return axis.found; }
    double frequencyOf(double row) const { return axis.frequencyAt(row); }
    int rowOf(double f) const { return int(std::lround(axis.rowOf(f))); }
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
