#pragma once
// GraphWidget: the editor of the tone generator's resonance path as a graph: one Node per path
// node, an Edge arrow from each node to the next, an add-node tool (Insert on, Escape or a double
// click off; the pointing-hand cursor while on), selection, dragging and deletion (Delete,
// Backspace). Every structural change is written straight into the ToneGeneratorOptions record
// the widget edits; the selected node is that record's selectedNode, announced by
// selectedNodeChanged. While the widget's signals are blocked (rebuilds, programmatic selection)
// nothing is written or signalled, so rebuilding never feeds back into the tone generator.
//
// Subclasses place nodes: resonancesToScenePos turns a node's first two resonances into a scene
// position (here every node sits at the origin) and nodeMoved is told of every position change.
//
// Threads: main thread.

#include <QGraphicsView>

#include <vector>

namespace Options {
class ToneGeneratorOptions;
}

class GraphicsScene;
class Node;

class GraphWidget : public QGraphicsView
{
    Q_OBJECT

public:
    GraphWidget(QWidget* parent, Options::ToneGeneratorOptions* options);

    virtual void nodeMoved(Node* node);
    virtual void paintVowelNodeDecoration(QPainter* painter);
    /// Scene position of a node from its first and second resonance (Hz).
    virtual QPointF resonancesToScenePos(double f1, double f2);

    void selectNode(Node* node);
    /// A new node at a point of the view (mapped into the scene), appended to the path.
    Node* addNodeAt(const QPoint& point);
    /// The same at a scene position.
    Node* addNodeAtScenePos(const QPointF& scenePos);
    void storeNodesToOptions();
    void rebuildFromOptions();
    void selectNodeFromOptions();
    int updateSelectedIndex();
    void setToolActive(bool on);
    void scaleView(double factor);
    /// A press on empty scene space: the selection is cleared (GraphicsScene).
    void clearSelectionFromScene();

    double getNodeScale() const { return nodeScale; }
    bool isToolActive() const { return toolActive; }
    Node* getSelectedNode() const { return selectedNode; }
    const std::vector<Node*>& getNodes() const { return nodes; }
    Options::ToneGeneratorOptions* getOptions() const { return options; }
    void setPressedNode(Node* node) { pressedNode = node; }
    Node* getPressedNode() const { return pressedNode; }
    GraphicsScene* graphScene() const { return graphicsScene; }

signals:
    void selectedNodeChanged();

public slots:
    void zoomIn();
    void zoomOut();
    void onActivateTool();
    void onDeleteItem();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    int indexOf(const Node* node) const;

    double nodeScale = 1.0;
    bool toolActive = false;
    Node* pressedNode = nullptr;
    std::vector<Node*> nodes;
    Node* selectedNode = nullptr;
    Options::ToneGeneratorOptions* options = nullptr;
    GraphicsScene* graphicsScene = nullptr;
};
