#include "Engine/generator/MidiFileImport.h"

#include "Engine/session/SliderSetLimits.h"
#include "Engine/session/SliderSnapshot.h"
#include "core/Logger.h"
#include "platform/midi/MidiFileReader.h"

#include <QString>

#include <cmath>
#include <map>
#include <string>
#include <utility>

double midiKeyFrequency(int key)
{
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

bool importMidiFileToSliders(SliderSnapshot& snapshot, const QString& path, std::string* error)
{
    const auto refuse = [&](const std::string& why) {
        logf(LogLevel::Error, "Cannot read the MIDI file '%s': %s", path.toUtf8().constData(), why.c_str());
        if (error)
            *error = why;
        return false;
    };
    MidiFileReader reader;
    MidiFileData file;
    const bool read = reader.readFile(path.toUtf8().toStdString(), file);
    for (const std::string& warning : reader.warnings())
        logf(LogLevel::Warning, "MIDI file '%s': %s", path.toUtf8().constData(), warning.c_str());
    if (!read)
        return refuse(reader.error());
    file.computeSeconds();
    // Built into a snapshot of its own, so that a file refused part way leaves the caller's as it was.
    SliderSnapshot notes(true);
    int dropped = 0;
    for (const auto& track : file.tracks) {
        std::map<int, double> starts;
        for (const MidiFileEvent& event : track) {
            if (event.isNoteOn()) {
                starts[event.key()] = event.seconds;
            } else if (event.isNoteOff()) {
                auto started = starts.find(event.key());
                if (started == starts.end())
                    continue;
                if (event.seconds > started->second) {
                    SliderSnapshotEntry entry;
                    entry.fundamental = float(midiKeyFrequency(event.key()));
                    entry.begin = float(started->second);
                    entry.end = float(event.seconds);
                    entry.labelOverrides = 0;
                    entry.numOvertones = 0;
                    entry.numUndertones = 0;
                    // Refused at the first note too many, before the rest is built.
                    if (notes.entries.size() >= SliderSetLimits::maxNotes)
                        return refuse(SliderSetLimits::violation(notes.entries.size() + 1, 0));
                    notes.addEntry(entry);
                } else {
                    ++dropped; // a note of no length would make a slider that cannot be shown
                }
                starts.erase(started);
            }
        }
    }
    if (dropped > 0)
        logf(LogLevel::Warning, "MIDI file '%s': %d notes of no length left out", path.toUtf8().constData(), dropped);
    notes.mergeSimultaneous(true);
    // Merging adds the overtones that reach up to the notes sounding together: counted before
    // any slider is built from them.
    const std::string tooMany = SliderSetLimits::violation(notes);
    if (!tooMany.empty())
        return refuse(tooMany);
    notes.sortEntries();
    snapshot = std::move(notes);
    return snapshot.lastEnd() > 0.0f;
}
