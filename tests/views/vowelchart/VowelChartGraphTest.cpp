// The vowel chart: F1 along x and F2 up y (linear and logarithmic) over the plot inside its axes,
// the chart's vowels at their formants, a press on a vowel's symbol, and path nodes whose places
// are written back as their first two resonances when they are added with the tool, dragged and
// deleted.
#include "Engine/settings/ToneGeneratorOptions.h"
#include "views/vowelchart/Node.h"
#include "views/vowelchart/VowelChartGraph.h"
#include "views/vowelchart/VowelNode.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace VowelChartGraphTests {

struct Chart
{
    Options::ToneGeneratorOptions options;
    VowelChartGraph graph{nullptr, &options};

    explicit Chart(bool logarithmic)
    {
        Options::FilterParam f;
        f.enabled = true;
        options.DefaultNode.filters = {f, f, f};
        graph.resize(401, 301);
        VowelChartGraph::Ranges r;
        r.f1Min = 200;
        r.f1Max = 1000;
        r.f2Min = 500;
        r.f2Max = 3000;
        r.logarithmic = logarithmic;
        graph.setRanges(r);
    }
};

TEST(VowelChartGraph, F1RunsRightAndF2UpOverThePlotInsideTheAxes)
{
    Chart linear(false);
    const QRect plot = linear.graph.plotArea();
    // The F2 axis takes a band on the left, the F1 axis one below; the plot fills the rest.
    EXPECT_GT(plot.left(), 20);
    EXPECT_GT(301 - (plot.top() + plot.height()), 20);
    EXPECT_GT(plot.width(), 300);
    EXPECT_GT(plot.height(), 200);
    EXPECT_TRUE(QRect(0, 0, 401, 301).contains(plot));
    EXPECT_NEAR(linear.graph.resonancesToScenePos(200, 500).x(), plot.left(), 1.0);
    EXPECT_NEAR(linear.graph.resonancesToScenePos(600, 500).x(), plot.left() + plot.width() / 2.0, 1.0)
        << "halfway, linear";
    EXPECT_NEAR(linear.graph.resonancesToScenePos(200, 500).y(), plot.bottom(), 1.0) << "the F2 minimum at the bottom";
    EXPECT_NEAR(linear.graph.resonancesToScenePos(200, 3000).y(), plot.top(), 1.0);
    EXPECT_EQ(linear.graph.accessibleDescription(),
              QStringLiteral("plot: %1 %2 %3 %4 px; F1: 200 to 1000 Hz; F2: 500 to 3000 Hz; scale: linear; lines: off; "
                             "drawn: no; nodes: none")
                  .arg(plot.left())
                  .arg(plot.top())
                  .arg(plot.width())
                  .arg(plot.height()));
    Chart log(true);
    // sqrt(200 * 1000) = 447 Hz lies halfway on a logarithmic axis.
    EXPECT_NEAR(log.graph.resonancesToScenePos(std::sqrt(200.0 * 1000.0), 500).x(),
                log.graph.plotArea().left() + log.graph.plotArea().width() / 2.0, 1.0);
    const auto [f1, f2] = log.graph.scenePosToResonances(QPointF(123, 45));
    const QPointF back = log.graph.resonancesToScenePos(f1, f2);
    EXPECT_NEAR(back.x(), 123.0, 1e-6);
    EXPECT_NEAR(back.y(), 45.0, 1e-6);
}

TEST(VowelChartGraph, VowelsSitAtTheirFormantsAndAreNotPathNodes)
{
    Chart c(false);
    c.graph.setVowels({{QStringLiteral("i"), 280.0f, 2250.0f}, {QStringLiteral("a"), 750.0f, 1300.0f}});
    int vowels = 0;
    for (QGraphicsItem* item : c.graph.scene()->items()) {
        if (auto* v = dynamic_cast<VowelNode*>(item)) {
            ++vowels;
            EXPECT_EQ(v->pos(), c.graph.resonancesToScenePos(v->f1, v->f2)) << v->getLabel().toStdString();
        }
    }
    EXPECT_EQ(vowels, 2);
    EXPECT_TRUE(c.graph.getNodes().empty());
    EXPECT_TRUE(c.options.Nodes.empty());
}

