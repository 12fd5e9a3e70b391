#pragma once
// What a screenshot of the real program's main window shows of a voiced signal with one unvoiced
// gap (the shared vibrato signal), in the built-in layout and colours:
// - the time ruler: the band of its waveform colours, the columns the signal covers in it, the
//   gap (a run of columns without the band between them), the selection (the selected background
//   above the band) and the cursor line (below the band);
// - the spectrogram: the row where most columns are drawn in the strong (red) colours of the
//   colour map, which lies in a harmonic band; the columns the voice covers in it, the gap (where
//   only the weak noise is drawn) and the cursor line in the dark rows under that
//   band; in a run of its columns, the band, the pitch line and the selected background.
// Pixel columns are the window's; a missing part is an empty span or -1.
#include "ProgramState.h"

#include <QColor>
#include <QImage>
#include <QPoint>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

class ProgramPanesPixels
{
public:
    /// Columns [first, end).
    struct Span
    {
        int first = -1;
        int end = -1;
        bool empty() const { return end <= first; }
        int length() const { return empty() ? 0 : end - first; }
    };

    /// The narrowest run of columns taken for a gap (lines drawn across a band are narrower).
    static constexpr int minGap = 6;

    /// `spectrogramColumns`, where the caller knows them, are the columns of the spectrogram pane:
    /// beside it the keyboard and the staff light the current note in red at the very row of the
    /// fundamental's band. Without them the whole width is searched.
    explicit ProgramPanesPixels(const QImage& shot) : ProgramPanesPixels(shot, Span()) {}
    ProgramPanesPixels(const QImage& shot, Span spectrogramColumns)
        : m_shot(shot.convertToFormat(QImage::Format_RGB32)), m_spectrogramColumns(spectrogramColumns)
    {
        findRuler();
        findKeyboard();
        findSpectrogram();
    }
    /// A picture of the window whose corner lies at `origin` on the screen, read in the
    /// spectrogram's columns as the program's `state` gives them (spectrogramColumnsOf).
    ProgramPanesPixels(const QImage& shot, const ProgramState::Snapshot& state, QPoint origin)
        : ProgramPanesPixels(shot, spectrogramColumnsOf(state, origin))
    {
    }

    /// The spectrogram pane's columns in a picture of the window whose corner lies at `origin` on
    /// the screen: the pane of the only document the program's state shows; empty without one.
    static Span spectrogramColumnsOf(const ProgramState::Snapshot& state, QPoint origin)
    {
        const ProgramState::Pane* spectrogram =
            state.documents.size() == 1 ? state.documents.front().pane(QStringLiteral("Spectrogram")) : nullptr;
        if (spectrogram == nullptr)
            return {};
        return {spectrogram->rect.left() - origin.x(), spectrogram->rect.right() + 1 - origin.x()};
    }

    // ---- time ruler ----
    const QImage& shot() const { return m_shot; }
    bool rulerFound() const { return m_bandBottom > m_bandTop; }
    int rulerBandTop() const { return m_bandTop; }
    int rulerBandBottom() const { return m_bandBottom; }
    Span rulerContent() const { return m_rulerContent; }
    Span rulerGap() const { return m_rulerGap; }
    Span rulerSelection() const { return m_rulerSelection; }
    int rulerCursor() const { return m_rulerCursor; }
    /// The median number of rows the band covers in a column of the signal.
    int rulerBandHeight() const { return m_bandHeight; }

    // ---- spectrogram ----
    int spectrogramRow() const { return m_spectrogramRow; }
    Span spectrogramContent() const { return m_spectrogramContent; }
    Span spectrogramGap() const { return m_spectrogramGap; }
    int spectrogramCursor() const { return m_spectrogramCursor; }

    /// What the spectrogram shows in a run of its columns: how many show the harmonic band's
    /// strong colours at its row, how many the pitch line's colour, and how many the selected
    /// background. The band's row may lie in any harmonic, so the line (on the fundamental) and the
    /// dark rows are looked for from just above that row down to the pane's bottom.
    struct Columns
    {
        int count = 0;
        int strong = 0;
        int pitchLine = 0;
        int selected = 0;
    };
    Columns spectrogramColumns(Span columns) const
    {
        Columns c;
        const int row = m_spectrogramRow;
        if (row < 0)
            return c;
        const int bottom = spectrogramBottom();
        for (int x = std::max(0, columns.first); x < std::min(m_shot.width(), columns.end); ++x) {
            ++c.count;
            int reds = 0;
            bool line = false;
            int dark = 0;
            for (int y = std::max(0, row - 30); y < bottom; ++y) {
                const QRgb p = m_shot.pixel(x, y);
                if (y >= row - 3 && y <= row + 3)
                    reds += isRed(x, y) ? 1 : 0;
                line = line || distance(p, pitchLineColour) <= 40;
                dark += distance(p, selectedBackground) <= 30 ? 1 : 0;
            }
            c.strong += reds >= 4 ? 1 : 0;
            c.pitchLine += line ? 1 : 0;
            c.selected += dark >= 15 ? 1 : 0;
        }
        return c;
    }

