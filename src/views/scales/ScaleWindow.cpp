#include "views/scales/ScaleWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/NoteMath.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/viewmodel/StatusbarHost.h"
#include "core/MainApp.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/PaneFacts.h"
#include "views/framework/GuiControllerQt.h"
#include "views/scales/ScaleExtentRules.h"
#include "views/scales/ScaleWindowInput.h"
#include "views/scales/SWMoveState.h"
#include "views/scales/SWWaitState.h"

#include <QContextMenuEvent>
#include <QStringList>
#include <QPainter>
#include <QQuickWindow>

#include <cmath>

namespace ScaleWindowDetail {

constexpr int timeCursorLineEntry = 4;
constexpr int selectionLineEntry = 5;
constexpr int scaleBackgroundEntry = 69;

QPen linePen(int entry)
{
    QColor colour = ColorTable::getColor(entry);
    colour.setAlpha(255);
    QPen pen(colour);
    pen.setWidthF(ColorTable::getWidth(entry));
    pen.setStyle(Qt::SolidLine);
    return pen;
}

} // namespace ScaleWindowDetail


ScaleWindow::ScaleWindow(FileSession* session, LinLogConverter* converter, FrameNumberFormatter* formatter,
                         int waitStateIndex_, MultiRhiWindow* parent, int paneId)
    : RhiBitmapChildWindow(parent, paneId),
      UICursorListener(session),
      waitStateIndex(waitStateIndex_),
      fileSession(session),
      scalePainter(&valueMap, converter, formatter, true)
{
    scalePainter.timeLabels = true;
    updateFromOptions();
}

ScaleWindow::~ScaleWindow() = default;

StatusbarInfo* ScaleWindow::Readout::getFileSession()
{
    FileSession* session = m_scale->getFileSession();
    return session != nullptr ? &session->getHoverInfo() : nullptr;
}

void ScaleWindow::showReadout()
{
    if (StatusbarHost* host = StatusbarHost::instance())
        host->showReadout(&m_readout);
}

void ScaleWindow::clearReadout()
{
    if (StatusbarHost* host = StatusbarHost::instance())
        host->clearReadout(false);
}

void ScaleWindow::updateFromOptions()
{
    const Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
    useVerticalScaleText = options.windowLayout.useVerticalScaleText;
    scalePainter.unitsOnly = forceUnitsOnly || options.windowLayout.hideScaleLabels;
    scalePainter.updateFont();
    labelFontHeight = scalePainter.fontHeight();
    cursorPen = ScaleWindowDetail::linePen(ScaleWindowDetail::timeCursorLineEntry);
    selectionPen = ScaleWindowDetail::linePen(ScaleWindowDetail::selectionLineEntry);
    setBitmapValid(false);
}

void ScaleWindow::setForceUnitsOnly(bool on)
{
    if (on == forceUnitsOnly)
        return;
    forceUnitsOnly = on;
    scalePainter.unitsOnly = on || Options::SkarnelOptions::getInstance().windowLayout.hideScaleLabels;
    setBitmapValid(false);
    requestUpdate();
}

bool ScaleWindow::paintBitmap()
{
    if (isBitmapValid())
        return false;
    QImage& image = paintBuffer();
    if (image.isNull())
        return false; // no geometry yet: nothing to paint into
    QPainter painter(&image);
    drawRect = localRect();
    scalePainter.majorTickPositions = m_activeAxis ? &m_activeAxis->majorTicks : nullptr;
    drawScale(&painter);
    scalePainter.majorTickPositions = nullptr;
    painter.end();
    setBitmapValid(true);
    return true;
}

void ScaleWindow::setActiveAxis(std::shared_ptr<ScaleAxis> axis)
{
    if (axis == m_activeAxis)
        return;
    m_activeAxis = std::move(axis);
    if (m_activeAxis) {
        m_activeAxis->majorTicks.clear();
        requestUpdate();
    }
}

int ScaleWindow::verticalExtent() const
{
    return extentOverride != 0 ? extentOverride : geometry().height();
}

