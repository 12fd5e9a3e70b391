// The label text cache: one measurement per font and text, the slot limit, the empty entry, and
// that entries stay sound across the discarding of slots and for texts too long for a key.
#include "views/scales/LabelTextCache.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace LabelTextCacheTests {

QFont fontOfSize(int pointSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    return font;
}

TEST(LabelTextCache, MeasuresATextOncePerFont)
{
    LabelTextCache cache;
    const QFont font = fontOfSize(11);
    const int index = cache.fontIndex(font);
    EXPECT_EQ(cache.fontIndex(font), index);
    const auto first = cache.entryForBytes(index, "1000");
    const auto again = cache.entryForBytes(index, "1000");
    EXPECT_EQ(first.get(), again.get()) << "the same entry, not a second measurement";
    EXPECT_EQ(first->text, QStringLiteral("1000"));
    EXPECT_EQ(first->width, QFontMetrics(font).boundingRect(QStringLiteral("1000")).width());
    EXPECT_GT(first->height, 0);
    EXPECT_GT(first->ascent, 0.0);

    // The QString map is separate but measures alike.
    const auto byText = cache.entryForText(index, QStringLiteral("1000"));
    EXPECT_NE(byText.get(), first.get());
    EXPECT_EQ(byText.get(), cache.entryForText(index, QStringLiteral("1000")).get());
    EXPECT_EQ(byText->width, first->width);

    // Another font is another slot with its own measurements.
    const int big = cache.fontIndex(fontOfSize(30));
    EXPECT_NE(big, index);
    EXPECT_GT(cache.entryForBytes(big, "1000")->width, first->width);
}

TEST(LabelTextCache, InvalidIndexGivesTheEmptyEntry)
{
    LabelTextCache cache;
    for (int index : {-1, 0, 5}) {
        const auto entry = cache.entryForBytes(index, "500");
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->width, -1) << index;
        EXPECT_EQ(entry->height, -1) << index;
        EXPECT_TRUE(entry->text.isNull()) << index;
        EXPECT_EQ(cache.entryForText(index, QStringLiteral("500"))->width, -1) << index;
    }
    const int index = cache.fontIndex(fontOfSize(11));
    EXPECT_EQ(cache.entryForBytes(index, nullptr)->width, -1);
}

TEST(LabelTextCache, SeventhFontDiscardsTheSlotsButNotTheEntriesStillHeld)
{
    LabelTextCache cache;
    std::vector<LabelTextCache::Entry> held;
    for (int i = 0; i < LabelTextCache::maxFontSlots; ++i) {
        const int index = cache.fontIndex(fontOfSize(8 + i));
        EXPECT_EQ(index, i);
        held.push_back(cache.entryForBytes(index, "12.5"));
    }
    const int widthBefore = held.back()->width;
    EXPECT_EQ(cache.fontIndex(fontOfSize(30)), 0) << "the seventh font starts afresh";
    EXPECT_EQ(cache.fontSlotCount(), 1);
    // Entries taken before the slots went away are still whole (with the sanitizers this is
    // where a dangling entry would be caught).
    EXPECT_EQ(held.back()->text, QStringLiteral("12.5"));
    EXPECT_EQ(held.back()->width, widthBefore);
    EXPECT_EQ(held.back()->staticText.text(), QStringLiteral("12.5"));
    // The earlier fonts get new slots and are measured again.
    EXPECT_EQ(cache.fontIndex(fontOfSize(8)), 1);
}

TEST(LabelTextCache, LongTextsAreKeyedByTheirWholeText)
{
    LabelTextCache cache;
    const int index = cache.fontIndex(fontOfSize(11));
    // 62 ASCII bytes and then "é" (two bytes): a 63-byte key would end inside that character,
    // and both texts below would share it.
    const std::string prefix(62, 'a');
    const std::string first = prefix + "\xC3\xA9" "first";
    const std::string second = prefix + "\xC3\xA9" "second";
    const auto a = cache.entryForBytes(index, first.c_str());
    const auto b = cache.entryForBytes(index, second.c_str());
    EXPECT_EQ(a->text, QString::fromUtf8(first.c_str())) << "the entry holds the whole text";
    EXPECT_EQ(b->text, QString::fromUtf8(second.c_str())) << "not the entry of a text with the same beginning";
    EXPECT_EQ(cache.entryForBytes(index, first.c_str()).get(), a.get());
    EXPECT_FALSE(a->text.contains(QChar::ReplacementCharacter));

    // A text that fits a key exactly (63 bytes) is found again by its bytes.
    const std::string fits(63, '7');
    EXPECT_EQ(cache.entryForBytes(index, fits.c_str()).get(), cache.entryForBytes(index, fits.c_str()).get());
    EXPECT_EQ(cache.entryForBytes(index, fits.c_str())->text.size(), 63);
}

TEST(LabelTextCache, EachThreadHasItsOwnCache)
{
    LabelTextCache* here = &LabelTextCache::instance();
    EXPECT_EQ(&LabelTextCache::instance(), here);
    LabelTextCache* there = nullptr;
    std::thread([&there] { there = &LabelTextCache::instance(); }).join();
    EXPECT_NE(there, here);
}

} // namespace LabelTextCacheTests
