// The vowel chart window of the main window: one window, shown and hidden by its command; the
// engine's chart's vowels at their formants over the options' ranges, redrawn when the scale
// command switches to linear; the profile list naming the tone-generator profiles, whose choice is
// kept and loads that profile's path; the add-node and delete-node commands acting on the chart;
// the chart menu's path deletion and resonance reset.
#include "engine/AppEngineStateTestSupport.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/VowelChartPanel.h"
#include "mainwindow/VowelChartWindow.h"
#include "views/vowelchart/Node.h"
#include "views/vowelchart/VowelChartGraph.h"
#include "views/vowelchart/VowelNode.h"
#include "widgets/FontStyleComboBox.h"

#include "Engine/audio/AppEngineListener.h"
#include "Engine/settings/IPAChartData.h"
#include "Engine/settings/IPAChartTable.h"
#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

#include <map>
#include <vector>
#include <memory>

namespace VowelChartWindowTests {

/// A profile whose path has one node per (F1, F2) pair.
Options::ToneGeneratorOptions profileWithPath(std::initializer_list<std::pair<double, double>> places)
{
    Options::ToneGeneratorOptions profile;
    profile.applyFormantFilter = true;
    Options::FilterParam f;
    f.enabled = true;
    profile.DefaultNode.filters = {f, f, f};
    for (const auto& [f1, f2] : places) {
        FormantPathNode node;
        node.setFirstTwoFormants(profile.DefaultNode, f1, f2);
        profile.Nodes.push_back(node);
    }
    return profile;
}

class VowelChartWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedTable = toneGeneratorSchemaTable;
        toneGeneratorSchemaTable.schemas.clear();
        toneGeneratorSchemaTable.schemas["one node"] = profileWithPath({{700, 1200}});
        toneGeneratorSchemaTable.schemas["three nodes"] = profileWithPath({{300, 2200}, {500, 1500}, {700, 1100}});
        Options::SkarnelOptions& options = engine.handle->getOptions();
        options.vowelChartProfile = "three nodes";
        options.vowelChartF1Min = 200;
        options.vowelChartF1Max = 1000;
        options.vowelChartF2Min = 500;
        options.vowelChartF2Max = 3000;
        options.vowelChartIsLog = true;
        IPAChartData chart;
        chart.vowels = {{QStringLiteral("i"), 280.0f, 2250.0f}, {QStringLiteral("a"), 750.0f, 1300.0f}};
        engine.handle->getIPAChartData() = chart;
        window = std::make_unique<MainWindow>();
        window->initialize();
    }
    void TearDown() override
    {
        window.reset();
        toneGeneratorSchemaTable = savedTable;
    }

    VowelChartWindow* open()
    {
        window->showVowelChart(true);
        QCoreApplication::processEvents();
        return window->vowelChartWindow();
    }
    static std::map<QString, QPointF> vowelPlaces(VowelChartGraph* graph)
    {
        std::map<QString, QPointF> places;
        for (QGraphicsItem* item : graph->scene()->items()) {
            if (auto* vowel = dynamic_cast<VowelNode*>(item))
                places[vowel->getLabel()] = vowel->pos();
        }
        return places;
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<MainWindow> window;
    ToneGeneratorSchemaManager savedTable;
};

TEST_F(VowelChartWindowTest, OneWindowShowsTheChartsVowelsAndFollowsTheScaleCommand)
{
    VowelChartWindow* chart = open();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->windowTitle(), QStringLiteral("Vowel Chart"));
    EXPECT_EQ(open(), chart) << "a second show brings the same window back";

    VowelChartGraph* graph = chart->graph();
    std::map<QString, QPointF> places = vowelPlaces(graph);
    ASSERT_EQ(places.size(), 2u);
    EXPECT_LT(places[QStringLiteral("i")].x(), places[QStringLiteral("a")].x()) << "F1 runs right";
    EXPECT_LT(places[QStringLiteral("i")].y(), places[QStringLiteral("a")].y()) << "F2 runs up";
    EXPECT_NEAR(places[QStringLiteral("a")].x(), graph->resonancesToScenePos(750, 1300).x(), 1.0);

    // Logarithmic: 280 Hz lies further right than on a linear axis from 200 to 1000 Hz.
    const double logX = places[QStringLiteral("i")].x();
    window->action(MainWindow::ID_VOWELCHARTCONTEXT_LOGARITHMIC)->trigger();
    EXPECT_FALSE(engine.handle->getOptions().vowelChartIsLog);
    places = vowelPlaces(graph);
    ASSERT_EQ(places.size(), 2u);
    const QRect plot = graph->plotArea();
    EXPECT_NEAR(places[QStringLiteral("i")].x(), plot.left() + (280.0 - 200.0) / 800.0 * (plot.width() - 1), 2.0);
    EXPECT_LT(places[QStringLiteral("i")].x(), logX - 5.0);

    window->showVowelChart(false);
    EXPECT_FALSE(chart->isVisible());
}

