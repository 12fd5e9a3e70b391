#include "views/scales/AmplitudeScale.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/WheelZoomAccumulator.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/viewmodel/StatusbarInfo.h"
#include "views/framework/GuiControllerQt.h"
#include "Engine/session/SliderData.h"
#include "views/scales/AmplitudeScaleMoveRulerState.h"
#include "views/scales/AmplitudeScaleWaitState.h"

#include <QContextMenuEvent>
#include <QPainter>

#include <algorithm>

namespace AmplitudeScaleDetail {

constexpr int waitIndex = 7;
constexpr int helpKind = 12;
constexpr int pinchKind = 4;
constexpr int backgroundEntry = 7;
constexpr unsigned levelGone = 2;
constexpr unsigned levelValue = 16;

Options::SkarnelOptions& options()
{
    return Options::SkarnelOptions::getInstance();
}

/// The channel a waveform channel's scale stands beside, from its pane id; -1 for other panes.
int channelOfPane(int paneId)
{
    if (paneId == 23 || paneId == 48)
        return 0;
    if (paneId >= 49 && paneId <= 51)
        return paneId - 48;
    if (paneId >= 60 && paneId <= 62)
        return paneId - 59;
    return -1;
}

} // namespace AmplitudeScaleDetail


AmplitudeScale::AmplitudeScale(FileSession* session, MultiRhiWindow* parent, int paneId)
    : ScaleWindow(session, nullptr, nullptr, AmplitudeScaleDetail::waitIndex, parent, paneId)
{
    horizontal = false;
    scalePainter.axisKind = ScaleAxisKind::Amplitude;
    updateRange();
    scalePainter.timeLabels = false;
    valuesDownward = false;
    AmplitudeScaleDetail::options().addAmplitudeChangeListener(this);
    extentOverride = scalePainter.oneAndHalfLineHeight();
}

AmplitudeScale::~AmplitudeScale()
{
    AmplitudeScaleDetail::options().removeAmplitudeChangeListener(this);
}

void AmplitudeScale::updateRange()
{
    const Options::SkarnelOptions& o = AmplitudeScaleDetail::options();
    symmetric = o.windowLayout.symmetricWaveform;
    if (o.windowLayout.waveformUseDB != useDB) {
        useDB = o.windowLayout.waveformUseDB;
        scalePainter.axisKind = useDB ? ScaleAxisKind::Intensity : ScaleAxisKind::Amplitude;
    }
    if (useDB) {
        mirrored = symmetric;
        rangeLow = o.dbFloor;
        rangeHigh = o.dbFloor + o.dbRange;
    } else {
        mirrored = false;
        rangeLow = symmetric ? -o.maxAmplitude : 0.0;
        rangeHigh = o.maxAmplitude;
    }
}

void AmplitudeScale::updateFromOptions()
{
    updateRange();
    ScaleWindow::updateFromOptions();
}

void AmplitudeScale::onAmplitudeScaleChanged()
{
    updateRange();
    requestUpdate();
}

int AmplitudeScale::axisPixelCount() const
{
    return horizontal ? geometry().width() : verticalExtent();
}

int AmplitudeScale::paneSize() const
{
    return horizontal ? geometry().width() : geometry().height();
}

double AmplitudeScale::levelAtPanePoint(QPoint point) const
{
    const int n = axisPixelCount();
    const double pixel = horizontal ? point.x() : n - 1 - point.y();
    return n > 0 ? rangeLow + pixel * (rangeHigh - rangeLow) / n : rangeLow;
}

int AmplitudeScale::paneYOfLevel(double level) const
{
    const int n = axisPixelCount();
    const double span = rangeHigh - rangeLow;
    const double pixel = span != 0.0 ? (level - rangeLow) * n / span : 0.0;
    return n - 1 - NoteMath::roundToInt(pixel);
}

