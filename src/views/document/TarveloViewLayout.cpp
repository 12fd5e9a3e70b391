// The layout pass of the document view: from the pane layouter's result it decides which panes
// exist, creates the missing ones, deletes the unwanted ones and places all of them.
#include "views/document/TarveloView.h"

#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/TrackData.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/FillerPanel.h"
#include "rhi/RhiAccessibility.h"
#include "rhi/RhiMdiParentWindow.h"
#include "views/document/PaneLayouter.h"
#include "views/document/TarveloViewPanes.h"
#include "views/document/TarveloViewSizers.h"
#include "views/framework/CDPI.h"
#include "views/frequency/FrequencyView.h"
#include "views/frequency/FrequencyViewSpectrogram.h"
#include "views/frequency/FrequencyViewSpectrum.h"
#include "views/keyboard/Keyboard.h"
#include "views/painters/TextOverlayAtlas.h"
#include "views/scales/AmplitudeScale.h"
#include "views/scales/FreqViewFrequencyScale.h"
#include "views/scales/FreqViewIntensityScale.h"
#include "views/scales/FreqViewTimeScale.h"
#include "views/scales/TimeRulerTimeScale.h"
#include "views/scales/WaveViewTimeScale.h"
#include "views/wave/TimeRulerView.h"
#include "views/voicerange/AmbitusView.h"
#include "views/wave/WaveView.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QWidget>

#include <algorithm>

namespace TarveloViewLayoutDetail {

bool bit(std::uint32_t flags, int n)
{
    return (flags >> n) & 1u;
}

} // namespace TarveloViewLayoutDetail

using TarveloViewLayoutDetail::bit;

PaneLayoutInputs TarveloView::gatherLayoutInputs(const QRect& area)
{
    PaneLayoutInputs in;
    in.area = area;
    const Options::SkarnelOptions& options = m_engine->getOptions();
    const Options::WindowLayout& layout = options.windowLayout;
    in.flags = layout.windowVisibility.bits();
    in.displayMode = static_cast<int>(options.analyzerDisplayMode);
    in.timeRulerOnTop = isTimeRulerOnTop();
    in.channels = m_session != nullptr ? m_session->getImplementation()->getNumVisibleChannels() : 1;
    in.scale = CDPI::uiScaleFactor();
    if (m_sizers) {
        TarveloViewSizers& z = *m_sizers;
        in.timeScaleHeight = z.timeScale.minimumExtent(true);
        in.timeScaleWidth = z.timeScale.minimumExtent(false);
        in.rulerAmplitudeWidth = z.rulerAmplitude.minimumExtent(false);
        in.waveAmplitudeWidth = z.waveAmplitude.minimumExtent(false);
        in.frequencyScaleWidth = z.frequencyScale0.minimumExtent(false);
        in.frequencyScaleHeight = {z.frequencyScale0.minimumExtent(true), z.frequencyScale1.minimumExtent(true)};
        in.intensityScaleWidth = z.intensityScale.minimumExtent(false);
    }
    if (options.analyzerDisplayType->harmonicsLabel && options.analyzerDisplayType->displaySpectrum) {
        static int harmonicWidth = -1;
        static int harmonicHeight = -1;
        if (harmonicWidth < 0)
            TextOverlayAtlas::harmonicLabelExtent(&harmonicWidth, &harmonicHeight);
        in.harmonicWidth = std::max(0, harmonicWidth);
        in.harmonicHeight = std::max(0, harmonicHeight);
    }
    return in;
}

std::uint32_t TarveloView::runLayouter(Options::WindowLayout& options, WindowLayoutManager& manager, const QRect& area)
{
    if (m_engine == nullptr)
        return 0;
    PaneLayoutInputs in = gatherLayoutInputs(area);
    // The voice-range charts take their extent from the record being laid out: a drag of their
    // splitters previews its staff width or stave distance this way, and is stopped before the
    // analyzer loses its room.
    if (m_sizers) {
        // A chart's extent depends on its orientation, which it reads from its frequency
        // converter; the converters take the panes' orientations only after the panes are placed,
        // so a layout right after an orientation change sized the charts for the old one (the
        // staff beside a spectrogram turned back upright came back as wide as a chart lying
        // across). The orientations of the record being laid out are theirs from here on.
        const bool spectrumVertical = options.spectrumFrequencyVertical;
        const bool frequencyVertical = in.displayMode == 1 ? spectrumVertical : options.spectrogramFrequencyVertical;
        if (m_session != nullptr) {
            FileSessionViewData& view = m_session->getViewData();
            if ((view.converterFlags[0] != 0) != frequencyVertical || (view.converterFlags[1] != 0) != spectrumVertical)
                view.setConverterFlags(frequencyVertical ? 1 : 0, spectrumVertical ? 1 : 0);
        }
        in.staffWidth = {m_sizers->staff0.preferredExtent(options), m_sizers->staff1.preferredExtent(options)};
    }
    PaneLayouter layouter(in, options);
    return layouter.run(manager);
}

