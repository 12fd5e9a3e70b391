#include "views/vowelchart/Edge.h"

#include "views/vowelchart/GraphWidget.h"
#include "views/vowelchart/Node.h"

#include <QPainter>

#include <cmath>
#include <numbers>

Edge::Edge(Node* sourceNode, Node* destNode)
    : source(sourceNode),
      dest(destNode),
      arrowSize(10.0 * sourceNode->graph->getNodeScale())
{
    setAcceptedMouseButtons(Qt::NoButton);
    source->addEdge(this);
    dest->addEdge(this);
    adjust();
}

Edge::~Edge()
{
    if (source != nullptr)
        source->removeEdge(this);
    if (dest != nullptr)
        dest->removeEdge(this);
}

void Edge::adjust()
{
    if (source == nullptr || dest == nullptr)
        return;
    const QLineF line(mapFromItem(source, 0, 0), mapFromItem(dest, 0, 0));
    const double length = line.length();
    prepareGeometryChange();
    if (length > 20.0) {
        const QPointF offset((line.dx() * arrowSize) / length, (line.dy() * arrowSize) / length);
        sourcePoint = line.p1() + offset;
        destPoint = line.p2() - offset;
    } else {
        sourcePoint = destPoint = line.p1();
    }
}

QRectF Edge::boundingRect() const
{
    if (source == nullptr || dest == nullptr)
        return QRectF();
    const double extra = (source->graph->getNodeScale() + arrowSize) / 2.0;
    return QRectF(sourcePoint, QSizeF(destPoint.x() - sourcePoint.x(), destPoint.y() - sourcePoint.y()))
        .normalized()
        .adjusted(-extra, -extra, extra, extra);
}

void Edge::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (source == nullptr || dest == nullptr)
        return;
    const QLineF line(sourcePoint, destPoint);
    if (qFuzzyCompare(line.length(), qreal(0.0)))
        return;
    const double scale = source->graph->getNodeScale();
    painter->setPen(QPen(Qt::lightGray, scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawLine(line);
    const double angle = std::atan2(-line.dy(), line.dx());
    const double pi = std::numbers::pi;
    const QPointF a = destPoint + QPointF(std::sin(angle - pi / 3) * arrowSize, std::cos(angle - pi / 3) * arrowSize);
    const QPointF b = destPoint + QPointF(std::sin(angle - pi + pi / 3) * arrowSize, std::cos(angle - pi + pi / 3) * arrowSize);
    painter->setBrush(Qt::lightGray);
    painter->drawPolygon(QPolygonF() << line.p2() << a << b);
}
