#pragma once
// LostDisplay: the end of the program when its connection to the X display breaks (the X server
// ended, as when a desktop session crashes). Qt's xcb plugin then warns "The X11 connection
// broke ..." and calls exit(1), on whichever thread noticed: the main thread in its event
// dispatch, and the Qt Quick render thread in Xlib's I/O error handler, often both at once. exit()
// run on two threads together, or under threads that still work, runs the exit handlers and the
// static destructors twice or under those threads (a double free, a mutex used after its
// destruction): the program crashed where it only had to end. So the warning's own thread ends
// the process at once, before either exit() can run, with Qt's exit code 1. What a take recorded
// is on disk already and its restore record kept, as after a kill: the next start restores it.
//
// Thread contract: any thread (the messages come from the thread that noticed the loss).
#include <QtGlobal>

class QString;

namespace LostDisplay {

/// Whether a Qt message says that the connection to the display broke (Qt ends the process
/// after it).
bool isLossMessage(QtMsgType type, const QString& message);

/// Logs the end, flushes the log and standard streams and ends the process with exit code 1,
/// without exit handlers or static destructors.
[[noreturn]] void endProgram();

} // namespace LostDisplay
