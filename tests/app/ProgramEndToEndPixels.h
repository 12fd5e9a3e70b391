#pragma once
// What the main window shows of a recorded vowel, read from a screenshot of the real program on the
// panes its state places (ProgramState) in the built-in colours: the time ruler's waveform (a band
// where the vowel was, a flat line elsewhere, nothing outside the recording), the spectrogram's
// pitch line and its energy at the vowel's harmonics, each row converted through the frequency
// mapping the spectrogram last drew with (its "frequency low", "frequency high" and "frequency
// scale", PanePoints). Beside the picture, the spectrogram's facts: its "pitch at cursor", and its
// "columns": the analysis columns it holds are those the take's "duration" covers across its time
// axis.
//
// The picture is taken once the state says it is drawn (drawnWindow), or, for a live view, right
// after the state showed what the picture is then to hold (shotNow).
#include "PitchLineFacts.h"
#include "PanePoints.h"
#include "ProgramState.h"
#include "X11Windows.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <xcb/xcb.h>

class ProgramEndToEndPixels
{
public:
    /// Whether the spectrogram's energy at the harmonics is checked (off only while the
    /// spectrogram pane draws nothing but its background).
    static constexpr bool spectrogramDrawsColours = true;

    /// A picture of the window, the program's state read right after it was taken, and where the
    /// window's top left corner lies on the screen (the state's rectangles are the screen's).
    struct Drawn
    {
        QImage shot;
        ProgramState::Snapshot state;
        QPoint origin;
    };

    /// The window as it shows now; nothing when it is gone.
    static std::optional<Drawn> shotNow(X11Windows& x, ProgramState& state, xcb_window_t window)
    {
        Drawn drawn;
        drawn.shot = x.grab(window);
        const std::optional<QRect> rect = x.rectOf(window);
        if (drawn.shot.isNull() || !rect)
            return std::nullopt;
        drawn.origin = rect->topLeft();
        drawn.state = state.read();
        return drawn;
    }

