#pragma once
// What the main window shows of a recorded vowel, read from a screenshot of the real program in its
// built-in layout and colours: the time ruler's waveform (a band where the vowel was, a flat line
// elsewhere), the spectrogram pane with the logarithmic frequency scale of the built-in settings
// (65 to 4186 Hz, ends moved to piano-key edges), the pitch line in it, and the spectrogram's
// energy at the vowel's harmonics.
//
// The spectrogram pane is found as the longest run of one dark colour down a column in the middle
// of the window (the pane's empty part after the take); its rows are the frequency scale.
#include "Engine/settings/LinLogConverter.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

class ProgramEndToEndPixels
{
public:
    /// Whether the spectrogram's energy at the harmonics is checked (off only while the
    /// spectrogram pane draws nothing but its background).
    static constexpr bool spectrogramDrawsColours = true;

    explicit ProgramEndToEndPixels(const QImage& shot) : m_shot(shot.convertToFormat(QImage::Format_RGB32))
    {
        LinLogConverter scale(16.0);
        scale.setScaleMode(LinLogConverter::logarithmicMode, false);
        scale.setRange(true, 65.0, 4186.0);
        m_lowest = scale.getWorkingMin();
        m_highest = scale.getWorkingMax();
        findPane();
        findPitchLine();
        findWaveformBand();
    }

    /// The time ruler shows the take as a band of its waveform colours over a stretch of time.
    bool waveformShowsTake() const { return m_bandColumns >= std::max(60, m_shot.width() / 10); }

    /// The pitch line lies at `f0` (its middle within 6 %, the vibrato's +-50 cents and a row of
    /// the scale included) over a stretch of time.
    bool pitchLineAt(double f0) const
    {
        return m_paneFound && m_pitchPixels >= 40 && std::abs(m_pitchFrequency / f0 - 1.0) < 0.06;
    }

    /// Over the columns of the pitch line, the spectrogram is brighter at the first three harmonics
    /// of `f0` than halfway between them.
    bool spectrogramHarmonicsOf(double f0) const
    {
        if (!m_paneFound || m_pitchLeft >= m_pitchRight)
            return false;
        for (int k = 1; k <= 3; ++k) {
            const double on = meanLightness(rowOf(f0 * k), 2);
            const double between = meanLightness(rowOf(f0 * (k + 0.5)), 1);
            if (!(on > between + 20.0))
                return false;
        }
        return true;
    }

    bool drawsTake(double f0) const
    {
        return waveformShowsTake() && pitchLineAt(f0) && (!spectrogramDrawsColours || spectrogramHarmonicsOf(f0));
    }
    static bool drawsTake(const QImage& shot, double f0) { return ProgramEndToEndPixels(shot).drawsTake(f0); }

    std::string report() const
    {
        std::ostringstream out;
        out << "spectrogram pane rows " << m_top << ".." << m_bottom << (m_paneFound ? "" : " (not found)")
            << ", pitch line " << m_pitchPixels << " pixels at " << m_pitchFrequency << " Hz in columns " << m_pitchLeft
            << ".." << m_pitchRight << ", waveform band " << m_bandColumns << " columns";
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

    /// Row of frequency f in the pane (the scale counts from the bottom).
    int rowOf(double f) const
    {
        const double fraction = std::log2(f / m_lowest) / std::log2(m_highest / m_lowest);
        return m_bottom - static_cast<int>(std::lround(fraction * (m_bottom - m_top + 1)));
    }
    double frequencyOf(double row) const
    {
        const double fraction = (m_bottom + 0.5 - row) / (m_bottom - m_top + 1);
        return m_lowest * std::pow(m_highest / m_lowest, fraction);
    }

    double meanLightness(int row, int halfHeight) const
    {
        double sum = 0.0;
        int count = 0;
        for (int y = std::max(m_top, row - halfHeight); y <= std::min(m_bottom, row + halfHeight); ++y)
            for (int x = m_pitchLeft; x <= m_pitchRight; ++x, ++count)
                sum += QColor(m_shot.pixel(x, y)).lightness();
        return count > 0 ? sum / count : 0.0;
    }

    void findPane()
    {
        const int w = m_shot.width();
        const int h = m_shot.height();
        int best = 0;
        for (int x = w * 40 / 100; x <= w * 65 / 100; x += 7) {
            for (int y = 0; y < h / 2; ++y) {
                const QRgb colour = m_shot.pixel(x, y);
                if (qRed(colour) + qGreen(colour) + qBlue(colour) > 150)
                    continue;
                // The run goes on over a line of at most a few rows across it (a mean pitch line).
                int end = y;
                int gap = 0;
                for (int yy = y + 1; yy < h && gap <= 6; ++yy) {
                    if (distance(m_shot.pixel(x, yy), colour) <= 12) {
                        end = yy;
                        gap = 0;
                    } else {
                        ++gap;
                    }
                }
                if (end - y > best) {
                    best = end - y;
                    m_top = y;
                    m_bottom = end;
                }
                y = end;
            }
        }
        m_paneFound = best >= h / 4;
    }

    void findPitchLine()
    {
        if (!m_paneFound)
            return;
        std::vector<int> rows;
        m_pitchLeft = m_shot.width();
        m_pitchRight = -1;
        for (int y = m_top; y <= m_bottom; ++y)
            for (int x = 0; x < m_shot.width(); ++x)
                // Close to the line's own colour: the spectrogram's colour map has light blues too.
                if (distance(m_shot.pixel(x, y), pitchLineColour) <= 30) {
                    rows.push_back(y);
                    m_pitchLeft = std::min(m_pitchLeft, x);
                    m_pitchRight = std::max(m_pitchRight, x);
                }
        m_pitchPixels = static_cast<int>(rows.size());
        if (rows.empty())
            return;
        std::nth_element(rows.begin(), rows.begin() + rows.size() / 2, rows.end());
        m_pitchFrequency = frequencyOf(rows[rows.size() / 2]);
    }

    void findWaveformBand()
    {
        for (int x = 0; x < m_shot.width(); ++x) {
            int count = 0;
            for (int y = m_shot.height() * 55 / 100; y < m_shot.height(); ++y) {
                const QRgb c = m_shot.pixel(x, y);
                count += std::any_of(std::begin(waveformColours), std::end(waveformColours),
                                     [&](QRgb w) { return distance(c, w) <= 30; })
                             ? 1
                             : 0;
            }
            m_bandColumns += count >= 10 ? 1 : 0;
        }
    }

    QImage m_shot;
    double m_lowest = 0.0;
    double m_highest = 0.0;
    bool m_paneFound = false;
    int m_top = 0;
    int m_bottom = 0;
    int m_pitchPixels = 0;
    double m_pitchFrequency = 0.0;
    int m_pitchLeft = 0;
    int m_pitchRight = -1;
    int m_bandColumns = 0;
};