std::uint32_t TarveloView::layoutInto(Options::WindowLayout& options, WindowLayoutManager& manager)
{
    const QRect a = sessionArea();
    return runLayouter(options, manager, QRect(a.topLeft(), QPoint(a.right() + 1, a.bottom() + 1)));
}

int TarveloView::sidePanelExtent(bool onlyWhenFrequencyVertical)
{
    if (m_engine == nullptr)
        return 0;
    const Options::SkarnelOptions& options = m_engine->getOptions();
    const Options::WindowLayout& layout = options.windowLayout;
    const std::uint32_t flags = layout.windowVisibility.bits();
    const bool spectrumOnly = options.analyzerDisplayMode == 1;
    const bool vertical = spectrumOnly ? layout.spectrumFrequencyVertical : layout.spectrogramFrequencyVertical;
    if (onlyWhenFrequencyVertical && !vertical)
        return 0;
    int extent = 0;
    if (m_sizers && bit(flags, spectrumOnly ? 22 : 1))
        extent += spectrumOnly ? m_sizers->staff1.preferredExtent() : m_sizers->staff0.preferredExtent();
    if (bit(flags, spectrumOnly ? 21 : 0))
        extent += static_cast<int>(70.0 * CDPI::uiScaleFactor());
    return extent;
}

void TarveloView::deleteAllPanes()
{
    delete m_secondaryAnalyzer;
    m_secondaryAnalyzer = nullptr;
    delete m_primaryAnalyzer;
    m_primaryAnalyzer = nullptr;
    m_panes->removeAll();
}

void TarveloView::checkTrackSignature()
{
    FileSessionImplementation* impl = m_session->getImplementation();
    const int tracks = m_session->getNumTracks();
    const TrackData first = impl->getTrackData(0);
    const TrackData second = tracks > 1 ? impl->getTrackData(1) : TrackData();
    const std::uint32_t lanes0 = static_cast<std::uint32_t>(first.lanesShown);
    const std::uint32_t lanes1 = tracks > 1 ? static_cast<std::uint32_t>(second.lanesShown) : 0u;
    const void* identity = tracks > 1 ? static_cast<const void*>(second.store) : nullptr;
    if (lanes0 == m_trackSignature[0] && lanes1 == m_trackSignature[1] && identity == m_trackIdentity)
        return;
    m_trackSignature[0] = lanes0;
    m_trackSignature[1] = lanes1;
    m_trackIdentity = identity;
    // The panes that depend on the channels; the ensure steps make what is still wanted.
    for (int id : {56, 52, 53, 54, 55, 48, 49, 50, 51, 23, 60, 61, 62, 34, 6, 57, 58, 59, 4, 41, 5, 42})
        m_panes->remove(id);
}

void TarveloView::ensureAnalyzers(int displayMode)
{
    ToneDispatcher* tones = &m_engine->getToneDispatcher();
    MultiRhiWindow* host = m_document.get();
    auto isSpectrogram = [](FrequencyView* v) { return dynamic_cast<FrequencyViewSpectrogram*>(v) != nullptr; };
    auto isSpectrum = [](FrequencyView* v) { return dynamic_cast<FrequencyViewSpectrum*>(v) != nullptr; };
    const bool wantsSpectrumPrimary = displayMode == 1;
    if (displayMode != 3) {
        delete m_secondaryAnalyzer;
        m_secondaryAnalyzer = nullptr;
    } else if (!isSpectrum(m_secondaryAnalyzer)) {
        delete m_secondaryAnalyzer;
        m_secondaryAnalyzer = new FrequencyViewSpectrum(m_session, tones, true, host, 3);
    }
    if (wantsSpectrumPrimary ? !isSpectrum(m_primaryAnalyzer) : !isSpectrogram(m_primaryAnalyzer)) {
        delete m_primaryAnalyzer;
        m_primaryAnalyzer = nullptr;
        if (wantsSpectrumPrimary)
            m_primaryAnalyzer = new FrequencyViewSpectrum(m_session, tones, false, host, 2);
        else
            m_primaryAnalyzer = new FrequencyViewSpectrogram(m_session, tones, host, 2);
    }
    m_primaryAnalyzer->setCompanionView(m_secondaryAnalyzer);
}

