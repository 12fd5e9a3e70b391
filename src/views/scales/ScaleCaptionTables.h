#pragma once
// The process-wide caption texts of the sixteen axis kinds, derived from their translated
// captions: the full caption ("Frequency (Hz)"), its first, second and third word (underscores
// shown as blanks: "cycle time"), the unit caption (the second word without parentheses, with
// its underscores: "Hz", "cycle_time") and the widest sample label ("200000"), which is the same
// in every language.
//
// Threads: built on the main thread (by the first scale painter, and again by the language
// switch); drawing on any thread only reads them. No lock.

#include "views/scales/ScaleAxisKind.h"

#include <QString>

class ScaleCaptionTables
{
public:
    /// Builds the tables in the current language. Without `force` nothing happens once the full
    /// caption of kind 0 holds text. A rebuild clears what the new captions do not fill, so no
    /// word of the previous language is left behind.
    static void build(bool force);

    static QString caption(ScaleAxisKind kind);
    static QString unitCaption(ScaleAxisKind kind);
    static QString firstWord(ScaleAxisKind kind);
    static QString secondWord(ScaleAxisKind kind);
    static QString thirdWord(ScaleAxisKind kind);
    static QString widestSample(ScaleAxisKind kind);
    /// The unit caption when unitsOnly, else the full caption.
    static QString shownCaption(ScaleAxisKind kind, bool unitsOnly);
};

/// ScaleCaptionTables::build under the name the language switch calls.
inline void buildScaleCaptionTables(bool force)
{
    ScaleCaptionTables::build(force);
}
