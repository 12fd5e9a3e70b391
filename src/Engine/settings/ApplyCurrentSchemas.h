#pragma once
// Copies the current entry of each schema table into the live objects, after the settings were
// loaded:
//   1. the current colour map into the options root's ColorGradientModel;
//   2. the current font-and-colour scheme into the current colour table (its colours with the
//      colour map's linked colours laid over them) and the current font table;
//   3. the current voice-range chart into currentAmbitusData (unless it is that record);
//   4. the current hotkey scheme's table into HotkeyTable::getInstance();
//   5. the current toolbar layout's rows into ToolbarTable::getInstance().
// A table without a current entry leaves its live object unchanged.
//
// Threads: main thread only.

class ColorGradientModel;
class FontAndColorSchema;

/// Runs the five steps above on the options root (Options::SkarnelOptions::getInstance()).
void applyCurrentSchemas();

/// The current colour table := the scheme's colours with the colour map's linked colours laid
/// over them; the current font table := the scheme's fonts.
void applyFontAndColorSchema(const FontAndColorSchema& schema, const ColorGradientModel& colorMap);
