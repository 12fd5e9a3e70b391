#pragma once
// GraphicsScene: the scene of a GraphWidget; a press that no node claims clears the selection.
// Threads: main thread.

#include <QGraphicsScene>

class GraphWidget;

class GraphicsScene : public QGraphicsScene
{
public:
    explicit GraphicsScene(GraphWidget* graph);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
    GraphWidget* graph = nullptr;
};