    /// Both panes show the signal with its gap.
    bool showsGap() const
    {
        return !m_rulerGap.empty() && !m_spectrogramGap.empty() && m_rulerContent.length() > 100 &&
               m_spectrogramContent.length() > 100;
    }
    /// Both panes show the signal without a gap.
    bool showsNoGap() const
    {
        return m_rulerGap.empty() && m_spectrogramGap.empty() && m_rulerContent.length() > 50 &&
               m_spectrogramContent.length() > 50;
    }

    std::string report() const
    {
        std::ostringstream out;
        auto span = [&out](const char* name, Span s) { out << name << " " << s.first << ".." << s.end << ", "; };
        out << "ruler band rows " << m_bandTop << ".." << m_bandBottom << " (height " << m_bandHeight << "), ";
        span("ruler signal", m_rulerContent);
        span("ruler gap", m_rulerGap);
        span("ruler selection", m_rulerSelection);
        out << "ruler cursor " << m_rulerCursor << "; spectrogram row " << m_spectrogramRow << ", ";
        span("spectrogram signal", m_spectrogramContent);
        span("spectrogram gap", m_spectrogramGap);
        out << "spectrogram cursor " << m_spectrogramCursor;
        return out.str();
    }

private:
    // The ruler's waveform colours (peak and RMS, inside and outside the frequency views' window),
    // its selected background, the cursor line.
    static constexpr QRgb waveformColours[4] = {0xFDC76B, 0xF55232, 0xAEB6DA, 0x878EB9};
    static constexpr QRgb selectedBackground = 0x152845;
    static constexpr QRgb cursorColour = 0x4ED040;
    static constexpr QRgb pitchLineColour = 0x47B6F0;

    static int distance(QRgb a, QRgb b)
    {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    }
    bool isWaveform(int x, int y) const
    {
        const QRgb c = m_shot.pixel(x, y);
        return std::any_of(std::begin(waveformColours), std::end(waveformColours),
                           [c](QRgb w) { return distance(c, w) <= 30; });
    }
    /// The colours of the waveform inside the frequency views' window, which no other pane uses.
    bool isWindowWaveform(int x, int y) const
    {
        const QRgb c = m_shot.pixel(x, y);
        return distance(c, waveformColours[0]) <= 30 || distance(c, waveformColours[1]) <= 30;
    }
    bool isRed(int x, int y) const
    {
        if (x >= 0 && x < int(m_keyboard.size()) && m_keyboard[size_t(x)])
            return false;
        const QRgb c = m_shot.pixel(x, y);
        return qRed(c) >= 170 && qRed(c) >= qBlue(c) + 50 && qRed(c) >= qGreen(c) + 30;
    }
    bool isCursor(int x, int y) const { return distance(m_shot.pixel(x, y), cursorColour) <= 60; }

    /// First and end of the columns where `on` holds, and the longest run between them where it
    /// does not (at least minGap columns).
    template <typename On>
    void contentAndGap(int from, int to, On on, Span& content, Span& gap) const
    {
        std::vector<bool> marks;
        for (int x = from; x < to; ++x)
            marks.push_back(on(x));
        const auto first = std::find(marks.begin(), marks.end(), true);
        if (first == marks.end())
            return;
        const auto last = std::find(marks.rbegin(), marks.rend(), true).base();
        content = Span{from + int(first - marks.begin()), from + int(last - marks.begin())};
        int run = 0;
        for (int x = content.first; x < content.end; ++x) {
            run = marks[size_t(x - from)] ? 0 : run + 1;
            if (run >= minGap && run > gap.length())
                gap = Span{x + 1 - run, x + 1};
        }
    }