TEST_F(VowelChartWindowTest, TheProfileListLoadsAPathAndKeepsTheChoice)
{
    VowelChartWindow* chart = open();
    ASSERT_NE(chart, nullptr);
    FontStyleComboBox* list = chart->panel()->m_schemeList;
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentText(), QStringLiteral("three nodes")) << "the kept choice is selected";

    const int row = list->findText(QStringLiteral("one node"));
    ASSERT_GE(row, 0);
    list->setCurrentIndex(row);
    emit list->activated(row);
    EXPECT_EQ(engine.handle->getOptions().vowelChartProfile, "one node");
    const Options::ToneGeneratorOptions& tone = engine.handle->getToneGeneratorOptions();
    ASSERT_EQ(tone.Nodes.size(), 1u);
    EXPECT_NEAR(tone.Nodes[0].firstTwoFormants().first, 700.0, 1e-6);
    ASSERT_EQ(chart->graph()->getNodes().size(), 1u);
    const QPointF expected = chart->graph()->resonancesToScenePos(700, 1200);
    EXPECT_NEAR(chart->graph()->getNodes()[0]->pos().x(), expected.x(), 1.0);
    EXPECT_NEAR(chart->graph()->getNodes()[0]->pos().y(), expected.y(), 1.0);
}

TEST_F(VowelChartWindowTest, TheNodeCommandsActOnTheChart)
{
    // The commands do nothing before the window exists.
    window->action(MainWindow::ID_VOWELCHART_ADDNODES)->trigger();
    window->action(MainWindow::ID_VOWELCHART_DELETENODE)->trigger();

    VowelChartWindow* chart = open();
    ASSERT_NE(chart, nullptr);
    FontStyleComboBox* list = chart->panel()->m_schemeList;
    emit list->activated(list->findText(QStringLiteral("three nodes")));
    VowelChartGraph* graph = chart->graph();
    ASSERT_EQ(graph->getNodes().size(), 3u);

    window->action(MainWindow::ID_VOWELCHART_ADDNODES)->trigger();
    EXPECT_TRUE(graph->isToolActive());
    window->action(MainWindow::ID_VOWELCHART_ADDNODES)->trigger();
    EXPECT_FALSE(graph->isToolActive());

    // The engine hears of the deletion once the remaining nodes' times are renumbered: the
    // timeline lays the nodes out by the times it is told.
    struct TimesHeard : AppEngineListener
    {
        explicit TimesHeard(const Options::ToneGeneratorOptions& tone) : tone(tone) {}
        void onToneGeneratorChanged(bool) override
        {
            times.clear();
            for (const FormantPathNode& node : tone.Nodes)
                times.push_back(node.timeFraction);
        }
        const Options::ToneGeneratorOptions& tone;
        std::vector<double> times;
    } heard(engine.handle->getToneGeneratorOptions());
    graph->selectNode(graph->getNodes()[1]);
    window->action(MainWindow::ID_VOWELCHART_DELETENODE)->trigger();
    EXPECT_EQ(heard.times, (std::vector<double>{0.0, 0.5}));
    const Options::ToneGeneratorOptions& tone = engine.handle->getToneGeneratorOptions();
    ASSERT_EQ(tone.Nodes.size(), 2u);
    EXPECT_EQ(graph->getNodes().size(), 2u);
    EXPECT_NEAR(tone.Nodes[0].firstTwoFormants().first, 300.0, 1.0);
    EXPECT_NEAR(tone.Nodes[1].firstTwoFormants().first, 700.0, 1.0) << "the middle node went";
}

