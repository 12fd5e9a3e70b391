// The frequency panes' crosshair: the readout lines and their texts, the flags of the cursor
// broadcast to the session's other panes, and what a broadcast received moves.
#include "FrequencyPaneRig.h"

#include "Engine/audio/UICursorListener.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/FrequencyConverter.h"

#include <gtest/gtest.h>

#include <vector>

namespace FrequencyCursorTests {

using FrequencyPaneRig::Document;

class Spectrogram : public FrequencyViewSpectrogram
{
public:
    using FrequencyViewSpectrogram::FrequencyViewSpectrogram;
    int textLineHeight() const override { return 12; }
};

struct Listener : UICursorListener
{
    using UICursorListener::UICursorListener;
    struct Call
    {
        unsigned flags;
        int pixel;
        double frequency;
    };
    void onUICursorMoved(unsigned flags, unsigned pixel, double frequency, double) override
    {
        calls.push_back({flags, int(pixel), frequency});
    }
    std::vector<Call> calls;
};

struct Cursor : ::testing::Test, Document
{
    Cursor()
    {
        display = *options().analyzerDisplayType;
        session->getViewData().freqViewInput.setUseHoverCursor(true);
    }
    ~Cursor() override { *options().analyzerDisplayType = display; }

    void flags(bool note, bool frequency, bool level, bool title)
    {
        Options::AnalyzerDisplayType& d = *options().analyzerDisplayType;
        d.trackPitchOn2ndSpectrum = note;
        d.showFreqOn2ndSpectrum = frequency;
        d.showIntensityOn2ndSpectrum = level;
        d.pitchCursorLabel = title;
    }

    static QString noteName(int index)
    {
        return QString::fromStdString(FrequencyConverter::getInstance().getNoteName(index));
    }

    Options::AnalyzerDisplayType display;
};

TEST_F(Cursor, NoteTextsCarryTheCents)
{
    const double a4 = FrequencyConverter::getInstance().getNoteFrequency(57);
    ASSERT_NEAR(a4, 440.0, 1e-9);
    struct Case
    {
        double frequency;
        QString text;
    };
    const Case cases[] = {
        {440.0, noteName(57) + QStringLiteral("+0ct")},
        {452.0, noteName(57) + QStringLiteral("+47ct")}, // 1200 log2(452/440) = 46.6
        {440.0 * std::pow(2.0, -0.01), noteName(57) + QStringLiteral("-12ct")},
        {440.0 * std::pow(2.0, 0.07 / 12), noteName(57) + QStringLiteral("+7ct")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrequencyViewRenderer::noteText(c.frequency), c.text) << c.frequency;
}

TEST_F(Cursor, ReadoutLayoutAndTexts)
{
    Spectrogram pane(session.get(), nullptr, nullptr, 2);
    place(pane, 400, 300);
    const int y440 = int(std::lround(pane.frequencyPixelOf(440.0)));
    pane.beginDrag(); // the pointer is over the pane
    pane.setUICursor(QPoint(100, y440), true, true, true);
    ASSERT_NEAR(pane.cursorFrequency, 440.0, 5.0);
    pane.cursorFrequency = 440.0;
    pane.cursorLevel = -23.4f;

    flags(true, true, true, true);
    auto lines = pane.readoutLines(0.0f, 0.0f);
    ASSERT_EQ(lines.size(), 4u);
    const int h = 12;
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].first, QPoint(h / 2, 300 - 4 * h + h / 2 + int(i) * h)) << i;
    EXPECT_EQ(lines[0].second, QStringLiteral("Cursor:"));
    EXPECT_EQ(lines[1].second, noteName(57) + QStringLiteral("+0ct"));
    EXPECT_EQ(lines[2].second, QStringLiteral("440 Hz"));
    EXPECT_EQ(lines[3].second, QStringLiteral("-23 dB"));

    pane.cursorTitle = QStringLiteral("Peak:");
    EXPECT_EQ(pane.readoutLines(0.0f, 0.0f)[0].second, QStringLiteral("Peak:"));

