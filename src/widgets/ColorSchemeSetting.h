#pragma once
// The application's light and dark appearance, chosen by the options root's iconTheme
// (0 follow the desktop, 1 light, 2 dark).
//
// Threads: main thread only.
#include "platform/ColorSchemeService.h"

/// Reads iconTheme from the registered engine's options (AppEngine::getRegistered) and applies it
/// with applyColorScheme: 1 light, 2 dark, anything else (or no engine) follows the desktop. Does
/// nothing without an application object.
void applyColorSchemeSetting();

/// Sets, in a widget application, the matching application palette (a light or a dark palette; for
/// Unknown the palette of the scheme the desktop's portal states, else the current style's standard
/// palette), then records the scheme in ColorSchemeService. Does nothing without an application
/// object.
void applyColorScheme(ColorSchemeService::Scheme scheme);

/// Makes the whole interface show the current theme, in this order: tells every CustomUIListener
/// of the registered engine (when there is one with an engine), empties QPixmapCache, and calls
/// update() on every widget of the application.
void refreshTheme();

/// Makes, once per process and only when an application object exists, the connection that
/// follows scheme changes: ColorSchemeService::colorSchemeChanged re-applies the desktop's palette
/// while the desktop is followed, then runs refreshTheme (the application object is the context).
/// Later calls do nothing.
void ensureColorSchemeConnection();

/// True when icons are to be shown in their dark variant: iconTheme 2 gives true and 1 false;
/// any other value (0, follow the desktop) gives true only when an application object exists and
/// ColorSchemeService reports Dark as the scheme in effect. Without a registered engine the setting
/// counts as 0.
bool isDarkColorScheme();
