// The column store's hand-over between the update thread and the painter (publish, acquire,
// release), the column segments (forward, backward in blocks of 128, clipping), and a settings
// change while the painter reads its slot.
#include "Engine/analysis/SpectrogramColumnStore.h"

#include <gtest/gtest.h>

namespace SpectrogramColumnStoreTests {

SpectrogramColumnSettings settingsOf(int rows, int bins = 512)
{
    SpectrogramColumnSettings s;
    s.width = 100;
    s.pixelRows = rows;
    s.bins = bins;
    s.sampleRate = 44100.0;
    s.axis.setNumPixels(rows);
    return s;
}

// Fills the columns [first, end) of a slot with their own index.
void write(ColumnSlot& slot, FrameRange columns, bool forward = true)
{
    slot.addColumns(columns, forward);
    for (int c = columns.start; c < columns.end; ++c) {
        float* values = slot.columnData(c);
        ASSERT_NE(values, nullptr) << c;
        for (int i = 0; i < slot.valuesPerColumn(); ++i)
            values[i] = static_cast<float>(c);
    }
    slot.updated = true;
}

struct Roles
{
    int write, ready, display;
    friend bool operator==(const Roles&, const Roles&) = default;
};

Roles roles(const SpectrogramColumnStore& store)
{
    Roles r{};
    store.getRoles(r.write, r.ready, r.display);
    return r;
}

TEST(SpectrogramColumnStoreHandOver, SlotsMoveBetweenWriterAndPainter)
{
    SpectrogramColumnStore store;
    store.setSettings(settingsOf(40));
    EXPECT_EQ(roles(store), (Roles{0, -1, 1}));

    // Nothing written, nothing updated: nothing handed over.
    EXPECT_FALSE(store.publish());
    EXPECT_EQ(roles(store), (Roles{0, -1, 1}));

    // The first columns become the ready slot; slot 2 is the next write slot.
    write(*store.writeSlot(), FrameRange(0, 5));
    EXPECT_FALSE(store.publish());
    EXPECT_EQ(roles(store), (Roles{2, 0, 1}));

    // The painter has not taken them: more columns wait in the write slot.
    write(*store.writeSlot(), FrameRange(5, 8));
    EXPECT_TRUE(store.publish());
    EXPECT_EQ(roles(store), (Roles{2, 0, 1}));
    EXPECT_TRUE(store.writeSlot()->hasColumns());

    // The painter takes the ready slot; its old slot goes to the back of the free queue.
    ColumnSlot* shown = store.acquireDisplaySlot();
    EXPECT_EQ(shown->id, 0);
    EXPECT_EQ(shown->columnData(4)[0], 4.0f);
    EXPECT_EQ(roles(store), (Roles{2, -1, 0}));

    // The waiting columns go over now.
    EXPECT_FALSE(store.publish());
    EXPECT_EQ(roles(store), (Roles{3, 2, 0}));

    // Until the painter releases its slot it keeps it, though a ready slot waits.
    EXPECT_EQ(store.acquireDisplaySlot()->id, 0);
    store.releaseDisplaySlot();
    EXPECT_FALSE(shown->hasColumns());
    EXPECT_EQ(store.acquireDisplaySlot()->id, 2);
    EXPECT_EQ(roles(store), (Roles{3, -1, 2}));
    store.releaseDisplaySlot();

    // An updated slot without columns (only the geometry changed) is handed over as well.
    store.writeSlot()->updated = true;
    EXPECT_FALSE(store.publish());
    EXPECT_EQ(roles(store), (Roles{4, 3, 2}));
    // ... and while it waits, a further geometry-only step keeps trying.
    store.writeSlot()->updated = true;
    EXPECT_TRUE(store.publish());
}

// The update thread gives up its quick retries when the painter is slow and sleeps: the painter
// taking the ready slot wakes it once, so that the columns left in the write slot are handed over
// (without the wake they stayed unshown until the next request).
TEST(SpectrogramColumnStoreHandOver, ThePainterTakingTheReadySlotWakesAHandOverLeftWaiting)
{
    SpectrogramColumnStore store;
    store.setSettings(settingsOf(40));
    int wakes = 0;
    store.setHandOverWaker([&] { ++wakes; });

    write(*store.writeSlot(), FrameRange(0, 5));
    EXPECT_FALSE(store.publish());
    store.acquireDisplaySlot();
    EXPECT_EQ(wakes, 0) << "nothing was left waiting";
    store.releaseDisplaySlot();

    write(*store.writeSlot(), FrameRange(5, 8));
    EXPECT_FALSE(store.publish());
    write(*store.writeSlot(), FrameRange(8, 9));
    EXPECT_TRUE(store.publish()) << "the ready slot is still there: these columns wait";
    store.acquireDisplaySlot();
    EXPECT_EQ(wakes, 1) << "the painter took the ready slot: the waiting columns can go";
    EXPECT_FALSE(store.publish());
    store.releaseDisplaySlot();
    store.acquireDisplaySlot();
    EXPECT_EQ(wakes, 1) << "woken once per hand-over left waiting";
    store.releaseDisplaySlot();
    store.setHandOverWaker({});
}

TEST(SpectrogramColumnStoreSegments, BackwardColumnsFillBlocksOf128)
{
    SpectrogramColumnStore store;
    store.setSettings(settingsOf(30));
    ColumnSlot& slot = *store.writeSlot();
    ASSERT_GT(slot.valuesPerColumn(), 0);

    write(slot, FrameRange(1000, 1010));
    write(slot, FrameRange(1010, 1020)); // extends the same segment
    EXPECT_EQ(slot.segmentCount, 1);

    write(slot, FrameRange(800, 1000), false); // 200 columns backwards: 128 + 72
    EXPECT_EQ(slot.segmentCount, 3);
    for (int c : {800, 871, 872, 999, 1000, 1019})
        EXPECT_EQ(slot.columnData(c)[0], static_cast<float>(c)) << c;
    EXPECT_EQ(slot.columnData(799), nullptr);
    EXPECT_EQ(slot.columnData(1020), nullptr);

    // Clipping the front keeps every remaining column where it was.
    const float* before = slot.columnData(950);
    slot.clipToRange(FrameRange(900, 1015));
    EXPECT_EQ(slot.columnData(950), before);
    EXPECT_EQ(slot.columnData(950)[0], 950.0f);
    EXPECT_EQ(slot.columnData(899), nullptr);
    EXPECT_EQ(slot.columnData(1015), nullptr);
    EXPECT_EQ(slot.columnData(1014)[0], 1014.0f);
}

TEST(SpectrogramColumnStoreSegments, GeometryHelpersStayInsideTheRing)
{
    ColumnSlot slot;
    slot.columnRange = FrameRange(100, 110);
    EXPECT_EQ(slot.frameRangeToColumns(FrameRange(0, 500)), FrameRange()); // no hop yet
    slot.hop = 100;
    EXPECT_EQ(slot.frameRangeToColumns(FrameRange(10050, 10949)), FrameRange(1, 9));
    EXPECT_EQ(slot.ringPosition(105), -1); // no ring
    slot.ringSize = 10;
    slot.ringOffset = 7;
    EXPECT_EQ(slot.ringPosition(100), 7);
    EXPECT_EQ(slot.ringPosition(104), 1);
    EXPECT_EQ(slot.ringPosition(90), 7);
    for (int far : {-2147483000, 2147483000}) {
        EXPECT_GE(slot.ringPosition(far), 0);
        EXPECT_LT(slot.ringPosition(far), 10);
    }
}

// A settings change must not rebuild the slot the painter is reading: its columns stay readable
// until it releases the slot, which is then reset.
TEST(SpectrogramColumnStoreSettings, PaintersSlotIsResetOnlyAfterItsRelease)
{
    SpectrogramColumnStore store;
    store.setSettings(settingsOf(40));
    write(*store.writeSlot(), FrameRange(0, 20));
    store.publish();
    ColumnSlot* shown = store.acquireDisplaySlot();
    const float* column = shown->columnData(7);
    const int values = shown->valuesPerColumn();
    ASSERT_NE(column, nullptr);

    store.setSettings(settingsOf(90));
    EXPECT_EQ(shown->columnData(7), column);
    EXPECT_EQ(shown->valuesPerColumn(), values);
    EXPECT_EQ(column[values - 1], 7.0f);
    EXPECT_TRUE(shown->isStale());

    store.releaseDisplaySlot();
    EXPECT_FALSE(shown->isStale());
    EXPECT_GT(shown->valuesPerColumn(), values);
}

// Columns laid out for settings that changed during the step are dropped, never shown.
TEST(SpectrogramColumnStoreSettings, StaleWriteSlotIsNotPublished)
{
    SpectrogramColumnStore store;
    store.setSettings(settingsOf(40));
    ColumnSlot* slot = store.writeSlot();
    write(*slot, FrameRange(0, 20));
    store.setSettings(settingsOf(90));
    EXPECT_TRUE(slot->hasColumns()); // the writer may still be at work in it
    EXPECT_TRUE(store.publish());
    EXPECT_EQ(roles(store), (Roles{0, -1, 1}));
    EXPECT_FALSE(slot->hasColumns());
    EXPECT_FALSE(store.writeSlot()->isStale()); // reset by the writer's next take
}

} // namespace SpectrogramColumnStoreTests
