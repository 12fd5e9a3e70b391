#pragma once
// Edge: the light grey arrow from one path node to the next, stopping arrowSize short of both
// centres; no line when the nodes are 20 units or less apart. Removes itself from both nodes when
// it goes.
// Threads: main thread.

#include <QGraphicsItem>

class Node;

class Edge : public QGraphicsItem
{
public:
    enum { Type = UserType + 2 };

    Edge(Node* source, Node* dest);
    ~Edge() override;

    void adjust();
    Node* sourceNode() const { return source; }
    Node* destNode() const { return dest; }
    QPointF getSourcePoint() const { return sourcePoint; }
    QPointF getDestPoint() const { return destPoint; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    int type() const override { return Type; }

private:
    Node* source = nullptr;
    Node* dest = nullptr;
    QPointF sourcePoint;
    QPointF destPoint;
    double arrowSize = 10.0;
};
