#pragma once
// MainWindow_StatusTips: gives the command actions their status tips, the table's English source
// texts translated in this class's context ("MainWindow_StatusTips"). Runs at each menu-bar set-up,
// right after the texts; actions without a tip in the table keep an empty one.
//
// Threads: main thread only.
#include "mainwindow/MainWindow_Actions.h"

class MainWindow_StatusTips : public MainWindow_Actions
{
    Q_OBJECT
public:
    using MainWindow_Actions::MainWindow_Actions;

    void setStatusTips() override;
};
