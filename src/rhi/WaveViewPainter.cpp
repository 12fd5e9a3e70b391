#include "rhi/WaveViewPainter.h"

#include "Engine/settings/ColorTable.h"
#include "Engine/settings/NoteMath.h"
#include "rhi/ActiveBufferSetScope.h"
#include "rhi/HandleAtlas.h"
#include "rhi/LineSinkWriter.h"
#include "rhi/RhiGraphicsGeneration.h"
#include "rhi/RhiLog.h"
#include "rhi/RhiMdiParentWindow.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"
#include "rhi/TimeRulerMarkerPainter.h"
#include "rhi/SliderDrawContextRhi.h"

#include <QMatrix4x4>

#include <algorithm>
#include <cmath>

namespace WaveViewPainterColors {
constexpr int playbackPositionLine = 3;
constexpr int timeCursorLine = 4;
constexpr int selectionLine = 5;
constexpr int background = 7;
constexpr int backgroundLine = 10;
constexpr int oszillogramLine = 24;
constexpr int oszillogramLineMuted = 25;
constexpr int timelineMinMax = 26;
constexpr int timelineRms = 27;
constexpr int waveformMinMax = 28;
constexpr int waveformRms = 29;
constexpr int timeRangeSlider = 74;
} // namespace WaveViewPainterColors

using namespace WaveViewPainterColors;

WaveViewPainter::WaveViewPainter() = default;

WaveViewPainter::~WaveViewPainter() = default;

void WaveViewPainter::initialize(RhiRenderContext& ctx, bool logarithmic)
{
    device = ctx.device;
    if (!summary || summary->logarithmic() != logarithmic) {
        auto made = std::make_unique<WaveViewAggregateSink>(logarithmic);
        made->onResize(width, height, 1.0);
        made->initializeAndUpload(ctx);
        summary = std::move(made);
    } else if (!summary->isInitialized()) {
        summary->initializeAndUpload(ctx);
        rhiLogAfterTeardown(QStringLiteral("WaveViewPainter - re-initialised aggregate sink after device loss"));
    }
    const std::uint64_t current = RhiGraphicsGeneration::s_generation.load();
    if (generation == 0 || generation != current || !cursorLines.isInitialized()) {
        waveform.setIsVertical(false);
        waveform.initializeAndUpload(ctx);
        cursorLines.initializeAndUpload(ctx);
        rangeFrame.initializeAndUpload(ctx);
        noteBars.initializeAndUpload(ctx);
        rowLines.initializeAndUpload(ctx);
        generation = current;
        colorsLoaded = false;
        refreshColors(loadedMinMaxId, loadedRmsId);
        colorsLoaded = true;
    }
}

void WaveViewPainter::onResize(int width_, int height_, double ratio)
{
    width = width_;
    height = height_;
    devicePixelRatio = ratio;
    sx = width > 0 ? 2.0f / width : 1.0f;
    sy = height > 0 ? 2.0f / height : 1.0f;
    if (summary)
        summary->onResize(width, height, ratio);
    waveform.onResize(width, height, ratio);
    cursorLines.onResize(width, height, ratio);
    rangeFrame.onResize(width, height, ratio);
    noteBars.onResize(width, height, ratio);
    rowLines.onResize(width, height, ratio);
}

void WaveViewPainter::refreshColors(int minMaxColorId, int rmsColorId)
{
    auto rgba = [](int id) {
        const ColorTable::RgbaF f = ColorTable::currentInstance().getColorF(id);
        return Rgba{{f.red, f.green, f.blue, f.alpha}};
    };
    auto line = [](int id) { return Line{ColorTable::getRgb(id), ColorTable::getWidth(id)}; };
    loadedMinMaxId = minMaxColorId >= 0 ? minMaxColorId : waveformMinMax;
    loadedRmsId = rmsColorId >= 0 ? rmsColorId : waveformRms;
    paneMinMax = rgba(loadedMinMaxId);
    paneRms = rgba(loadedRmsId);
    waveMinMax = rgba(WaveViewPainterColors::waveformMinMax);
    waveRms = rgba(WaveViewPainterColors::waveformRms);
    timelineMinMax = rgba(WaveViewPainterColors::timelineMinMax);
    timelineRms = rgba(WaveViewPainterColors::timelineRms);
    selectionLine = line(WaveViewPainterColors::selectionLine);
    rangeSlider = line(WaveViewPainterColors::timeRangeSlider);
    playbackLine = line(WaveViewPainterColors::playbackPositionLine);
    timeCursor = line(WaveViewPainterColors::timeCursorLine);
    waveLine = line(WaveViewPainterColors::oszillogramLine);
    waveLineMuted = line(WaveViewPainterColors::oszillogramLineMuted);
    background = ColorTable::getRgb(WaveViewPainterColors::background);
    backgroundLine = ColorTable::getRgb(WaveViewPainterColors::backgroundLine);
}

