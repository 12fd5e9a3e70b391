#include "views/vowelchart/VowelChartGraph.h"

#include "Engine/settings/ColorTable.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "rhi/PaneFacts.h"
#include "views/scales/ScalePainter.h"
#include "views/vowelchart/GraphicsScene.h"
#include "views/vowelchart/HarmonicVowelPainter.h"
#include "views/vowelchart/Node.h"
#include "views/vowelchart/VowelNode.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

namespace {
constexpr int vowelChartBackgroundEntry = 77; // "Vowel Chart Background"
constexpr int scaleBackgroundEntry = 69;      // "Scale Background"

/// The linear map of an axis of `pixels` pixels from `low` to `high`, counted from the axis' start.
void fillValueMap(ScaleValueMap& map, int p0, int p1, double low, double high)
{
    map.centrePixel = (p0 + p1) / 2.0;
    map.valueSpan = high - low;
    map.centreValue = (low + high) / 2.0;
    map.pixelsPerValue = map.valueSpan != 0.0 ? (p1 - p0) / map.valueSpan : 0.0;
    map.valuesPerPixel = p1 != p0 ? map.valueSpan / (p1 - p0) : 0.0;
}
} // namespace

VowelChartGraph::VowelChartGraph(QWidget* parent, Options::ToneGeneratorOptions* toneOptions)
    : GraphWidget(parent, toneOptions)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setTransformationAnchor(NoAnchor);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    f1Scale = std::make_unique<ScalePainter>(&f1Map, &f1Axis, false);
    f2Scale = std::make_unique<ScalePainter>(&f2Map, &f2Axis, false);
    for (ScalePainter* scale : {f1Scale.get(), f2Scale.get()}) {
        scale->unitsOnly = true;
        scale->updateFont();
    }
    setUpAxes();
}

VowelChartGraph::~VowelChartGraph() = default;

void VowelChartGraph::setUpAxes()
{
    // The F2 axis takes the width its widest label needs, the F1 axis a row of labels and its
    // caption; half a line above and a few pixels right keep the outermost labels whole.
    const int left = f2Scale->labelColumnWidth(true);
    const int bottom = 2 * f1Scale->oneAndHalfLineHeight();
    const int top = f2Scale->fontHeightPx / 2 + 1;
    const int right = f1Scale->fontHeightPx;
    plot = QRect(left, top, std::max(width() - left - right, 1), std::max(height() - top - bottom, 1));
    const int mode = ranges.logarithmic ? LinLogConverter::logarithmicMode : LinLogConverter::linearMode;
    f1Axis.setScaleMode(mode, false);
    f1Axis.setNumPixels(plot.width());
    f1Axis.setRange(false, ranges.f1Min, ranges.f1Max);
    f2Axis.setScaleMode(mode, false);
    f2Axis.setNumPixels(plot.height());
    f2Axis.setRange(false, ranges.f2Min, ranges.f2Max);
    fillValueMap(f1Map, plot.left(), plot.left() + plot.width(), ranges.f1Min, ranges.f1Max);
    fillValueMap(f2Map, plot.top(), plot.top() + plot.height(), ranges.f2Min, ranges.f2Max);
    drawn = false;
    publishFacts();
}

void VowelChartGraph::publishFacts()
{
    PaneFacts facts;
    facts.add(QStringLiteral("plot"), QStringLiteral("%1 %2 %3 %4 px")
                                          .arg(plot.left())
                                          .arg(plot.top())
                                          .arg(plot.width())
                                          .arg(plot.height()));
    facts.add(QStringLiteral("F1"), QStringLiteral("%1 to %2 Hz").arg(ranges.f1Min).arg(ranges.f1Max));
    facts.add(QStringLiteral("F2"), QStringLiteral("%1 to %2 Hz").arg(ranges.f2Min).arg(ranges.f2Max));
    facts.add(QStringLiteral("scale"), ranges.logarithmic ? QStringLiteral("logarithmic") : QStringLiteral("linear"));
    facts.add(QStringLiteral("lines"), !harmonicLines  ? QStringLiteral("off")
                                       : englishLabels ? QStringLiteral("English")
                                                       : QStringLiteral("German"));
    facts.add(QStringLiteral("drawn"), drawn ? QStringLiteral("yes") : QStringLiteral("no"));
    QStringList places;
    for (const Node* node : getNodes())
        places.append(QString::number(node->pos().x(), 'f', 1) + QLatin1Char(' ') + QString::number(node->pos().y(), 'f', 1));
    facts.add(QStringLiteral("nodes"), places.isEmpty() ? QStringLiteral("none") : places.join(QStringLiteral(", ")) + QStringLiteral(" px"));
    // Every paint publishes: only a change is told to the accessibility clients.
    if (facts.text() != accessibleDescription())
        setAccessibleDescription(facts.text());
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
    // The lines are drawn with the next paint, not yet.
    drawn = false;
    publishFacts();
    resetCachedContent();
    viewport()->update();
}

QPointF VowelChartGraph::resonancesToScenePos(double f1, double f2)
{
    return QPointF(plot.left() + f1Axis.frequencyToPixel(f1),
                   plot.top() + (plot.height() - 1) - f2Axis.frequencyToPixel(f2));
}

