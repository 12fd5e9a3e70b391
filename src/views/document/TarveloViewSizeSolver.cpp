// TarveloView: the window-size solver. The user asks for the selected views (the spectrogram with
// or without its scales, the waveform...) to have an exact size in device pixels; the answer is
// the main-window size that yields it. The layout is a tree of fixed strips, proportional splits
// and measured scale widths, so the relation is not linear: the layouter runs again on trial
// sizes (scratch managers, no panes) and the size is searched. Every step is logged at debug level.
#include "views/document/TarveloView.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/WindowLayout.h"
#include "core/Logger.h"
#include "rhi/RhiMdiParentWindow.h"
#include "views/document/TarveloViewPanes.h"
#include "views/framework/CDPI.h"

#include <QStringList>
#include <QQuickWindow>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace TarveloViewSizeSolverDetail {

/// Selection bits that name views (the same positions as the pane visibility option).
constexpr int keyboardsBit = 0;
constexpr int chartsBit = 1;
constexpr int analyzerTimeScaleBit = 2;
constexpr int timeRulerBit = 3;
constexpr int intensityScaleBit = 5;
constexpr int frequencyScaleBit = 6;
constexpr int waveformBit = 7;
constexpr int wholeAnalyzerBit = 8;
constexpr int spectrogramBit = 24;
constexpr int spectrumBit = 25;
constexpr int withScalesBit = 26;

/// How far the live layout may differ from a rebuilt one before the answer is not trusted, and
/// how close the trial must come, in pixels at display scale 1.
constexpr double slackPixels = 160.0;
constexpr double tolerancePixels = 24.0;
/// Candidates either side of the solver's answer tried per axis.
constexpr int refineSpan = 3;

bool has(std::uint32_t selection, int bit)
{
    return ((selection >> bit) & 1u) != 0;
}

void logLine(const QString& line)
{
    logf(LogLevel::Debug, "%s", line.toUtf8().constData());
}

QString sizeText(int width, int height)
{
    return QStringLiteral("%1 x %2").arg(width).arg(height);
}
} // namespace TarveloViewSizeSolverDetail

std::vector<int> TarveloView::selectedItemIds(std::uint32_t selection) const
{
    using namespace TarveloViewSizeSolverDetail;
    const bool withScales = has(selection, withScalesBit);
    const unsigned mode = m_engine != nullptr ? m_engine->getOptions().analyzerDisplayMode : 0u;
    const bool primaryIsSpectrogram = (mode & 2u) != 0;
    std::vector<int> ids;
    auto add = [&ids](std::initializer_list<int> list) { ids.insert(ids.end(), list); };
    if (has(selection, keyboardsBit))
        add({4, 41});
    if (has(selection, chartsBit))
        add({5, 42});
    if (has(selection, analyzerTimeScaleBit))
        add({7});
    if (has(selection, timeRulerBit)) {
        add({6});
        if (withScales)
            add({34, 23});
    }
    if (has(selection, intensityScaleBit))
        add({8});
    if (has(selection, frequencyScaleBit))
        add({0});
    if (has(selection, waveformBit)) {
        add({52});
        if (withScales)
            add({56, 48});
    }
    if (has(selection, spectrogramBit) && primaryIsSpectrogram) {
        add({2});
        if (withScales)
            add({0, 7});
    }
    if (has(selection, spectrumBit)) {
        // The spectrum is the primary view in spectrum-only mode, else the side view.
        const int spectrum = primaryIsSpectrogram ? 3 : 2;
        add({spectrum});
        if (withScales)
            add({spectrum == 2 ? 0 : 1});
    }
    return ids;
}

QRect TarveloView::paneFrameForSolver(int itemId) const
{
    if (itemId == 2)
        return m_primaryAnalyzer != nullptr ? m_analyzerFrames[0] : QRect();
    if (itemId == 3)
        return m_secondaryAnalyzer != nullptr ? m_analyzerFrames[1] : QRect();
    return m_panes->pane(itemId) != nullptr ? m_panes->frameRect(itemId) : QRect();
}

