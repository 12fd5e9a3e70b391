// The frequency pane's crosshair: placing and removing it, the broadcast to the session's other
// panes, the cursor lines the painter draws, the readout texts and the status-bar record.
#include "views/frequency/FrequencyViewRenderer.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/AnalyzerHoverRecord.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/viewmodel/StatusbarHost.h"
#include "Engine/viewmodel/StatusbarInfo.h"
#include "rhi/LineSinkWriter.h"

#include <algorithm>
#include <cmath>

namespace {

const Options::SkarnelOptions& cursorOptions()
{
    return Options::SkarnelOptions::getInstance();
}

QString fixed(double value, int digits)
{
    return QString::number(value, 'f', digits);
}

// The engine of the pane's document refreshes through its current state, which exists once the
// engine has started.
void refreshEngineState(FileSession& session)
{
    AppEngine* engine = session.getAppEngine();
    if (engine != nullptr && engine->hasImplementation() && engine->getCurrentState() != nullptr)
        engine->refreshState(1);
}

} // namespace

int FrequencyViewRenderer::frequencyCoordinate(const QPoint& point) const
{
    return isTimeAxisHorizontal() ? point.y() : point.x();
}

int FrequencyViewRenderer::timeCoordinate(const QPoint& point) const
{
    return isTimeAxisHorizontal() ? point.x() : point.y();
}

double FrequencyViewRenderer::frequencyAt(const QPoint& point) const
{
    const double c = frequencyConverter->countedPixel(frequencyCoordinate(point));
    return float(frequencyConverter->pixelToFrequency(c));
}

double FrequencyViewRenderer::frequencyPixelOf(double frequency) const
{
    return frequencyConverter->countedPixel(frequencyConverter->frequencyToPixel(frequency));
}

QString FrequencyViewRenderer::noteText(double frequency)
{
    const FrequencyConverter& converter = FrequencyConverter::getInstance();
    const int index = converter.getNoteIndex(frequency, false);
    const double noteFrequency = converter.getNoteFrequency(index);
    const int cents = noteFrequency > 0.0 ? NoteMath::roundToInt(1200.0 * std::log2(frequency / noteFrequency)) : 0;
    return QString::fromStdString(converter.getNoteName(index)) + QStringLiteral("%1ct").arg(
        cents >= 0 ? QStringLiteral("+%1").arg(cents) : QString::number(cents));
}

void FrequencyViewRenderer::setUICursor(const int point[2], bool timeValid, bool frequencyValid, bool refreshState)
{
    setUICursor(QPoint(point[0], point[1]), timeValid, frequencyValid, refreshState);
}

void FrequencyViewRenderer::setUICursor(const QPoint& point, bool timeValid, bool frequencyValid, bool refreshState)
{
    timeCursorValid = timeValid;
    frequencyCursorValid = frequencyValid;
    timePixel = timeCoordinate(point);
    if (frequencyValid) {
        frequencyPixel = frequencyCoordinate(point);
        cursorFrequency = frequencyAt(point);
    } else {
        frequencyPixel = -1.0;
        cursorFrequency = -1.0;
    }
    // clearUICursor comes here with the point (-1, -1): no pointer over the pane.
    pointerFrequency = point.x() >= 0 && point.y() >= 0 ? cursorFrequency : -1.0;
    setCursorAtFrequency(refreshState);
    if ((timeValid || frequencyValid) && session->getMainView() != nullptr) {
        const bool levelAxis = isSideSpectrum || (displayMode != nullptr && displayMode->isSpectrumOnly());
        const unsigned flags = levelAxis ? hasFrequency | hasLevelPixel | hasLevel : hasFrequency | hasLevel;
        session->broadcastUICursor(this, int(flags), int(timePixel), cursorFrequency, cursorLevel);
    }
}

void FrequencyViewRenderer::clearUICursor()
{
    setUICursor(QPoint(-1, -1), true, true, true);
}

void FrequencyViewRenderer::setCursorAtFrequency(bool refreshState)
{
    cursorLevel = 0.0f;
    readoutValid = true;
    cursorLevelValid = false;
    peakCount = 0;
    sessionId = session->getSessionId();

    AnalyzerHoverRecord record;
    record.display = cursorOptions().analyzerDisplayType.get();
    record.curves = &session->getViewData().spectrum;
    record.pointer = QPointF(isTimeAxisHorizontal() ? timePixel : frequencyPixel,
                             isTimeAxisHorizontal() ? frequencyPixel : timePixel);
    record.frequency = cursorFrequency;
    if (displayMode != nullptr && cursorFrequency > 0.0) {
        displayMode->snapHoverToCurve(record);
        if (record.curveKind != 0 && record.frequency > 0.0) {
            cursorFrequency = record.frequency;
            cursorLevel = float(record.level);
            cursorLevelValid = std::isfinite(record.level);
            peakCount = 1;
        }
    }
    if (cursorFrequency > 0.0)
        frequencyPixel = frequencyPixelOf(cursorFrequency);

    if (modelInput->getUseHoverCursor()) {
        if (displayMode == nullptr || !displayMode->isSpectrumOnly())
            modelInput->setSpectrumPixel(int(timePixel));
        scheduleFrame();
        if (StatusbarHost* host = StatusbarHost::instance())
            host->showReadout(this);
        if (refreshState)
            refreshEngineState(*session);
    } else {
        modelInput->markDirty(FreqViewModelInput::DirtyLevel::SpectrumMarker);
    }
}

