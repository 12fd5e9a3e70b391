#include "core/SystemToolsMac.h"

#include "core/IOPaths.h"
#include "platform/Trash.h"

#include <QCoreApplication>
#include <QDir>

#include <atomic>

namespace SystemToolsMac_detail {
std::atomic<SystemToolsMac::FloatingWindowHook*> floatingHook{nullptr};
}

namespace SystemToolsMac {

QString mainBundlePath()
{
    return IO::normalizeSlashes(QCoreApplication::applicationDirPath());
}

QString mainBundleFolder()
{
    QDir dir(mainBundlePath());
    dir.cdUp();
    return dir.absolutePath();
}

bool isRunningFromReadOnlyLocation()
{
    // There is no installer image or quarantine copy to refuse on Linux; the program runs from
    // wherever it is installed, read-only system folders included.
    return false;
}

bool moveToTrash(const QString& path)
{
    return Trash::moveToTrash(path);
}

void setFloatingWindowHook(FloatingWindowHook* hook)
{
    SystemToolsMac_detail::floatingHook.store(hook);
}

void setFloatingWindow(QWidget* widget)
{
    if (FloatingWindowHook* hook = SystemToolsMac_detail::floatingHook.load())
        hook->setFloatingWindow(widget);
}

} // namespace SystemToolsMac
