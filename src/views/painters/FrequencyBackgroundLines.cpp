#include "views/painters/FrequencyBackgroundLines.h"

#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/LineSinkWriter.h"
#include "rhi/RhiLiveEngine.h"
#include "rhi/RhiRenderContext.h"
#include "views/painters/FreqColorEntries.h"

#include <algorithm>
#include <cmath>

namespace {
struct LineSettings
{
    bool drawTempered = true;
    int lineType = 0;
    double spacing = 1000.0;
    double decibels = 10.0;
};

LineSettings currentSettings()
{
    LineSettings s;
    if (AppEngine* engine = rhiLiveEngine()) {
        const Options::SkarnelOptions& o = engine->getOptions();
        s.drawTempered = o.drawTempered;
        s.lineType = o.frequencyBackgroundLineType;
        s.spacing = o.frequencyBackgroundLineSpacing;
        s.decibels = o.drawDecibelLines;
    }
    return s;
}

/// The nearest note index of f (concert A = 57), kept within the indices a frequency of at most
/// ten times the highest table note can have; -1 for no frequency.
int noteIndexOf(double f, double concertA)
{
    if (!(f > 0.0) || !std::isfinite(f) || !(concertA > 0.0))
        return -1;
    const double index = std::round(12.0 * std::log2(f / concertA)) + FrequencyConverter::concertAIndex;
    const double highest = FrequencyConverter::highestNoteIndex + 40.0;
    return int(std::clamp(index, 0.0, highest));
}
} // namespace

FrequencyBackgroundLines::FrequencyBackgroundLines(bool spectrogramMode)
    : m_sink(spectrogramMode ? 2 : 0)
{
    updateColor();
}

void FrequencyBackgroundLines::updateColor()
{
    m_lineColor = ColorTable::getRgb(FreqColorEntries::backgroundLine);
}

bool FrequencyBackgroundLines::initialize(RhiRenderContext& ctx)
{
    return m_sink.initializeAndUpload(ctx);
}

void FrequencyBackgroundLines::setVibrato(const VibratoAnalysis* source, const PitchRangeMapping* range)
{
    m_vibratoSource = source;
    m_vibratoRange = range;
}

void FrequencyBackgroundLines::onResize(int width, int height, double ratio)
{
    m_width = width;
    m_height = height;
    m_ndcPerPixel[0] = width > 0 && ratio > 0 ? 2.0 / (ratio * width) : 0.0;
    m_ndcPerPixel[1] = height > 0 && ratio > 0 ? 2.0 / (ratio * height) : 0.0;
    m_devicePixelRatio = ratio;
    m_cachedLow = m_cachedHigh = -1.0;
    m_sink.onResize(width, height, ratio);
}

void FrequencyBackgroundLines::update(const LinLogConverter& converter, RhiRenderContext& ctx,
                                      const LevelMapping* levels)
{
    const LineSettings settings = currentSettings();
    if (!settings.drawTempered && levels == nullptr && m_vibratoSource == nullptr)
        return;

    const double low = converter.pixelToFrequency(converter.getPixelOrigin());
    const double high = converter.pixelToFrequency(converter.getPixelEnd());
    const bool unchanged = low == m_cachedLow && high == m_cachedHigh &&
                           converter.getScaleMode() == m_cachedScale && m_frequencyVertical == m_cachedVertical &&
                           levels == nullptr && m_vibratoSource == nullptr &&
                           settings.lineType == m_cachedLineType && !(settings.lineType == 1 && hasCustomPositions());
    if (!unchanged) {
        m_cachedLow = low;
        m_cachedHigh = high;
        m_cachedScale = converter.getScaleMode();
        m_cachedVertical = m_frequencyVertical;
        m_cachedLineType = settings.lineType;
        m_sink.clear();
        m_lineCount = 0;
        if (settings.drawTempered) {
            if (settings.lineType == 1 && hasCustomPositions()) {
                LineSinkWriter writer(&m_sink, false);
                writer.color = m_lineColor;
                writer.halfWidth = 0.5f;
                for (int p : *m_customPositions) {
                    if (m_lineCount >= maxLines)
                        break;
                    if (m_frequencyVertical)
                        writer.addHorizontalLine(double(m_height - 1 - p));
                    else
                        writer.addVerticalLine(double(p));
                    ++m_lineCount;
                }
            } else {
                drawFrequencyLines(converter, settings.lineType);
            }
        }
        if (levels != nullptr)
            drawLevelLines(*levels, settings.decibels);
    } else {
        m_sink.startFrame();
    }
    if (m_sink.isInitialized() && ctx.renderer != nullptr)
        m_sink.registerWith(*ctx.renderer);
}