void FrequencyViewRenderer::traceCursorAt(const QPoint& point, bool refreshState, bool updateStatus)
{
    timePixel = timeCoordinate(point);
    frequencyPixel = frequencyCoordinate(point);
    cursorFrequency = frequencyAt(point);
    pointerFrequency = cursorFrequency;
    if (displayMode != nullptr && cursorFrequency > 0.0) {
        AnalyzerHoverRecord record;
        record.display = cursorOptions().analyzerDisplayType.get();
        record.curves = &session->getViewData().spectrum;
        record.pointer = QPointF(point);
        record.frequency = cursorFrequency;
        displayMode->snapHoverToCurve(record);
        if (record.curveKind != 0 && record.frequency > 0.0) {
            cursorFrequency = record.frequency;
            cursorLevel = float(record.level);
            cursorLevelValid = std::isfinite(record.level);
        }
        frequencyPixel = frequencyPixelOf(cursorFrequency);
    }
    scheduleFrame();
    if (updateStatus && modelInput->getUseHoverCursor())
        if (StatusbarHost* host = StatusbarHost::instance())
            host->showReadout(this);
    if (refreshState && modelInput->getUseHoverCursor())
        refreshEngineState(*session);
}

void FrequencyViewRenderer::clearHover(bool refreshState)
{
    hoverActive = false;
    pointerFrequency = -1.0;
    if (timePixel < 0.0 && frequencyPixel < 0.0)
        return;
    timePixel = -1.0;
    frequencyPixel = -1.0;
    peakCount = 0;
    modelInput->setSpectrumPixel(-1);
    // The pointer left: the readout of a place no longer pointed at would mislead.
    if (StatusbarHost* host = StatusbarHost::instance(); host != nullptr && modelInput->getUseHoverCursor())
        host->clearReadout(false);
    if (modelInput->getUseHoverCursor() && refreshState)
        refreshEngineState(*session);
    if (session->getMainView() != nullptr)
        session->broadcastUICursor(nullptr, int(frequencyGone | levelGone), -1, 0.0, 0.0);
}

void FrequencyViewRenderer::onUICursorMoved(unsigned flags, unsigned pixel, double frequency, double level)
{
    const double oldFrequency = frequencyPixel;
    const double oldTime = timePixel;
    const bool oldF = frequencyCursorValid;
    const bool oldT = timeCursorValid;
    if (flags & frequencyGone)
        frequencyCursorValid = false;
    if (flags & levelGone)
        timeCursorValid = false;
    if (flags & hasFrequency) {
        if (AppEngine* engine = session->getAppEngine(); engine != nullptr && engine->hasImplementation())
            engine->setCursorFrequency(float(frequency));
        cursorFrequency = frequency;
        frequencyPixel = frequencyPixelOf(frequency);
        frequencyCursorValid = true;
    }
    if (displayMode != nullptr && displayMode->isSpectrumOnly()) {
        if (flags & hasLevelPixel)
            timePixel = int(pixel);
        else if (flags & hasLevel)
            timePixel = levelToPixel(level);
        if (flags & (hasLevelPixel | hasLevel)) {
            timeCursorValid = true;
            cursorLevelValid = true;
        }
    }
    if (oldFrequency != frequencyPixel || oldTime != timePixel || oldF != frequencyCursorValid ||
        oldT != timeCursorValid)
        scheduleFrame();
}

