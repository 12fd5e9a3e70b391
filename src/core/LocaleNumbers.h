#pragma once
// Locale-aware number texts.
//
// Numbers shown to the user follow the system locale without group separators; numbers typed by
// the user are accepted with either decimal sign (a decimal-comma user may type 1.5, a decimal-point
// user 1,5), while a text that reads as a thousands-grouped integer ("1.234" under a locale whose
// group separator is ".") keeps its grouping meaning.
//
// "Foreign sign" of a locale: "," when its decimal point is ".", "." when it is ","; none for any
// other decimal point (those locales parse texts only unchanged).
//
// Never changes the process locale (no setlocale); works on QLocale objects only.
// Thread contract: any thread may call.

#include <QLocale>
#include <QString>

// QLocale::system() with the number option OmitGroupSeparator and no other option. Every number
// text of the user interface is made with it.
QLocale systemLocaleNoGroupSeparator();

// The text with its single foreign sign replaced by the locale's decimal point. A null QString when
// the text contains the locale's decimal point, does not contain the foreign sign exactly once, is
// empty, or the locale has no foreign sign.
QString normalizeDecimalPoint(const QString& text, const QLocale& locale);

// True when the locale's foreign sign is its group separator and the text is one group of
// decimal digits "<d...>" + sign + "<ddd>": the sign's first occurrence is not the first character,
// exactly three digits follow it, and the part before it does not start with "0".
bool isGroupedInteger(const QString& text, const QLocale& locale);

// Parses a number typed by the user with the system locale (systemLocaleNoGroupSeparator),
// accepting either decimal sign. Returns 0 when it fails; `ok` (may be null) tells whether it
// succeeded.
double toDoubleLocaleAware(const QString& text, bool* ok = nullptr);

// The same with a given locale in place of the system locale.
double toDoubleLocaleAware(const QString& text, const QLocale& locale, bool* ok = nullptr);