    /// The window once the program has settled (ProgramState::settle, on `document` when named):
    /// the GPU window presented no frame while the picture was taken (a covered window that the
    /// grab raises draws anew, and is then taken again). Nothing when that does not come within `ms`.
    static std::optional<Drawn> drawnWindow(X11Windows& x, ProgramState& state, xcb_window_t window, int ms,
                                            const QString& document = QString())
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            if (!state.settle(int(std::max<qint64>(ms - timer.elapsed(), 1)), document))
                return std::nullopt;
            const double frames = state.last().frames();
            std::optional<Drawn> drawn = shotNow(x, state, window);
            if (!drawn)
                return std::nullopt;
            if (drawn->state.drawingCurrent() && drawn->state.frames() == frames)
                return drawn;
        }
        return std::nullopt;
    }

    /// The picture read on the panes of the only document its state shows.
    explicit ProgramEndToEndPixels(const Drawn& drawn) : m_shot(drawn.shot.convertToFormat(QImage::Format_RGB32))
    {
        findPanes(drawn.state, drawn.origin);
        findPitchLine();
        findWaveformBand();
    }

    /// The time ruler shows the take as a band of its waveform colours over a stretch of time, and
    /// nowhere outside the take.
    bool waveformShowsTake() const
    {
        return m_rulerFound && m_bandColumns >= std::max(60, m_ruler.rect.width() / 10) && m_bandOutside == 0;
    }

    /// Whether `hz` is `f0` within 6 % (the vibrato's +-50 cents and a row of the scale included).
    static bool near(double hz, double f0) { return std::abs(hz / f0 - 1.0) < 0.06; }

    /// The pitch line the spectrogram of the only document `state` shows last drew ends `near` `f0`,
    /// at a time after `after` (s): while a take records, what it measured last of what was sung
    /// since then. The measurement runs behind the recording on a loaded machine, so the pitch at
    /// the recording's cursor is often not measured yet.
    static bool pitchLineEndsNear(const ProgramState::Snapshot& state, double f0, double after)
    {
        const ProgramState::Pane* spectrogram =
            state.documents.size() == 1 ? state.documents.front().pane(QStringLiteral("Spectrogram")) : nullptr;
        const std::optional<PitchLineFacts> line = spectrogram ? PitchLineFacts::of(*spectrogram) : std::nullopt;
        return line && line->drawn() && line->endSeconds > after && near(line->endHz, f0);
    }

    /// The pitch line lies at `f0` (its middle row `near` it) over a stretch of time.
    bool pitchLineAt(double f0) const { return m_spectrogramFound && m_pitchPixels >= 40 && near(m_pitchFrequency, f0); }

    /// Over the columns of the pitch line, the spectrogram is brighter at the first three harmonics
    /// of `f0` than halfway between them.
    bool spectrogramHarmonicsOf(double f0) const
    {
        if (!m_spectrogramFound || m_pitchLeft >= m_pitchRight)
            return false;
        for (int k = 1; k <= 3; ++k) {
            const std::optional<double> on = meanLightness(f0 * k, 2);
            const std::optional<double> between = meanLightness(f0 * (k + 0.5), 1);
            if (!on || !between || !(*on > *between + 20.0))
                return false;
        }
        return true;
    }

    /// The spectrogram holds the analysis columns of the whole take in its view: of the m columns
    /// across the pane (its width), the n that the take's duration covers (a column either way).
    bool spectrogramHoldsTake() const
    {
        return m_spectrogramFound && m_columnsAcross == m_spectrogram.rect.width() &&
               std::abs(m_columnsHeld - m_columnsOfTake) <= 1.0;
    }

    bool drawsTake(double f0) const
    {
        return waveformShowsTake() && pitchLineAt(f0) && spectrogramHoldsTake() &&
               (!spectrogramDrawsColours || spectrogramHarmonicsOf(f0));
    }

    std::string report() const
    {
        std::ostringstream out;
        if (!m_problem.empty())
            out << m_problem << "; ";
        const QRect& s = m_spectrogram.rect;
        const QRect& r = m_ruler.rect;
        out << "spectrogram at " << s.x() << "," << s.y() << " " << s.width() << "x" << s.height() << " in the picture, "
            << m_spectrogram.facts.text(QStringLiteral("frequency scale")).toStdString() << " "
            << m_spectrogram.facts.text(QStringLiteral("frequency low")).toStdString() << " to "
            << m_spectrogram.facts.text(QStringLiteral("frequency high")).toStdString() << ", columns "
            << m_columnsHeld << " of " << m_columnsAcross << " (the take covers " << m_columnsOfTake << "), pitch line "
            << m_pitchPixels << " pixels at " << m_pitchFrequency << " Hz in columns " << m_pitchLeft << ".."
            << m_pitchRight << "; time ruler at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
            << ", waveform band " << m_bandColumns << " columns, " << m_bandOutside << " outside the take's columns "
            << m_takeLeft << ".." << m_takeRight;
        return out.str();
    }

