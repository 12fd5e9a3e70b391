// The resonance-path graph: adding, deleting and selecting nodes keeps the tone generator's node
// list and selected index in step; presses on empty space, zoom limits, held rows and edges.
#include "Engine/settings/ToneGeneratorOptions.h"
#include "views/vowelchart/Edge.h"
#include "views/vowelchart/GraphWidget.h"
#include "views/vowelchart/GraphicsScene.h"
#include "views/vowelchart/Node.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace GraphWidgetTests {

struct Graph
{
    Options::ToneGeneratorOptions options;
    GraphWidget widget{nullptr, &options};

    Graph() { widget.resize(600, 600); }

    std::vector<double> fractions() const
    {
        std::vector<double> out;
        for (const FormantPathNode& n : options.Nodes)
            out.push_back(n.timeFraction);
        return out;
    }
};

int edgeCount(GraphWidget& w)
{
    int count = 0;
    for (QGraphicsItem* item : w.scene()->items())
        count += item->type() == Edge::Type;
    return count;
}

TEST(GraphWidget, AddingNodesStoresEvenFractionsAndJoinsThem)
{
    Graph g;
    QSignalSpy changed(&g.widget, &GraphWidget::selectedNodeChanged);
    g.widget.addNodeAtScenePos(QPointF(100, 100));
    EXPECT_EQ(g.fractions(), (std::vector<double>{0.0}));
    EXPECT_EQ(edgeCount(g.widget), 0) << "the first node has no edge";
    g.widget.addNodeAtScenePos(QPointF(200, 100));
    g.widget.addNodeAtScenePos(QPointF(300, 100));
    EXPECT_EQ(g.fractions(), (std::vector<double>{0.0, 1.0 / 3.0, 2.0 / 3.0}));
    EXPECT_EQ(edgeCount(g.widget), 2);
    EXPECT_EQ(g.options.selectedNode, 2) << "the new node is selected";
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(g.options.Nodes[1].color, g.widget.getNodes()[1]->color.rgb() & 0xFFFFFFu);
}

TEST(GraphWidget, DeletingJoinsNeighboursAndMovesTheSelection)
{
    Graph g;
    for (int i = 0; i < 4; ++i)
        g.widget.addNodeAtScenePos(QPointF(100 + 100 * i, 100));
    Node* second = g.widget.getNodes()[1];
    Node* third = g.widget.getNodes()[2];
    g.widget.selectNode(second);
    g.widget.onDeleteItem();
    ASSERT_EQ(g.widget.getNodes().size(), 3u);
    EXPECT_EQ(g.options.Nodes.size(), 3u);
    EXPECT_EQ(g.widget.getSelectedNode(), third) << "the next node";
    EXPECT_EQ(g.options.selectedNode, 1);
    EXPECT_EQ(edgeCount(g.widget), 2) << "the neighbours are joined by a new edge";

    // Nothing selected: the last node goes, the one before it is selected.
    g.widget.clearSelectionFromScene();
    g.widget.onDeleteItem();
    ASSERT_EQ(g.widget.getNodes().size(), 2u);
    EXPECT_EQ(g.widget.getSelectedNode(), third);
    EXPECT_EQ(g.fractions(), (std::vector<double>{0.0, 0.5}));

    g.widget.onDeleteItem();
    g.widget.onDeleteItem();
    EXPECT_TRUE(g.widget.getNodes().empty());
    EXPECT_TRUE(g.options.Nodes.empty());
    EXPECT_EQ(g.options.selectedNode, -1);
    g.widget.onDeleteItem(); // nothing left: nothing happens

    // Out of step with the options: nothing is deleted.
    g.widget.addNodeAtScenePos(QPointF(100, 100));
    g.options.Nodes.emplace_back();
    g.widget.setToolActive(true);
    g.widget.onDeleteItem();
    EXPECT_EQ(g.widget.getNodes().size(), 1u);
    EXPECT_FALSE(g.widget.isToolActive()) << "the tool goes off all the same";
}

TEST(GraphWidget, APressOnEmptySpaceClearsTheSelectionOnce)
{
    Graph g;
    g.widget.addNodeAtScenePos(QPointF(100, 100));
    QSignalSpy changed(&g.widget, &GraphWidget::selectedNodeChanged);
    for (int i = 0; i < 2; ++i) {
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        press.setScenePos(QPointF(400, 400));
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        QCoreApplication::sendEvent(g.widget.scene(), &press);
    }
    EXPECT_EQ(g.widget.getSelectedNode(), nullptr);
    EXPECT_EQ(g.options.selectedNode, -1);
    EXPECT_EQ(changed.count(), 1) << "the second press had nothing to clear";
}

TEST(GraphWidget, RebuildAndSelectionFromOptionsSignalNothing)
{
    Graph g;
    g.options.Nodes.resize(3);
    g.options.Nodes[1].color = 0x123456;
    g.options.selectedNode = 1;
    QSignalSpy changed(&g.widget, &GraphWidget::selectedNodeChanged);
    g.widget.rebuildFromOptions();
    ASSERT_EQ(g.widget.getNodes().size(), 3u);
    EXPECT_EQ(g.widget.getSelectedNode(), g.widget.getNodes()[1]);
    EXPECT_EQ(g.widget.getNodes()[1]->color, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(changed.count(), 0);
    g.options.selectedNode = 7;
    g.widget.selectNodeFromOptions();
    EXPECT_EQ(g.widget.getSelectedNode(), nullptr);
    EXPECT_EQ(g.options.selectedNode, 7) << "not rewritten";
    EXPECT_EQ(changed.count(), 0);
}

TEST(GraphWidget, ZoomStopsAtItsLimitsAndKeysSwitchTheTool)
{
    Graph g;
    for (int i = 0; i < 60; ++i)
        g.widget.zoomIn();
    EXPECT_LE(g.widget.transform().m11(), 100.0);
    EXPECT_GT(g.widget.transform().m11(), 100.0 / 1.2);
    for (int i = 0; i < 120; ++i)
        g.widget.zoomOut();
    EXPECT_GE(g.widget.transform().m11(), 0.07);
    EXPECT_LT(g.widget.transform().m11(), 0.07 * 1.2);

    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    QCoreApplication::sendEvent(&g.widget, &insert);
    EXPECT_TRUE(g.widget.isToolActive());
    EXPECT_EQ(g.widget.cursor().shape(), Qt::PointingHandCursor);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&g.widget, &escape);
    EXPECT_FALSE(g.widget.isToolActive());
    EXPECT_EQ(g.widget.cursor().shape(), Qt::ArrowCursor);
}

TEST(GraphWidget, HeldRowsAndShortEdges)
{
    Graph g;
    Node* a = g.widget.addNodeAtScenePos(QPointF(100, 100));
    Node* b = g.widget.addNodeAtScenePos(QPointF(115, 100));
    b->lockedY = 100.0f;
    b->setPos(200, 180);
    EXPECT_EQ(b->pos(), QPointF(200, 100)) << "only the horizontal part of the move";
    Edge* edge = a->getEdges().front();
    EXPECT_NE(edge->getSourcePoint(), edge->getDestPoint());
    b->setPos(112, 100);
    EXPECT_EQ(edge->getSourcePoint(), edge->getDestPoint()) << "12 units apart: no line";
}

} // namespace GraphWidgetTests
