#pragma once
// Measured and prepared label texts per font, so that a scale repaint with unchanged labels
// measures nothing: measuring a label is a hash lookup, drawing it one static-text call.
//
// Up to six font slots; asking for a seventh font discards all slots (the new font gets index 0).
// Each slot keeps two independent maps: one keyed by UTF-8 bytes (so that drawing code can look
// up its format buffer without making a QString), one keyed by QString.
//
// Lifetime: entries are handed out as shared pointers, so an entry taken before the slots were
// discarded stays intact for whoever still holds it. A font index stays meaningful until the next
// fontIndex call that has to discard the slots.
//
// Threads: one cache per thread (instance()), destroyed when its thread ends; no lock. A font
// index is meaningful only in the thread that obtained it. Needs a QGuiApplication (fonts).

#include "views/scales/LabelText.h"

#include <QFont>

#include <memory>
#include <vector>

class LabelTextCache
{
public:
    using Entry = std::shared_ptr<const LabelText>;

    /// Slots kept before the next new font discards them all.
    static constexpr int maxFontSlots = 6;
    /// Byte keys hold at most this many bytes; longer texts are looked up by their whole text.
    static constexpr int maxKeyBytes = 63;

    LabelTextCache();
    ~LabelTextCache();
    LabelTextCache(const LabelTextCache&) = delete;
    LabelTextCache& operator=(const LabelTextCache&) = delete;

    /// The calling thread's cache, made on its first call in that thread.
    static LabelTextCache& instance();

    /// Index of the slot of `font` (QFont equality), adding one when none matches.
    int fontIndex(const QFont& font);
    /// The entry of a zero-terminated UTF-8 text in that slot, measured on a miss. An index
    /// outside the slots (or a null text) gives the empty entry (width -1). Never null.
    Entry entryForBytes(int fontIndex, const char* text);
    /// The same through the slot's QString map.
    Entry entryForText(int fontIndex, const QString& text);

    int fontSlotCount() const { return static_cast<int>(m_slots.size()); }

private:
    struct FontSlot;

    std::vector<std::unique_ptr<FontSlot>> m_slots;
    Entry m_empty;
};
