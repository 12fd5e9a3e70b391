#include "app/LostDisplay.h"

#include "core/Logger.h"

#include <QString>

#include <cstdio>
#include <unistd.h>

namespace LostDisplay {

bool isLossMessage(QtMsgType type, const QString& message)
{
    // Both of Qt's texts: "The X11 connection broke (error %d). Did the X11 server die?" from the
    // event dispatch, "The X11 connection broke: %s (code %d)" from Xlib's I/O error handler.
    return type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"));
}

void endProgram()
{
    logMessage("The connection to the display is lost: the program ends now. Unsaved documents are kept: the next "
               "start restores them.");
    flushLog();
    std::fflush(nullptr);
    ::_exit(1);
}

} // namespace LostDisplay
