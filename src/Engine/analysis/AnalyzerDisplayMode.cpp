#include "Engine/analysis/AnalyzerDisplayMode.h"

#include "Engine/analysis/AnalyzerHoverRecord.h"
#include "Engine/analysis/DisplayNoAnalyzer.h"
#include "Engine/analysis/DisplaySpectrogram.h"
#include "Engine/analysis/DisplaySpectrogramAndSpectrum.h"
#include "Engine/analysis/DisplaySpectrum.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/HoverCurveSource.h"
#include "Engine/settings/NoteLabelFormat.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/WindowLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using NoteMath::roundToInt;
using Options::WindowVisibility;

namespace AnalyzerDisplayModeImpl {

const AnalyzerDisplayModes::DisplaySpectrum spectrum;
const AnalyzerDisplayModes::DisplaySpectrogram spectrogram;
const AnalyzerDisplayModes::DisplaySpectrogramAndSpectrum spectrogramAndSpectrum;
const AnalyzerDisplayModes::DisplayNoAnalyzer noAnalyzer;

int toFrame(double seconds, double secondsPerFrame)
{
    return secondsPerFrame > 0.0 ? roundToInt(seconds / secondsPerFrame) : 0;
}

void toggle(Options::WindowLayout& layout, WindowVisibility::Bit bit)
{
    layout.windowVisibility.set(bit, !layout.windowVisibility.isSet(bit));
}

} // namespace AnalyzerDisplayModeImpl

using namespace AnalyzerDisplayModeImpl;

const AnalyzerDisplayMode* AnalyzerDisplayMode::get(int mode)
{
    switch (mode) {
    case 1:
        return &spectrum;
    case 2:
        return &spectrogram;
    case 3:
        return &spectrogramAndSpectrum;
    default:
        return &noAnalyzer;
    }
}

bool AnalyzerDisplayMode::sharesWaveTimeAxis(FrameRange) const
{
    return false;
}

int AnalyzerDisplayMode::framesPerScreen(const FreqViewModelInput& model) const
{
    return model.hop * model.width;
}

bool AnalyzerDisplayMode::isSingleColumn(const FreqViewModelInput&) const
{
    return false;
}

void AnalyzerDisplayMode::refit(FreqViewModelInput& model) const
{
    model.refit();
}

void AnalyzerDisplayMode::computeHop(const FreqViewModelInput& model, int frames, int* covered, int* hop) const
{
    if (model.width > 0)
        *hop = roundToInt(double(frames) / model.width);
    if (*hop <= 0)
        *hop = 1;
    *covered = *hop * model.width;
}

void AnalyzerDisplayMode::commitTimeRange(FreqViewModelInput& model) const
{
    model.spectrogramTimeRange = model.timeRange;
}

void AnalyzerDisplayMode::fitTimeRange(FreqViewModelInput& model) const
{
    const int w = model.width;
    if (w <= 0)
        return;
    const int a = toFrame(model.timeRange.start, model.secondsPerFrame);
    const int b = toFrame(model.timeRange.end, model.secondsPerFrame);
    const long long d = static_cast<long long>(b) - a;
    long long hop = std::max<long long>(1, (d + w - 1) / w);
    // Widened to the column boundary before a, the range must still fit into W columns.
    auto remainder = [a](long long h) { return ((a % h) + h) % h; };
    while (d + remainder(hop) > hop * w)
        ++hop;
    const long long slack = hop * w - d;
    const long long first = std::max<long long>(0, static_cast<long long>(a / hop - 0.5 * double(slack) / hop));
    model.setHop(static_cast<int>(hop));
    model.setColumnRange(FrameRange(static_cast<int>(first), static_cast<int>(first + w)));
}

void AnalyzerDisplayMode::resetColumnCount(FreqViewModelInput& model) const
{
    model.visibleColumns = model.width;
}

void AnalyzerDisplayMode::enter(FreqViewModelInput& model, const AnalyzerDisplayMode* previous, bool applyPending,
                                int) const
{
    const double s = model.secondsPerFrame;
    model.visibleColumns = model.width;
    FrameRange r(toFrame(model.timeRange.start, s), toFrame(model.timeRange.end, s));
    if (previous && !previous->keepsTimeRange()) {
        // Coming from the spectrum alone: restore the spectrogram's range, kept around the view.
        const int h = model.hop;
        const FrameRange v(model.visibleColumnRange.start * h, model.visibleColumnRange.end * h);
        r = FrameRange(toFrame(model.spectrogramTimeRange.start, s), toFrame(model.spectrogramTimeRange.end, s));
        const bool apart = r.end < v.start || v.end < r.start;
        if (apart) {
            auto centre = [](FrameRange x) { return roundToInt(x.start + 0.5 * x.length()); };
            const int shift = centre(v) - centre(r);
            r = FrameRange(r.start + shift, r.end + shift);
        }
    }
    model.previewFrameRange(r);
    if (applyPending) {
        model.visibleColumnRange = model.pendingColumnRange;
        // The switch keeps the range it fitted: the remembered frame is only marked for centring,
        // not followed (a stale one would move the view away from the cursor).
        if (model.reticuleSyncState->isSynchronized())
            centreOnFrame(model, model.reticuleFrame);
    }
}

int AnalyzerDisplayMode::markerColumn(FreqViewModelInput& model) const
{
    const int frames = toFrame(model.averagingDuration, model.secondsPerFrame);
    model.averagingColumns = model.hop > 0 ? frames / model.hop : 0;
    return model.averagingColumns;
}