void ScaleWindow::axisPixels(int* p0, int* p1) const
{
    if (horizontal) {
        *p0 = startMargin;
        *p1 = lengthOverride != 0 ? startMargin + lengthOverride : drawRect.right() - endMargin + 1;
    } else {
        *p0 = drawRect.top();
        *p1 = lengthOverride != 0 ? lengthOverride + drawRect.top() : verticalExtent();
    }
    if (mirrored)
        *p1 = *p0 + (*p1 - *p0) / 2;
}

void ScaleWindow::updateValueMap()
{
    int p0 = 0;
    int p1 = 0;
    axisPixels(&p0, &p1);
    valueMap.centrePixel = (p0 + p1) / 2.0;
    valueMap.valueSpan = rangeHigh - rangeLow;
    valueMap.centreValue = (rangeLow + rangeHigh) / 2.0;
    valueMap.pixelsPerValue = valueMap.valueSpan != 0.0 ? (p1 - p0) / valueMap.valueSpan : 0.0;
    valueMap.valuesPerPixel = p1 != p0 ? valueMap.valueSpan / (p1 - p0) : 0.0;
}

double ScaleWindow::valueAtCoordinate(double coordinate) const
{
    int p0 = 0;
    int p1 = 0;
    axisPixels(&p0, &p1);
    if (p1 == p0)
        return rangeLow;
    const bool upward = !horizontal && (logLabels || !valuesDownward);
    const double c = upward ? p0 + p1 - coordinate : coordinate;
    const double fraction = (c - p0) / double(p1 - p0);
    if (logLabels && rangeLow > 0.0 && rangeHigh > 0.0)
        return rangeLow * std::pow(rangeHigh / rangeLow, fraction);
    return rangeLow + fraction * (rangeHigh - rangeLow);
}

void ScaleWindow::addLevelFacts(PaneFacts& facts, bool decibels) const
{
    const int extent = axisExtent();
    const double nearEnd = valueAtCoordinate(0.0);
    const double farEnd = valueAtCoordinate(extent);
    facts.addLevelAxis(!horizontal, horizontal ? farEnd : nearEnd, horizontal ? nearEnd : farEnd, decibels);
    addCaptionFact(facts);
}

void ScaleWindow::addCaptionFact(PaneFacts& facts) const
{
    if (!scalePainter.drawnCaption.isEmpty())
        facts.add(QStringLiteral("caption"), scalePainter.drawnCaption);
}

void ScaleWindow::addLabelsFact(PaneFacts& facts) const
{
    std::vector<ScalePainter::DrawnLabel> labels = scalePainter.drawnLabels;
    std::stable_sort(labels.begin(), labels.end(),
                     [](const ScalePainter::DrawnLabel& a, const ScalePainter::DrawnLabel& b) { return a.value < b.value; });
    QStringList texts;
    for (const ScalePainter::DrawnLabel& label : labels)
        texts.append(label.text);
    facts.add(QStringLiteral("labels"), texts.isEmpty() ? QStringLiteral("none") : texts.join(QStringLiteral(", ")));
}

void ScaleWindow::drawScale(QPainter* painter)
{
    int p0 = 0;
    int p1 = 0;
    axisPixels(&p0, &p1);
    updateValueMap();

    if (drawBackground(painter) && cursorPixel > 0) {
        const QPen kept = painter->pen();
        painter->setPen(cursorPen);
        if (horizontal)
            painter->drawLine(cursorPixel, 0, cursorPixel, drawRect.bottom());
        else
            painter->drawLine(0, cursorPixel, drawRect.right(), cursorPixel);
        painter->setPen(kept);
    }

    if (horizontal) {
        if (logLabels)
            scalePainter.drawHorizontalLog(*painter, p0, p1, drawRect.bottom(), rangeLow, rangeHigh);
        else
            scalePainter.drawHorizontal(*painter, p0, p1, drawRect.bottom(), rangeLow, rangeHigh);
    } else if (logLabels) {
        scalePainter.drawVerticalLog(*painter, drawRect.bottom(), drawRect.right(), p0, p1, rangeLow, rangeHigh,
                                     useVerticalScaleText);
    } else if (mirrored) {
        scalePainter.drawVerticalUpward(*painter, drawRect.left(), drawRect.right(), p0, p1, rangeLow, rangeHigh,
                                        useVerticalScaleText);
    } else {
        scalePainter.drawVertical(*painter, drawRect.left(), drawRect.right(), p0, p1, rangeLow, rangeHigh,
                                  valuesDownward, useVerticalScaleText);
    }
}

