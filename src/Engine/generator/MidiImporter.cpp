#include "Engine/generator/MidiImporter.h"

#include "Engine/generator/MidiFileImport.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/SliderSetLimits.h"
#include "core/Logger.h"
#include "platform/midi/MidiFileReader.h"

MidiImporter::MidiImporter(SliderData& sliders) : m_sliders(sliders) {}

MidiImporter::~MidiImporter() = default;

double MidiImporter::ticksToSeconds(uint64_t ticks) const
{
    MidiFileData timing;
    timing.division = uint16_t(m_division);
    return double(ticks) * timing.secondsPerTick(uint32_t(m_tempo));
}

bool MidiImporter::loadFile(const char* path)
{
    m_snapshot = SliderSnapshot(true);
    m_openNotes.clear();
    m_tempo = 500000;
    m_division = 0;
    MidiFileReader reader;
    MidiFileData file;
    const bool read = reader.readFile(path, file);
    for (const std::string& warning : reader.warnings())
        logf(LogLevel::Warning, "MIDI file '%s': %s", path, warning.c_str());
    if (!read) {
        logf(LogLevel::Error, "Cannot read the MIDI file '%s': %s", path, reader.error().c_str());
        return false;
    }
    onHeader(file.format, int(file.tracks.size()), file.division);
    for (const auto& track : file.tracks)
        for (const MidiFileEvent& event : track) {
            if (event.isTempo())
                onTempo(event.tempo());
            else if (event.isNoteOn())
                onNoteOn(event.bytes[0], event.key(), event.bytes[2], event.tick);
            else if (event.isNoteOff())
                onNoteOff(event.bytes[0], event.key(), event.bytes[2], event.tick);
        }
    // The same bound as every other way notes come in, before a slider is built.
    const std::string tooMany = SliderSetLimits::violation(m_snapshot);
    if (!tooMany.empty()) {
        logf(LogLevel::Error, "Cannot read the MIDI file '%s': %s", path, tooMany.c_str());
        return false;
    }
    m_sliders.computeLayout(0.0, m_snapshot.lastEnd(), nullptr, false);
    m_sliders.restoreSnapshot(m_snapshot);
    return true;
}

void MidiImporter::onHeader(int format, int tracks, int division)
{
    (void)format;
    (void)tracks;
    m_division = division;
}

void MidiImporter::onTempo(uint32_t tempo)
{
    logf(LogLevel::Debug, "mf_tempo %u", tempo);
    m_tempo = tempo;
}

void MidiImporter::onNoteOn(int status, int key, int velocity, uint64_t ticks)
{
    if (velocity == 0) {
        onNoteOff(status, key, velocity, ticks);
        return;
    }
    m_openNotes[{uint16_t(status & 0x0F), uint16_t(key)}] = ticks;
    logf(LogLevel::Debug, "Note ON: %d time: %llu secs: %g", key, static_cast<unsigned long long>(ticks),
         ticksToSeconds(ticks));
}

void MidiImporter::onNoteOff(int status, int key, int velocity, uint64_t ticks)
{
    (void)velocity;
    auto open = m_openNotes.find({uint16_t(status & 0x0F), uint16_t(key)});
    if (open == m_openNotes.end())
        return;
    const double start = ticksToSeconds(open->second);
    const double end = ticksToSeconds(ticks);
    logf(LogLevel::Debug, "Note OFF: %d start: %g end: %g", key, start, end);
    if (start > end) {
        logf(LogLevel::Warning, "MIDI import: note ends before it starts (ticks %llu to %llu); left out",
             static_cast<unsigned long long>(open->second), static_cast<unsigned long long>(ticks));
    } else {
        SliderSnapshotEntry entry;
        entry.fundamental = float(midiKeyFrequency(key));
        entry.begin = float(start);
        entry.end = float(end);
        m_snapshot.addEntry(entry);
    }
    m_openNotes.erase(open);
}