double AmplitudeScale::pixelToValue(QPoint point)
{
    hoverAmplitude = levelAtPanePoint(point);
    return hoverAmplitude;
}

void AmplitudeScale::fillStatusbarInfo(StatusbarInfo* info)
{
    if (useDB)
        info->setLevelDb(hoverAmplitude);
}

void AmplitudeScale::announceChange()
{
    AmplitudeScaleDetail::options().notifyAmplitudeScaleChanged();
    AppEngine* engine = fileSession != nullptr ? fileSession->getAppEngine() : nullptr;
    if (engine != nullptr && engine->hasImplementation() && engine->getCurrentState() != nullptr)
        engine->refreshState(0);
}

bool AmplitudeScale::setAmplitudeValue(double x)
{
    Options::SkarnelOptions& o = AmplitudeScaleDetail::options();
    if (useDB) {
        o.dbRange = std::clamp(o.dbRange, minDbRange, maxDbRange);
        x = std::min(std::max(x, lowestDbFloor), highestDbTop - o.dbRange);
        if (x == o.dbFloor)
            return false;
        o.dbFloor = x;
    } else {
        x = std::clamp(x, lowestMaxAmplitude, highestMaxAmplitude);
        if (x == o.maxAmplitude)
            return false;
        o.maxAmplitude = x;
    }
    announceChange();
    return true;
}

double AmplitudeScale::dragStartValue()
{
    return useDB ? AmplitudeScaleDetail::options().dbFloor : AmplitudeScaleDetail::options().maxAmplitude;
}

void AmplitudeScale::dragTo(Qt::KeyboardModifiers modifiers, int coordinate, double startValue)
{
    (void)modifiers;
    const QPoint a = controller()->anchor();
    const double d = horizontal ? a.x() - coordinate : coordinate - a.y();
    if (useDB) {
        setAmplitudeValue(startValue + d * valueMap.valuesPerPixel);
        return;
    }
    const int size = paneSize();
    if (size > 0)
        setAmplitudeValue(startValue * (d / size + 1.0));
}

void AmplitudeScale::autoScrollBy(int pixels)
{
    if (useDB) {
        int v = NoteMath::roundToInt(pixels * valueMap.valuesPerPixel);
        if (!horizontal)
            v = -v;
        setAmplitudeValue(AmplitudeScaleDetail::options().dbFloor + 0.1 * v);
        return;
    }
    const int size = paneSize();
    if (size > 0)
        setAmplitudeValue(dragStartValue() * (1.0 - static_cast<double>(pixels) / size));
}

void AmplitudeScale::wheelZoom(Qt::KeyboardModifiers modifiers, int delta, int coordinate)
{
    (void)modifiers;
    AppEngine* engine = fileSession != nullptr ? fileSession->getAppEngine() : nullptr;
    if (engine == nullptr || !engine->hasImplementation())
        return;
    WheelZoomAccumulator& z = engine->getAmplitudeZoomAccumulator();
    Options::SkarnelOptions& o = AmplitudeScaleDetail::options();
    if (useDB) {
        const int base = symmetric ? extentOverride / 2 : extentOverride;
        const double anchor = valueAtPixel(base - coordinate);
        const int extent = horizontal ? geometry().width() : verticalExtent();
        const WheelZoomAccumulator::Range next = z.step({o.dbFloor, o.dbFloor + o.dbRange}, anchor, coordinate, extent, delta);
        if (next.end - next.start < minDbRange) {
            z.undoStep(delta);
            return;
        }
        const double rangeBefore = o.dbRange;
        o.dbRange = next.end - next.start;
        // A zoom anchored at the floor keeps the floor: the new span must be announced all the same.
        if (!setAmplitudeValue(next.start) && o.dbRange != rangeBefore)
            announceChange();
        z.keepApplied({o.dbFloor, o.dbFloor + o.dbRange});
        return;
    }
    const WheelZoomAccumulator::Range next = z.step({0.0, o.maxAmplitude}, 0.0, coordinate, paneSize(), delta);
    setAmplitudeValue(next.end);
    z.keepApplied({0.0, o.maxAmplitude});
}