bool ScaleWindow::drawBackground(QPainter* painter)
{
    QColor colour = ColorTable::getColor(ScaleWindowDetail::scaleBackgroundEntry);
    colour.setAlpha(255);
    painter->fillRect(drawRect, colour);
    return true;
}

int ScaleWindow::preferredExtent(bool force)
{
    return ScaleExtentRules::preferred(scalePainter, horizontal, force, useVerticalScaleText, labelFontHeight);
}

int ScaleWindow::minimumExtent(bool force)
{
    return ScaleExtentRules::minimum(scalePainter, force, useVerticalScaleText, labelFontHeight);
}

void ScaleWindow::showCursorAt(QPoint point)
{
    if (horizontal)
        cursorPixel = point.x() < startMargin ? 0 : point.x();
    else
        cursorPixel = point.y();
    requestUpdate();
}

bool ScaleWindow::isInsideAxis(QPoint point) const
{
    if (horizontal)
        return startMargin < point.x() && point.x() < drawRect.right() - endMargin;
    return drawRect.top() < point.y() && point.y() < verticalExtent();
}

int ScaleWindow::choosePinchAxis(double dx, double dy) const
{
    (void)dx;
    (void)dy;
    return horizontal ? 1 : 2;
}

RhiChildWindowInput* ScaleWindow::createInput()
{
    return new ScaleWindowInput(this);
}

GuiControllerQt* ScaleWindow::controller()
{
    return &static_cast<ScaleWindowInput*>(input())->controller();
}

void ScaleWindow::onResize(int width, int height)
{
    (void)width;
    (void)height;
    setBitmapValid(false);
}

void ScaleWindow::startAutoScroll()
{
    input()->startTimer();
}

void ScaleWindow::stopAutoScroll()
{
    input()->stopTimer();
}

void ScaleWindow::contextMenuPoints(const QContextMenuEvent* event, QPoint* inWindow, QPoint* inPane) const
{
    const MultiRhiWindow* owner = window();
    const QQuickWindow* gpuWindow = owner != nullptr ? owner->window() : nullptr;
    if (gpuWindow == nullptr) {
        *inPane = event->pos();
        *inWindow = event->pos() + geometry().topLeft();
        return;
    }
    const QPointF logical = gpuWindow->mapFromGlobal(QPointF(event->globalPos()));
    const double ratio = gpuWindow->devicePixelRatio();
    *inWindow = QPoint(NoteMath::roundToInt(logical.x() * ratio), NoteMath::roundToInt(logical.y() * ratio));
    *inPane = *inWindow - geometry().topLeft();
}

void ScaleWindow::showMenu(int id, QPoint inWindow, bool ruler)
{
    AppEngine* engine = fileSession != nullptr ? fileSession->getAppEngine() : AppEngine::getRegistered();
    MainApp* app = engine != nullptr && engine->hasImplementation() ? engine->getMainApp() : nullptr;
    if (app != nullptr)
        app->showViewContextMenu(id, inWindow, this, ruler);
}

void ScaleWindow::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint inWindow;
    QPoint inPane;
    contextMenuPoints(event, &inWindow, &inPane);
    showMenu(contextMenuId(), inWindow, false);
}

void ScaleWindow::installStates(GuiControllerQt* controller)
{
    controller->addState(0, new ScaleWindowStates::SWWaitState(controller, this));
    controller->addState(1, new ScaleWindowStates::SWMoveState(controller, this));
}
