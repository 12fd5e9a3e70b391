// The vowel chart tool window of the main window and the commands that drive its chart.
#include "mainwindow/MainWindow.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "mainwindow/MainWindowDetail.h"
#include "mainwindow/VowelChartWindow.h"
#include "views/vowelchart/VowelChartGraph.h"

void MainWindow::showVowelChart(bool show)
{
    if (!show) {
        if (m_vowelChart)
            m_vowelChart->hide();
        return;
    }
    AppEngine* running = MainWindowDetail::engine();
    if (running == nullptr)
        return;
    if (!m_vowelChart)
        m_vowelChart = new VowelChartWindow(this, this, *running);
    else
        m_vowelChart->fillProfileList();
    m_vowelChart->show();
    m_vowelChart->raise();
    m_vowelChart->activateWindow();
}

VowelChartWindow* MainWindow::vowelChartWindow() const
{
    return m_vowelChart;
}

bool MainWindow::handleVowelChartCommand(int commandId)
{
    VowelChartGraph* graph = m_vowelChart ? m_vowelChart->graph() : nullptr;
    switch (commandId) {
    case ID_VOWELCHART_ADDNODES:
        if (graph != nullptr)
            graph->onActivateTool();
        return true;
    case ID_VOWELCHART_DELETENODE:
        if (graph != nullptr)
            graph->deleteNode();
        return true;
    case ID_VOWELCHARTCONTEXT_RESETVOICE:
        // What the resonance page's "Load default resonances" does.
        if (AppEngine* running = MainWindowDetail::engine())
            running->reloadToneGeneratorOptions(true);
        return true;
    case ID_VOWELCHARTCONTEXT_DELETE_ALL_PATHNODES:
        deleteAllPathNodes();
        return true;
    default:
        return false;
    }
}

void MainWindow::deleteAllPathNodes()
{
    AppEngine* running = MainWindowDetail::engine();
    if (running == nullptr)
        return;
    Options::ToneGeneratorOptions& tone = running->getToneGeneratorOptions();
    if (tone.Nodes.empty())
        return;
    tone.Nodes.clear();
    tone.selectedNode = -1;
    // Every listener, the chart and the resonance page's timeline included, lays the path out anew,
    // and the generator plays the resonances without a path.
    running->notifyToneGeneratorChanged(nullptr, false);
}