QRect TarveloView::computeWindowGeometry(std::uint32_t selection, bool show)
{
    using namespace TarveloViewSizeSolverDetail;
    // An inverted start, so that the first frame sets every edge.
    int left = 1000000;
    int top = 1000000;
    int right = -1000000;
    int bottom = -1000000;
    std::vector<int> seen;
    for (int id : selectedItemIds(selection)) {
        if (std::find(seen.begin(), seen.end(), id) != seen.end())
            continue;
        seen.push_back(id);
        const QRect frame = paneFrameForSolver(id);
        if (frame.isEmpty())
            continue;
        left = std::min(left, frame.left());
        top = std::min(top, frame.top());
        right = std::max(right, frame.right());
        bottom = std::max(bottom, frame.bottom());
        if (m_idCollector != nullptr)
            m_idCollector->push_back(id);
    }
    if (has(selection, wholeAnalyzerBit) && m_document != nullptr && m_document->window() != nullptr) {
        const QQuickWindow* window = m_document->window();
        const double dpr = window->devicePixelRatio();
        left = 0;
        top = 0;
        right = static_cast<int>(window->geometry().width() * dpr) - 1;
        bottom = static_cast<int>(window->geometry().height() * dpr) - 1;
    }
    QRect result = right < left || bottom < top ? QRect(0, 0, -1, -1) : QRect(QPoint(left, top), QPoint(right, bottom));
    if (show && m_document != nullptr)
        if (RhiMdiParentWindow* gpu = m_document->parentWindow()) {
            if (result.isEmpty())
                gpu->hideResizeBorder();
            else
                gpu->showResizeBorder(result);
        }
    return result.isEmpty() ? QRect(0, 0, -1, -1) : QRect(0, 0, result.width(), result.height());
}

double TarveloView::mainWindowPixelRatio() const
{
    const auto* host = qobject_cast<const QWidget*>(m_hostWidget);
    const double dpr = host != nullptr ? host->window()->devicePixelRatioF() : 1.0;
    return dpr > 0.0 ? dpr : 1.0;
}

