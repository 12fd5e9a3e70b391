#pragma once
// Whether the spectrogram, the pitch line and the waveform of the real program show the same
// moment at the same time: the vibrato signal's unvoiced gap (4.75 .. 5.25 s of the shared test
// signal) is found in what each of the three DRAWS in a screenshot of its main window (built-in
// layout and colours), and each is converted to seconds through the time axis drawn under or
// along its own pane. Where the panes lie and how their axes map pixels to seconds and hertz
// the program tells itself (ProgramState: each pane's rectangle and facts); nothing is read from
// the labels.
//
//   the spectrogram's gap: the longest run of pane columns with hardly a pixel of the colour
//     map's warm upper colours (a voiced column shows them in its harmonic bands, inside a
//     selection as outside; the weak noise of the gap fades into the background), between the
//     voice's first and last column, in seconds of the time scale under the spectrogram;
//   the pitch line's gap: the longest run of columns without the line's colour between its
//     first and last column, on the same time scale;
//   the waveform's gap: the longest run of the time ruler's columns with (almost) no pixel of the
//     waveform's warm colours, between the first and the last column the signal colours, in
//     seconds of the time ruler's own mapping.
//
// Each gap is compared by its centre, which the analysis windows widen or narrow alike at both
// ends: two panes agree when their centres lie within one analysis column (one pixel column of
// the spectrogram, whose columns are one per pixel) plus half a pixel of each pane.
//
// Use: AlignmentPixels::Layout layout = AlignmentPixels::Layout::of(document, windowOrigin);
// AlignmentPixels pixels(shot, layout); pixels.agree() and pixels.report() for the message;
// pixels.pitchHz() for the pitch line's median frequency on the frequency scale; pitchRows() for
// comparing two pitch lines column by column.
#include "ProgramState.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class AlignmentPixels
{
public:
    /// The truth of the shared vibrato signal.
    static constexpr double gapStart = 4.75;
    static constexpr double gapEnd = 5.25;

    /// A pane's time axis from its facts, in the screenshot's pixel coordinates: the time at a
    /// pixel edge (pixel c spans [c, c + 1)).
    struct TimeAxis
    {
        bool found = false;
        bool horizontal = true;
        int edge = 0;          ///< the pane's leading edge (its left, or top)
        double start = 0.0;    ///< seconds there
        double perPixel = 0.0; ///< seconds per pixel
        double timeAt(double coordinate) const { return start + (coordinate - edge) * perPixel; }
        double coordinateOf(double seconds) const { return perPixel != 0.0 ? edge + (seconds - start) / perPixel : 0.0; }
        double step() const { return std::abs(perPixel); }

        static TimeAxis of(const ProgramState::Pane& pane, QPoint origin)
        {
            TimeAxis a;
            const ProgramState::Facts& f = pane.facts;
            a.horizontal = f.text(QStringLiteral("time axis")) == QStringLiteral("horizontal");
            a.edge = a.horizontal ? pane.rect.left() - origin.x() : pane.rect.top() - origin.y();
            a.start = f.number(QStringLiteral("time start"));
            a.perPixel = f.number(QStringLiteral("seconds per pixel"));
            a.found = f.has(QStringLiteral("time axis")) && std::isfinite(a.start) && std::isfinite(a.perPixel) &&
                      a.perPixel > 0.0;
            return a;
        }
    };

    /// A frequency axis standing up from its facts, over the rows of its pane in the screenshot:
    /// the low frequency at the pane's bottom edge, the high one at its top edge.
    struct FrequencyAxis
    {
        bool found = false;
        bool logarithmic = true;
        int top = 0;     ///< first row of the pane
        int bottom = -1; ///< last row
        double low = 0.0;
        double high = 0.0;
        double fractionOf(double f) const
        {
            return logarithmic ? std::log(f / low) / std::log(high / low) : (f - low) / (high - low);
        }
        /// The frequency at a row's centre.
        double frequencyAt(double row) const
        {
            const double fraction = (bottom + 1.0 - (row + 0.5)) / double(bottom - top + 1);
            return logarithmic ? low * std::pow(high / low, fraction) : low + fraction * (high - low);
        }
        /// The row whose centre shows `f` (unrounded).
        double rowOf(double f) const { return bottom + 0.5 - fractionOf(f) * double(bottom - top + 1); }

        static FrequencyAxis of(const ProgramState::Pane& pane, QPoint origin)
        {
            FrequencyAxis a;
            const ProgramState::Facts& f = pane.facts;
            a.logarithmic = f.text(QStringLiteral("frequency scale")) == QStringLiteral("logarithmic");
            a.top = pane.rect.top() - origin.y();
            a.bottom = pane.rect.bottom() - origin.y();
            a.low = f.number(QStringLiteral("frequency low"));
            a.high = f.number(QStringLiteral("frequency high"));
            a.found = f.text(QStringLiteral("frequency axis")) == QStringLiteral("vertical") && a.low > 0.0 &&
                      a.high > a.low;
            return a;
        }
    };

    /// Where the three panes lie in the screenshot and the axes they are read on; `problem` says
    /// what the program's state lacked (empty when nothing; a layout without a time ruler has no
    /// waveform gap, which agree() then misses).
    struct Layout
    {
        QRect spectrogram;
        QRect ruler;
        QRect frequencyScale;
        TimeAxis spectrogramAxis; ///< the time scale under the spectrogram
        TimeAxis rulerAxis;       ///< the time ruler's own
        FrequencyAxis frequencyAxis; ///< the frequency scale beside the spectrogram
        std::string problem;

        bool complete() const { return problem.empty(); }

        /// The layout of `document` in a screenshot of the window whose top left is at `origin`
        /// on the screen.
        static Layout of(const ProgramState::Document& document, QPoint origin)
        {
            Layout l;
            const ProgramState::Pane* spectrogram = document.pane(QStringLiteral("Spectrogram"));
            if (spectrogram == nullptr) {
                l.problem = "the document shows no spectrogram";
                return l;
            }
            l.spectrogram = spectrogram->rect.translated(-origin);
            // The time ruler (its waveform's gap) when the layout shows it.
            if (const ProgramState::Pane* ruler = document.pane(QStringLiteral("Time ruler"))) {
                l.ruler = ruler->rect.translated(-origin);
                l.rulerAxis = TimeAxis::of(*ruler, origin);
            }
            // The time scale drawn under the spectrogram: the nearest below it across its columns.
            const ProgramState::Pane* scale = nullptr;
            for (const ProgramState::Pane* p : document.panesNamed(QStringLiteral("Time scale"))) {
                const bool under = p->rect.top() > spectrogram->rect.bottom() - 2 &&
                                   p->rect.left() <= spectrogram->rect.left() + 2 &&
                                   p->rect.right() >= spectrogram->rect.right() - 2;
                if (under && (scale == nullptr || p->rect.top() < scale->rect.top()))
                    scale = p;
            }
            // The frequency scale beside it: the nearest left of it across its rows.
            const ProgramState::Pane* frequency = nullptr;
            for (const ProgramState::Pane* p : document.panesNamed(QStringLiteral("Frequency scale"))) {
                const bool beside = p->rect.right() < spectrogram->rect.left() + 2 &&
                                    std::abs(p->rect.top() - spectrogram->rect.top()) <= 2;
                if (beside && (frequency == nullptr || p->rect.right() > frequency->rect.right()))
                    frequency = p;
            }
            if (scale == nullptr)
                l.problem += "no time scale under the spectrogram; ";
            else
                l.spectrogramAxis = TimeAxis::of(*scale, origin);
            if (frequency == nullptr)
                l.problem += "no frequency scale beside the spectrogram; ";
            else {
                l.frequencyAxis = FrequencyAxis::of(*frequency, origin);
                l.frequencyScale = frequency->rect.translated(-origin);
            }
            if (scale != nullptr && !l.spectrogramAxis.found)
                l.problem += "the spectrogram's time scale has no time facts; ";
            if (frequency != nullptr && !l.frequencyAxis.found)
                l.problem += "the frequency scale has no frequency facts; ";
            return l;
        }
    };

    /// A gap in seconds of a pane's own time axis.
    struct Gap
    {
        bool found = false;
        int firstColumn = 0;
        int lastColumn = 0;
        double start = 0.0;
        double end = 0.0;
        double centre() const { return (start + end) / 2.0; }
        double width() const { return end - start; }
    };

    AlignmentPixels(const QImage& shot, const Layout& layout)
        : m_shot(shot.convertToFormat(QImage::Format_RGB32)), m_layout(layout)
    {
        if (m_shot.isNull() || !layout.complete())
            return;
        m_pane = layout.spectrogram.intersected(m_shot.rect());
        findSpectrogramGap();
        findPitchLine();
        if (layout.rulerAxis.found)
            findWaveformGap();
    }

    const Layout& layout() const { return m_layout; }
    const TimeAxis& spectrogramAxis() const { return m_layout.spectrogramAxis; }
    const TimeAxis& rulerAxis() const { return m_layout.rulerAxis; }
    const FrequencyAxis& frequencyAxis() const { return m_layout.frequencyAxis; }
    const Gap& spectrogramGap() const { return m_spectrogramGap; }
    const Gap& pitchGap() const { return m_pitchGap; }
    const Gap& waveformGap() const { return m_waveformGap; }
    QRect spectrogramPane() const { return m_pane; }

    /// Seconds of one analysis column: one pixel of the spectrogram pane.
    double columnSeconds() const { return m_layout.spectrogramAxis.step(); }

    /// Half the spectrogram's analysis window at the default settings: three periods of the lowest
    /// analysed frequency (65 Hz). A column whose window holds both the noise and the voice reads as
    /// either, depending on the level and frequency range shown (seen: a frequency zoom moves the
    /// gap's end by three columns while its start stays).
    static constexpr double spectrogramHalfWindow = 1.5 / 65.0;

    /// Two gap centres within one analysis column plus half a pixel of each pane.
    double tolerance(bool withWaveform) const
    {
        return columnSeconds() * 1.5 + (withWaveform ? 0.5 * m_layout.rulerAxis.step() : 0.5 * columnSeconds());
    }

    /// tolerance() for a comparison with the spectrogram's gap centre: each edge may lie anywhere
    /// from half a window before to half a window after the signal's, so the centre may too.
    double spectrogramTolerance(bool withWaveform) const { return tolerance(withWaveform) + spectrogramHalfWindow; }

    /// All three gaps found, of about the signal's width, and their centres agree.
    bool agree() const
    {
        if (!m_spectrogramGap.found || !m_pitchGap.found || !m_waveformGap.found)
            return false;
        for (const Gap* g : {&m_spectrogramGap, &m_pitchGap, &m_waveformGap})
            if (!(g->width() > 0.5 * (gapEnd - gapStart) && g->width() < 1.5 * (gapEnd - gapStart)))
                return false;
        const double s = m_spectrogramGap.centre();
        const double p = m_pitchGap.centre();
        const double w = m_waveformGap.centre();
        return std::abs(s - p) <= spectrogramTolerance(false) && std::abs(s - w) <= spectrogramTolerance(true) &&
               std::abs(p - w) <= tolerance(true);
    }

    /// agree(), and the gaps lie where the signal has it (centre within the same tolerance).
    bool agreeWithTruth(double start = gapStart, double end = gapEnd) const
    {
        const double truth = (start + end) / 2.0;
        return agree() && std::abs(m_spectrogramGap.centre() - truth) <= spectrogramTolerance(false) &&
               std::abs(m_waveformGap.centre() - truth) <= tolerance(true) &&
               std::abs(m_pitchGap.centre() - truth) <= tolerance(false);
    }

    /// The pitch line's mean row in each spectrogram pane column (-1 where it has none).
    const std::vector<double>& pitchRows() const { return m_pitchRows; }
    /// The pitch line's median frequency on the frequency scale; 0 without line or scale.
    double pitchHz() const
    {
        if (!m_layout.frequencyAxis.found)
            return 0.0;
        std::vector<double> rows;
        for (double r : m_pitchRows)
            if (r >= 0.0)
                rows.push_back(r);
        if (rows.size() < 20)
            return 0.0;
        std::nth_element(rows.begin(), rows.begin() + long(rows.size() / 2), rows.end());
        return m_layout.frequencyAxis.frequencyAt(rows[rows.size() / 2]);
    }

    std::string report() const
    {
        std::ostringstream out;
        out.precision(5);
        if (!m_layout.complete())
            out << "layout: " << m_layout.problem << "; ";
        auto axis = [&](const char* name, const TimeAxis& a) {
            out << name << (a.found ? "" : " (none)") << " from " << a.start << " s at " << a.edge << ", "
                << a.perPixel << " s per pixel; ";
        };
        auto gap = [&](const char* name, const Gap& g) {
            out << name << " gap";
            if (g.found)
                out << " " << g.start << " .. " << g.end << " s (centre " << g.centre() << ", columns "
                    << g.firstColumn << ".." << g.lastColumn << ")";
            else
                out << " not found";
            out << "; ";
        };
        axis("spectrogram's time scale", m_layout.spectrogramAxis);
        axis("time ruler", m_layout.rulerAxis);
        const FrequencyAxis& f = m_layout.frequencyAxis;
        out << "frequency scale" << (f.found ? "" : " (none)") << " " << f.low << " .. " << f.high << " Hz over rows "
            << f.top << ".." << f.bottom << "; ";
        out << "spectrogram pane " << m_pane.left() << "," << m_pane.top() << " " << m_pane.width() << "x"
            << m_pane.height() << "; ";
        gap("spectrogram", m_spectrogramGap);
        gap("pitch line", m_pitchGap);
        gap("waveform", m_waveformGap);
        out << "pitch " << pitchHz() << " Hz; one column " << columnSeconds() << " s";
        return out.str();
    }

private:
    static constexpr QRgb pitchLineColour = 0x47B6F0;

    static int distance(QRgb a, QRgb b)
    {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }
    /// The waveform's orange and yellow and the colour map's upper colours; not the selection's blue
    /// tint nor a cursor's green.
    static bool warm(QRgb c) { return qRed(c) - qBlue(c) > 60; }

    /// The longest run of columns [from, to) for which `inGap` holds.
    static std::pair<int, int> longestRun(int from, int to, const std::vector<bool>& inGap)
    {
        int bestStart = -1, bestLength = 0;
        for (int x = from; x < to;) {
            if (!inGap[std::size_t(x - from)]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < to && inGap[std::size_t(x - from)])
                ++x;
            if (x - start > bestLength) {
                bestLength = x - start;
                bestStart = start;
            }
        }
        return {bestStart, bestStart + bestLength - 1};
    }

    /// The run's columns in seconds of `axis`: from the left edge of its first column to the right
    /// edge of its last.
    static Gap gapOf(const TimeAxis& axis, std::pair<int, int> run, int minimumColumns)
    {
        Gap g;
        if (run.first < 0 || run.second - run.first + 1 < minimumColumns)
            return g;
        g.found = true;
        g.firstColumn = run.first;
        g.lastColumn = run.second;
        g.start = axis.timeAt(run.first);
        g.end = axis.timeAt(run.second + 1);
        return g;
    }

    void findSpectrogramGap()
    {
        std::vector<bool> noise;
        int first = -1;
        int last = -1;
        for (int x = m_pane.left(); x <= m_pane.right(); ++x) {
            int strong = 0;
            for (int y = m_pane.top(); y <= m_pane.bottom(); ++y)
                strong += warm(m_shot.pixel(x, y)) ? 1 : 0;
            // A voiced column has dozens of such rows; the noise, the cursor line and the pitch
            // line have none.
            noise.push_back(strong < 3);
            if (!noise.back()) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        if (first < 0)
            return;
        // Only between the voice's first and last columns: a take shorter than the pane leaves it
        // empty after its end, which is no gap of the signal.
        const std::vector<bool> between(noise.begin() + (first - m_pane.left()),
                                        noise.begin() + (last - m_pane.left() + 1));
        m_spectrogramGap = gapOf(m_layout.spectrogramAxis, longestRun(first, last + 1, between), 3);
    }

    void findPitchLine()
    {
        m_pitchRows.assign(std::size_t(std::max(0, m_pane.width())), -1.0);
        int first = -1, last = -1;
        for (int x = m_pane.left(); x <= m_pane.right(); ++x) {
            double sum = 0.0;
            int count = 0;
            for (int y = m_pane.top(); y <= m_pane.bottom(); ++y)
                if (distance(m_shot.pixel(x, y), pitchLineColour) <= 30) {
                    sum += y;
                    ++count;
                }
            if (count >= 2) {
                m_pitchRows[std::size_t(x - m_pane.left())] = sum / count;
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0)
            return;
        std::vector<bool> none;
        for (int x = first; x <= last; ++x)
            none.push_back(m_pitchRows[std::size_t(x - m_pane.left())] < 0.0);
        m_pitchGap = gapOf(m_layout.spectrogramAxis, longestRun(first, last + 1, none), 3);
    }

    void findWaveformGap()
    {
        const QRect ruler = m_layout.ruler.intersected(m_shot.rect());
        std::vector<int> counts;
        for (int x = ruler.left(); x <= ruler.right(); ++x) {
            int coloured = 0;
            for (int y = ruler.top(); y <= ruler.bottom(); ++y)
                coloured += warm(m_shot.pixel(x, y)) ? 1 : 0;
            counts.push_back(coloured);
        }
        // The signal's own columns: a take shorter than the ruler leaves it empty after its end,
        // which is no gap of the signal.
        // A cursor or frame line is a column or two wide: the signal is where three in a row are drawn.
        const int n = int(counts.size());
        auto drawnFrom = [&](int i) {
            return i >= 0 && i + 2 < n && counts[std::size_t(i)] > 3 && counts[std::size_t(i + 1)] > 3 &&
                   counts[std::size_t(i + 2)] > 3;
        };
        int first = 0;
        while (first < n && !drawnFrom(first))
            ++first;
        if (first >= n)
            return;
        int last = n - 3;
        while (last > first && !drawnFrom(last))
            --last;
        last += 2;
        std::vector<int> sorted(counts.begin() + first, counts.begin() + last + 1);
        std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
        const int band = sorted[sorted.size() / 2];
        std::vector<bool> flat;
        for (int i = first; i <= last; ++i)
            flat.push_back(counts[std::size_t(i)] <= std::max(3, band / 5));
        m_waveformGap =
            gapOf(m_layout.rulerAxis, longestRun(ruler.left() + first, ruler.left() + last + 1, flat), 3);
    }

    QImage m_shot;
    Layout m_layout;
    QRect m_pane;
    Gap m_spectrogramGap;
    Gap m_pitchGap;
    Gap m_waveformGap;
    std::vector<double> m_pitchRows;
};
