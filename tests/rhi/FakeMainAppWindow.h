#pragma once
// A main window that answers only command tooltips, from a table the test fills; installed as the
// session manager's main window for its lifetime.
#include "Engine/session/FileSessionManagerMainAppWindow.h"

#include <QString>

#include <map>

class FakeMainAppWindow : public FileSessionManager::MainAppWindow
{
public:
    FakeMainAppWindow() { FileSessionManager::setMainAppWindow(this); }
    ~FakeMainAppWindow() override { FileSessionManager::setMainAppWindow(nullptr); }
    QString commandToolTip(int commandId) override
    {
        const auto it = tips.find(commandId);
        return it == tips.end() ? QString() : it->second;
    }
    std::map<int, QString> tips;
};