bool TarveloView::layoutChildWindows(bool force)
{
    if (m_engine == nullptr || m_session == nullptr)
        return false;
    if (m_inLayout) {
        // The session asked again from inside this pass (its first view geometry configures the
        // analysis, which relayouts): run once more when this pass is done.
        m_layoutAgain = true;
        return false;
    }
    m_inLayout = true;
    bool done = layoutPass(force);
    while (m_layoutAgain) {
        m_layoutAgain = false;
        done = layoutPass(true) || done;
    }
    m_inLayout = false;
    return done;
}

bool TarveloView::layoutPass(bool force)
{
    // 1. The session's area (inclusive corners).
    const QRect area = sessionArea();
    if (area.right() < area.left() || area.bottom() < area.top())
        return false;
    const int width = area.right() - area.left() + 1;
    const int height = area.bottom() - area.top() + 1;
    if (!force && width == m_lastWidth && height == m_lastHeight)
        return false;

    // 2. The render thread drops a frame synchronised against the old panes. It walks its draw
    // list under the engine mutex and only while the counter is unchanged: counting under the
    // mutex waits for a walk in progress, so no pane is deleted under it.
    {
        QMutexLocker lock(&m_engine->getEngineMutex());
        m_engine->incrementViewUpdateCounter();
    }
    // Only the analysis threads of the panes; the pitch workers go on.
    m_session->getViewData().timeRulerEvents.stopUpdateThreads();
    m_session->updateChannelLayout();
    checkTrackSignature();
    m_lastWidth = width;
    m_lastHeight = height;

    // 4. and 5.
    Options::SkarnelOptions& options = m_engine->getOptions();
    Options::WindowLayout& layoutOptions = options.windowLayout;
    const int displayMode = std::clamp(static_cast<int>(options.analyzerDisplayMode), 0, 3);
    const std::uint32_t flags =
        runLayouter(layoutOptions, m_layout, QRect(area.topLeft(), QPoint(area.right() + 1, area.bottom() + 1)));

    // 6. and 7.
    m_waveformBounds = QRect();
    if (!PaneLayouter::isEmptyItem(m_layout.item(52).rect))
        m_waveformBounds = TarveloViewPanes::paneRect(m_layout.item(52).rect, false);
    const bool frequencyVertical =
        displayMode == 1 ? layoutOptions.spectrumFrequencyVertical : layoutOptions.spectrogramFrequencyVertical;

    // 8. and 9. The pane container over the one GPU window.
    if (!m_document) {
        m_document = std::make_unique<MultiRhiWindow>(RhiMdiParentWindow::instance(), this, m_session);
    }
    m_document->setArea(area);
    m_document->raiseRebuildRectTables();

    const int channels = std::clamp(m_session->getImplementation()->getNumVisibleChannels(), 1, 4);
    placeTimeRulerLane(flags, channels);

    // 11. The analyzers.
    const QRect primaryItem = m_layout.item(2).rect;
    QRect secondaryItem = m_layout.item(3).rect;
    if (displayMode != 3 && PaneLayouter::isEmptyItem(secondaryItem))
        secondaryItem = primaryItem;
    const int timeExtent = frequencyVertical ? PaneLayouter::widthOf(primaryItem) : PaneLayouter::heightOf(primaryItem);
    const int frequencyExtent =
        frequencyVertical ? PaneLayouter::heightOf(primaryItem) : PaneLayouter::widthOf(primaryItem);
    if (timeExtent == 0 || frequencyExtent == 0) {
        deleteAllPanes();
        return false;
    }
    const bool spectrumVertical = layoutOptions.spectrumFrequencyVertical;
    const int secondaryTime =
        spectrumVertical ? PaneLayouter::widthOf(secondaryItem) : PaneLayouter::heightOf(secondaryItem);
    const int secondaryFrequency =
        spectrumVertical ? PaneLayouter::heightOf(secondaryItem) : PaneLayouter::widthOf(secondaryItem);
    // The session's time model works by the display mode the panes show: in the spectrum-only
    // mode it keeps one column and the waveform takes no part in the selection. Told only on a
    // change, since telling the current mode again refits the visible range.
    if (m_session->getViewData().freqViewInput.getDisplayMode() != AnalyzerDisplayMode::get(displayMode))
        m_session->getViewData().timeSelection.setDisplayMode(displayMode);
    m_session->setCursorAndSelection(frequencyVertical, timeExtent, frequencyExtent, spectrumVertical, secondaryTime,
                                     secondaryFrequency);
    // The panes' orientations: a frequency axis running upward counts its pixels from the end.
    m_session->getViewData().setConverterFlags(frequencyVertical ? 1 : 0, spectrumVertical ? 1 : 0);
    FileSessionImplementation::ViewGeometry sizes;
    sizes.columns = timeExtent;
    sizes.frequencyPixels[0] = frequencyExtent;
    sizes.frequencyPixels[1] = secondaryFrequency;
    m_session->getImplementation()->setViewGeometry(m_session->getViewData(), sizes);

    ensureAnalyzers(displayMode);
    TarveloViewPanes::place(m_primaryAnalyzer, 2, m_layout, false, true, &m_analyzerFrames[0]);
    m_analyzerFrames[1] = QRect();
    if (m_secondaryAnalyzer != nullptr)
        TarveloViewPanes::place(m_secondaryAnalyzer, 3, m_layout, false, true, &m_analyzerFrames[1]);

    placeOtherPanes(flags, channels, displayMode);
    linkScaleAxes();
    refreshFilterMetrics();

    m_document->sortChildWindows();
    m_document->raiseRebuildRectTables();
    RhiAccessibility::notifyPanesChanged(m_document.get());
    m_session->commitChangesAndUpdateViews();
    emit commandStatesChanged();
    return true;
}

