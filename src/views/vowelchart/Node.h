#pragma once
// Node: one path node on a GraphWidget: a ring in the node's colour (with a white, crossed and
// dotted ring around it while selected), movable, optionally held on a row (lockedY >= 0). It
// tells its graph of every move and keeps its edges in step; it deletes its edges when it goes.
// Threads: main thread.

#include <QColor>
#include <QGraphicsItem>
#include <QList>

class Edge;
class GraphWidget;

class Node : public QGraphicsItem
{
public:
    enum { Type = UserType + 1 };

    explicit Node(GraphWidget* graph);
    ~Node() override;

    void addEdge(Edge* edge);
    void removeEdge(Edge* edge);
    const QList<Edge*>& getEdges() const { return edges; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

    GraphWidget* graph = nullptr;
    int creationIndex = 0;
    float f1 = 0.0f; ///< Hz, the resonances the node was placed from
    float f2 = 0.0f;
    float lockedY = -1.0f; ///< when >= 0 the node's y is held here
    QColor color;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

    QList<Edge*> edges;
};