    void findRuler()
    {
        const int w = m_shot.width();
        const int h = m_shot.height();
        // The longest block of rows with the band's colours (the centre line and lines drawn
        // along the band break it for a row or two): the spectrogram's colour map has oranges
        // too, in shorter blocks at the edges of its harmonic bands.
        int blockTop = -1;
        int blockEnd = -1;
        for (int y = h * 55 / 100; y <= h; ++y) {
            int count = 0;
            for (int x = 0; y < h && x < w; ++x)
                count += isWindowWaveform(x, y) ? 1 : 0;
            if (count >= 40) {
                if (blockTop < 0)
                    blockTop = y;
                blockEnd = y;
            } else if (blockTop >= 0 && y - blockEnd > 3) {
                if (blockEnd - blockTop > m_bandBottom - m_bandTop) {
                    m_bandTop = blockTop;
                    m_bandBottom = blockEnd;
                }
                blockTop = -1;
            }
        }
        if (!rulerFound())
            return;
        const int scanRow = m_bandTop + (m_bandBottom - m_bandTop) / 4;
        contentAndGap(0, w, [&](int x) { return isWaveform(x, scanRow); }, m_rulerContent, m_rulerGap);

        std::vector<int> heights;
        for (int x = m_rulerContent.first; x < m_rulerContent.end; ++x) {
            int rows = 0;
            for (int y = m_bandTop; y <= m_bandBottom; ++y)
                rows += isWaveform(x, y) ? 1 : 0;
            if (rows > 0)
                heights.push_back(rows);
        }
        if (!heights.empty()) {
            std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
            m_bandHeight = heights[heights.size() / 2];
        }

        const int backgroundRow = m_bandTop - 4;
        if (backgroundRow >= 0) {
            int run = 0;
            for (int x = 0; x < w; ++x) {
                run = distance(m_shot.pixel(x, backgroundRow), selectedBackground) <= 30 ? run + 1 : 0;
                if (run > m_rulerSelection.length())
                    m_rulerSelection = Span{x + 1 - run, x + 1};
            }
        }
        // The cursor line crosses the ruler's time scale under the band.
        for (int x = 0; x < w && m_rulerCursor < 0; ++x) {
            int on = 0;
            for (int y = m_bandBottom + 12; y <= m_bandBottom + 32 && y < h; ++y)
                on += isCursor(x, y) ? 1 : 0;
            if (on >= 5)
                m_rulerCursor = x;
        }
    }

    /// The columns of the piano keyboard: there the key of the voice's note is lit in red at the
    /// row of its fundamental, which is no part of the spectrogram. A keyboard column shows the
    /// plain white of its keys in a good share of the rows above the ruler; the spectrogram's
    /// colour map and the other panes hardly ever do.
    void findKeyboard()
    {
        const int bottom = spectrogramBottom();
        m_keyboard.assign(size_t(m_shot.width()), false);
        if (bottom <= 0)
            return;
        for (int x = 0; x < m_shot.width(); ++x) {
            int white = 0;
            for (int y = 0; y < bottom; ++y) {
                const QRgb c = m_shot.pixel(x, y);
                const int low = std::min({qRed(c), qGreen(c), qBlue(c)});
                const int high = std::max({qRed(c), qGreen(c), qBlue(c)});
                white += low >= 215 && high - low <= 20 ? 1 : 0;
            }
            m_keyboard[size_t(x)] = white * 10 >= bottom * 3;
        }
    }

    /// The spectrogram lies above this row: well above the ruler's band, or in the upper half.
    int spectrogramBottom() const { return rulerFound() ? m_bandTop - 40 : m_shot.height() / 2; }

    void findSpectrogram()
    {
        const int left = m_spectrogramColumns.empty() ? 0 : std::max(0, m_spectrogramColumns.first);
        const int w = m_spectrogramColumns.empty() ? m_shot.width() : std::min(m_shot.width(), m_spectrogramColumns.end);
        const int bottom = spectrogramBottom();
        int best = 0;
        for (int y = 0; y < bottom; ++y) {
            int count = 0;
            for (int x = left; x < w; ++x)
                count += isRed(x, y) ? 1 : 0;
            if (count > best) {
                best = count;
                m_spectrogramRow = y;
            }
        }
        if (best < 50)
            return;
        const int row = m_spectrogramRow;
        auto redColumn = [&](int x) {
            int reds = 0;
            for (int y = row - 3; y <= row + 3; ++y)
                reds += isRed(x, y) ? 1 : 0;
            return reds >= 4;
        };
        contentAndGap(left, w, redColumn, m_spectrogramContent, m_spectrogramGap);

        // The cursor line crosses the dark rows under the band.
        for (int x = left; x < w && m_spectrogramCursor < 0; ++x) {
            int on = 0;
            for (int y = row + 30; y <= row + 50 && y < bottom; ++y)
                on += isCursor(x, y) ? 1 : 0;
            if (on >= 12)
                m_spectrogramCursor = x;
        }
    }

    QImage m_shot;
    Span m_spectrogramColumns;
    std::vector<bool> m_keyboard; ///< per column: the piano keyboard's
    int m_bandTop = -1;
    int m_bandBottom = -1;
    int m_bandHeight = 0;
    Span m_rulerContent;
    Span m_rulerGap;
    Span m_rulerSelection;
    int m_rulerCursor = -1;
    int m_spectrogramRow = -1;
    Span m_spectrogramContent;
    Span m_spectrogramGap;
    int m_spectrogramCursor = -1;
};