private:
    static constexpr QRgb pitchLineColour = 0x47B6F0;
    // The time ruler's min/max and RMS colours, outside and inside the spectrogram's visible range.
    static constexpr QRgb waveformColours[4] = {0xAEB6DA, 0x878EB9, 0xFDC76B, 0xF55232};

    static int distance(QRgb a, QRgb b)
    {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }

    /// The column of a pane along time where it shows `seconds`, its edge when the time lies beyond.
    static int columnOrEdge(const ProgramState::Pane& pane, double seconds)
    {
        if (const std::optional<int> column = PanePoints::columnOf(pane, seconds))
            return *column;
        return seconds < pane.facts.number(QStringLiteral("time start")) ? pane.rect.left() : pane.rect.right();
    }

    void findPanes(const ProgramState::Snapshot& state, QPoint origin)
    {
        if (state.documents.size() != 1) {
            m_problem = "the state shows " + std::to_string(state.documents.size()) + " documents, not one";
            return;
        }
        const ProgramState::Document& document = state.documents.front();
        const double duration = document.facts.number(QStringLiteral("duration"));
        // The panes moved into the picture: their mappings then give the picture's pixels.
        if (const ProgramState::Pane* spectrogram = document.pane(QStringLiteral("Spectrogram"))) {
            m_spectrogram = *spectrogram;
            m_spectrogram.rect.translate(-origin);
            m_spectrogramFound = m_shot.rect().contains(m_spectrogram.rect) &&
                                 PanePoints::frequencyAt(m_spectrogram, m_spectrogram.rect.top()).has_value();
            const QStringList columns = spectrogram->facts.text(QStringLiteral("columns")).split(QLatin1Char(' '));
            if (columns.size() == 3 && columns[1] == QStringLiteral("of")) {
                m_columnsHeld = columns[0].toDouble();
                m_columnsAcross = columns[2].toInt();
            }
            const double start = spectrogram->facts.number(QStringLiteral("time start"));
            const double end = spectrogram->facts.number(QStringLiteral("time end"));
            if (end > start)
                m_columnsOfTake = std::max(0.0, std::min(duration, end) - std::max(0.0, start)) / (end - start) *
                                  spectrogram->rect.width();
        }
        if (!m_spectrogramFound)
            m_problem += "no spectrogram with a vertical frequency axis inside the picture; ";
        if (const ProgramState::Pane* ruler = document.pane(QStringLiteral("Time ruler"))) {
            m_ruler = *ruler;
            m_ruler.rect.translate(-origin);
            m_rulerFound = m_shot.rect().contains(m_ruler.rect) && PanePoints::columnOf(m_ruler, 0.0).has_value();
            m_takeLeft = columnOrEdge(m_ruler, 0.0);
            m_takeRight = columnOrEdge(m_ruler, duration);
        }
        if (!m_rulerFound)
            m_problem += "no time ruler along time inside the picture showing the take's start; ";
    }

    /// The mean lightness of the rows `halfHeight` around frequency `f`, over the pitch line's columns.
    std::optional<double> meanLightness(double f, int halfHeight) const
    {
        const std::optional<int> row = PanePoints::rowOf(m_spectrogram, f);
        if (!row)
            return std::nullopt;
        double sum = 0.0;
        int count = 0;
        const QRect& pane = m_spectrogram.rect;
        for (int y = std::max(pane.top(), *row - halfHeight); y <= std::min(pane.bottom(), *row + halfHeight); ++y)
            for (int x = m_pitchLeft; x <= m_pitchRight; ++x, ++count)
                sum += QColor(m_shot.pixel(x, y)).lightness();
        return count > 0 ? std::optional<double>(sum / count) : std::nullopt;
    }

    void findPitchLine()
    {
        if (!m_spectrogramFound)
            return;
        const QRect& pane = m_spectrogram.rect;
        std::vector<int> rows;
        m_pitchLeft = pane.right() + 1;
        m_pitchRight = -1;
        for (int y = pane.top(); y <= pane.bottom(); ++y)
            for (int x = pane.left(); x <= pane.right(); ++x)
                // Close to the line's own colour: the spectrogram's colour map has light blues too.
                if (distance(m_shot.pixel(x, y), pitchLineColour) <= 30) {
                    rows.push_back(y);
                    m_pitchLeft = std::min(m_pitchLeft, x);
                    m_pitchRight = std::max(m_pitchRight, x);
                }
        m_pitchPixels = static_cast<int>(rows.size());
        if (rows.empty())
            return;
        std::nth_element(rows.begin(), rows.begin() + long(rows.size() / 2), rows.end());
        m_pitchFrequency = PanePoints::frequencyAt(m_spectrogram, rows[rows.size() / 2]).value_or(0.0);
    }

    void findWaveformBand()
    {
        if (!m_rulerFound)
            return;
        const QRect& ruler = m_ruler.rect;
        for (int x = ruler.left(); x <= ruler.right(); ++x) {
            int count = 0;
            for (int y = ruler.top(); y <= ruler.bottom(); ++y) {
                const QRgb c = m_shot.pixel(x, y);
                count += std::any_of(std::begin(waveformColours), std::end(waveformColours),
                                     [&](QRgb w) { return distance(c, w) <= 30; })
                             ? 1
                             : 0;
            }
            if (count < 10)
                continue;
            ++m_bandColumns;
            // A column's worth either side: the band's edge pixels are shared with their neighbours.
            m_bandOutside += x < m_takeLeft - 1 || x > m_takeRight + 1 ? 1 : 0;
        }
    }

    QImage m_shot;
    std::string m_problem;
    ProgramState::Pane m_spectrogram;
    ProgramState::Pane m_ruler;
    bool m_spectrogramFound = false;
    bool m_rulerFound = false;
    double m_columnsHeld = -1.0;
    int m_columnsAcross = -1;
    double m_columnsOfTake = 0.0;
    int m_pitchPixels = 0;
    double m_pitchFrequency = 0.0;
    int m_pitchLeft = 0;
    int m_pitchRight = -1;
    int m_takeLeft = 0;
    int m_takeRight = -1;
    int m_bandColumns = 0;
    int m_bandOutside = 0;
};
