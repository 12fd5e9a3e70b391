#include "views/vowelchart/Node.h"

#include "views/vowelchart/Edge.h"
#include "views/vowelchart/GraphWidget.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The index colours: hues a golden ratio apart, so that neighbours differ.
QColor indexColor(int index)
{
    double hue = index * 0.618033988749895;
    hue -= std::floor(hue);
    return QColor::fromHslF(float(hue), 0.5f, 0.6f, 1.0f);
}

} // namespace

Node::Node(GraphWidget* owner)
    : graph(owner),
      creationIndex(int(owner->getNodes().size())),
      color(indexColor(creationIndex))
{
    setFlag(ItemIsMovable);
    setFlag(ItemSendsGeometryChanges);
    setCacheMode(DeviceCoordinateCache);
    setZValue(-1);
}

Node::~Node()
{
    const QList<Edge*> copy = edges;
    for (Edge* edge : copy)
        delete edge;
}

void Node::addEdge(Edge* edge)
{
    edges.append(edge);
    edge->adjust();
}

void Node::removeEdge(Edge* edge)
{
    edges.removeAll(edge);
}

QRectF Node::boundingRect() const
{
    const double s = graph->getNodeScale();
    return QRectF(-15 * s, -15 * s, 30 * s, 30 * s);
}

QPainterPath Node::shape() const
{
    const double s = graph->getNodeScale();
    QPainterPath path;
    path.addEllipse(QRectF(-10 * s, -10 * s, 20 * s, 20 * s));
    return path;
}

void Node::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const double s = graph->getNodeScale();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(color, 2.5 * s, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawEllipse(QRectF(-10 * s, -10 * s, 20 * s, 20 * s));
    if (graph->getSelectedNode() != this)
        return;
    const double w = 4 * s / 3;
    const QRectF ring(-12 * s, -12 * s, 24 * s, 24 * s);
    painter->setPen(QPen(Qt::white, w, Qt::SolidLine));
    painter->drawEllipse(ring);
    painter->setPen(QPen(Qt::lightGray, w / 4));
    painter->drawLine(QPointF(-s, 0), QPointF(s, 0));
    painter->drawLine(QPointF(0, -s), QPointF(0, s));
    painter->setPen(QPen(Qt::black, w / 2, Qt::DotLine));
    painter->drawEllipse(ring);
}

void Node::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    graph->setPressedNode(this);
    graph->selectNode(this);
    update();
    QGraphicsItem::mousePressEvent(event);
}

void Node::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    update();
    QGraphicsItem::mouseReleaseEvent(event);
}

QVariant Node::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionChange) {
        graph->nodeMoved(this);
    } else if (change == ItemPositionHasChanged) {
        if (lockedY >= 0.0f && pos().y() != lockedY)
            setPos(pos().x(), lockedY);
        const QList<Edge*> copy = edges;
        for (Edge* edge : copy)
            edge->adjust();
        graph->nodeMoved(this);
    }
    return QGraphicsItem::itemChange(change, value);
}
