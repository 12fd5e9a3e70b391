#include "views/framework/CDPI.h"

#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/session/SliderMetrics.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/NoteMath.h"
#include "core/Logger.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <atomic>

namespace CDPIDetail {

std::atomic<double> pixelRatio{1.0};

QScreen* measuredScreen()
{
    if (QWidget* window = getMainAppWindowWidget())
        if (QScreen* screen = window->screen())
            return screen;
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

} // namespace CDPIDetail

CDPI::CDPI()
{
    update();
}

void CDPI::update()
{
    if (done)
        return;
    QScreen* screen = CDPIDetail::measuredScreen();
    if (!screen)
        return;
    done = true;
    const double ratio = screen->devicePixelRatio();
    CDPIDetail::pixelRatio.store(ratio);
    ColorTable::setDisplayScaleFactor(ratio);
    SliderMetrics::update();
    logMessage(QStringLiteral("CDPI[%1]: logicalDpi %2*%3  devicePixelRatio %4  uiScaleFactor %5")
                   .arg(screen->name())
                   .arg(screen->logicalDotsPerInchX(), 0, 'f', 1)
                   .arg(screen->logicalDotsPerInchY(), 0, 'f', 1)
                   .arg(ratio, 0, 'f', 2)
                   .arg(ratio, 0, 'f', 2));
}

void CDPI::refresh()
{
    if (!done)
        return;
    done = false;
    update();
}

double CDPI::uiScaleFactor()
{
    return ColorTable::displayScaleFactor();
}

double CDPI::devicePixelRatio()
{
    return CDPIDetail::pixelRatio.load();
}

int CDPI::scaled(double logical)
{
    return NoteMath::roundToInt(logical * uiScaleFactor());
}
