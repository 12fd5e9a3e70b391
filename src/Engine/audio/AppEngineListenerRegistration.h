#pragma once
// AppEngineListenerRegistration: where the engine's listener interfaces register themselves.
//
// Threads: main thread.

class AppEngine;

namespace AppEngineListenerRegistration {

/// The registered engine handle while it has an engine; null otherwise (then listeners neither
/// register nor unregister). The program's global handle is registered before its engine exists.
AppEngine* engineHandle();

} // namespace AppEngineListenerRegistration
