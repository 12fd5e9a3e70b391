#include "mainwindow/MainWindow_StatusTips.h"

#include <QAction>

void MainWindow_StatusTips::setStatusTips()
{
    struct Row
    {
        int id;
        const char* tip;
    };
    static const Row rows[] = {
#include "mainwindow/MainWindowStatusTips.inc"
    };
    for (const Row& row : rows)
        commandActions[row.id]->setStatusTip(tr(row.tip));
}