void AmplitudeScale::scrollByPixels(double dx, double dy)
{
    const double u = horizontal ? -dx : dy;
    if (useDB) {
        setAmplitudeValue(u * valueMap.valuesPerPixel + dragStartValue());
        return;
    }
    const int size = paneSize();
    if (size > 0)
        setAmplitudeValue((u / size + 1.0) * dragStartValue());
}

void AmplitudeScale::pinchZoomKinds(int* h, int* v) const
{
    *h = AmplitudeScaleDetail::pinchKind;
    *v = AmplitudeScaleDetail::pinchKind;
}

void AmplitudeScale::gestureHelpKinds(int* h, int* v) const
{
    *h = horizontal ? AmplitudeScaleDetail::helpKind : 0;
    *v = horizontal ? 0 : AmplitudeScaleDetail::helpKind;
}

void AmplitudeScale::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint inWindow;
    QPoint inPane;
    contextMenuPoints(event, &inWindow, &inPane);
    menuAmplitude = static_cast<float>(levelAtPanePoint(inPane));
    RulerData& rulers = fileSession->getSliderData().amplitudeRulers;
    rulers.activeRuler = rulers.findNearestRuler(horizontal ? inPane.x() : inPane.y(), rulerColumn());
    showMenu(menuId, inWindow, rulers.activeRuler != nullptr);
}

void AmplitudeScale::installStates(GuiControllerQt* controller)
{
    ScaleWindow::installStates(controller);
    controller->addState(AmplitudeScaleDetail::waitIndex,
                         new ScaleWindowStates::AmplitudeScaleWaitState(controller, this));
    controller->addState(ScaleWindowStates::AmplitudeScaleWaitState::moveRulerIndex,
                         new ScaleWindowStates::AmplitudeScaleMoveRulerState(controller, this));
}

void AmplitudeScale::clearUICursor()
{
    if (fileSession != nullptr && fileSession->getMainView() != nullptr)
        fileSession->broadcastUICursor(this, AmplitudeScaleDetail::levelGone, -1, 0.0, 0.0);
}

void AmplitudeScale::broadcastUICursor()
{
    if (fileSession != nullptr && fileSession->getMainView() != nullptr)
        fileSession->broadcastUICursor(this, AmplitudeScaleDetail::levelValue, 0, 0.0, hoverAmplitude);
}

void AmplitudeScale::onUICursorMoved(unsigned flags, unsigned pixel, double value1, double value2)
{
    (void)pixel;
    (void)value1;
    if (flags & AmplitudeScaleDetail::levelGone) {
        hideCursor();
        return;
    }
    if (!(flags & AmplitudeScaleDetail::levelValue))
        return;
    hoverAmplitude = value2;
    cursorPixel = paneYOfLevel(value2);
    requestUpdate();
}

bool AmplitudeScale::drawBackground(QPainter* painter)
{
    ScaleWindow::drawBackground(painter);
    const int channel = AmplitudeScaleDetail::channelOfPane(id());
    const int channels = fileSession != nullptr ? fileSession->getImplementation()->getNumVisibleChannels() : 0;
    if (channels >= 2 && !horizontal && channel >= 0) {
        QColor colour = ColorTable::getColor(AmplitudeScaleDetail::backgroundEntry);
        colour.setAlpha(255);
        const QPen kept = painter->pen();
        painter->setPen(QPen(colour, 1.0));
        if (channel != 0)
            painter->drawLine(drawRect.left(), drawRect.top(), drawRect.right(), drawRect.top());
        if (channel != channels - 1)
            painter->drawLine(drawRect.left(), drawRect.bottom(), drawRect.right(), drawRect.bottom());
        painter->setPen(kept);
    }
    return true;
}
