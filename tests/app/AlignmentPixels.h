#pragma once
// Whether the spectrogram, the pitch line and the waveform of the real program show the same
// moment at the same time, read from a screenshot of its main window in the built-in layout and
// colours: the vibrato signal's unvoiced gap (4.75 .. 5.25 s of the shared test signal) is found
// in each of the three, and each is converted to seconds through the time axis drawn under its
// own pane.
//
// The axes are read as a user reads them: an axis is a long light line with ticks; the longest
// ticks carry labels, which are read glyph by glyph against the digits of the scale font drawn
// here (the system's sans serif, as the program's "Arial" resolves to it), and a straight line
// through (pixel, value) of the labels read is the axis (logarithmic for the frequency scale).
// The time axes are the horizontal ones with non-negative labels: the upper one is the
// spectrogram's, the lowest the time ruler's (the waveform). The frequency scale is the vertical
// axis left of the spectrogram pane.
//
//   the spectrogram's gap: the longest run of pane columns with hardly a dark pixel (the noise
//     fills every row, a voiced column is dark between its harmonics, also where the selection
//     tints it);
//   the pitch line's gap: the longest run of columns without the line's colour between its
//     first and last column;
//   the waveform's gap: the longest run of columns of the ruler with (almost) no pixel of the
//     waveform's warm colours,
//     between the first and the last column the signal colours.
//
// Each gap is compared by its centre, which the analysis windows widen or narrow alike at both
// ends: two panes agree when their centres lie within one analysis column (one pixel column of
// the spectrogram, whose columns are one per pixel) plus half a pixel of each pane.
//
// Use: AlignmentPixels pixels(shot); pixels.agree() and pixels.report() for the message;
// pixels.pitchHz() for the pitch line's median frequency on the frequency scale; pitchRows()
// for comparing two pitch lines column by column.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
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

    /// A linear (or logarithmic) axis read from its labels.
    struct Axis
    {
        bool found = false;
        bool vertical = false;
        bool logarithmic = false;
        int line = 0; ///< row of a horizontal axis' line, column of a vertical one's
        int from = 0; ///< first pixel of the line along the axis
        int to = 0;   ///< one past its last pixel
        double a = 0.0;
        double b = 0.0; ///< value (or log10 value) = a + b * pixel
        std::vector<std::pair<int, double>> labels; ///< (pixel, value) of the labels used
        double valueAt(double pixel) const
        {
            const double v = a + b * pixel;
            return logarithmic ? std::pow(10.0, v) : v;
        }
        double pixelAt(double value) const
        {
            const double v = logarithmic ? std::log10(value) : value;
            return b != 0.0 ? (v - a) / b : 0.0;
        }
        /// Value per pixel along the axis (for a linear axis).
        double step() const { return std::abs(b); }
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

    explicit AlignmentPixels(const QImage& shot) : m_shot(shot.convertToFormat(QImage::Format_RGB32))
    {
        if (m_shot.isNull())
            return;
        readAxes();
        if (!m_spectrogramAxis.found)
            return;
        findSpectrogramPane();
        findSpectrogramGap();
        findPitchLine();
        if (m_rulerAxis.found)
            findWaveformGap();
    }

    const Axis& spectrogramAxis() const { return m_spectrogramAxis; }
    const Axis& rulerAxis() const { return m_rulerAxis; }
    const Axis& frequencyAxis() const { return m_frequencyAxis; }
    const Gap& spectrogramGap() const { return m_spectrogramGap; }
    const Gap& pitchGap() const { return m_pitchGap; }
    const Gap& waveformGap() const { return m_waveformGap; }
    QRect spectrogramPane() const { return m_pane; }

    /// Seconds of one analysis column: one pixel of the spectrogram pane.
    double columnSeconds() const { return m_spectrogramAxis.step(); }

    /// Half the spectrogram's analysis window at the default settings: three periods of the lowest
    /// analysed frequency (65 Hz). A column whose window holds both the noise and the voice reads as
    /// either, depending on the level and frequency range shown (seen: a frequency zoom moves the
    /// gap's end by three columns while its start stays).
    static constexpr double spectrogramHalfWindow = 1.5 / 65.0;

    /// Two gap centres within one analysis column plus half a pixel of each pane.
    double tolerance(bool withWaveform) const
    {
        return columnSeconds() * 1.5 + (withWaveform ? 0.5 * m_rulerAxis.step() : 0.5 * columnSeconds());
    }

    /// tolerance() for a comparison with the spectrogram's gap centre: each edge may lie anywhere
    /// from half a window before to half a window after the signal's, so the centre may too.
    double spectrogramTolerance(bool withWaveform) const
    {
        return tolerance(withWaveform) + spectrogramHalfWindow;
    }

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
        if (!m_frequencyAxis.found)
            return 0.0;
        std::vector<double> rows;
        for (double r : m_pitchRows)
            if (r >= 0.0)
                rows.push_back(r);
        if (rows.size() < 20)
            return 0.0;
        std::nth_element(rows.begin(), rows.begin() + long(rows.size() / 2), rows.end());
        return m_frequencyAxis.valueAt(rows[rows.size() / 2]);
    }

    std::string report() const
    {
        std::ostringstream out;
        out.precision(4);
        auto axis = [&](const char* name, const Axis& a) {
            out << name << (a.found ? "" : " (not found)") << " line " << a.line << " pixels " << a.from << ".."
                << a.to << " labels";
            for (const auto& [pixel, value] : a.labels)
                out << " " << value << "@" << pixel;
            if (a.found)
                out << " (" << a.valueAt(a.from) << " .. " << a.valueAt(a.to) << ")";
            out << "; ";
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
        axis("spectrogram axis", m_spectrogramAxis);
        axis("ruler axis", m_rulerAxis);
        axis("frequency axis", m_frequencyAxis);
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

    static int spread(QRgb c)
    {
        return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
    }
    static int distance(QRgb a, QRgb b)
    {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }
    /// Light grey: axis lines, ticks and label text.
    /// The waveform's orange and yellow; not the selection's blue tint nor a cursor's green.
    static bool warm(QRgb c) { return qRed(c) - qBlue(c) > 60; }
    static bool light(QRgb c) { return spread(c) <= 24 && qRed(c) + qGreen(c) + qBlue(c) > 450; }
    /// Label text, antialiased edges included.
    static bool ink(QRgb c) { return spread(c) <= 24 && (qRed(c) + qGreen(c) + qBlue(c)) / 3 >= 110; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_shot.width() && y < m_shot.height(); }
    bool lightAt(int x, int y) const { return inside(x, y) && light(m_shot.pixel(x, y)); }
    bool inkAt(int x, int y) const { return inside(x, y) && ink(m_shot.pixel(x, y)); }

    // ---- glyphs ----

    /// A binary glyph cropped to its ink.
    struct Glyph
    {
        int width = 0;
        int height = 0;
        int top = 0; ///< its top row relative to the label band
        std::vector<bool> bits;
        bool at(int x, int y) const
        {
            return x >= 0 && y >= 0 && x < width && y < height && bits[std::size_t(y * width + x)];
        }
    };

    static Glyph crop(const QImage& image, const QRect& box, bool (*isInk)(QRgb))
    {
        int left = box.right() + 1, right = box.left() - 1, top = box.bottom() + 1, bottom = box.top() - 1;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (x >= 0 && y >= 0 && x < image.width() && y < image.height() && isInk(image.pixel(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        Glyph g;
        if (left > right)
            return g;
        g.width = right - left + 1;
        g.height = bottom - top + 1;
        g.top = top - box.top();
        g.bits.resize(std::size_t(g.width * g.height));
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.bits[std::size_t(y * g.width + x)] = isInk(image.pixel(left + x, top + y));
        return g;
    }

    /// Differing pixels of two glyphs laid over each other at their centres (best of the small
    /// shifts), per pixel of the larger box; large when their sizes differ by more than a pixel or two.
    static double mismatch(const Glyph& a, const Glyph& b)
    {
        if (a.width == 0 || b.width == 0 || std::abs(a.width - b.width) > 2 || std::abs(a.height - b.height) > 2)
            return 1e9;
        const int w = std::max(a.width, b.width);
        const int h = std::max(a.height, b.height);
        double best = 1e9;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int ox = (w - a.width) / 2 + dx;
                const int oy = (h - a.height) / 2 + dy;
                const int px = (w - b.width) / 2;
                const int py = (h - b.height) / 2;
                int wrong = 0;
                int inked = 0;
                for (int y = -1; y <= h; ++y)
                    for (int x = -1; x <= w; ++x) {
                        const bool inA = a.at(x - ox, y - oy);
                        const bool inB = b.at(x - px, y - py);
                        wrong += inA != inB ? 1 : 0;
                        inked += inA ? 1 : 0;
                        inked += inB ? 1 : 0;
                    }
                best = std::min(best, inked > 0 ? 2.0 * wrong / inked : 1e9);
            }
        return best;
    }

    /// The point, the colon and the minus by their shape and place among the digits (too small
    /// for a pixel comparison); 0 for a glyph of digit size.
    static QChar smallGlyph(const Glyph& g, int digitTop, int digitBottom)
    {
        const int digitHeight = digitBottom - digitTop;
        if (g.height >= digitHeight / 2 && g.width <= 3) {
            // Two dots one above the other: a colon.
            int blankRows = 0;
            for (int y = 1; y + 1 < g.height; ++y) {
                bool any = false;
                for (int x = 0; x < g.width; ++x)
                    any = any || g.at(x, y);
                blankRows += any ? 0 : 1;
            }
            return blankRows >= 2 ? QLatin1Char(':') : QChar();
        }
        if (g.height > 3 || g.width > digitHeight / 2 + 1)
            return QChar();
        if (g.top + g.height >= digitBottom - 1 && g.width <= 3)
            return QLatin1Char('.');
        if (g.width >= 3 && g.top > digitTop + 2 && g.top + g.height < digitBottom - 2)
            return QLatin1Char('-');
        return QChar();
    }

    /// The digits of the scale font at a pixel size whose digits are
    /// `digitHeight` rows high.
    const std::map<QChar, Glyph>& templates(int digitHeight)
    {
        auto found = m_templates.find(digitHeight);
        if (found != m_templates.end())
            return found->second;
        std::map<QChar, Glyph> best;
        int bestDifference = std::numeric_limits<int>::max();
        for (int size = 6; size <= 30; ++size) {
            std::map<QChar, Glyph> set;
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(size);
            for (QChar c : QStringLiteral("0123456789")) {
                QImage image(size * 2, size * 2, QImage::Format_RGB32);
                image.fill(QColor(36, 36, 36));
                QPainter painter(&image);
                painter.setFont(font);
                painter.setPen(QColor(230, 230, 230));
                painter.drawText(QRect(0, 0, size * 2, size * 2), Qt::AlignCenter, QString(c));
                painter.end();
                set[c] = crop(image, image.rect(), &ink);
            }
            const int difference = std::abs(set[QLatin1Char('0')].height - digitHeight);
            if (difference < bestDifference) {
                bestDifference = difference;
                best = set;
            }
        }
        return m_templates.emplace(digitHeight, std::move(best)).first->second;
    }

    /// Reads the glyphs of a label: columns of `band` split at blank columns. Empty when a glyph
    /// matches nothing well.
    std::optional<double> readLabel(const QRect& band)
    {
        std::vector<QRect> boxes;
        int start = -1;
        for (int x = band.left(); x <= band.right() + 1; ++x) {
            bool any = false;
            for (int y = band.top(); x <= band.right() && y <= band.bottom() && !any; ++y)
                any = inkAt(x, y);
            if (any && start < 0)
                start = x;
            if (!any && start >= 0) {
                boxes.push_back(QRect(QPoint(start, band.top()), QPoint(x - 1, band.bottom())));
                start = -1;
            }
        }
        if (boxes.empty() || boxes.size() > 8)
            return std::nullopt;
        std::vector<Glyph> glyphs;
        int digitHeight = 0;
        int digitTop = std::numeric_limits<int>::max();
        int digitBottom = 0;
        for (const QRect& box : boxes) {
            glyphs.push_back(crop(m_shot, box, &ink));
            const Glyph& g = glyphs.back();
            digitHeight = std::max(digitHeight, g.height);
            digitTop = std::min(digitTop, g.top);
            digitBottom = std::max(digitBottom, g.top + g.height);
        }
        const std::map<QChar, Glyph>& set = templates(digitHeight);
        QString text;
        for (const Glyph& g : glyphs) {
            if (const QChar small = smallGlyph(g, digitTop, digitBottom); !small.isNull()) {
                text += small;
                continue;
            }
            QChar bestChar;
            double bestScore = 1e9;
            for (const auto& [c, t] : set) {
                if (!c.isDigit())
                    continue;
                const double score = mismatch(g, t);
                if (score < bestScore) {
                    bestScore = score;
                    bestChar = c;
                }
            }
            if (bestScore > 0.4)
                return std::nullopt;
            text += bestChar;
        }
        // Times read m:ss past a minute.
        const QStringList parts = text.split(QLatin1Char(':'));
        bool ok = false;
        double value = 0.0;
        if (parts.size() == 2) {
            bool okSeconds = false;
            value = parts[0].toInt(&ok) * 60.0 + parts[1].toDouble(&okSeconds);
            ok = ok && okSeconds;
        } else {
            value = text.toDouble(&ok);
        }
        if (!ok)
            return std::nullopt;
        return value;
    }

    // ---- axes ----

    /// Fits value (or log10 value) = a + b * pixel through the labels, dropping misread ones: the
    /// line through the pair of labels most others agree with, refitted on those.
    static bool fit(Axis& axis, std::vector<std::pair<int, double>> labels)
    {
        if (axis.logarithmic) {
            std::vector<std::pair<int, double>> positive;
            for (const auto& [p, v] : labels)
                if (v > 0.0)
                    positive.emplace_back(p, std::log10(v));
            labels = positive;
        }
        if (labels.size() < 3)
            return false;
        std::vector<std::pair<int, double>> best;
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                if (labels[i].first == labels[j].first)
                    continue;
                const double b = (labels[j].second - labels[i].second) / (labels[j].first - labels[i].first);
                const double a = labels[i].second - b * labels[i].first;
                std::vector<std::pair<int, double>> agreeing;
                for (const auto& l : labels)
                    if (std::abs(a + b * l.first - l.second) <= 1.5 * std::abs(b))
                        agreeing.push_back(l);
                if (agreeing.size() > best.size())
                    best = agreeing;
            }
        if (best.size() < 3)
            return false;
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (const auto& [p, v] : best) {
            sx += p;
            sy += v;
            sxx += double(p) * p;
            sxy += p * v;
        }
        const double n = double(best.size());
        const double d = n * sxx - sx * sx;
        if (d == 0.0)
            return false;
        axis.b = (n * sxy - sx * sy) / d;
        axis.a = (sy - axis.b * sx) / n;
        axis.labels.clear();
        for (const auto& [p, v] : best)
            axis.labels.emplace_back(p, axis.logarithmic ? std::pow(10.0, v) : v);
        axis.found = true;
        return true;
    }

    /// Tick lengths below (horizontal) or left of (vertical) an axis line; lines longer than a
    /// tick (pane borders) count as none.
    std::vector<int> tickLengths(bool vertical, int line, int from, int to) const
    {
        std::vector<int> lengths;
        for (int p = from; p < to; ++p) {
            int n = 0;
            while (n < 10 && (vertical ? lightAt(line - 1 - n, p) : lightAt(p, line + 1 + n)))
                ++n;
            lengths.push_back(n >= 8 ? 0 : n);
        }
        return lengths;
    }

    /// Reads the axis on a light line; labels under (horizontal) or left of (vertical) its
    /// longest ticks.
    std::optional<Axis> readAxis(bool vertical, int line, int from, int to, bool logarithmic)
    {
        const std::vector<int> lengths = tickLengths(vertical, line, from, to);
        const int longest = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
        if (longest < 2)
            return std::nullopt;
        Axis axis;
        axis.vertical = vertical;
        axis.logarithmic = logarithmic;
        axis.line = line;
        axis.from = from;
        axis.to = to;
        std::vector<std::pair<int, double>> labels;
        const int textHeight = 16;
        for (int i = 0; i < int(lengths.size()); ++i) {
            if (lengths[std::size_t(i)] != longest)
                continue;
            const int p = from + i;
            QRect band;
            if (vertical) {
                // Right-aligned left of the tick, centred on it.
                const int right = line - longest - 2;
                int left = right;
                for (int gap = 0; left > right - 60 && gap <= 3; --left) {
                    bool any = false;
                    for (int y = p - textHeight / 2; y <= p + textHeight / 2 && !any; ++y)
                        any = inkAt(left - 1, y);
                    gap = any ? 0 : gap + 1;
                }
                band = QRect(QPoint(left, p - textHeight / 2), QPoint(right, p + textHeight / 2));
            } else {
                // Centred under the tick.
                const int top = line + longest + 1;
                int left = p;
                int right = p;
                auto columnInk = [&](int x) {
                    for (int y = top; y < top + textHeight; ++y)
                        if (inkAt(x, y))
                            return true;
                    return false;
                };
                for (int gap = 0; left > p - 40 && gap <= 2; --left)
                    gap = columnInk(left - 1) ? 0 : gap + 1;
                for (int gap = 0; right < p + 40 && gap <= 2; ++right)
                    gap = columnInk(right + 1) ? 0 : gap + 1;
                band = QRect(QPoint(left, top), QPoint(right, top + textHeight - 1));
            }
            if (const std::optional<double> value = readLabel(band))
                labels.emplace_back(p, *value);
        }
        if (!fit(axis, labels))
            return std::nullopt;
        return axis;
    }

    void readAxes()
    {
        std::vector<Axis> times;
        const int w = m_shot.width();
        const int h = m_shot.height();
        // Horizontal light lines of 150 pixels or more.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w;) {
                if (!lightAt(x, y)) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < w && lightAt(x, y))
                    ++x;
                if (x - start < 150)
                    continue;
                const std::optional<Axis> axis = readAxis(false, y, start, x, false);
                if (!axis)
                    continue;
                bool negative = false;
                for (const auto& label : axis->labels)
                    negative = negative || label.second < 0.0;
                if (!negative && axis->b > 0.0)
                    times.push_back(*axis);
            }
        }
        if (times.size() < 1)
            return;
        std::sort(times.begin(), times.end(), [](const Axis& a, const Axis& b) { return a.line < b.line; });
        m_spectrogramAxis = times.front();
        if (times.size() >= 2)
            m_rulerAxis = times.back();
        // The frequency scale: a vertical light line of 100 pixels or more left of the
        // spectrogram pane's first column.
        for (int x = std::max(0, m_spectrogramAxis.from - 6); x <= m_spectrogramAxis.from + 2 && x < w; ++x) {
            for (int y = 0; y < m_spectrogramAxis.line;) {
                if (!lightAt(x, y)) {
                    ++y;
                    continue;
                }
                const int start = y;
                while (y < h && lightAt(x, y))
                    ++y;
                if (y - start < 100)
                    continue;
                if (const std::optional<Axis> axis = readAxis(true, x, start, y, true); axis && axis->b < 0.0) {
                    m_frequencyAxis = *axis;
                    return;
                }
            }
        }
    }

    // ---- panes and gaps ----

    void findSpectrogramPane()
    {
        // Its columns are the time axis' line; its rows end above the line and begin at the top
        // of the frequency scale (or, without one, where the window's background begins).
        const int left = m_spectrogramAxis.from + 1;
        const int right = m_spectrogramAxis.to - 2;
        const int bottom = m_spectrogramAxis.line - 2;
        int top = bottom;
        if (m_frequencyAxis.found) {
            top = m_frequencyAxis.from;
        } else {
            const QRgb background = m_shot.pixel(2, bottom);
            const int mid = (left + right) / 2;
            while (top > 0 && distance(m_shot.pixel(mid, top - 1), background) > 6)
                --top;
        }
        m_pane = QRect(QPoint(left, top), QPoint(right, bottom));
    }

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

    static Gap gapOf(const Axis& axis, std::pair<int, int> run, int minimumColumns)
    {
        Gap g;
        if (run.first < 0 || run.second - run.first + 1 < minimumColumns)
            return g;
        g.found = true;
        g.firstColumn = run.first;
        g.lastColumn = run.second;
        g.start = axis.valueAt(run.first - 0.5);
        g.end = axis.valueAt(run.second + 0.5);
        return g;
    }

    void findSpectrogramGap()
    {
        std::vector<bool> noise;
        for (int x = m_pane.left(); x <= m_pane.right(); ++x) {
            int dark = 0;
            for (int y = m_pane.top(); y <= m_pane.bottom(); ++y) {
                const QRgb c = m_shot.pixel(x, y);
                // Dark also under the selection's tint (a dark blue), which the noise never is.
                dark += std::max({qRed(c), qGreen(c), qBlue(c)}) < 90 ? 1 : 0;
            }
            // A voiced column is dark over more than half its rows, one of the gap hardly anywhere.
            noise.push_back(dark < m_pane.height() / 4);
        }
        m_spectrogramGap = gapOf(m_spectrogramAxis, longestRun(m_pane.left(), m_pane.right() + 1, noise), 3);
    }

    void findPitchLine()
    {
        m_pitchRows.assign(std::size_t(m_pane.width()), -1.0);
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
        m_pitchGap = gapOf(m_spectrogramAxis, longestRun(first, last + 1, none), 3);
    }

    void findWaveformGap()
    {
        const int top = std::max(m_spectrogramAxis.line + 30, m_rulerAxis.line - 160);
        const int bottom = m_rulerAxis.line - 3;
        std::vector<int> counts;
        for (int x = m_rulerAxis.from; x < m_rulerAxis.to; ++x) {
            int coloured = 0;
            for (int y = top; y <= bottom; ++y)
                coloured += warm(m_shot.pixel(x, y)) ? 1 : 0;
            counts.push_back(coloured);
        }
        // The signal's own columns: a take shorter than the ruler leaves it empty after its end,
        // which is no gap of the signal.
        // A cursor or frame line is a column or two wide: the signal is where three in a row are drawn.
        const int n = int(counts.size());
        auto drawnFrom = [&](int i) { return i >= 0 && i + 2 < n && counts[std::size_t(i)] > 3 &&
                                             counts[std::size_t(i + 1)] > 3 && counts[std::size_t(i + 2)] > 3; };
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
        m_waveformGap = gapOf(m_rulerAxis, longestRun(m_rulerAxis.from + first, m_rulerAxis.from + last + 1, flat), 3);
    }

    QImage m_shot;
    std::map<int, std::map<QChar, Glyph>> m_templates;
    Axis m_spectrogramAxis;
    Axis m_rulerAxis;
    Axis m_frequencyAxis;
    QRect m_pane;
    Gap m_spectrogramGap;
    Gap m_pitchGap;
    Gap m_waveformGap;
    std::vector<double> m_pitchRows;
};
