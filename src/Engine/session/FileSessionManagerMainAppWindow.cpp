#include "Engine/session/FileSessionManagerMainAppWindow.h"

#include "Engine/session/FileSessionManagerMainWindowListener.h"

#include <algorithm>

namespace FileSessionManager {

namespace MainAppWindowGlobal {
MainAppWindow* instance = nullptr;
}

QString MainAppWindow::commandText(int)
{
    return QString();
}

void MainAppWindow::addVolumeListener(VolumeControlListener* listener)
{
    if (listener != nullptr && std::find(volumeListeners.begin(), volumeListeners.end(), listener) == volumeListeners.end())
        volumeListeners.push_back(listener);
}

void MainAppWindow::removeVolumeListener(VolumeControlListener* listener)
{
    const auto found = std::find(volumeListeners.begin(), volumeListeners.end(), listener);
    if (found != volumeListeners.end())
        volumeListeners.erase(found);
}

void MainAppWindow::notifyVolumeListeners(bool input)
{
    // A copy: a listener may leave the list while it is told.
    const std::vector<VolumeControlListener*> snapshot = volumeListeners;
    for (VolumeControlListener* listener : snapshot) {
        if (std::find(volumeListeners.begin(), volumeListeners.end(), listener) == volumeListeners.end())
            continue;
        if (input)
            listener->onInputVolumeChanged();
        else
            listener->onOutputVolumeChanged();
    }
}

void MainAppWindow::addWindowListener(MainWindowListener* listener)
{
    if (listener != nullptr && std::find(windowListeners.begin(), windowListeners.end(), listener) == windowListeners.end())
        windowListeners.push_back(listener);
}

void MainAppWindow::removeWindowListener(MainWindowListener* listener)
{
    const auto found = std::find(windowListeners.begin(), windowListeners.end(), listener);
    if (found != windowListeners.end())
        windowListeners.erase(found);
}

template <typename Call>
void MainAppWindow::notifyWindowListeners(Call call)
{
    // A listener that closes its window while it is told unregisters itself: walk a copy and skip
    // entries that have left the list meanwhile, so nobody is told after its destructor ran.
    const std::vector<MainWindowListener*> snapshot = windowListeners;
    for (MainWindowListener* listener : snapshot)
        if (std::find(windowListeners.begin(), windowListeners.end(), listener) != windowListeners.end())
            call(listener);
}

void MainAppWindow::notifyMoved()
{
    notifyWindowListeners([](MainWindowListener* l) { l->onMainWindowShown(); });
}

void MainAppWindow::notifyDeactivated()
{
    notifyWindowListeners([](MainWindowListener* l) { l->onMainWindowHidden(); });
}

void MainAppWindow::notifyMenuShown()
{
    notifyWindowListeners([](MainWindowListener* l) { l->onMainWindowChanged(); });
}

MainWindowListener::MainWindowListener()
{
    if (MainAppWindow* window = mainAppWindow())
        window->addWindowListener(this);
}

MainWindowListener::~MainWindowListener()
{
    if (MainAppWindow* window = mainAppWindow())
        window->removeWindowListener(this);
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
