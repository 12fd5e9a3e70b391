#pragma once
// MainWindow_Actions: gives every command action its text, the table's English source text
// translated in this class's context ("MainWindow_Actions"). Runs at each menu-bar set-up, so a
// language change re-texts every action; it sets nothing else (shortcuts come from the hotkeys).
// The fixed texts set when the actions are made are left alone.
//
// Threads: main thread only.
#include "mainwindow/MainWindowBase.h"

class MainWindow_Actions : public MainWindowBase
{
    Q_OBJECT
public:
    using MainWindowBase::MainWindowBase;

    void setActionTexts() override;
};