bool WaveViewPainter::isTimeCursorWidthOdd()
{
    return NoteMath::roundToInt(ColorTable::getWidth(timeCursorLine)) % 2 != 0;
}

void WaveViewPainter::draw(RhiRenderContext& ctx, const WavePaneState& pane)
{
    initialize(ctx, pane.logarithmic);
    if (!colorsLoaded || pane.minMaxColorId != loadedMinMaxId || pane.rmsColorId != loadedRmsId) {
        refreshColors(pane.minMaxColorId, pane.rmsColorId);
        colorsLoaded = true;
    }
    drawRowLines(ctx, pane);
    if (pane.usesSummary && !pane.onePerPixel)
        drawColumns(ctx, pane);
    else
        drawWaveformLine(ctx, pane);
    drawLines(ctx, pane);
    if (overviewMode && pane.channelShown && pane.visibleStart >= 0 && pane.visibleEnd > pane.visibleStart) {
        rangeFrame.clear();
        rangeFrame.addFrame(pane.visibleStart, 0, pane.visibleEnd - pane.visibleStart, height, rangeSlider.rgb, true,
                            rangeSlider.width);
        rangeFrame.registerWith(*ctx.renderer);
    }
    drawNoteBars(ctx, pane);
    if (pane.markers)
        pane.markers->draw(ctx);
    drawLaneControls(ctx, pane);
}

void WaveViewPainter::drawRowLines(RhiRenderContext& ctx, const WavePaneState& pane)
{
    if (pane.markedRows == nullptr || pane.markedRows->empty())
        return;
    LineSinkWriter writer(&rowLines, true);
    writer.color = backgroundLine;
    writer.halfWidth = 0.5f;
    for (int row : *pane.markedRows)
        writer.addHorizontalLine(height - 1 - row);
    rowLines.registerWith(*ctx.renderer);
}

void WaveViewPainter::drawNoteBars(RhiRenderContext& ctx, const WavePaneState& pane)
{
    if (!overviewMode || pane.noteBars == nullptr)
        return;
    noteBars.clear();
    SliderDrawContextRhi context(&noteBars);
    pane.noteBars->drawNoteBars(context, 0, width);
    noteBars.registerWith(*ctx.renderer);
}

void WaveViewPainter::drawLaneControls(RhiRenderContext& ctx, const WavePaneState& pane)
{
    RhiMdiParentWindow* window = ctx.window;
    bool anyControl = false;
    for (int k = 1; k <= 5; ++k)
        anyControl = anyControl || pane.controlPresent[std::size_t(k)];
    if (window == nullptr || !anyControl)
        return;
    const HandleAtlas& atlas = HandleAtlas::getInstance();
    const int s = atlas.size;
    const auto glyph = [&](int control, int type) {
        if (!pane.controlPresent[std::size_t(control)])
            return;
        const int state = pane.hoveredControl == control ? HandleAtlas::Hovered : HandleAtlas::Normal;
        const QRect source = atlas.getSourceRect(type, state);
        window->addHandleImageRect(source.x(), source.y(), s, s,
                                   pane.paneOrigin + pane.controlRects[std::size_t(control)].topLeft(), pane.paneRect);
    };
    if (pane.controlPresent[1] && pane.controlPresent[2]) {
        glyph(1, pane.channelShown ? HandleAtlas::LaneCheckBadge : HandleAtlas::LanePlainBadge);
        glyph(2, pane.channelSolo ? HandleAtlas::LaneSoloDisc : HandleAtlas::LaneDisc);
    }
    glyph(3, HandleAtlas::LaneEyeStruck);
    glyph(4, HandleAtlas::LaneEye);
    glyph(5, HandleAtlas::LaneMore);

    // The lane header has no badge area: the label area is all there is beside the controls.
    if (!pane.controlPresent[0])
        return;
    RhiMdiParentWindow::LaneHeader header;
    header.labelRect = pane.controlRects[0].translated(pane.paneOrigin);
    header.badgeRect = QRect(0, 0, -1, -1);
    header.hasLabel = true;
    header.hasBadge = false;
    header.channelLabel = pane.channelLabel;
    header.channelNumber = pane.channel + 1;
    header.fileName = pane.fileName;
    header.isActive = pane.channelShown;
    header.hasOffset = pane.hasOffset;
    header.offsetText = pane.offsetText;
    header.slot = pane.slot;
    window->addLaneHeader(header);
}

