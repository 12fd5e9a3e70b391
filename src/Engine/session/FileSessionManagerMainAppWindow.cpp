#include "Engine/session/FileSessionManagerMainAppWindow.h"

namespace FileSessionManager {

namespace MainAppWindowGlobal {
MainAppWindow* instance = nullptr;
}

QString MainAppWindow::commandText(int)
{
    return QString();
}

MainAppWindow* mainAppWindow()
{
    return MainAppWindowGlobal::instance;
}

void setMainAppWindow(MainAppWindow* window)
{
    MainAppWindowGlobal::instance = window;
}

} // namespace FileSessionManager

QWidget* getMainAppWindowWidget()
{
    FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow();
    return window ? window->asWidget() : nullptr;
}
