#pragma once
// The content kinds of a settings profile or settings schema, and the "ContentDescription" element.
//
// 18 numbered kinds; bit n of a profile's or schema's "included" mask (1LL << n) stands for kind n.
// Each kind has a key, which is also its attribute name under "ContentDescription":
//    0 frequencyScale      1 timeZoom          2 analyzerDisplayType  3 innerWindowLayout
//    4 colorMap            5 toolbars          6 allUserSettings      7 uiFontsAndColors
//    8 keyboardShortcuts   9 sliderSettings   10 sliderLayout        11 rulersAndFilters
//   12 analyzerSettings   13 fundamentalRanges 14 analysisView       15 auxWindowLayout
//   16 eggSettings        17 cursorSettings
// and a display text (string-table texts 78..94; eggSettings has none in the table and uses a
// text of its own, "EGG Settings").
//
// Threads: main thread (the display texts come from the process-wide string table).

#include "platform/xml/XmlElement.h"

#include <string>
#include <vector>

/// Number of content kinds; a "ContentDescription" vector read by readContentDescription has
/// exactly this many entries.
constexpr int contentKindCount = 18;

/// The key of kind n ("frequencyScale", ...); an empty text for n outside 0..17.
std::string contentKindKey(int n);

/// The string-table id of kind n's display text; -1 for eggSettings (16), which has no text in the
/// table, and for n outside 0..17.
int contentKindTextId(int n);

/// The display text of kind n in the current language (UTF-8); empty for n outside 0..17.
std::string contentKindDisplayText(int n);

/// The kinds whose bits `mask` sets, in increasing order: empty for none, the display texts of one
/// to three kinds joined by "+", "many components" (translated) for four or more.
std::string describeContentKinds(long long mask);

/// Makes `texts` exactly 18 entries long (extended with empty texts or cut, existing entries
/// kept), then, for every kind whose attribute on the first "ContentDescription" child of
/// `element` is present and not empty, takes that text. Other entries keep theirs.
void readContentDescription(const XmlElement& element, std::vector<std::string>& texts);

/// For every non-empty texts[n] (n up to 17), sets the attribute named by kind n's key on the
/// "ContentDescription" child of `element` (got or created once). When every text is empty, no
/// child is created.
void writeContentDescription(const std::vector<std::string>& texts, XmlElement element);
