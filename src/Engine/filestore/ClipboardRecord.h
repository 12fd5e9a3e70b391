#pragma once
// ClipboardRecord: the engine's copy record of overlay items (markers, sliders, rulers) copied from
// a document for pasting into another. Its first field is the mask of the item kinds copied;
// 0 means nothing is copied.
//
// This is the record as far as the engine uses it: the mask, the id of the document copied from
// and a copy of its rulers. The overlay-item paste fills in the items themselves.
//
// Threads: main thread only.

#include "Engine/settings/RulerData.h"

class ClipboardRecord
{
public:
    unsigned mask = 0;
    int sourceSessionId = -1;
    RulerData rulers;

    /// Nothing copied.
    void clear();
    /// The item kinds of `itemMask` copied from the session with that id, with its rulers.
    void fill(int sessionId, unsigned itemMask, const RulerData& sessionRulers);
    bool hasItems() const { return mask != 0; }
};
