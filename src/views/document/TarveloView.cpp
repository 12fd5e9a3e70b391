#include "views/document/TarveloView.h"

#include "core/NumericUtils.h"

#include "Engine/analysis/FrequencyFilterMetrics.h"
#include "Engine/analysis/PitchCache.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/RhiMdiParentWindow.h"
#include "views/document/PaneLayouter.h"
#include "views/document/TarveloViewPanes.h"
#include "views/document/TarveloViewSizers.h"
#include "views/framework/CursorManager.h"
#include "views/frequency/FrequencyView.h"
#include "views/scales/FreqViewIntensityScale.h"
#include "views/wave/TimeRulerView.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>

namespace TarveloViewDetail {

constexpr int filterFrameLineEntry = 53; // "Frequency Filter Frame Line"

bool modalOrPopupActive()
{
    return QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
}

} // namespace TarveloViewDetail

TarveloView::TarveloView(QObject* hostWidget, FileSession* templ)
    : m_engine(AppEngine::getRegistered()), m_hostWidget(hostWidget), m_panes(std::make_unique<TarveloViewPanes>())
{
    m_frameH.load(QStringLiteral(":/res/frameH.bmp"));
    m_frameV.load(QStringLiteral(":/res/frameV.bmp"));
    if (m_engine != nullptr)
        m_session = m_engine->createFileSession(false, templ, nullptr);
    if (m_session != nullptr) {
        m_session->setMainView(this);
        m_sizers = std::make_unique<TarveloViewSizers>(&m_session->getLinLogConverter(0),
                                                        &m_session->getLinLogConverter(1));
        m_engine->setCurrentFileSession(m_session);
        m_engine->getOptions().addOutputZoomListener(this);
    }
    installInputStates();
    refreshFilterMetrics();
    if (m_session != nullptr) {
        PitchCache* pitch = &m_session->getImplementation()->getPitchCache();
        connect(pitch, &PitchCache::updatedPitchCache, this, &TarveloView::requestUpdate);
        connect(pitch, &PitchCache::updateStarted, this, &TarveloView::pitchAnalysisStarted);
        connect(pitch, &PitchCache::updateFinished, this, &TarveloView::pitchAnalysisFinished);
    }
    TimeRulerView::initMetrics();
    CursorManager::setCursor(0);
}

TarveloView::~TarveloView()
{
    // A session closed before its view (a close that came another way) is gone: not touched.
    if (!isDocumentOpen())
        m_session = nullptr;
    if (m_engine != nullptr) {
        // The render thread must not draw this session from panes about to go.
        QMutexLocker lock(&m_engine->getEngineMutex());
        m_engine->incrementViewUpdateCounter();
    }
    if (m_engine != nullptr)
        m_engine->stopAll(0, true);
    if (m_engine != nullptr)
        m_engine->getOptions().removeOutputZoomListener(this);
    if (m_session != nullptr)
        m_session->setMainView(nullptr);
    m_panes->removeAll();
    delete m_secondaryAnalyzer;
    m_secondaryAnalyzer = nullptr;
    delete m_primaryAnalyzer;
    m_primaryAnalyzer = nullptr;
    m_document.reset();
}

void TarveloView::invalidateLayout()
{
    m_lastWidth = -1;
    m_lastHeight = -1;
}

QRect TarveloView::sessionArea() const
{
    if (m_session == nullptr)
        return QRect();
    const QRect* area = m_session->getUICursorState();
    return area != nullptr ? *area : QRect();
}

bool TarveloView::relayout(bool force, bool flag, bool flag2, int value, const QRect& rect)
{
    (void)flag;
    (void)flag2;
    (void)value;
    (void)rect;
    if (QThread::currentThread() != thread()) {
        // Asked from the frame synchronisation: panes are made and deleted on the GUI thread only.
        invalidateLayout();
        if (!m_relayoutQueued) {
            m_relayoutQueued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_relayoutQueued = false;
                    layoutChildWindows(true);
                },
                Qt::QueuedConnection);
        }
        return true;
    }
    return layoutChildWindows(force);
}

void TarveloView::onScaleChanged()
{
    relayout(true, false, false, 0, QRect());
}

RhiChildWindow* TarveloView::paneOfItem(int itemId) const
{
    return m_document ? m_document->childWindowById(itemId) : nullptr;
}

RhiChildWindow* TarveloView::childWindowAt(const QPoint& point) const
{
    if (!m_document)
        return nullptr;
    int item = -1;
    if (m_layout.splitterAt(point, &item) >= 0 || item < 0)
        return nullptr;
    return m_document->childWindowById(item);
}