    // Only the level and the title: two lines, the first at height - 2h + h/2.
    flags(false, false, true, true);
    lines = pane.readoutLines(0.0f, 0.0f);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, QPoint(6, 300 - 2 * h + h / 2));
    EXPECT_EQ(lines[1].first, QPoint(6, 300 - h + h / 2));

    // A point without a frequency leaves out the note and frequency lines (y does not advance).
    flags(true, true, true, false);
    pane.cursorFrequency = -1.0;
    lines = pane.readoutLines(0.0f, 0.0f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, QPoint(6, 300 - 3 * h + h / 2));

    flags(false, false, false, true);
    EXPECT_TRUE(pane.readoutLines(0.0f, 0.0f).empty()) << "no value lines: nothing at all";
}

TEST_F(Cursor, ThePitchReadoutWithoutHover)
{
    Spectrogram pane(session.get(), nullptr, nullptr, 2);
    place(pane, 400, 300);
    flags(true, true, true, true);
    EXPECT_TRUE(pane.readoutLines(0.0f, 0.0f).empty());
    auto lines = pane.readoutLines(440.0f, 1.0f);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].second, QStringLiteral("Pitch:"));
    EXPECT_EQ(lines[2].second, QStringLiteral("440 Hz"));
    EXPECT_EQ(lines[3].second, QStringLiteral("0.000 dB"));
    lines = pane.readoutLines(0.0f, 1e-9f);
    ASSERT_EQ(lines.size(), 1u) << "no title without a pitch, no note lines";
    EXPECT_EQ(lines[0].second, QStringLiteral("-150.000 dB"));
    EXPECT_EQ(lines[0].first.y(), 300 - 4 * 12 + 6 + 3 * 12) << "the empty lines keep their places";
}

TEST_F(Cursor, BroadcastFlags)
{
    FrequencyViewSpectrogram spectrogram(session.get(), nullptr, nullptr, 2);
    FrequencyViewSpectrum side(session.get(), nullptr, true, nullptr, 3);
    place(spectrogram, 400, 300);
    place(side, 200, 300, false);
    Listener other(session.get());

    spectrogram.setUICursor(QPoint(100, 150), true, true, true);
    ASSERT_EQ(other.calls.size(), 1u);
    EXPECT_EQ(other.calls[0].flags, 20u) << "frequency and level";
    EXPECT_EQ(other.calls[0].pixel, 100);
    EXPECT_NEAR(other.calls[0].frequency, spectrogram.cursorFrequency, 1e-9);
    EXPECT_TRUE(side.frequencyCursorValid) << "the side spectrum follows the frequency";

    side.setUICursor(QPoint(50, 150), true, true, true);
    EXPECT_EQ(other.calls.back().flags, 28u) << "a level axis: frequency, pixel and level";

    other.calls.clear();
    spectrogram.clearHover(true);
    spectrogram.clearHover(true);
    ASSERT_EQ(other.calls.size(), 1u) << "the second clearing broadcasts nothing";
    EXPECT_EQ(other.calls[0].flags, 3u);

    // Received: flags 20 move a spectrogram's frequency cursor only.
    spectrogram.timeCursorValid = false;
    spectrogram.timePixel = -1.0;
    spectrogram.onUICursorMoved(20, 77, 880.0, -10.0);
    EXPECT_TRUE(spectrogram.frequencyCursorValid);
    EXPECT_DOUBLE_EQ(spectrogram.cursorFrequency, 880.0);
    EXPECT_FALSE(spectrogram.timeCursorValid);
    EXPECT_EQ(spectrogram.timePixel, -1.0);
    spectrogram.onUICursorMoved(3, 0, 0.0, 0.0);
    EXPECT_FALSE(spectrogram.frequencyCursorValid);
}

TEST_F(Cursor, ASpectrumOnlyPaneMovesBothLinesOnABroadcast)
{
    session->getViewData().freqViewInput.setDisplayMode(1, 0);
    FrequencyViewSpectrum pane(session.get(), nullptr, false, nullptr, 2);
    place(pane, 400, 300, false);
    ASSERT_TRUE(pane.showsSpectrumCurve());
    pane.onUICursorMoved(20, 0, 880.0, -30.0);
    EXPECT_TRUE(pane.frequencyCursorValid);
    EXPECT_TRUE(pane.timeCursorValid) << "the level cursor moves too";
    EXPECT_DOUBLE_EQ(pane.timePixel, pane.levelToPixel(-30.0));
    pane.onUICursorMoved(8, 123, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(pane.timePixel, 123.0);
}

} // namespace FrequencyCursorTests
