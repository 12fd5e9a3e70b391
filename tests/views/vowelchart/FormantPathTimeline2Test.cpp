// The resonance path along time: nodes laid out by their fractions, the first one held, dragged
// nodes storing their fractions, and scrubbing handing the interpolated resonances to the tone
// generator (told at each step), with the cursor line following, hidden on leave and release.
#include "Engine/settings/ToneGeneratorOptions.h"
#include "views/vowelchart/FormantPathTimeline2.h"
#include "views/vowelchart/Node.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace FormantPathTimeline2Tests {

Options::FilterParam filter(double frequency)
{
    Options::FilterParam f;
    f.frequency = frequency;
    f.enabled = true;
    return f;
}

struct Timeline
{
    Options::ToneGeneratorOptions options;
    int told = 0;
    std::unique_ptr<FormantPathTimeline2> widget;

    Timeline()
    {
        options.DefaultNode.filters = {filter(500), filter(1500)};
        for (double t : {0.0, 0.5, 1.0}) {
            FormantPathNode n;
            n.timeFraction = t;
            n.smoothness = 100.0; // transitions over the whole segment
            n.filters = {filter(300 + 400 * t), filter(2000 + 1000 * t)};
            options.Nodes.push_back(n);
        }
        widget = std::make_unique<FormantPathTimeline2>(nullptr, &options, [this] { ++told; });
        widget->resize(331, 60);
        widget->updateLayout();
    }

    void mouse(QEvent::Type type, double x, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPointF at(x, widget->height() / 3.0 + 20);
        QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget->viewport(), &event);
    }
};

TEST(FormantPathTimeline2, NodesSitAtTheirFractionsAndTheFirstStays)
{
    Timeline t;
    const std::vector<Node*>& nodes = t.widget->getNodes();
    ASSERT_EQ(nodes.size(), 3u);
    const double row = t.widget->height() / 3;
    EXPECT_EQ(nodes[0]->pos(), QPointF(15, row));
    EXPECT_EQ(nodes[1]->pos(), QPointF(165, row));
    EXPECT_EQ(nodes[2]->pos(), QPointF(315, row));
    EXPECT_FALSE(nodes[0]->flags() & QGraphicsItem::ItemIsMovable);
    EXPECT_TRUE(nodes[1]->flags() & QGraphicsItem::ItemIsMovable);

    // A selected node moved past the left end stores fraction 0; to x 240, fraction 0.75.
    t.widget->selectNode(nodes[1]);
    nodes[1]->setPos(240, 0);
    EXPECT_DOUBLE_EQ(t.options.Nodes[1].timeFraction, 0.75);
    EXPECT_EQ(nodes[1]->pos().y(), row) << "held on its row";
    nodes[1]->setPos(-40, row);
    EXPECT_EQ(t.options.Nodes[1].timeFraction, 0.0);
}

TEST(FormantPathTimeline2, ScrubbingPlaysTheInterpolatedResonances)
{
    Timeline t;
    // A press halfway into the second transition (below the nodes' row: no node is hit): the
    // geometric mean of the two nodes' resonances.
    t.mouse(QEvent::MouseButtonPress, 240, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(t.widget->getCursorX(), 240.0);
    EXPECT_TRUE(t.widget->isDragging());
    EXPECT_EQ(t.told, 1) << "the engine is told at the press";
    EXPECT_NEAR(t.options.DefaultNode.filters[0].frequency, std::sqrt(300.0 * 500.0), 0.5);
    // A leave hides the line but the drag goes on.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(t.widget.get(), &leave);
    EXPECT_EQ(t.widget->getCursorX(), -1.0);
    EXPECT_TRUE(t.widget->isDragging());
    // Moves beyond the right end clamp to the end, where the transition to the middle node ends
    // (a time at a node's start still belongs to the transition before it).
    t.mouse(QEvent::MouseMove, 400, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(t.widget->getCursorX(), 331 - 15);
    EXPECT_EQ(t.told, 2);
    EXPECT_NEAR(t.options.DefaultNode.filters[0].frequency, 500.0, 1e-6);
    EXPECT_NEAR(t.options.DefaultNode.filters[1].frequency, 2500.0, 1e-6);
    // The resize during the drag does not rebuild the nodes.
    Node* before = t.widget->getNodes()[1];
    t.widget->resize(400, 60);
    EXPECT_EQ(t.widget->getNodes()[1], before);
    t.mouse(QEvent::MouseButtonRelease, 400, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(t.widget->isDragging());
    EXPECT_EQ(t.widget->getCursorX(), -1.0);
}

TEST(FormantPathTimeline2, WithANodeSelectedTheCursorSitsOnItAndNothingPlays)
{
    Timeline t;
    t.options.selectedNode = 2;
    t.widget->selectNodeFromOptions();
    t.mouse(QEvent::MouseButtonPress, 90, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(t.widget->getCursorX(), -1.0) << "only the left button scrubs";
    // A press on empty space clears the selection; a press on a node selects it.
    const double row = t.widget->height() / 3;
    const QPointF on(315, row);
    QMouseEvent press(QEvent::MouseButtonPress, on, t.widget->mapToGlobal(on), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(t.widget->viewport(), &press);
    EXPECT_EQ(t.widget->getSelectedNode(), t.widget->getNodes()[2]);
    EXPECT_EQ(t.widget->getCursorX(), 315.0);
    EXPECT_EQ(t.told, 0);
}

} // namespace FormantPathTimeline2Tests
