#pragma once
// A main-window host for tests that make a MainWindow without the application object: it installs
// itself as the process's host while it lives, opens no start-up files, allows the window to
// initialise and saves nothing. Tests override what they watch.
#include "mainwindow/MainWindowHost.h"

class QuietMainWindowHost : public MainWindowHost
{
public:
    QuietMainWindowHost() { MainWindowHost::setInstance(this); }
    ~QuietMainWindowHost() override { MainWindowHost::setInstance(nullptr); }
    QuietMainWindowHost(const QuietMainWindowHost&) = delete;
    QuietMainWindowHost& operator=(const QuietMainWindowHost&) = delete;

    QStringList takeStartupFiles() override { return {}; }
    QString startFolder() const override { return {}; }
    void setMainWindow(MainWindow*) override {}
    bool allowsMainWindowInit() const override { return true; }
    void onPostStartup() override {}
    void saveUserSettings() override {}
};