bool TarveloView::solveWindowSizeForSelectedViews(std::uint32_t selection, int targetWidth, int targetHeight,
                                                  int windowWidth, int windowHeight, int* outWidth, int* outHeight)
{
    using namespace TarveloViewSizeSolverDetail;
    if (has(selection, wholeAnalyzerBit)) {
        logLine(QStringLiteral("[SetSizeSolve] declined: whole-analyzer selection (content tracks the client 1:1, "
                               "fallback is exact)"));
        return false;
    }
    const QRect area = sessionArea();
    if (m_engine == nullptr || area.width() <= 0 || area.height() <= 0) {
        logLine(QStringLiteral("[SetSizeSolve] declined: empty client rect"));
        return false;
    }
    const int clientWidth = area.width();
    const int clientHeight = area.height();

    std::vector<int> ids;
    m_idCollector = &ids;
    const QRect live = computeWindowGeometry(selection, false);
    m_idCollector = nullptr;
    const int liveWidth = live.isEmpty() ? 0 : live.width();
    const int liveHeight = live.isEmpty() ? 0 : live.height();
    QStringList idTexts;
    for (int id : ids)
        idTexts << QString::number(id);
    logLine(QStringLiteral("[SetSizeSolve] request %1 client(dev) %2 window(log) %3 live content %4 ids [ %5 ]")
                .arg(sizeText(targetWidth, targetHeight), sizeText(clientWidth, clientHeight),
                     sizeText(windowWidth, windowHeight), sizeText(liveWidth, liveHeight), idTexts.join(' ')));
    if (live.isEmpty() || ids.empty()) {
        logLine(QStringLiteral("[SetSizeSolve] declined: empty selection (authoritative %1 , ids %2 )")
                    .arg(sizeText(liveWidth, liveHeight))
                    .arg(ids.size()));
        return false;
    }

    // The layouter corrects the option record it runs on: every trial starts from this copy, and
    // the live options get it back at the end.
    Options::WindowLayout& liveOptions = m_engine->getOptions().windowLayout;
    const Options::WindowLayout snapshot = liveOptions;
    const double dpr = mainWindowPixelRatio();
    const WindowLayoutManager::LayoutCallback devicePixels = [this, &liveOptions, &snapshot](WindowLayoutManager& m,
                                                                                            int w, int h) {
        liveOptions = snapshot;
        runLayouter(liveOptions, m, QRect(QPoint(std::min(w, 0), std::min(h, 0)), QPoint(std::max(w, 0), std::max(h, 0))));
    };
    const WindowLayoutManager::LayoutCallback logical = [devicePixels, dpr](WindowLayoutManager& m, int w, int h) {
        devicePixels(m, static_cast<int>(std::lround(w * dpr)), static_cast<int>(std::lround(h * dpr)));
    };
    struct Restore
    {
        Options::WindowLayout& live;
        const Options::WindowLayout& copy;
        ~Restore() { live = copy; }
    } restore{liveOptions, snapshot};

    const QRect rebuilt = WindowLayoutManager::measureLayout(devicePixels, ids, clientWidth, clientHeight);
    liveOptions = snapshot;
    if (rebuilt.isEmpty()) {
        logLine(QStringLiteral(
            "[SetSizeSolve] declined: rebuilt layout at the current size has no rect for the collected ids"));
        return false;
    }
    const int residualWidth = liveWidth - rebuilt.width();
    const int residualHeight = liveHeight - rebuilt.height();
    const int slack = static_cast<int>(slackPixels * CDPI::uiScaleFactor());
    if (std::abs(residualWidth) > slack || std::abs(residualHeight) > slack) {
        logLine(QStringLiteral("[SetSizeSolve] declined: residual %1 %2 exceeds slack %3 (live %4 rebuilt %5 )")
                    .arg(residualWidth)
                    .arg(residualHeight)
                    .arg(slack)
                    .arg(sizeText(liveWidth, liveHeight), sizeText(rebuilt.width(), rebuilt.height())));
        return false;
    }
    const int wantedWidth = targetWidth - residualWidth;
    const int wantedHeight = targetHeight - residualHeight;
    if (wantedWidth <= 0 || wantedHeight < 1) {
        logLine(QStringLiteral("[SetSizeSolve] declined: non-positive target %1 (residual %2 %3 )")
                    .arg(sizeText(wantedWidth, wantedHeight))
                    .arg(residualWidth)
                    .arg(residualHeight));
        return false;
    }
    const int chromeWidth = windowWidth - static_cast<int>(std::lround(clientWidth / dpr));
    const int chromeHeight = windowHeight - static_cast<int>(std::lround(clientHeight / dpr));

    int solvedWidth = 0;
    int solvedHeight = 0;
    WindowLayoutManager::solveOuterSize(logical, ids, wantedWidth, wantedHeight, &solvedWidth, &solvedHeight);
    if (solvedWidth <= 0 || solvedHeight <= 0) {
        logLine(QStringLiteral("[SetSizeSolve] declined: solver returned non-positive client %1 %2")
                    .arg(solvedWidth)
                    .arg(solvedHeight));
        return false;
    }

    // The search answers the smallest size that reaches the target; a few pixels either side may
    // come closer where a strip's rounding steps.
    auto refine = [&](bool width) {
        const int centre = width ? solvedWidth : solvedHeight;
        const int wanted = width ? wantedWidth : wantedHeight;
        int best = centre;
        int bestError = -1;
        for (int candidate = centre - refineSpan; candidate <= centre + refineSpan; ++candidate) {
            if (candidate <= 0)
                continue;
            const QRect r = width ? WindowLayoutManager::measureLayout(logical, ids, candidate, solvedHeight)
                                  : WindowLayoutManager::measureLayout(logical, ids, solvedWidth, candidate);
            const int error = std::abs((width ? r.width() : r.height()) - wanted);
            if (bestError < 0 || error < bestError ||
                (error == bestError && std::abs(candidate - centre) < std::abs(best - centre))) {
                best = candidate;
                bestError = error;
            }
        }
        return best;
    };
    const int refinedWidth = refine(true);
    const int refinedHeight = refine(false);

    const QRect trial = WindowLayoutManager::measureLayout(logical, ids, refinedWidth, refinedHeight);
    const int tolerance = static_cast<int>(std::lround(tolerancePixels * dpr));
    if (trial.isEmpty() || std::abs(trial.width() - wantedWidth) > tolerance ||
        std::abs(trial.height() - wantedHeight) > tolerance) {
        logLine(QStringLiteral("[SetSizeSolve] declined: no convergence - trial content at solved client %1 (log) is "
                               "%2 (dev), target %3 (est was %4 )")
                    .arg(sizeText(refinedWidth, refinedHeight), sizeText(trial.width(), trial.height()),
                         sizeText(wantedWidth, wantedHeight), sizeText(solvedWidth, solvedHeight)));
        return false;
    }
    const int width = chromeWidth + refinedWidth;
    const int height = chromeHeight + refinedHeight;
    logLine(QStringLiteral("[SetSizeSolve] solved: client(log) %1 predicted content(dev) %2 target(dev) %3 residual %4 "
                           "%5 chrome(log) %6 -> window(log) %7 dpr %8")
                .arg(sizeText(refinedWidth, refinedHeight), sizeText(trial.width(), trial.height()),
                     sizeText(wantedWidth, wantedHeight))
                .arg(residualWidth)
                .arg(residualHeight)
                .arg(sizeText(chromeWidth, chromeHeight), sizeText(width, height))
                .arg(dpr));
    if (width <= 0 || height <= 0)
        return false;
    *outWidth = width;
    *outHeight = height;
    return true;
}
