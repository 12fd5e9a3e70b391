#include "views/scales/FreqViewFrequencyScale.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/NoteLabelFormat.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/viewmodel/StatusbarInfo.h"
#include "rhi/PaneFacts.h"
#include "views/framework/GuiControllerQt.h"
#include "views/scales/FreqScaleMoveRulerState.h"
#include "views/scales/FreqScaleWaitState.h"

#include <QContextMenuEvent>

namespace FreqViewFrequencyScaleDetail {

constexpr int waitIndex = 2;
constexpr int helpKind = 10;
constexpr int pinchKind = 2;
constexpr unsigned frequencyGone = 1;
constexpr unsigned frequencyValue = 4;

} // namespace FreqViewFrequencyScaleDetail


FreqViewFrequencyScale::FreqViewFrequencyScale(FileSession* session, int paneIndex_, MultiRhiWindow* parent,
                                               int paneId)
    : ScaleWindow(session, &session->getLinLogConverter(paneIndex_), nullptr, FreqViewFrequencyScaleDetail::waitIndex, parent, paneId),
      sessionConverter(&session->getLinLogConverter(paneIndex_)),
      paneIndex(paneIndex_)
{
    scalePainter.timeLabels = false;
    horizontal = !sessionConverter->getCountFromEnd();
    updateFromOptions();
}

FreqViewFrequencyScale::~FreqViewFrequencyScale() = default;

double FreqViewFrequencyScale::frequencyAt(int coordinate) const
{
    return sessionConverter->pixelToFrequency(sessionConverter->countedPixel(coordinate));
}

void FreqViewFrequencyScale::syncRangeFromConverter(int extent)
{
    rangeLow = sessionConverter->pixelToFrequency(sessionConverter->getPixelOrigin());
    rangeHigh = sessionConverter->pixelToFrequency(sessionConverter->getPixelLength());
    logLabels = sessionConverter->isLogarithmic();
    startMargin = 0;
    extentOverride = extent;
    setBitmapValid(false);
}

void FreqViewFrequencyScale::accessibleFacts(PaneFacts& facts) const
{
    // Low frequencies at the bottom of a vertical scale, at the left of a horizontal one.
    const int extent = axisExtent();
    const double low = valueAtCoordinate(horizontal ? 0.0 : extent);
    const double high = valueAtCoordinate(horizontal ? extent : 0.0);
    facts.addFrequencyAxis(!horizontal, logLabels, low, high);
    addCaptionFact(facts);
    addLabelsFact(facts);
}

double FreqViewFrequencyScale::pixelToValue(QPoint point)
{
    hoverFrequency = static_cast<float>(frequencyAt(horizontal ? point.x() : point.y()));
    return hoverFrequency;
}

void FreqViewFrequencyScale::fillStatusbarInfo(StatusbarInfo* info)
{
    if (!(hoverFrequency > 0.0f))
        return;
    info->setFrequencyHz(0, hoverFrequency);
    info->frequency = hoverFrequency;
    char buffer[noteLabelBufferSize];
    formatNoteLabel(false, true, false, 0, buffer, false, hoverFrequency, 0.0f, -1);
    info->noteText = QString::fromUtf8(buffer);
}

double FreqViewFrequencyScale::dragStartValue()
{
    const QPoint a = controller()->anchor();
    return horizontal ? a.x() : a.y();
}

void FreqViewFrequencyScale::applyScale(const LinLogConverter& converter)
{
    if (fileSession != nullptr && fileSession->getAppEngine()->hasImplementation())
        fileSession->getAppEngine()->setFrequencyScale(converter);
}

void FreqViewFrequencyScale::dragTo(Qt::KeyboardModifiers modifiers, int coordinate, double startValue)
{
    (void)modifiers;
    const double shift = horizontal ? coordinate - startValue : startValue - coordinate;
    LinLogConverter moved(dragConverter);
    moved.scrollByPixels(shift);
    applyScale(moved);
}

void FreqViewFrequencyScale::autoScrollBy(int pixels)
{
    LinLogConverter moved(*sessionConverter);
    moved.scrollByPixels(horizontal ? -pixels : pixels);
    dragConverter = moved;
    applyScale(moved);
}