void WaveViewPainter::drawColumns(RhiRenderContext& ctx, const WavePaneState& pane)
{
    if (!summary || !pane.ring)
        return;
    const int ringSize = static_cast<int>(pane.ring->size());
    const int count = std::max(0, std::min({pane.columnSpan, pane.rightLimit - pane.leftPixel, ringSize}));
    if (pane.logarithmic) {
        summary->setLogScale(pane.decibels.floor, pane.decibels.low, pane.decibels.scale, pane.decibels.offset);
    } else if (pane.bipolar) {
        summary->setLinearScale(pane.amplitudeScale, 0.0f);
    } else {
        summary->setLinearScale(2.0f * pane.amplitudeScale, -1.0f);
    }
    if (count == 0)
        return;
    summary->clear();
    summary->setColumns(pane.leftPixel * sx - 1.0f, sx);
    if (pane.channelShown)
        summary->setColors(paneMinMax.c, paneRms.c, waveMinMax.c, waveRms.c);
    else
        summary->setColors(timelineMinMax.c, timelineRms.c, timelineMinMax.c, timelineRms.c);
    for (int i = 0; i < count; ++i) {
        const WaveColumnSummary& record = (*pane.ring)[static_cast<size_t>((i + pane.ringStart) % ringSize)];
        float top = record.smoothedMax;
        float bottom = record.smoothedMin;
        if (!pane.bipolar) {
            top = std::max(std::fabs(record.smoothedMax), std::fabs(record.smoothedMin));
            bottom = -top;
        }
        const int column = i + pane.leftPixel;
        const bool inside = overviewMode && column >= pane.visibleStart && column < pane.visibleEnd;
        summary->addColumn(top, bottom, record.smoothedRms, inside ? 1.0f : 0.0f);
    }
    if (summary->isInitialized())
        summary->registerWith(*ctx.renderer);
}

void WaveViewPainter::drawLines(RhiRenderContext& ctx, const WavePaneState& pane)
{
    LineSinkWriter writer(&cursorLines, true);
    if (pane.cursorX >= 0) {
        writer.color = timeCursor.rgb;
        writer.halfWidth = timeCursor.width / 2.0f;
        writer.addVerticalLine(pane.cursorX);
    }
    if (pane.cursorY >= 0) {
        writer.color = timeCursor.rgb;
        writer.halfWidth = timeCursor.width / 2.0f;
        writer.addHorizontalLine(pane.cursorY);
    }
    if (pane.hasSelection && pane.selectionEnd > pane.selectionStart) {
        writer.color = selectionLine.rgb;
        writer.halfWidth = selectionLine.width / 2.0f;
        writer.addVerticalLine(pane.selectionStart);
        writer.addVerticalLine(pane.selectionEnd);
    }
    if (pane.playbackX >= 0 && pane.playbackLine) {
        writer.color = playbackLine.rgb;
        writer.halfWidth = playbackLine.width / 2.0f;
        writer.addVerticalLine(pane.playbackX);
    }
    if (pane.visibleChannels >= 2 && pane.channel >= 0) {
        writer.color = background;
        writer.halfWidth = 0.5f;
        if (pane.channel != 0)
            writer.addHorizontalLine(0);
        if (!pane.lastChannel)
            writer.addHorizontalLine(height - 1);
    }
    cursorLines.registerWith(*ctx.renderer);
}

void WaveViewPainter::drawWaveformLine(RhiRenderContext& ctx, const WavePaneState& pane)
{
    if (!pane.samples || pane.samples->size() < 2)
        return;
    const std::vector<float>& samples = *pane.samples;
    const float xStart = pane.leftPixel * sx - 1.0f;
    const float xStep = static_cast<float>(sx * (pane.onePerPixel ? 1.0 : pane.pixelsPerSample));
    waveform.clear();
    {
        ActiveBufferSetScope scope(waveform);
        waveform.setSamplePlacement(xStart, xStep);
        const Line& colour = pane.channelShown ? waveLine : waveLineMuted;
        waveform.setUniformColor(colour.rgb);
        waveform.setLineWidth(colour.width);
        QMatrix4x4 matrix;
        if (!pane.logarithmic && !pane.bipolar) {
            // Rectified values 0..1 fill the pane: y -> 2y - 1.
            matrix.translate(0.0f, -1.0f);
            matrix.scale(1.0f, 2.0f);
        }
        waveform.setMVPMatrix(matrix);
        const WaveDecibelMapping& db = pane.decibels;
        auto value = [&](float sample) {
            if (!pane.logarithmic) {
                // The rectified layout shows magnitudes, as its summary columns do.
                return (pane.bipolar ? sample : std::fabs(sample)) * pane.amplitudeScale;
            }
            const float t = db.low < 0.0f ? sample : std::fabs(sample);
            if (t > db.floor)
                return std::copysign(std::log(std::fabs(sample)) * db.scale + db.offset, sample);
            return db.low;
        };
        waveform.addFirstValue(value(samples[0]));
        for (size_t i = 1; i < samples.size(); ++i)
            waveform.addValue(value(samples[i]));
    }
    if (waveform.isInitialized())
        waveform.registerWith(*ctx.renderer);
}
