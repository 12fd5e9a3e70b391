#pragma once
// ClipboardManager: what the system clipboard holds, as the engine's paste decides from it.
//
// Threads: main thread (the clipboard belongs to the GUI application).

#include <QString>

namespace ClipboardManager {

/// Whether the system clipboard holds audio (a WAV file's data); false without a GUI application.
/// `identity`, when given, receives a text that stays the same while the same audio is held.
bool hasAudio(QString* identity = nullptr);

} // namespace ClipboardManager