void FreqViewFrequencyScale::wheelZoom(Qt::KeyboardModifiers modifiers, int delta, int coordinate)
{
    (void)modifiers;
    double pixel = coordinate;
    if (horizontal)
        pixel = coordinate - startMargin;
    else if (sessionConverter->getCountFromEnd())
        pixel = NoteMath::roundToInt(sessionConverter->countedPixel(coordinate));
    if (fileSession != nullptr && fileSession->getAppEngine()->hasImplementation())
        fileSession->getAppEngine()->zoomFrequencyScale(*sessionConverter, pixel, pixel, delta);
    requestUpdate();
}

void FreqViewFrequencyScale::scrollByPixels(double dx, double dy)
{
    LinLogConverter moved(*sessionConverter);
    moved.scrollByPixels(horizontal ? dx : -dy);
    applyScale(moved);
}

void FreqViewFrequencyScale::pinchZoomKinds(int* h, int* v) const
{
    *h = FreqViewFrequencyScaleDetail::pinchKind;
    *v = FreqViewFrequencyScaleDetail::pinchKind;
}

void FreqViewFrequencyScale::gestureHelpKinds(int* h, int* v) const
{
    *h = horizontal ? FreqViewFrequencyScaleDetail::helpKind : 0;
    *v = horizontal ? 0 : FreqViewFrequencyScaleDetail::helpKind;
}

void FreqViewFrequencyScale::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint inWindow;
    QPoint inPane;
    contextMenuPoints(event, &inWindow, &inPane);
    const double f = frequencyAt(horizontal ? inPane.x() : inPane.y());
    AppEngine* engine = fileSession != nullptr ? fileSession->getAppEngine() : nullptr;
    if (engine != nullptr && engine->hasImplementation())
        engine->setCursorFrequency(static_cast<float>(f));
    showMenu(menuId, inWindow, false);
}

void FreqViewFrequencyScale::installStates(GuiControllerQt* controller)
{
    ScaleWindow::installStates(controller);
    controller->addState(FreqViewFrequencyScaleDetail::waitIndex,
                         new ScaleWindowStates::FreqScaleWaitState(controller, this));
    controller->addState(ScaleWindowStates::FreqScaleWaitState::moveRulerIndex,
                         new ScaleWindowStates::FreqScaleMoveRulerState(controller, this));
}

void FreqViewFrequencyScale::hideCursor()
{
    cursorFrequency = -1.0;
    ScaleWindow::hideCursor();
}

void FreqViewFrequencyScale::updateCursorPixel()
{
    if (!(cursorFrequency > 0.0))
        return;
    const double pixel = sessionConverter->frequencyToPixel(cursorFrequency);
    if (horizontal)
        cursorPixel = NoteMath::roundToInt(pixel) + startMargin;
    else
        cursorPixel = NoteMath::roundToInt(sessionConverter->countedPixel(NoteMath::roundToInt(pixel)));
}

void FreqViewFrequencyScale::clearUICursor()
{
    hoverFrequency = -1.0f;
    cursorFrequency = -1.0;
    cursorPixel = -1;
    // Sent to every listener, this scale included: its own notice hides and repaints it.
    if (fileSession != nullptr)
        fileSession->broadcastUICursor(nullptr, FreqViewFrequencyScaleDetail::frequencyGone, -1, 0.0, 0.0);
}

void FreqViewFrequencyScale::broadcastUICursor()
{
    if (fileSession == nullptr || fileSession->getMainView() == nullptr)
        return;
    const double f = frequencyAt(cursorPixel);
    fileSession->broadcastUICursor(this, FreqViewFrequencyScaleDetail::frequencyValue, -1, f, 0.0);
}

void FreqViewFrequencyScale::onUICursorMoved(unsigned flags, unsigned pixel, double value1, double value2)
{
    (void)pixel;
    (void)value2;
    if (flags & FreqViewFrequencyScaleDetail::frequencyGone) {
        hideCursor();
        return;
    }
    if (!(flags & FreqViewFrequencyScaleDetail::frequencyValue))
        return;
    hoverFrequency = static_cast<float>(value1);
    cursorFrequency = value1;
    updateCursorPixel();
    requestUpdate();
}

void FreqViewFrequencyScale::drawScale(QPainter* painter)
{
    updateCursorPixel();
    ScaleWindow::drawScale(painter);
}
