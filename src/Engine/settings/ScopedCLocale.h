#pragma once
// The "C" number-format scope around reading and writing XML.
//
// Numbers in XML are always written and read with "." as the decimal point, whatever the user's
// locale. The XML value functions (platform/xml/XmlValues.h) achieve this without the locale:
// they format and parse locale-independently. The scope therefore no longer switches the process
// locale (setlocale would race with the audio, analysis and render threads); it only keeps the
// process-wide nesting count that loading and saving share, so that code written around "the
// outermost scope" keeps working.
//
// Counting: constructing adds 1; destroying subtracts 1, and when the count was 1 or less it
// becomes 0 (an unbalanced leave never drives it negative). LoadableFromXML::loadFromString and
// saveToString hold one scope for their whole run, exceptions included.
// Threads: the count is atomic, so scopes may be opened on any thread.

class ScopedCLocale
{
public:
    ScopedCLocale();
    ~ScopedCLocale();

    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

    /// The current nesting count (0 outside every scope).
    static int nestingCount();
    /// True while at least one scope is open.
    static bool isActive() { return nestingCount() > 0; }
};