int AnalyzerDisplayMode::followFrame(FreqViewModelInput& model, int frame) const
{
    const int h = model.hop;
    const int e = static_cast<int>(std::ceil(double(frame) / h)) * h;
    const int c0 = model.visibleColumnRange.start;
    const int c1 = model.visibleColumnRange.end;
    const bool inView = c0 * h <= e && e < c1 * h;
    if (model.followContinuously) {
        if (!inView) {
            model.setFrameRange(e - (c1 - c0) * h, e);
            model.followLock = 2;
        }
    } else if (!inView) {
        FrameRange page;
        model.getPageAt(e, &page, nullptr);
        model.setFrameRangeFromView(page);
        model.followLock = 0;
    }
    return e;
}

void AnalyzerDisplayMode::centreOnFrame(FreqViewModelInput& model, int frame) const
{
    model.requestCenterOnFrame(frame);
}

void AnalyzerDisplayMode::followCursor(FreqViewModelInput& model, int frame) const
{
    model.followCursor(frame);
}

bool AnalyzerDisplayMode::isKeyboardShown(const Options::WindowLayout& layout) const
{
    return layout.windowVisibility.isSet(WindowVisibility::spectrogramPianoKeyboard);
}

bool AnalyzerDisplayMode::isAmbitusShown(const Options::WindowLayout& layout) const
{
    return layout.windowVisibility.isSet(WindowVisibility::spectrogramStaffView);
}

bool AnalyzerDisplayMode::isSpectrumKeyboardShown(const Options::WindowLayout& layout) const
{
    return layout.windowVisibility.isSet(WindowVisibility::spectrumPianoKeyboard);
}

bool AnalyzerDisplayMode::isSpectrumAmbitusShown(const Options::WindowLayout& layout) const
{
    return layout.windowVisibility.isSet(WindowVisibility::spectrumStaffView);
}

void AnalyzerDisplayMode::toggleKeyboard(Options::WindowLayout& layout) const
{
    toggle(layout, WindowVisibility::spectrogramPianoKeyboard);
}

void AnalyzerDisplayMode::toggleAmbitus(Options::WindowLayout& layout) const
{
    toggle(layout, WindowVisibility::spectrogramStaffView);
}

void AnalyzerDisplayMode::toggleSpectrumKeyboard(Options::WindowLayout& layout) const
{
    toggle(layout, WindowVisibility::spectrumPianoKeyboard);
}

void AnalyzerDisplayMode::toggleSpectrumAmbitus(Options::WindowLayout& layout) const
{
    toggle(layout, WindowVisibility::spectrumStaffView);
}

double AnalyzerDisplayMode::reevaluateHoverCurve(AnalyzerHoverRecord&, double) const
{
    return 0.0;
}

double AnalyzerDisplayMode::peakAtCursor(const HoverCurveSource* curves, double frequency, double frame) const
{
    if (!curves || !curves->hasData())
        return frequency;
    if (HoverCurveSource::Peak probed; curves->peakAt(2, roundToInt(frame), frequency, true, probed))
        return probed.frequency;
    std::vector<HoverCurveSource::Peak> peaks;
    curves->findPeaks(2, roundToInt(frame), peaks);
    double best = frequency;
    double distance = std::numeric_limits<double>::infinity();
    for (const HoverCurveSource::Peak& peak : peaks) {
        const double d = std::fabs(peak.frequency - frequency);
        if (d < distance) {
            distance = d;
            best = peak.frequency;
        }
    }
    return best;
}

void AnalyzerDisplayMode::snapToNearestPeak(AnalyzerHoverRecord& hover, const int* kinds, int count)
{
    hover.showFrequency = hover.showNote = hover.showLevel = true;
    if (!hover.curves || !hover.curves->hasData())
        return;
    std::vector<HoverCurveSource::Peak> peaks;
    double distance = std::numeric_limits<double>::infinity();
    // Probed curves: the peak under the pointer's frequency on each; the one nearest to it in
    // pitch wins.
    const double picked = hover.frequency;
    double ratioDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < count && picked > 0.0; ++i) {
        HoverCurveSource::Peak probed;
        if (!hover.curves->peakAt(kinds[i], hover.frame, picked, true, probed) || !(probed.frequency > 0.0))
            continue;
        const double d = std::fabs(std::log(probed.frequency / picked));
        if (d < ratioDistance) {
            ratioDistance = d;
            hover.frequency = probed.frequency;
            hover.level = probed.level;
            hover.curveKind = kinds[i];
        }
    }
    for (int i = 0; i < count && !(ratioDistance < std::numeric_limits<double>::infinity()); ++i) {
        peaks.clear();
        hover.curves->findPeaks(kinds[i], hover.frame, peaks);
        for (const HoverCurveSource::Peak& peak : peaks) {
            const double dx = peak.position.x() - hover.pointer.x();
            const double dy = peak.position.y() - hover.pointer.y();
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < distance) {
                distance = d;
                hover.frequency = peak.frequency;
                hover.level = peak.level;
                hover.curveKind = kinds[i];
            }
        }
    }
    if (hover.curveKind == 2) {
        char buffer[noteLabelBufferSize];
        formatNoteLabel(false, true, false, 0, buffer, false, static_cast<float>(hover.frequency), 0.0f, -1);
        hover.labelText = QString::fromUtf8(buffer);
    } else {
        hover.labelText.clear();
    }
}