// The chart menu's "Delete All Resonance Path Nodes" empties the path, chart open or not, and tells
// the listeners once; "Reset Resonances to Default" brings the built-in default resonances back
// into the edited profile, as the resonance page's "Load default resonances" does.
TEST_F(VowelChartWindowTest, TheChartMenuDeletesThePathAndResetsTheResonances)
{
    struct Heard : AppEngineListener
    {
        void onToneGeneratorChanged(bool) override { ++count; }
        int count = 0;
    } heard;
    Options::ToneGeneratorOptions& tone = engine.handle->getToneGeneratorOptions();
    QAction* deleteAll = window->action(MainWindow::ID_VOWELCHARTCONTEXT_DELETE_ALL_PATHNODES);
    ASSERT_NE(deleteAll, nullptr);

    // Without the window: the path the generator plays is emptied all the same.
    tone = toneGeneratorSchemaTable.schemas["one node"];
    tone.selectedNode = 0;
    deleteAll->trigger();
    EXPECT_TRUE(tone.Nodes.empty());
    EXPECT_EQ(tone.selectedNode, -1);
    EXPECT_EQ(heard.count, 1);

    VowelChartWindow* chart = open();
    ASSERT_NE(chart, nullptr);
    FontStyleComboBox* list = chart->panel()->m_schemeList;
    emit list->activated(list->findText(QStringLiteral("three nodes")));
    VowelChartGraph* graph = chart->graph();
    ASSERT_EQ(graph->getNodes().size(), 3u);
    graph->selectNode(graph->getNodes()[1]);
    heard.count = 0;
    deleteAll->trigger();
    EXPECT_TRUE(tone.Nodes.empty());
    EXPECT_EQ(tone.selectedNode, -1);
    EXPECT_TRUE(graph->getNodes().empty()) << "the chart shows no node";
    EXPECT_EQ(graph->getSelectedNode(), nullptr);
    EXPECT_EQ(vowelPlaces(graph).size(), 2u) << "the vowels stay";
    EXPECT_EQ(heard.count, 1);
    deleteAll->trigger();
    EXPECT_EQ(heard.count, 1) << "an empty path: nothing to tell";

    // Reset: the profile's resonances were edited; the built-in defaults come back.
    FormantPathNode& builtIn = *engine.handle->getOptions().builtInDefaultFormantNode;
    builtIn.filters.assign(3, Options::FilterParam());
    for (std::size_t i = 0; i < 3; ++i) {
        builtIn.filters[i].frequency = 500.0 + 1000.0 * double(i);
        builtIn.filters[i].enabled = true;
    }
    *engine.handle->getOptions().defaultFormantNode = builtIn;
    engine.handle->getOptions().defaultFormantNode->filters[0].frequency = 987.0;
    tone.DefaultNode = *engine.handle->getOptions().defaultFormantNode;
    heard.count = 0;
    window->action(MainWindow::ID_VOWELCHARTCONTEXT_RESETVOICE)->trigger();
    ASSERT_EQ(tone.DefaultNode.filters.size(), builtIn.filters.size());
    for (std::size_t i = 0; i < builtIn.filters.size(); ++i)
        EXPECT_EQ(tone.DefaultNode.filters[i].frequency, builtIn.filters[i].frequency) << i;
    EXPECT_EQ(tone.DefaultNode.filters[0].frequency, 500.0);
    EXPECT_EQ(heard.count, 1);
}

// A path changed elsewhere (the resonance page's table or its spectrum match, told to the engine)
// moves the chart's node; a change the chart makes itself does not rebuild it.
TEST_F(VowelChartWindowTest, APathChangedElsewhereMovesTheNode)
{
    VowelChartWindow* chart = open();
    ASSERT_NE(chart, nullptr);
    FontStyleComboBox* list = chart->panel()->m_schemeList;
    emit list->activated(list->findText(QStringLiteral("three nodes")));
    VowelChartGraph* graph = chart->graph();
    ASSERT_EQ(graph->getNodes().size(), 3u);
    Options::ToneGeneratorOptions& tone = engine.handle->getToneGeneratorOptions();
    tone.Nodes[1].setFirstTwoFormants(tone.DefaultNode, 900, 1000);
    engine.handle->notifyToneGeneratorChanged(nullptr, false);
    ASSERT_EQ(graph->getNodes().size(), 3u);
    const QPointF expected = graph->resonancesToScenePos(900, 1000);
    EXPECT_NEAR(graph->getNodes()[1]->pos().x(), expected.x(), 1.0);
    EXPECT_NEAR(graph->getNodes()[1]->pos().y(), expected.y(), 1.0);

    Node* kept = graph->getNodes()[2];
    graph->selectNode(kept);
    EXPECT_EQ(graph->getNodes()[2], kept) << "the chart's own selection rebuilt nothing";
}

// The built-in current chart at the default ranges: every vowel lies on the chart. With
// LUMAREL_SCREENSHOT_DIR set the window is saved there, harmonic lines on.
TEST_F(VowelChartWindowTest, TheBuiltInChartFitsTheDefaultRanges)
{
    IPAChartTable table;
    ASSERT_TRUE(table.loadFromFile(":/res/DefaultSettings.hv", "IPAChartTable"));
    ASSERT_NE(table.current(), nullptr);
    engine.handle->getIPAChartData() = *table.current();
    Options::SkarnelOptions& options = engine.handle->getOptions();
    const Options::SkarnelOptions defaults;
    options.vowelChartF1Min = defaults.vowelChartF1Min;
    options.vowelChartF1Max = defaults.vowelChartF1Max;
    options.vowelChartF2Min = defaults.vowelChartF2Min;
    options.vowelChartF2Max = defaults.vowelChartF2Max;
    options.vowelChartHarmonicVowels = true;
    VowelChartWindow* chart = open();
    ASSERT_NE(chart, nullptr);
    emit chart->panel()->m_schemeList->activated(chart->panel()->m_schemeList->findText(QStringLiteral("three nodes")));
    VowelChartGraph* graph = chart->graph();
    const std::map<QString, QPointF> places = vowelPlaces(graph);
    EXPECT_EQ(places.size(), table.current()->vowels.size());
    for (const auto& [symbol, place] : places) {
        EXPECT_TRUE(QRectF(0, 0, graph->width(), graph->height()).contains(place)) << symbol.toStdString();
    }
    const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        EXPECT_TRUE(chart->grab().save(dir + QStringLiteral("/vowel-chart-window.png")));
    }
}

} // namespace VowelChartWindowTests
