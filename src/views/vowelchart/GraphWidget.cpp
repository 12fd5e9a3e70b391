#include "views/vowelchart/GraphWidget.h"

#include "Engine/settings/ToneGeneratorOptions.h"
#include "views/vowelchart/Edge.h"
#include "views/vowelchart/GraphicsScene.h"
#include "views/vowelchart/Node.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>

GraphWidget::GraphWidget(QWidget* parent, Options::ToneGeneratorOptions* toneOptions)
    : QGraphicsView(parent),
      options(toneOptions)
{
    graphicsScene = new GraphicsScene(this);
    graphicsScene->setItemIndexMethod(QGraphicsScene::NoIndex);
    graphicsScene->setSceneRect(0, 0, 600, 600);
    setScene(graphicsScene);
    setCacheMode(CacheBackground);
    setViewportUpdateMode(BoundingRectViewportUpdate);
    setRenderHint(QPainter::Antialiasing);
    setTransformationAnchor(AnchorUnderMouse);
    scale(1.0, 1.0);
}

void GraphWidget::nodeMoved(Node*) {}

void GraphWidget::paintVowelNodeDecoration(QPainter*) {}

QPointF GraphWidget::resonancesToScenePos(double, double)
{
    return QPointF(0.0, 0.0);
}

int GraphWidget::indexOf(const Node* node) const
{
    const auto it = std::find(nodes.begin(), nodes.end(), node);
    return node != nullptr && it != nodes.end() ? int(it - nodes.begin()) : -1;
}

void GraphWidget::selectNode(Node* node)
{
    if (node == selectedNode)
        return;
    if (selectedNode != nullptr)
        selectedNode->update();
    if (node != nullptr)
        node->update();
    selectedNode = node;
    if (!signalsBlocked()) {
        options->selectedNode = indexOf(node);
        emit selectedNodeChanged();
    }
}

Node* GraphWidget::addNodeAt(const QPoint& point)
{
    return addNodeAtScenePos(mapToScene(point));
}

Node* GraphWidget::addNodeAtScenePos(const QPointF& scenePos)
{
    Node* node = new Node(this);
    graphicsScene->addItem(node);
    node->setPos(scenePos);
    nodes.push_back(node);
    if (nodes.size() >= 2)
        graphicsScene->addItem(new Edge(nodes[nodes.size() - 2], node));
    if (signalsBlocked()) {
        selectedNode = node;
    } else {
        selectNode(node);
        storeNodesToOptions();
    }
    return node;
}

void GraphWidget::storeNodesToOptions()
{
    const size_t n = nodes.size();
    options->Nodes.resize(n);
    for (size_t i = 0; i < n; ++i) {
        FormantPathNode& pathNode = options->Nodes[i];
        pathNode.color = nodes[i]->color.rgb() & 0xFFFFFFu;
        pathNode.timeFraction = n == 1 ? 0.0 : double(i) / double(n);
    }
    options->selectedNode = indexOf(selectedNode);
}

void GraphWidget::rebuildFromOptions()
{
    const QSignalBlocker blocker(this);
    selectedNode = nullptr;
    pressedNode = nullptr;
    graphicsScene->clear();
    nodes.clear();
    for (const FormantPathNode& pathNode : options->Nodes) {
        const auto [f1, f2] = pathNode.firstTwoFormants();
        Node* node = addNodeAtScenePos(resonancesToScenePos(f1, f2));
        node->color = QColor::fromRgb(pathNode.color | 0xFF000000u);
        node->f1 = float(f1);
        node->f2 = float(f2);
    }
    selectNodeFromOptions();
}

void GraphWidget::selectNodeFromOptions()
{
    const QSignalBlocker blocker(this);
    const int index = options->selectedNode;
    if (index < 0 || index >= int(options->Nodes.size()) || index >= int(nodes.size())) {
        if (selectedNode != nullptr)
            selectedNode->update();
        selectedNode = nullptr;
        return;
    }
    selectNode(nodes[size_t(index)]);
}

int GraphWidget::updateSelectedIndex()
{
    options->selectedNode = indexOf(selectedNode);
    return options->selectedNode;
}

void GraphWidget::setToolActive(bool on)
{
    toolActive = on;
    setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void GraphWidget::scaleView(double factor)
{
    const double width = transform().scale(factor, factor).mapRect(QRectF(0, 0, 1, 1)).width();
    if (width < 0.07 || width > 100.0)
        return;
    scale(factor, factor);
}

void GraphWidget::zoomIn()
{
    scaleView(1.2);
}

void GraphWidget::zoomOut()
{
    scaleView(1.0 / 1.2);
}

void GraphWidget::onActivateTool()
{
    setToolActive(!toolActive);
}

void GraphWidget::onDeleteItem()
{
    setToolActive(false);
    if (selectedNode == nullptr) {
        if (nodes.empty())
            return;
        selectNode(nodes.back());
    }
    if (nodes.size() != options->Nodes.size())
        return;
    const int i = indexOf(selectedNode);
    if (i >= 0) {
        Node* previous = i > 0 ? nodes[size_t(i - 1)] : nullptr;
        Node* next = i + 1 < int(nodes.size()) ? nodes[size_t(i + 1)] : nullptr;
        options->Nodes.erase(options->Nodes.begin() + i);
        nodes.erase(nodes.begin() + i);
        Node* gone = selectedNode;
        selectedNode = nullptr;
        if (pressedNode == gone)
            pressedNode = nullptr;
        delete gone;
        if (previous != nullptr && next != nullptr) {
            graphicsScene->addItem(new Edge(previous, next));
            selectNode(next);
        } else if (next != nullptr || previous != nullptr) {
            selectNode(next != nullptr ? next : previous);
        }
    }
    storeNodesToOptions();
}

void GraphWidget::clearSelectionFromScene()
{
    if (selectedNode == nullptr)
        return;
    selectedNode->update();
    selectedNode = nullptr;
    if (!signalsBlocked()) {
        options->selectedNode = -1;
        emit selectedNodeChanged();
    }
}

void GraphWidget::mousePressEvent(QMouseEvent* event)
{
    if (toolActive) {
        addNodeAt(event->position().toPoint());
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void GraphWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    setToolActive(false);
}

void GraphWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        setToolActive(false);
        break;
    case Qt::Key_Insert:
        setToolActive(true);
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        onDeleteItem();
        break;
    default:
        QGraphicsView::keyPressEvent(event);
    }
}
