#include "views/scales/LabelTextCache.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace LabelTextCacheDetail {

// A label's bytes as a map key. Only texts that fit whole are keyed this way, so two texts never
// share a key because of a common beginning.
struct ByteKey
{
    std::array<char, LabelTextCache::maxKeyBytes> bytes{};
    int count = 0;

    bool operator==(const ByteKey& other) const
    {
        return count == other.count && std::memcmp(bytes.data(), other.bytes.data(), static_cast<size_t>(count)) == 0;
    }
};

struct ByteKeyHash
{
    size_t operator()(const ByteKey& key) const
    {
        std::uint64_t h = 14695981039346656037ull; // 64-bit FNV-1a
        for (int i = 0; i < key.count; ++i) {
            h ^= static_cast<unsigned char>(key.bytes[static_cast<size_t>(i)]);
            h *= 1099511628211ull;
        }
        return static_cast<size_t>(h);
    }
};

struct StringHash
{
    size_t operator()(const QString& text) const { return qHash(text, 0); }
};

std::shared_ptr<const LabelText> measure(const QFont& font, const QString& text)
{
    auto entry = std::make_shared<LabelText>();
    entry->text = text;
    const QRect bounds = QFontMetrics(font).boundingRect(text);
    entry->width = bounds.width();
    entry->height = bounds.height();

    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(1.0e9); // never wraps
        line.setPosition(QPointF(0.0, 0.0));
        layout.endLayout();
        entry->ascent = line.ascent();
    } else {
        layout.endLayout();
        entry->ascent = QFontMetricsF(font).ascent();
    }

    entry->staticText.setText(text);
    entry->staticText.setTextFormat(Qt::PlainText);
    entry->staticText.setPerformanceHint(QStaticText::AggressiveCaching);
    entry->staticText.prepare(QTransform(), font);
    return entry;
}

} // namespace LabelTextCacheDetail

struct LabelTextCache::FontSlot
{
    explicit FontSlot(const QFont& f) : font(f)
    {
        byBytes.max_load_factor(1.0f);
        byText.max_load_factor(1.0f);
    }

    QFont font;
    std::unordered_map<LabelTextCacheDetail::ByteKey, Entry, LabelTextCacheDetail::ByteKeyHash> byBytes;
    std::unordered_map<QString, Entry, LabelTextCacheDetail::StringHash> byText;
};

LabelTextCache::LabelTextCache() : m_empty(std::make_shared<const LabelText>())
{
}

LabelTextCache::~LabelTextCache() = default;

LabelTextCache& LabelTextCache::instance()
{
    thread_local LabelTextCache cache;
    return cache;
}

int LabelTextCache::fontIndex(const QFont& font)
{
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i]->font == font)
            return static_cast<int>(i);
    if (m_slots.size() >= maxFontSlots)
        m_slots.clear();
    m_slots.push_back(std::make_unique<FontSlot>(font));
    return static_cast<int>(m_slots.size()) - 1;
}

LabelTextCache::Entry LabelTextCache::entryForBytes(int fontIndex, const char* text)
{
    if (fontIndex < 0 || fontIndex >= fontSlotCount() || text == nullptr)
        return m_empty;
    const size_t length = std::strlen(text);
    // A text too long for a key is looked up whole, never by a cut-off beginning (which could
    // end inside a UTF-8 sequence and would give two texts with one beginning the same entry).
    if (length > static_cast<size_t>(maxKeyBytes))
        return entryForText(fontIndex, QString::fromUtf8(text, static_cast<qsizetype>(length)));
    LabelTextCacheDetail::ByteKey key;
    key.count = static_cast<int>(length);
    std::memcpy(key.bytes.data(), text, length);
    FontSlot& slot = *m_slots[static_cast<size_t>(fontIndex)];
    auto found = slot.byBytes.find(key);
    if (found != slot.byBytes.end())
        return found->second;
    Entry entry = LabelTextCacheDetail::measure(slot.font, QString::fromUtf8(text, static_cast<qsizetype>(length)));
    slot.byBytes.emplace(key, entry);
    return entry;
}

LabelTextCache::Entry LabelTextCache::entryForText(int fontIndex, const QString& text)
{
    if (fontIndex < 0 || fontIndex >= fontSlotCount())
        return m_empty;
    FontSlot& slot = *m_slots[static_cast<size_t>(fontIndex)];
    auto found = slot.byText.find(text);
    if (found != slot.byText.end())
        return found->second;
    Entry entry = LabelTextCacheDetail::measure(slot.font, text);
    slot.byText.emplace(text, entry);
    return entry;
}