void TarveloView::placeTimeRulerLane(std::uint32_t flags, int channels)
{
    FileSession* s = m_session;
    MultiRhiWindow* host = m_document.get();
    static const int rulers[4] = {6, 57, 58, 59};
    static const int amplitudes[4] = {23, 60, 61, 62};
    for (int c = 0; c < 4; ++c) {
        const int id = rulers[c];
        m_panes->ensure(id, bit(flags, 3) && channels > c, m_layout,
                        [s, host, id] { return new TimeRulerView(s, host, id); }, false, true);
    }
    auto* ruler = dynamic_cast<TimeRulerView*>(m_panes->pane(6));
    if (ruler == nullptr) {
        m_panes->remove(34);
        for (int id : amplitudes)
            m_panes->remove(id);
        return;
    }
    m_panes->ensure(34, bit(flags, 3) && bit(flags, 20), m_layout,
                    [s, host, ruler] { return new TimeRulerTimeScale(s, ruler, host, 34); }, true, true);
    for (int c = 0; c < 4; ++c) {
        const int id = amplitudes[c];
        const bool wanted = bit(flags, 15) && m_panes->pane(rulers[c]) != nullptr && c < std::min(channels, 4);
        m_panes->ensure(id, wanted, m_layout, [s, host, id] { return new AmplitudeScale(s, host, id); }, true, true);
    }
}