TEST(VowelChartGraph, AddedAndMovedNodesWriteTheirResonances)
{
    Chart c(false);
    c.graph.setToolActive(true);
    const QPointF at = c.graph.resonancesToScenePos(600, 1750);
    QMouseEvent press(QEvent::MouseButtonPress, at, c.graph.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c.graph.viewport(), &press);
    ASSERT_EQ(c.options.Nodes.size(), 1u);
    const auto [f1, f2] = c.options.Nodes[0].firstTwoFormants();
    const QRect plot = c.graph.plotArea();
    EXPECT_NEAR(f1, 600.0, 1.5 * 800.0 / plot.width()) << "within a pixel and a half of F1";
    EXPECT_NEAR(f2, 1750.0, 1.5 * 2500.0 / plot.height()) << "within a pixel and a half of F2";
    EXPECT_EQ(c.options.Nodes[0].filters.size(), 3u) << "the default node's filters";

    c.graph.getNodes()[0]->setPos(c.graph.resonancesToScenePos(800, 1000));
    const auto [g1, g2] = c.options.Nodes[0].firstTwoFormants();
    EXPECT_NEAR(g1, 800.0, 1e-6);
    EXPECT_NEAR(g2, 1000.0, 1e-6);

    // Rebuilt from the options, the node lands where it was left.
    c.graph.rebuild();
    ASSERT_EQ(c.graph.getNodes().size(), 1u);
    EXPECT_NEAR(c.graph.getNodes()[0]->pos().x(), c.graph.resonancesToScenePos(800, 1000).x(), 1e-6);
}

// What the chart tells of its last paint: drawn once it has painted since its plot was laid out,
// and the path nodes where it drew them (widget pixels); a layout of the plot makes it undrawn.
TEST(VowelChartGraph, ItsDescriptionTellsTheNodesItsLastPaintDrew)
{
    Chart c(false);
    const auto fact = [&](const QString& key) {
        for (const QString& pair : c.graph.accessibleDescription().split(QStringLiteral("; ")))
            if (pair.startsWith(key + QStringLiteral(": ")))
                return pair.mid(key.size() + 2);
        return QString();
    };
    c.graph.setToolActive(true);
    const QPointF at = c.graph.resonancesToScenePos(800, 1000);
    QMouseEvent press(QEvent::MouseButtonPress, at, c.graph.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c.graph.viewport(), &press);
    ASSERT_EQ(c.graph.getNodes().size(), 1u);
    EXPECT_EQ(fact(QStringLiteral("drawn")), QStringLiteral("no"));
    EXPECT_EQ(fact(QStringLiteral("nodes")), QStringLiteral("none")) << "not painted yet";

    c.graph.grab();
    const QPointF node = c.graph.getNodes()[0]->pos();
    EXPECT_EQ(fact(QStringLiteral("drawn")), QStringLiteral("yes"));
    EXPECT_EQ(fact(QStringLiteral("nodes")), QStringLiteral("%1 %2 px").arg(node.x(), 0, 'f', 1).arg(node.y(), 0, 'f', 1));

    VowelChartGraph::Ranges wider;
    wider.f1Max = 1500;
    c.graph.setRanges(wider);
    EXPECT_EQ(fact(QStringLiteral("drawn")), QStringLiteral("no")) << "laid out anew";
    c.graph.grab();
    EXPECT_EQ(fact(QStringLiteral("drawn")), QStringLiteral("yes"));

    // The harmonic lines switched on, or their labels to German: undrawn until the next paint.
    for (const auto& [english, lines] : {std::pair{true, "English"}, {false, "German"}}) {
        c.graph.setHarmonicLines(true, english);
        EXPECT_EQ(fact(QStringLiteral("lines")), QString::fromLatin1(lines));
        EXPECT_EQ(fact(QStringLiteral("drawn")), QStringLiteral("no")) << lines;
        c.graph.grab();
        EXPECT_EQ(fact(QStringLiteral("drawn")), QStringLiteral("yes")) << lines;
    }
}

