#pragma once
// MidiNoteQueue: notes handed from the MIDI client's thread to the thread that made the queue.
// With JACK that client thread is the audio server's process thread, where nothing may allocate or
// wait for a lock: a note goes into a fixed ring, and the owner's thread is woken through an event
// descriptor (one write, no allocation), whose notifier then applies the notes in arrival order.
//
// Threads: construct, destroy and drain on the owner's thread (it runs an event loop); push from one
// producer thread at a time (RtMidi delivers an input's messages on one thread).

#include <QObject>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class QSocketNotifier;

class MidiNoteQueue
{
public:
    using Apply = std::function<void(bool noteOn, int noteIndex)>;

    /// Notes that wait at once beyond this many are dropped (and counted).
    static constexpr std::size_t capacity = 256;

    explicit MidiNoteQueue(Apply apply);
    ~MidiNoteQueue();
    MidiNoteQueue(const MidiNoteQueue&) = delete;
    MidiNoteQueue& operator=(const MidiNoteQueue&) = delete;

    /// Producer thread: queues a note (index 0 ... 32767) and wakes the owner. False when the ring
    /// is full; the note is then dropped.
    bool push(bool noteOn, int noteIndex);

    /// Owner's thread: applies every queued note in order (the notifier calls it too).
    void drain();

    /// Notes dropped because the ring was full.
    int droppedNotes() const { return dropped.load(std::memory_order_relaxed); }

private:
    Apply apply;
    std::array<std::uint16_t, capacity> notes{};
    std::atomic<std::size_t> head{0}; // next to read, written by the owner
    std::atomic<std::size_t> tail{0}; // next to write, written by the producer
    std::atomic<int> dropped{0};
    int reportedDrops = 0; // owner's thread
    int wakeDescriptor = -1;
    std::unique_ptr<QSocketNotifier> notifier;
};
