#pragma once
// Opens a web address with the desktop's opener and tells when nothing could open it.
//
// QDesktopServices hands an address to xdg-open and answers "opened" as soon as that script has
// started: on a desktop without any web browser the script gives up ("no method available", exit
// status 3) and the user sees nothing at all. Here the opener runs as a child whose end is
// watched: one that cannot be started, or that ends with a failure status, is reported through
// `failed` with a reason for the log (the opener's last words on its error output included). An
// opener still running counts as success (with some desktops it lasts as long as the browser it
// started). Without xdg-open on the PATH, QDesktopServices decides, and its answer comes at once.
//
// The address travels as one argument, never inside command or script text. The opener is not
// ended when the program ends: a browser it is still waiting for stays open.
//
// Threads: the GUI thread (the application's event loop delivers the opener's end).

#include <QString>

#include <functional>

class QObject;
class QUrl;

namespace DesktopUrlOpener {

/// Starts opening `url`. `failed` (may be empty) runs at most once with the reason, never after
/// `context` is gone: from the event loop when the started opener fails, or before this returns
/// false when there was nothing to hand the address to. True: an opener was started.
bool open(const QUrl& url, QObject* context, const std::function<void(const QString& reason)>& failed);

} // namespace DesktopUrlOpener
