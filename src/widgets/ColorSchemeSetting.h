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

/// Records the scheme in ColorSchemeService and, in a widget application, sets the matching
/// application palette: a light or a dark palette, or for Unknown the current style's standard
/// palette. Does nothing without an application object.
void applyColorScheme(ColorSchemeService::Scheme scheme);

/// Makes the whole interface show the current theme, in this order: tells every CustomUIListener
/// of the registered engine (when there is one with an engine), empties QPixmapCache, and calls
/// update() on every widget of the application.
void refreshTheme();
