#include "views/vowelchart/VowelChartGraph.h"

#include "Engine/settings/ColorTable.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "views/vowelchart/GraphicsScene.h"
#include "views/vowelchart/HarmonicVowelPainter.h"
#include "views/vowelchart/Node.h"
#include "views/vowelchart/VowelNode.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

namespace {
constexpr int vowelChartBackgroundEntry = 77; // "Vowel Chart Background"
}

VowelChartGraph::VowelChartGraph(QWidget* parent, Options::ToneGeneratorOptions* toneOptions)
    : GraphWidget(parent, toneOptions)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setTransformationAnchor(NoAnchor);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setUpAxes();
}

void VowelChartGraph::setUpAxes()
{
    const int mode = ranges.logarithmic ? LinLogConverter::logarithmicMode : LinLogConverter::linearMode;
    f1Axis.setScaleMode(mode, false);
    f1Axis.setNumPixels(std::max(width(), 1));
    f1Axis.setRange(false, ranges.f1Min, ranges.f1Max);
    f2Axis.setScaleMode(mode, false);
    f2Axis.setNumPixels(std::max(height(), 1));
    f2Axis.setRange(false, ranges.f2Min, ranges.f2Max);
}

void VowelChartGraph::setRanges(const Ranges& newRanges)
{
    ranges = newRanges;
    rebuild();
}

void VowelChartGraph::setVowels(const std::vector<IPAChartData::Vowel>& chart)
{
    vowels = chart;
    rebuild();
}

void VowelChartGraph::setHarmonicLines(bool shown, bool english)
{
    harmonicLines = shown;
    englishLabels = english;
    resetCachedContent();
    viewport()->update();
}

QPointF VowelChartGraph::resonancesToScenePos(double f1, double f2)
{
    return QPointF(f1Axis.frequencyToPixel(f1), (height() - 1) - f2Axis.frequencyToPixel(f2));
}

std::pair<double, double> VowelChartGraph::scenePosToResonances(const QPointF& pos) const
{
    return {f1Axis.pixelToFrequency(pos.x()), f2Axis.pixelToFrequency((height() - 1) - pos.y())};
}

void VowelChartGraph::rebuild()
{
    setUpAxes();
    graphicsScene->setSceneRect(0, 0, width(), height());
    rebuildFromOptions();
    const QSignalBlocker blocker(this);
    for (const IPAChartData::Vowel& vowel : vowels) {
        auto* node = new VowelNode(this, vowel.symbol);
        node->setFlag(QGraphicsItem::ItemIsMovable, false);
        node->setAcceptedMouseButtons(Qt::NoButton);
        node->f1 = vowel.f1;
        node->f2 = vowel.f2;
        graphicsScene->addItem(node);
        node->setPos(resonancesToScenePos(vowel.f1, vowel.f2));
    }
    resetCachedContent();
    viewport()->update();
}

void VowelChartGraph::nodeMoved(Node* node)
{
    if (signalsBlocked())
        return;
    const int index = indexOf(node);
    if (index < 0 || index >= int(options->Nodes.size()))
        return;
    const auto [f1, f2] = scenePosToResonances(node->pos());
    options->Nodes[size_t(index)].setFirstTwoFormants(options->DefaultNode, f1, f2);
    node->f1 = float(f1);
    node->f2 = float(f2);
    if (pathChanged)
        pathChanged();
}

void VowelChartGraph::paintVowelNodeDecoration(QPainter* painter)
{
    painter->setPen(QColor(235, 235, 235));
}

void VowelChartGraph::mousePressEvent(QMouseEvent* event)
{
    const size_t before = nodes.size();
    GraphWidget::mousePressEvent(event);
    // A node made by the add tool takes the resonances of where it was put.
    if (nodes.size() > before)
        nodeMoved(nodes.back());
}

void VowelChartGraph::deleteNode()
{
    onDeleteItem();
    if (pathChanged)
        pathChanged();
}

void VowelChartGraph::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)
        deleteNode();
    else
        GraphWidget::keyPressEvent(event);
}

void VowelChartGraph::resizeEvent(QResizeEvent* event)
{
    GraphWidget::resizeEvent(event);
    rebuild();
}

void VowelChartGraph::drawBackground(QPainter* painter, const QRectF&)
{
    painter->fillRect(QRectF(0, 0, width(), height()), QColor::fromRgb(ColorTable::getRgb(vowelChartBackgroundEntry)));
    if (!harmonicLines)
        return;
    painter->save();
    HarmonicVowelPainter lines(width(), height(), painter, englishLabels, 0, height(), {ranges.f1Min, ranges.f1Max},
                               {ranges.f2Min, ranges.f2Max}, ranges.logarithmic);
    lines.fillInvalidRegion();
    lines.draw(false);
    painter->restore();
}
