#include "app/SystemToolsMacApp.h"

#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "app/UpdaterImpl.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstring>

namespace SystemToolsMacMenus {
// The main window's settings command.
constexpr int settingsCommandId = 133; // ID_TOOLS_OPTIONS
}

namespace SystemToolsMac {

void initMenus()
{
    // The system entries that the menu trimming removes elsewhere (dictation, character palette,
    // full screen) do not exist in a Linux menu bar; only the translator is needed.

    // Gives the application menu's settings entry the name of the program's own settings command
    // in the current UI language. A null answer means "no translation here": the other
    // translators and the source text apply.
    class MacMenuTranslator : public QTranslator
    {
    public:
        QString translate(const char* context, const char* sourceText, const char* disambiguation,
                          int n) const override
        {
            Q_UNUSED(disambiguation);
            Q_UNUSED(n);
            if (!context || !sourceText)
                return QString();
            if (std::strcmp(context, "MAC_APPLICATION_MENU") != 0
                || std::strcmp(sourceText, "Preferences...") != 0)
                return QString();
            FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow();
            if (!window)
                return QString();
            return window->commandText(SystemToolsMacMenus::settingsCommandId);
        }
    };

    // Installed for the rest of the process: never removed or deleted.
    QCoreApplication::installTranslator(new MacMenuTranslator);
}

UpdaterImpl* createUpdater()
{
    return new UpdaterImpl;
}

} // namespace SystemToolsMac
