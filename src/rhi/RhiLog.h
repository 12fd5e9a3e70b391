#pragma once
// The "RHI: " diagnostics of the GPU layer.
//
// GPU diagnostics are debug-level lines prefixed with "RHI: ". Debug logging is on when the
// process logger's level is above 3 (Message). Most lines are only worth writing after the first
// device teardown (graphics generation above 1); rhiLogAfterTeardown applies both conditions.
//
// Threads: any thread (the logger serialises its writers).
#include <QString>

#include <typeinfo>

/// Whether the process logger writes debug lines (level above 3).
bool rhiDebugLoggingOn();
/// Writes "RHI: " + text at the debug level when debug logging is on.
void rhiLog(const QString& text);
/// rhiLog, but only when the graphics generation exceeds 1 (a device went away before).
void rhiLogAfterTeardown(const QString& text);
/// The run-time class name of an object, readable (demangled), for the drawable log lines.
QString rhiClassName(const std::type_info& type);
