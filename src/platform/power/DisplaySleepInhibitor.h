#pragma once
// DisplaySleepInhibitor: keeps the display from going to sleep while held.
//
// Linux mechanisms, tried in this order when a hold is taken:
//  1. org.freedesktop.ScreenSaver.Inhibit (application name, reason) on the session bus; the
//     returned cookie is kept and handed back to UnInhibit on release;
//  2. org.freedesktop.login1.Manager.Inhibit ("idle", who, why, "block") on the system bus; the
//     returned file descriptor is kept open while held and closed on release;
//  3. nothing (the hold is then not in effect; failures are logged at the Debug level only).
//
// requestHeld queues the wanted state and applies the queue on Qt's global thread pool, strictly
// one request at a time and in the order asked, so that the state asked for last is the one that
// holds. The caller never waits.
//
// Threads: requestHeld, waitForIdle and isHeld may be called from any thread.

#include <QString>

namespace DisplaySleepInhibitor {

/// Which mechanism carries the current hold.
enum class Mechanism { None, ScreenSaver, Logind };

/// Queues "held" or "released"; applied in the background, in order.
void requestHeld(bool held);
/// Blocks until every queued request has been applied, at most timeoutMs (each D-Bus call is
/// bounded by 5 s); false when it gave up.
bool waitForIdle(int timeoutMs = 30000);
/// Whether a hold is in effect now (after the requests applied so far).
bool isHeld();
/// The mechanism of the current hold (None when not held).
Mechanism currentMechanism();
/// The application name handed to the services (default "Lumarel").
void setApplicationName(const QString& name);

} // namespace DisplaySleepInhibitor
