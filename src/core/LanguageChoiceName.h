#pragma once
// The name of an interface language in a choice list: the language's own name followed by the
// translated one in parentheses ("Deutsch (German)"), or the one name when both are the same.
// When no installed font can draw the script of the language's own name (Hangul, Han, kana on a
// system without such fonts), the translated name stands alone: a row of empty boxes tells the
// user nothing.
//
// Threads: main thread (the font database needs the GUI application).
#include <QString>

/// Whether an installed font can draw every script that `text` uses.
bool fontsCanDraw(const QString& text);
/// The list entry of a language named `translated` in the interface language and `native` in its own.
QString languageChoiceName(const QString& translated, const QString& native);
