#include "views/vowelchart/FormantPathTimeline2.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "views/scales/ScalePainter.h"
#include "views/vowelchart/GraphicsScene.h"
#include "views/vowelchart/Node.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int playbackPositionLineEntry = 3; // "Playback Position Line"
constexpr int vowelChartBackgroundEntry = 77; // "Vowel Chart Background"

Options::ToneGeneratorOptions* registeredToneOptions()
{
    AppEngine* engine = AppEngine::getRegistered();
    static Options::ToneGeneratorOptions spare;
    return engine != nullptr && engine->hasImplementation() ? &engine->getToneGeneratorOptions() : &spare;
}

} // namespace

FormantPathTimeline2::FormantPathTimeline2(QWidget* parent)
    : FormantPathTimeline2(parent, registeredToneOptions(), [] {
          if (AppEngine* engine = AppEngine::getRegistered(); engine != nullptr && engine->hasImplementation())
              engine->notifyToneGeneratorChanged(nullptr, false);
      })
{
}

FormantPathTimeline2::FormantPathTimeline2(QWidget* parent, Options::ToneGeneratorOptions* toneOptions, std::function<void()> changed)
    : GraphWidget(parent, toneOptions),
      toneGeneratorChanged(std::move(changed))
{
    setUp();
}

FormantPathTimeline2::~FormantPathTimeline2() = default;

void FormantPathTimeline2::setUp()
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setTransformationAnchor(NoAnchor);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    duration = options->duration;
    timeFormatter.setMaximum(true, duration);
    scalePainter = std::make_unique<ScalePainter>(&timeMap, nullptr, &timeFormatter, false);
    scalePainter->timeLabels = true;
    scalePainter->axisKind = ScaleAxisKind::TimeSeconds;
    scalePainter->updateFont();
    customUIChanged();
    rebuildNodes();
}

double FormantPathTimeline2::fractionToX(double fraction) const
{
    return (fraction - fractionMap.centreValue) * fractionMap.pixelsPerValue + fractionMap.centrePixel;
}

double FormantPathTimeline2::xToFraction(double x) const
{
    const double t = width() - leftMargin - rightMargin - 1;
    const double f = t > 0.0 ? (x - (width() - 1) / 2.0) * (1.0 / t) + 0.5 : 0.0;
    return std::clamp(f, 0.0, 1.0);
}

void FormantPathTimeline2::updateLayout()
{
    if (dragging)
        return;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(2.25 * scalePainter->oneAndHalfLineHeight()));
    duration = options->duration;
    timeFormatter.setMaximum(true, duration);
    const int w = width();
    const double t = w - leftMargin - rightMargin - 1;
    timeMap.valueSpan = duration;
    timeMap.centreValue = duration / 2.0;
    timeMap.pixelsPerValue = duration != 0.0 ? t / duration : 0.0;
    timeMap.valuesPerPixel = t != 0.0 ? duration / t : 0.0;
    timeMap.centrePixel = (w - 1) / 2.0;
    fractionMap.valueSpan = 1.0;
    fractionMap.centreValue = 0.5;
    fractionMap.pixelsPerValue = t;
    fractionMap.valuesPerPixel = t != 0.0 ? 1.0 / t : 0.0;
    fractionMap.centrePixel = (w - 1) / 2.0;
    rebuildNodes();
    resetCachedContent();
    renderBackground();
    refresh();
}

void FormantPathTimeline2::refresh()
{
    graphicsScene->update(QRectF(0, 0, width(), height()));
}

void FormantPathTimeline2::rebuildNodes()
{
    const QSignalBlocker blocker(this);
    selectedNode = nullptr;
    pressedNode = nullptr;
    graphicsScene->clear();
    nodes.clear();
    const int y = height() / 3;
    for (const FormantPathNode& pathNode : options->Nodes) {
        Node* node = addNodeAtScenePos(QPointF(fractionToX(pathNode.timeFraction), y));
        node->lockedY = float(y);
        node->color = QColor::fromRgb(pathNode.color | 0xFF000000u);
    }
    for (size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->setFlag(QGraphicsItem::ItemIsMovable, i != 0);
    selectNodeFromOptions();
}

void FormantPathTimeline2::renderBackground()
{
    const double ratio = devicePixelRatioF();
    const int w = width();
    const int h = height();
    background = QImage(int(w * ratio), int(h * ratio), QImage::Format_RGB32);
    background.setDevicePixelRatio(ratio);
    QPainter painter(&background);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, w, h), QColor::fromRgb(ColorTable::getRgb(vowelChartBackgroundEntry)));
    scalePainter->drawHorizontal(painter, leftMargin, w - rightMargin - 1, h - 1, 0.0, duration);
}