void TarveloView::placeOtherPanes(std::uint32_t flags, int channels, int displayMode)
{
    FileSession* s = m_session;
    MultiRhiWindow* host = m_document.get();
    static const int waves[4] = {52, 53, 54, 55};
    static const int amplitudes[4] = {48, 49, 50, 51};
    for (int c = 0; c < 4; ++c) {
        const int id = waves[c];
        m_panes->ensure(id, bit(flags, 7) && channels > c, m_layout,
                        [s, host, id] { return new WaveView(s, host, id); }, false, true);
    }
    // The voice-range charts and the keyboards beside the analyzer (index 0) and the side spectrum
    // (index 1); the label atlas renders the charts' note sprites at each chart's size.
    const struct
    {
        int id;
        int flag;
        int index;
        bool staff;
    } sidePanes[] = {{5, 1, 0, true}, {4, 0, 0, false}, {42, 22, 1, true}, {41, 21, 1, false}};
    AmbitusView* charts[2] = {nullptr, nullptr};
    for (const auto& p : sidePanes) {
        const int id = p.id;
        const int index = p.index;
        if (p.staff) {
            auto* chart = static_cast<AmbitusView*>(m_panes->ensure(
                id, bit(flags, p.flag), m_layout, [s, host, id, index] { return new AmbitusView(s, index, host, id); },
                false, false));
            if (chart != nullptr)
                chart->requestUpdate();
            charts[index] = chart;
        } else {
            auto* keys = static_cast<Keyboard*>(m_panes->ensure(
                id, bit(flags, p.flag), m_layout, [s, host, id, index] { return new Keyboard(s, index, host, id); },
                false, false));
            if (keys != nullptr)
                keys->invalidateLayout();
        }
    }
    if (TextOverlayAtlas::instance().setVoiceRangeSources(charts[0], charts[1]))
        if (RhiMdiParentWindow* gpu = host != nullptr ? host->parentWindow() : nullptr)
            QMetaObject::invokeMethod(gpu, [gpu] { gpu->markSizeChanged(); }, Qt::QueuedConnection);

    const bool frameHorizontal = !m_engine->getOptions().windowLayout.spectrogramFrequencyVertical ||
                                 (!m_engine->getOptions().windowLayout.spectrumFrequencyVertical &&
                                  m_engine->getOptions().windowLayout.horzSpectrumStacked);
    const struct
    {
        int id;
        bool wanted;
        const QImage* image;
    } fillers[] = {{24, bit(flags, 3), &m_frameH},
                   {33, bit(flags, 7), &m_frameH},
                   {37, displayMode == 3, frameHorizontal ? &m_frameH : &m_frameV}};
    for (const auto& f : fillers) {
        const int id = f.id;
        auto* filler = static_cast<FillerPanel*>(
            m_panes->ensure(id, f.wanted, m_layout, [s, host, id] { return new FillerPanel(s, host, id); }, false, false));
        if (filler != nullptr)
            filler->setImage(*f.image);
    }
    for (int id : {15, 16, 92})
        m_panes->remove(id);

    for (int index = 0; index < 2; ++index) {
        const int id = index;
        auto* scale = static_cast<FreqViewFrequencyScale*>(m_panes->ensure(
            id, bit(flags, 6), m_layout, [s, host, id] { return new FreqViewFrequencyScale(s, id, host, id); }, true,
            true));
        if (scale != nullptr)
            scale->syncRangeFromConverter(index == 0 ? PaneLayouter::heightOf(m_layout.item(0).rect) : 0);
    }

    auto* wave = dynamic_cast<WaveView*>(m_panes->pane(52));
    m_panes->ensure(56, wave != nullptr, m_layout, [s, host, wave] { return new WaveViewTimeScale(s, wave, host, 56); },
                    true, true);
    for (int c = 0; c < 4; ++c) {
        const int id = amplitudes[c];
        const bool wanted = c == 0 || (m_panes->pane(waves[c]) != nullptr && c < channels);
        m_panes->ensure(id, wanted, m_layout, [s, host, id] { return new AmplitudeScale(s, host, id); }, true, true);
    }

    FrequencyView* primary = m_primaryAnalyzer;
    LinLogConverter* converter = &s->getLinLogConverter(0);
    m_panes->ensure(7, bit(flags, 2) && primary != nullptr, m_layout,
                    [s, host, primary, converter] { return new FreqViewTimeScale(s, converter, primary, host, 7); },
                    true, true);
    m_panes->ensure(8, bit(flags, 5), m_layout, [s, host] { return new FreqViewIntensityScale(s, host, 8); }, true,
                    true);
}

void TarveloView::linkScaleAxes()
{
    // The time-ruler lanes and the waveform lanes, channels 1..4, with their amplitude scales.
    static const int lanes[2][4] = {{6, 57, 58, 59}, {52, 53, 54, 55}};
    static const int amplitudes[2][4] = {{23, 60, 61, 62}, {48, 49, 50, 51}};
    for (int row = 0; row < 2; ++row) {
        for (int c = 0; c < 4; ++c) {
            auto* scale = dynamic_cast<ScaleWindow*>(m_panes->pane(amplitudes[row][c]));
            if (scale != nullptr) {
                scale->setActiveAxis(scale->ownAxis());
                if (c > 0)
                    scale->setCompanionMode(true);
            }
            if (auto* lane = dynamic_cast<WaveViewBase*>(m_panes->pane(lanes[row][c])))
                lane->linkAmplitudeAxis(scale != nullptr ? scale->ownAxis() : std::shared_ptr<ScaleAxis>());
        }
    }
    // The analyzer views draw their frequency lines at the ticks of their frequency scale only
    // with the custom line type; otherwise they draw note lines or a fixed spacing of their own.
    const bool custom = m_engine->getOptions().frequencyBackgroundLineType == 1;
    FrequencyView* const analyzers[2] = {m_primaryAnalyzer, m_secondaryAnalyzer};
    for (int index = 0; index < 2; ++index) {
        auto* scale = dynamic_cast<ScaleWindow*>(m_panes->pane(index));
        std::shared_ptr<ScaleAxis> axis = custom && scale != nullptr ? scale->ownAxis() : nullptr;
        if (scale != nullptr)
            scale->setActiveAxis(axis);
        if (analyzers[index] != nullptr)
            analyzers[index]->linkFrequencyAxis(axis);
    }
}