void FrequencyViewRenderer::addCursorLines(LineSinkWriter* out, bool withTexts, float pitchFrequency, float pitchLevel)
{
    const Options::SkarnelOptions& o = cursorOptions();
    const bool horizontal = isTimeAxisHorizontal();
    auto lineAlongTime = [&](double p) { horizontal ? out->addVerticalLine(p) : out->addHorizontalLine(p); };
    if (cursorLinesEnabled()) {
        out->color = ColorTable::getRgb(4);
        out->halfWidth = ColorTable::getWidth(4) * 0.5f;
        const bool spectrumOnly = displayMode != nullptr && displayMode->isSpectrumOnly();
        const bool wantSecond = isSideSpectrum ? o.getShowIntensityCursor()
                                               : (o.getShowTimeCursor() ||
                                                  (spectrumOnly && o.getShowIntensityCursor()));
        if (timeCursorValid && timePixel >= 0.0 && wantSecond)
            lineAlongTime(timePixel);
        if (o.getShowFrequencyCursor() && frequencyCursorValid) {
            const int p = NoteMath::roundToInt(frequencyConverter->frequencyToPixel(cursorFrequency));
            if (frequencyConverter->getCountFromEnd())
                out->addHorizontalLine(height - 1 - p);
            else
                out->addVerticalLine(p);
        }
    }
    // The lines drawn without texts are those along time, the play position among them.
    if (!withTexts)
        notePlayhead(playbackFrame(session));
    if (!withTexts && o.getShowPlaybackCursor()) {
        int column = -1;
        if (displayMode != nullptr && displayMode->hasTimeAxis() && modelInput->getHop() > 0) {
            column = int(std::floor(double(timeSelection->publishedCursor) / modelInput->getHop() -
                                    modelInput->getFirstVisibleColumn()));
            if (column >= modelInput->getVisibleColumns() - 3)
                column = -1;
        }
        setCursorPixel(column);
        if (column >= 0) {
            out->color = ColorTable::getRgb(3);
            out->halfWidth = ColorTable::getWidth(3) * 0.5f;
            lineAlongTime(column);
        }
    }
    if (withTexts && o.analyzerDisplayType->writeCursorInfo)
        for (const ReadoutLine& line : readoutLines(pitchFrequency, pitchLevel))
            drawOverlayText(line.first, line.second);
}

std::vector<FrequencyViewRenderer::ReadoutLine> FrequencyViewRenderer::readoutLines(float pitchFrequency,
                                                                                     float pitchLevel)
{
    std::vector<ReadoutLine> lines;
    const Options::AnalyzerDisplayType& d = *cursorOptions().analyzerDisplayType;
    if (!d.trackPitchOn2ndSpectrum && !d.showFreqOn2ndSpectrum && !d.showIntensityOn2ndSpectrum)
        return lines;
    const int h = textLineHeight();
    const int n = int(d.trackPitchOn2ndSpectrum) + int(d.showFreqOn2ndSpectrum) + int(d.showIntensityOn2ndSpectrum) +
                  int(d.pitchCursorLabel);
    const int x = h / 2;
    int y = height - n * h + h / 2;
    const int digits = 0; // frequency display digits
    auto add = [&](const QString& text) { lines.emplace_back(QPoint(x, y), text); };

    const bool cursorReadout = cursorLinesEnabled() && modelInput->getUseHoverCursor() && hoverActive;
    if (cursorReadout) {
        if (d.pitchCursorLabel) {
            add(cursorTitle.isEmpty() ? cursorDefaultTitle : cursorTitle);
            y += h;
        }
        if (cursorFrequency > 0.0) {
            if (d.trackPitchOn2ndSpectrum) {
                add(noteText(cursorFrequency));
                y += h;
            }
            if (d.showFreqOn2ndSpectrum) {
                add(fixed(cursorFrequency, digits) + QStringLiteral(" Hz"));
                y += h;
            }
        }
        if (d.showIntensityOn2ndSpectrum)
            add(fixed(cursorLevel, digits) + QStringLiteral(" dB"));
        return lines;
    }

    if (pitchFrequency <= 0.0f && pitchLevel <= 0.0f)
        return lines;
    if (d.pitchCursorLabel) {
        if (pitchFrequency > 0.0f)
            add(pitchTitle);
        y += h;
    }
    if (pitchFrequency > 0.0f) {
        if (d.trackPitchOn2ndSpectrum) {
            add(noteText(pitchFrequency));
            y += h;
        }
        if (d.showFreqOn2ndSpectrum) {
            add(fixed(pitchFrequency, digits) + QStringLiteral(" Hz"));
            y += h;
        }
    } else {
        y += h * (int(d.trackPitchOn2ndSpectrum) + int(d.showFreqOn2ndSpectrum));
    }
    if (pitchLevel > 0.0f && d.showIntensityOn2ndSpectrum) {
        const double db = std::clamp(20.0 * std::log10(double(pitchLevel)), -150.0, 0.0);
        add(fixed(db, 3) + QStringLiteral(" dB"));
    }
    return lines;
}

StatusbarInfo* FrequencyViewRenderer::getFileSession()
{
    return &session->getViewData().hoverInfo;
}

void FrequencyViewRenderer::fillStatusbarInfo(StatusbarInfo* info)
{
    if (!readoutValid || timePixel < 0.0)
        return;
    const double seconds = (displayMode != nullptr && displayMode->isSpectrumOnly())
                               ? timeSelection->publishedCursor * timeSelection->getSecondsPerFrame()
                               : pixelToSeconds(timePixel);
    info->time = seconds;
    info->timeText = fixed(seconds, 3);
    if (cursorFrequency > 0.0) {
        info->setFrequencyHz(0, cursorFrequency);
        info->frequency = cursorFrequency;
        info->noteText = noteText(cursorFrequency);
    }
    if (cursorLevelValid && std::isfinite(cursorLevel))
        info->setLevelDb(cursorLevel);
    else
        info->levelText.clear();
}
