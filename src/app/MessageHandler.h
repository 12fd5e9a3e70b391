#pragma once
// Routes Qt's own diagnostics into the program log as "[Qt:<category>] <message>": debug at level 4
// (only when the log level is 4 or higher), warning at 2, critical and fatal at 1, info at 3.
// Writes nothing to standard error itself. Installed first thing in main. Qt's warning that the
// display connection broke ends the process once it is logged (LostDisplay).
#include <QtGlobal>

class QMessageLogContext;
class QString;

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);
