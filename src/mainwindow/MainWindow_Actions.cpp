#include "mainwindow/MainWindow_Actions.h"

#include <QAction>

void MainWindow_Actions::setActionTexts()
{
    struct Row
    {
        int id;
        const char* text;
    };
    static const Row rows[] = {
#include "mainwindow/MainWindowActionTexts.inc"
    };
    for (const Row& row : rows)
        commandActions[row.id]->setText(tr(row.text));
}