void FrequencyBackgroundLines::addLine(double ndc)
{
    const std::uint32_t color = ColorTable::getRgb(FreqColorEntries::backgroundLine);
    if (m_lineVertical)
        m_sink.addRect(color, float(ndc), float(ndc + m_ndcPerPixel[0]), -1.0f, 1.0f);
    else
        m_sink.addRect(color, -1.0f, 1.0f, float(ndc), float(ndc + m_ndcPerPixel[1]));
    ++m_lineCount;
}

void FrequencyBackgroundLines::drawFrequencyLines(const LinLogConverter& converter, int lineType)
{
    // Frequency lines run across the pane: horizontal when the frequency axis is vertical.
    m_lineVertical = !m_frequencyVertical;
    const double ndcPerPixel = m_frequencyVertical ? m_ndcPerPixel[1] : m_ndcPerPixel[0];
    if (lineType != 0) {
        const double d = currentSettings().spacing;
        if (!(d > 0.0) || !std::isfinite(d) || !std::isfinite(m_cachedHigh))
            return;
        // Multiples below the visible range would fall outside the pane: start at the first one
        // that can be seen.
        const double firstMultiple = std::max(1.0, std::floor(std::max(m_cachedLow, 0.0) / d));
        for (double k = firstMultiple; k * d <= m_cachedHigh && m_lineCount < maxLines; k += 1.0) {
            const double p = converter.frequencyToPixel(k * d);
            addLine(std::round(p) * ndcPerPixel - 1.0);
        }
        return;
    }
    const FrequencyConverter& notes = FrequencyConverter::getInstance();
    const double concertA = notes.getNoteFrequency(FrequencyConverter::concertAIndex);
    const int first = noteIndexOf(m_cachedLow, concertA);
    const int last = noteIndexOf(m_cachedHigh, concertA);
    if (first < 0 || last < first)
        return;
    for (int i = first; i <= last && m_lineCount < maxLines; ++i) {
        const double f = i <= FrequencyConverter::highestNoteIndex
                             ? notes.getNoteFrequency(i)
                             : std::pow(2.0, double(i - FrequencyConverter::concertAIndex) / 12.0) * concertA;
        const double p = converter.frequencyToPixel(f);
        addLine(std::floor(m_devicePixelRatio * p) * ndcPerPixel - 1.0);
    }
}

void FrequencyBackgroundLines::drawLevelLines(const LevelMapping& levels, double spacing)
{
    if (!(spacing > 0.0) || !std::isfinite(spacing) || !std::isfinite(levels.range) || !std::isfinite(levels.centre))
        return;
    // The level axis runs across the frequency axis.
    m_lineVertical = m_frequencyVertical;
    const double ndcPerPixel = m_frequencyVertical ? m_ndcPerPixel[0] : m_ndcPerPixel[1];
    const double from = std::ceil((levels.centre - levels.range / 2.0) / spacing);
    const double to = std::floor((levels.centre + levels.range / 2.0) / spacing);
    for (double k = from; k <= to && m_lineCount < maxLines; k += 1.0) {
        const double v = k * spacing;
        const double pixel = (v - levels.centre) * levels.scale + levels.offset;
        addLine(std::round(pixel) * ndcPerPixel - 1.0);
    }
}

void FrequencyBackgroundLines::drawRowLines(const std::vector<int>* rows, RhiRenderContext& ctx)
{
    if (rows == nullptr || rows->empty())
        return;
    LineSinkWriter writer(&m_sink, true);
    writer.color = m_lineColor;
    writer.halfWidth = 0.5f;
    for (int r : *rows)
        writer.addHorizontalLine(double(m_height - 1 - r));
    if (m_sink.isInitialized() && ctx.renderer != nullptr)
        m_sink.registerWith(*ctx.renderer);
}