std::pair<double, double> VowelChartGraph::scenePosToResonances(const QPointF& pos) const
{
    return {f1Axis.pixelToFrequency(pos.x() - plot.left()),
            f2Axis.pixelToFrequency(plot.top() + (plot.height() - 1) - pos.y())};
}

const IPAChartData::Vowel* VowelChartGraph::vowelAt(const QPointF& scenePos) const
{
    // The symbol as VowelNode draws it: centred on its place, its base line half a descent below.
    const QFontMetrics metrics(viewport()->font());
    const IPAChartData::Vowel* found = nullptr;
    double nearest = 0.0;
    for (const IPAChartData::Vowel& vowel : vowels) {
        const QPointF at = const_cast<VowelChartGraph*>(this)->resonancesToScenePos(vowel.f1, vowel.f2);
        const double w = std::max(metrics.boundingRect(vowel.symbol).width(), metrics.height() / 2);
        const double baseLine = at.y() + metrics.descent() / 2;
        const QRectF box = QRectF(at.x() - w / 2, baseLine - metrics.ascent(), w, metrics.ascent() + metrics.descent())
                               .adjusted(-3, -3, 3, 3);
        if (!box.contains(scenePos))
            continue;
        const double d = QLineF(box.center(), scenePos).length();
        if (!found || d < nearest) {
            found = &vowel;
            nearest = d;
        }
    }
    return found;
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
    const bool adding = toolActive;
    pressedNode = nullptr;
    GraphWidget::mousePressEvent(event);
    // A node made by the add tool takes the resonances of where it was put.
    if (nodes.size() > before)
        nodeMoved(nodes.back());
    // A path node over the symbol takes the press: it is selected or dragged, nothing plays.
    if (adding || pressedNode != nullptr || event->button() != Qt::LeftButton || !vowelPressed)
        return;
    if (const IPAChartData::Vowel* vowel = vowelAt(mapToScene(event->position().toPoint())))
        vowelPressed(*vowel);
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

void VowelChartGraph::drawForeground(QPainter* painter, const QRectF& rect)
{
    GraphWidget::drawForeground(painter, rect);
    // Every paint ends here, after the nodes (the background may come from its cache).
    drawn = true;
    publishFacts();
}

void VowelChartGraph::drawBackground(QPainter* painter, const QRectF&)
{
    painter->fillRect(QRectF(0, 0, width(), height()), QColor::fromRgb(ColorTable::getRgb(scaleBackgroundEntry)));
    painter->fillRect(plot, QColor::fromRgb(ColorTable::getRgb(vowelChartBackgroundEntry)));
    drawAxes(painter);
    if (!harmonicLines)
        return;
    painter->save();
    // The lines run from the plot's left edge to its right one; they are not clipped themselves.
    painter->setClipRect(plot);
    painter->translate(0, plot.top());
    HarmonicVowelPainter lines(plot.left() + plot.width(), plot.height(), painter, englishLabels, plot.left(),
                               plot.height(), {ranges.f1Min, ranges.f1Max}, {ranges.f2Min, ranges.f2Max},
                               ranges.logarithmic);
    lines.fillInvalidRegion();
    lines.draw(false);
    painter->restore();
}

void VowelChartGraph::drawAxes(QPainter* painter)
{
    painter->save();
    // F2 up the left edge, its labels right-aligned against the plot.
    painter->setFont(f2Scale->font);
    painter->setPen(f2Scale->pen);
    const int f2Start = plot.top();
    const int f2End = plot.top() + plot.height();
    if (ranges.logarithmic)
        f2Scale->drawVerticalLog(*painter, 0, plot.left() - 1, f2Start, f2End, ranges.f2Min, ranges.f2Max, false);
    else
        f2Scale->drawVerticalUpward(*painter, 0, plot.left() - 1, f2Start, f2End, ranges.f2Min, ranges.f2Max, false);
    // F1 along the bottom, in the band below the plot.
    painter->setFont(f1Scale->font);
    painter->setPen(f1Scale->pen);
    painter->translate(0, plot.top() + plot.height());
    const int band = height() - (plot.top() + plot.height());
    const int f1Start = plot.left();
    const int f1End = plot.left() + plot.width();
    if (ranges.logarithmic)
        f1Scale->drawHorizontalLog(*painter, f1Start, f1End, band, ranges.f1Min, ranges.f1Max);
    else
        f1Scale->drawHorizontal(*painter, f1Start, f1End, band, ranges.f1Min, ranges.f1Max);
    painter->restore();
    // Which resonance each axis shows, in the corner between them: below the lowest F2 label and
    // left of the lowest F1 label (each stands centred on its tick).
    painter->save();
    painter->setFont(f1Scale->font);
    painter->setPen(f1Scale->pen.color());
    const int labelHalf = f1Scale->fontHeightPx;
    const QRect corner(2, plot.top() + plot.height() + labelHalf / 2, std::max(plot.left() - labelHalf - 4, 1),
                       std::max(band - labelHalf / 2 - 2, 1));
    painter->drawText(corner, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("\u2191F2\nF1\u2192"));
    painter->restore();
}