void FormantPathTimeline2::drawBackground(QPainter* painter, const QRectF&)
{
    painter->drawImage(QPointF(0, 0), background);
}

void FormantPathTimeline2::drawForeground(QPainter* painter, const QRectF&)
{
    if (cursorX < 0.0)
        return;
    painter->setPen(cursorPen);
    painter->drawLine(QLineF(cursorX, 0, cursorX, height()));
}

void FormantPathTimeline2::customUIChanged()
{
    QColor colour = QColor::fromRgba(ColorTable::getArgb(playbackPositionLineEntry));
    cursorPen = QPen(colour, ColorTable::getWidthRaw(playbackPositionLineEntry), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    if (scalePainter)
        scalePainter->updateFont();
}

void FormantPathTimeline2::resizeEvent(QResizeEvent* event)
{
    GraphWidget::resizeEvent(event);
    graphicsScene->setSceneRect(0, 0, width(), height());
    updateLayout();
    refresh();
}

void FormantPathTimeline2::nodeMoved(Node* node)
{
    if (signalsBlocked())
        return;
    const int index = options->selectedNode;
    if (index < 0 || index >= int(options->Nodes.size()))
        return;
    options->Nodes[size_t(index)].timeFraction = xToFraction(node->pos().x());
    emit selectedNodeChanged();
}

QPointF FormantPathTimeline2::clampedPosition(const QPointF& position) const
{
    const double x = std::clamp(position.x(), double(leftMargin), double(width() - rightMargin));
    return QPointF(x, position.y());
}

double FormantPathTimeline2::selectedOrClampedX(const QPointF& clamped) const
{
    return selectedNode != nullptr ? selectedNode->pos().x() : clamped.x();
}

void FormantPathTimeline2::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = clampedPosition(event->position());
    QMouseEvent clamped(event->type(), at, event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                        event->pointingDevice());
    GraphWidget::mousePressEvent(&clamped);
    if (event->button() != Qt::LeftButton)
        return;
    cursorX = selectedOrClampedX(at);
    options->syncNodeFilters();
    path.build(*options);
    dragging = true;
    if (selectedNode == nullptr)
        applyPathAtCursor();
    refresh();
}

void FormantPathTimeline2::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = clampedPosition(event->position());
    QMouseEvent clamped(event->type(), at, event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                        event->pointingDevice());
    GraphWidget::mouseMoveEvent(&clamped);
    if (!dragging)
        return;
    cursorX = selectedOrClampedX(at);
    if (selectedNode == nullptr)
        applyPathAtCursor();
    refresh();
}

void FormantPathTimeline2::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = clampedPosition(event->position());
    QMouseEvent clamped(event->type(), at, event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
                        event->pointingDevice());
    GraphWidget::mouseReleaseEvent(&clamped);
    if (event->button() != Qt::LeftButton)
        return;
    cursorX = -1.0;
    dragging = false;
    refresh();
}

void FormantPathTimeline2::leaveEvent(QEvent* event)
{
    GraphWidget::leaveEvent(event);
    cursorX = -1.0;
    refresh();
}

void FormantPathTimeline2::applyPathAtCursor()
{
    const FormantPathNode& at = path.applyAt(xToFraction(cursorX));
    options->DefaultNode.filters = at.filters;
    options->DefaultNode.lipdiameter = at.lipdiameter;
    if (toneGeneratorChanged)
        toneGeneratorChanged();
}

SelectedPathNodeImage::SelectedPathNodeImage(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(16, 16);
}

void SelectedPathNodeImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(color);
    painter.drawEllipse(rect().adjusted(2, 2, -2, -2));
}
