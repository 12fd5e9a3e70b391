#include "views/vowelchart/GraphicsScene.h"

#include "views/vowelchart/GraphWidget.h"

#include <QGraphicsSceneMouseEvent>

GraphicsScene::GraphicsScene(GraphWidget* owner)
    : QGraphicsScene(owner),
      graph(owner)
{
}

void GraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    graph->setPressedNode(nullptr);
    QGraphicsScene::mousePressEvent(event);
    if (graph->getPressedNode() == nullptr) {
        graph->clearSelectionFromScene();
        event->setAccepted(false);
    }
}
