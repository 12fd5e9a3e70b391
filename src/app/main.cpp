// Program entry: checks the environment that places the program's folders (a relative HOME ends
// the start), routes Qt's diagnostics to the log, sets the GPU window's default surface format,
// creates the application object, reads the command line (only when there are arguments), arms
// crash capture, registers the meta types, runs the initialisation, and -- when it allows -- shows
// the main window and runs the event loop; then stores the settings and shuts down in a fixed order.
// SIGTERM and SIGINT take the same way out, except with unsaved documents: those are kept for the
// next start's crash restore instead of being asked about.
#include "app/AppGlobals.h"
#include "app/AppInit.h"
#include "app/AppMetaTypes.h"
#include "app/CSkarnelApp.h"
#include "app/CommandLine.h"
#include "app/FirstFrameLog.h"
#include "app/HeapTrimTimer.h"
#include "app/MessageHandler.h"
#include "app/ProxyStyle.h"
#include "app/SystemToolsMacApp.h"
#include "core/QuitSignalHandler.h"
#include "core/StartupEnvironment.h"
#include "core/SystemToolsMac.h"
#include "dialogs/CrashReportForm.h"
#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/FileManagerCreator.h"
#include "Engine/settings/SkarnelOptions.h"
#include "mainwindow/MainWindow.h"
#include "rhi/RhiViewport.h"
#include "widgets/ColorSchemeSetting.h"
#include "widgets/WidgetErrorMessagePresenter.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    // Before anything is written: every folder of the program derives from these variables.
    if (const std::string refusal = StartupEnvironment::prepare(); !refusal.empty()) {
        std::fprintf(stderr, "%s\n", refusal.c_str());
        return 1;
    }
    qInstallMessageHandler(messageHandler);
    // The GPU window's surface format must be the default before the application object exists.
    RhiViewport::setDefaultSurfaceFormat();
    auto app = std::make_unique<CSkarnelApp>(argc, argv);
    installWidgetErrorMessagePresenter();
    installCrashReportForm();

    if (argc >= 2) {
        const CommandLine::Outcome outcome = CommandLine::process(app->arguments(), app->commandLineFiles, app->startFolderPath);
        if (outcome.exitNow) {
            app.reset();
            return outcome.exitCode;
        }
    }
    SystemToolsMac::startCrashReporter(false);
    registerAppMetaTypes();

    // SIGTERM and SIGINT end the program as closing its window does, but never ask: unsaved
    // documents are left for the next start to restore. A second signal ends it at once.
    auto quitSignals = std::make_unique<QuitSignalHandler>();
    MainWindow* window = nullptr;
    bool keepDocuments = false;
    QObject::connect(quitSignals.get(), &QuitSignalHandler::quitRequested, app.get(), [&window, &keepDocuments] {
        if (window != nullptr)
            keepDocuments = window->endForQuitSignal();
        QCoreApplication::exit(0);
    });

    int result = appInit(*app);
    if (result == 1) {
        auto* style = new ProxyStyle();
        style->setParent(app.get());
        QApplication::setStyle(style);
        applyColorSchemeSetting();
        refreshTheme();
        registerFileManagerCreator();
        AppGlobals::engine().getOptions().initialNumSliders = 0;

        // The start-up bench measures to the GPU window's first presented frame.
        logFirstPresentedFrame();
        window = new MainWindow();
        SystemToolsMac::initMenus();
        AppGlobals::engine().reopenInputVolumeControl();
        window->initialize();
        window->show();
        startHeapTrimTimer(app.get());
        // A signal that came during start-up has asked for the end before the loop could run.
        if (quitSignals->takeSignalBeforeEventLoop()) {
            keepDocuments = window->endForQuitSignal(); // a restored document may be unsaved already
            result = 0;
        } else {
            result = app->exec();
        }
        if (keepDocuments)
            app->endKeepingDocumentsForRestore(); // does not return
        app->appExit();
        delete window;
        window = nullptr;
    }
    AppGlobals::engine().shutdown(); // nothing to do while no engine was created
    quitSignals.reset();
    app.reset();
    return result;
}
