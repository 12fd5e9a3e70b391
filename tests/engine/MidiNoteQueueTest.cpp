// The hand-over of MIDI notes from the MIDI client's thread to the owner's: in order, applied only
// on the owner's thread and only when its event loop turns; a flood beyond the ring's room drops
// the newest notes (counted) and keeps the ones queued.
#include "Engine/generator/MidiNoteQueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace MidiNoteQueueTests {

// Turns the event loop until `done` or 5 s have passed.
template <typename Done>
bool turnEventLoopUntil(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

struct Applied
{
    std::vector<std::pair<bool, int>> notes;
    std::vector<std::thread::id> threads;
};

TEST(MidiNoteQueue, NotesFromAnotherThreadAreAppliedInOrderByTheOwnersEventLoop)
{
    Applied applied;
    MidiNoteQueue queue([&](bool on, int index) {
        applied.notes.emplace_back(on, index);
        applied.threads.push_back(std::this_thread::get_id());
    });
    std::thread producer([&] {
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(queue.push(i % 2 == 0, i * 300)); // up to 29700: wider than a MIDI key
    });
    producer.join();
    EXPECT_TRUE(applied.notes.empty()) << "nothing is applied on the producer's thread";
    ASSERT_TRUE(turnEventLoopUntil([&] { return applied.notes.size() == 100; })) << applied.notes.size();
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(applied.notes[i], std::make_pair(i % 2 == 0, i * 300)) << i;
        EXPECT_EQ(applied.threads[i], std::this_thread::get_id());
    }
    EXPECT_EQ(queue.droppedNotes(), 0);
}

TEST(MidiNoteQueue, AFloodBeyondTheRingDropsTheNewestNotesAndCountsThem)
{
    Applied applied;
    MidiNoteQueue queue([&](bool on, int index) { applied.notes.emplace_back(on, index); });
    const int sent = static_cast<int>(MidiNoteQueue::capacity) + 10;
    int accepted = 0;
    for (int i = 0; i < sent; ++i)
        accepted += queue.push(true, i) ? 1 : 0;
    EXPECT_EQ(accepted, static_cast<int>(MidiNoteQueue::capacity));
    EXPECT_EQ(queue.droppedNotes(), 10);
    queue.drain();
    ASSERT_EQ(applied.notes.size(), MidiNoteQueue::capacity);
    EXPECT_EQ(applied.notes.front().second, 0);
    EXPECT_EQ(applied.notes.back().second, static_cast<int>(MidiNoteQueue::capacity) - 1);
    // Room again once drained; the ring's indices wrap.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < static_cast<int>(MidiNoteQueue::capacity); ++i)
            ASSERT_TRUE(queue.push(false, i));
        queue.drain();
    }
    EXPECT_EQ(applied.notes.size(), 4 * MidiNoteQueue::capacity);
    EXPECT_EQ(applied.notes.back(), std::make_pair(false, static_cast<int>(MidiNoteQueue::capacity) - 1));
    QCoreApplication::processEvents(); // the wake-ups left over find nothing to apply
    EXPECT_EQ(applied.notes.size(), 4 * MidiNoteQueue::capacity);
}

} // namespace MidiNoteQueueTests