// A node dragged past 0 Hz of an axis (beyond the edge of a linear chart, the pointer outside it)
// keeps the resonance it had on that axis and takes the other from where it lies: a path node
// never gets a resonance of 0 Hz or below from the chart. Rebuilt, it sits at what it holds.
TEST(VowelChartGraph, ANodeDraggedPastZeroHertzKeepsThatResonance)
{
    Chart c(false);
    c.graph.setToolActive(true);
    const QPointF at = c.graph.resonancesToScenePos(800, 1000);
    QMouseEvent press(QEvent::MouseButtonPress, at, c.graph.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c.graph.viewport(), &press);
    ASSERT_EQ(c.options.Nodes.size(), 1u);
    Node* node = c.graph.getNodes()[0];
    const auto resonances = [&] { return c.options.Nodes[0].firstTwoFormants(); };
    const double f1 = resonances().first;
    const double f2 = resonances().second;

    const struct
    {
        const char* name;
        double f1, f2;       ///< where the node is dragged
        double heldF1, heldF2; ///< what the path holds then (0: the first values)
    } drags[] = {
        {"F1 exactly 0 Hz", 0.0, 1500.0, 0.0, 1500.0},
        {"F1 below 0 Hz", -150.0, 2000.0, 0.0, 2000.0},
        {"F2 below 0 Hz", 600.0, -300.0, 600.0, 2000.0},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(d.name);
        node->setPos(c.graph.resonancesToScenePos(d.f1, d.f2));
        const auto [h1, h2] = resonances();
        EXPECT_NEAR(h1, d.heldF1 > 0.0 ? d.heldF1 : f1, 1e-6);
        EXPECT_NEAR(h2, d.heldF2 > 0.0 ? d.heldF2 : f2, 1e-6);
        EXPECT_GT(h1, 0.0);
        EXPECT_GT(h2, 0.0);
    }
    c.graph.rebuild();
    ASSERT_EQ(c.graph.getNodes().size(), 1u);
    const QPointF held = c.graph.resonancesToScenePos(600, 2000);
    EXPECT_NEAR(c.graph.getNodes()[0]->pos().x(), held.x(), 1e-6);
    EXPECT_NEAR(c.graph.getNodes()[0]->pos().y(), held.y(), 1e-6);
}

// A press on a vowel's symbol hands that vowel on (to be played): anywhere on the symbol, not
// beside it; not while the add tool puts a node there, and not when a path node on the symbol
// takes the press.
TEST(VowelChartGraph, APressOnAVowelsSymbolHandsThatVowelOn)
{
    Chart c(false);
    const IPAChartData::Vowel i{QStringLiteral("i"), 280.0f, 2250.0f};
    const IPAChartData::Vowel a{QStringLiteral("a"), 750.0f, 1300.0f};
    c.graph.setVowels({i, a});
    QString pressed;
    c.graph.setVowelPressedCallback([&](const IPAChartData::Vowel& v) { pressed += v.symbol; });
    const QFontMetrics metrics(c.graph.viewport()->font());
    // Where a symbol is drawn: centred over its place, its base line half a descent below it.
    const auto onSymbol = [&](const IPAChartData::Vowel& v, double dx, double dy) {
        const QPointF at = c.graph.resonancesToScenePos(v.f1, v.f2);
        return at + QPointF(dx, metrics.descent() / 2.0 - metrics.ascent() / 2.0 + dy);
    };
    const auto press = [&](QPointF at) {
        QMouseEvent event(QEvent::MouseButtonPress, at, c.graph.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(c.graph.viewport(), &event);
        QMouseEvent release(QEvent::MouseButtonRelease, at, c.graph.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(c.graph.viewport(), &release);
    };
    const struct
    {
        const char* name;
        QPointF at;
        const char* heard;
    } presses[] = {
        {"the middle of i", onSymbol(i, 0, 0), "i"},
        {"the top of i", onSymbol(i, 0, -metrics.ascent() / 2.0 + 1), "i"},
        {"the middle of a", onSymbol(a, 0, 0), "a"},
        {"beside a", onSymbol(a, metrics.height() + 8, 0), ""},
        {"far from both", c.graph.resonancesToScenePos(900, 2800), ""},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        pressed.clear();
        press(p.at);
        EXPECT_EQ(pressed.toStdString(), p.heard);
    }

    // The add tool puts a node on the symbol: it plays nothing.
    pressed.clear();
    c.graph.setToolActive(true);
    press(c.graph.resonancesToScenePos(a.f1, a.f2));
    c.graph.setToolActive(false);
    ASSERT_EQ(c.options.Nodes.size(), 1u);
    EXPECT_TRUE(pressed.isEmpty());
    // That node now takes a press on it.
    press(c.graph.resonancesToScenePos(a.f1, a.f2));
    EXPECT_EQ(c.graph.getSelectedNode(), c.graph.getNodes()[0]);
    EXPECT_TRUE(pressed.isEmpty()) << "the path node took the press";
}

} // namespace VowelChartGraphTests
