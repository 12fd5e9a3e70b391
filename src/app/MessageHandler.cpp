#include "app/MessageHandler.h"

#include "app/LostDisplay.h"
#include "core/Logger.h"

#include <QString>

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    int level = 0;
    switch (type) {
    case QtDebugMsg:
        if (Logger::instance().level < LogLevel::Debug)
            return;
        level = LogLevel::Debug;
        break;
    case QtWarningMsg: level = LogLevel::Warning; break;
    case QtCriticalMsg:
    case QtFatalMsg: level = LogLevel::Error; break;
    case QtInfoMsg: level = LogLevel::Message; break;
    default: return;
    }
    const QString category = context.category ? QString::fromUtf8(context.category) : QStringLiteral("default");
    const QString text = QStringLiteral("[Qt:%1] %2").arg(category, message);
    logAtLevel(level, text.toStdString());
    if (LostDisplay::isLossMessage(type, message))
        LostDisplay::endProgram(); // Qt would call exit() next, on this thread and maybe another
}
