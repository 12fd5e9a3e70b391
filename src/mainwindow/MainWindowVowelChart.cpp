// The vowel chart tool window of the main window and the commands that drive its chart.
#include "mainwindow/MainWindow.h"

#include "Engine/audio/AppEngine.h"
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
    default:
        return false;
    }
}
