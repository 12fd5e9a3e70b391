// Program entry: Qt's diagnostics go to the log, the command line is read (only when there are
// arguments), crash capture is armed, and the main window runs. The application object, the
// engine initialisation and the real main window take their places here as they land.
#include "app/AppGlobals.h"
#include "app/CommandLine.h"
#include "app/MessageHandler.h"
#include "app/ProxyStyle.h"
#include "app/SystemToolsMacApp.h"
#include "app/core/SystemToolsMac.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/FileManagerCreator.h"

#include <QApplication>
#include <QMainWindow>

#include <memory>

int main(int argc, char** argv)
{
    qInstallMessageHandler(messageHandler);
    auto app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tervane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumarel"));

    QStringList commandLineFiles;
    if (argc >= 2) {
        const CommandLine::Outcome outcome = CommandLine::process(app->arguments(), commandLineFiles);
        if (outcome.exitNow) {
            app.reset();
            return outcome.exitCode;
        }
    }
    SystemToolsMac::startCrashReporter(false);

    int result = 0;
    {
        auto* style = new ProxyStyle();
        style->setParent(app.get());
        QApplication::setStyle(style);
        registerFileManagerCreator();

        QMainWindow window;
        SystemToolsMac::initMenus();
        window.setWindowTitle(QStringLiteral("Lumarel"));
        window.resize(1200, 800);
        window.show();
        result = app->exec();
    }
    AppGlobals::engine().shutdown(); // nothing to do while no engine was created
    app.reset();
    return result;
}