QPoint TarveloView::itemTopLeft(int itemId) const
{
    if (itemId < 0 || itemId >= m_layout.itemCount())
        return QPoint();
    return m_layout.item(itemId).rect.topLeft();
}

QRect TarveloView::frameRectOf(int itemId) const
{
    if (itemId == 2 && m_primaryAnalyzer != nullptr)
        return m_analyzerFrames[0];
    if (itemId == 3 && m_secondaryAnalyzer != nullptr)
        return m_analyzerFrames[1];
    if (itemId < 0 || itemId >= layoutItemCount)
        return QRect();
    return m_panes->frameRect(itemId);
}

void TarveloView::showResizeGuide(double x, double y, double width, double height)
{
    RhiMdiParentWindow* gpu = m_document ? m_document->parentWindow() : nullptr;
    if (gpu == nullptr)
        return;
    if (!(width > 0.0 && height > 0.0)) {
        gpu->hideResizeBorder();
        return;
    }
    const int left = roundToIntSaturated(x);
    const int top = roundToIntSaturated(y);
    const int w = roundToIntSaturated(width + (x - left) / 2.0);
    const int h = roundToIntSaturated(height + (y - top) / 2.0);
    gpu->showResizeBorder(QRect(left, top, w, h));
}

bool TarveloView::queryClose()
{
    if (m_engine != nullptr && m_engine->getOptions().closeFilesWithoutConfirmation)
        return true;
    if (m_session == nullptr)
        return true;
    if (m_session->getViewCount() <= 1) {
        // A take into the document ends where the close was asked for: the question is about
        // what was recorded until then, and a Cancel keeps the document with that take.
        if (m_engine != nullptr)
            m_engine->endTakeInto(m_session);
        if (m_session->isModified() && !saveWithPrompt(false, true))
            return false;
    }
    m_session->getViewData().timeRulerEvents.stopUpdateThreads();
    return true;
}

bool TarveloView::saveIfModified()
{
    return !saveWithPrompt(false, true);
}

void TarveloView::onDataModified()
{
    if (m_session != nullptr)
        m_session->setModified();
    if (FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow())
        window->updateWindowListActions();
}

void TarveloView::activate() {}

void TarveloView::requestUpdate()
{
    if (!m_document)
        return;
    // Through the GPU window's own request, which counts the frame as asked for.
    if (RhiMdiParentWindow* gpu = m_document->parentWindow())
        gpu->askForFrame();
    else if (m_document->window() != nullptr)
        m_document->window()->update();
}

void TarveloView::onOutputZoomChanged()
{
    // The level range changed (brightness, a zoom of the intensity scale): the scale, the
    // spectrum's level axis and the spectrogram's colours follow it together.
    if (auto* scale = dynamic_cast<FreqViewIntensityScale*>(m_panes->pane(8))) {
        scale->refreshSubType();
        scale->requestUpdate();
    }
    const Options::AnalyzerData& analysis = m_engine->getOptions().analyzerData;
    for (FrequencyView* pane : {m_primaryAnalyzer, m_secondaryAnalyzer}) {
        if (pane == nullptr)
            continue;
        pane->setLevelRange(analysis.colorMapTop, analysis.colorMapRange);
        pane->requestUpdate();
    }
    // The panes' new levels leave the spectrogram's columns to be computed anew; the session's
    // update pass asks for them now, whether or not the caller asked for an update before this news.
    if (m_session != nullptr)
        m_session->commitChangesAndUpdateViews();
}

void TarveloView::refreshFilterMetrics()
{
    // Built from the display scale of this moment: the process-wide defaults keep the scale of
    // their first use, which a later scale change would leave behind.
    const FrequencyFilterMetrics metrics(ColorTable::displayScaleFactor(),
                                         double(ColorTable::getWidth(TarveloViewDetail::filterFrameLineEntry)));
    FrequencyView* const panes[2] = {m_primaryAnalyzer, m_secondaryAnalyzer};
    for (int i = 0; i < 2; ++i) {
        FrequencyView* pane = panes[i];
        if (pane == nullptr || m_session == nullptr)
            continue;
        DeviceContext& context = *pane->getDrawingContext();
        // A band's controls run across the frequency axis.
        const bool vertical = context.frequencyVertical;
        const int length = vertical ? pane->geometry().width() : pane->geometry().height();
        FilterControlLayout& layout = m_session->getFreqViewRangeInfo(i);
        metrics.layout(layout, std::max(length, 0), vertical, 0);
        context.filterLayout = &layout;
    }
}

bool TarveloView::eventFilter(QObject* watched, QEvent* event)
{
    (void)watched;
    if (event->type() == QEvent::MouseButtonPress && !TarveloViewDetail::modalOrPopupActive())
        qDebug().noquote() << "mouse click at " << QCursor::pos();
    return false;
}
