// The MIDI client's side of the note hand-over allocates nothing: with JACK it runs in the audio
// server's process thread, where an allocation can stall the whole server's cycle. Counted over
// the notes of a flood from a thread of its own, as RtMidi delivers them.
#include "AllocationCounter.h"

#include "Engine/generator/ToneDispatcher.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace MidiNoteQueueAllocationTests {

TEST(MidiInputAllocations, NoneOnTheMidiClientsThread)
{
    ToneDispatcher hub;
    const unsigned char on[] = {0x90, 60, 100};
    const unsigned char off[] = {0x80, 60, 0};
    hub.queueMidiInput(on, 3); // anything made lazily is made now
    hub.queueMidiInput(off, 3);
    QCoreApplication::processEvents();

    std::int64_t allocations = -1;
    std::thread midi([&] {
        AllocationCounter::start();
        for (int i = 0; i < 100; ++i) {
            hub.queueMidiInput(on, 3);
            hub.queueMidiInput(off, 3);
        }
        allocations = AllocationCounter::stop();
    });
    midi.join();
    EXPECT_EQ(allocations, 0) << "allocations while 200 MIDI notes were queued";
    QCoreApplication::processEvents();
    EXPECT_TRUE(hub.getTones(nullptr, 0).empty()) << "every note was applied, each on followed by its off";
}

} // namespace MidiNoteQueueAllocationTests
