#include "Engine/generator/MidiNoteQueue.h"

#include "core/Logger.h"

#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

namespace {
constexpr std::uint16_t noteOnBit = 0x8000;
}

MidiNoteQueue::MidiNoteQueue(Apply applyNote)
    : apply(std::move(applyNote))
{
    wakeDescriptor = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeDescriptor < 0) {
        logMessage("MIDI input: no event descriptor; notes are applied only when the queue is drained");
        return;
    }
    notifier = std::make_unique<QSocketNotifier>(wakeDescriptor, QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [this] {
        std::uint64_t count = 0;
        const ssize_t ignored = ::read(wakeDescriptor, &count, sizeof count);
        (void)ignored;
        drain();
    });
}

MidiNoteQueue::~MidiNoteQueue()
{
    notifier.reset();
    if (wakeDescriptor >= 0)
        ::close(wakeDescriptor);
}

bool MidiNoteQueue::push(bool noteOn, int noteIndex)
{
    const std::size_t write = tail.load(std::memory_order_relaxed);
    if (write - head.load(std::memory_order_acquire) >= capacity) {
        dropped.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    notes[write % capacity] = static_cast<std::uint16_t>((noteIndex & 0x7fff) | (noteOn ? noteOnBit : 0));
    tail.store(write + 1, std::memory_order_release);
    if (wakeDescriptor >= 0) {
        const std::uint64_t one = 1;
        const ssize_t ignored = ::write(wakeDescriptor, &one, sizeof one);
        (void)ignored;
    }
    return true;
}

void MidiNoteQueue::drain()
{
    std::size_t read = head.load(std::memory_order_relaxed);
    while (read != tail.load(std::memory_order_acquire)) {
        const std::uint16_t note = notes[read % capacity];
        head.store(++read, std::memory_order_release);
        apply((note & noteOnBit) != 0, note & 0x7fff);
    }
    // Told here, on the owner's thread: the producer may be one that must not write a log.
    const int droppedNow = dropped.load(std::memory_order_relaxed);
    if (droppedNow > reportedDrops) {
        logf(LogLevel::Warning, "MIDI input: %i notes came faster than they could be applied and were dropped",
             droppedNow - reportedDrops);
        reportedDrops = droppedNow;
    }
}
