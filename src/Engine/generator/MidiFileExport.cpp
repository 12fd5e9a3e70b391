#include "Engine/generator/MidiFileExport.h"

#include "Engine/generator/MidiOutDevice.h"
#include "Engine/session/Slider.h"
#include "Engine/session/SliderData.h"
#include "core/AtomicFileReplace.h"
#include "core/Logger.h"
#include "platform/midi/MidiFileWriter.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace MidiFileExportDetail {

constexpr int division = 100;
constexpr uint32_t tempo = 1000000;

MidiFileEvent event(uint64_t tick, std::vector<uint8_t> bytes)
{
    MidiFileEvent e;
    e.tick = tick;
    e.bytes = std::move(bytes);
    return e;
}

MidiFileEvent textEvent(int type, const std::string& text)
{
    std::vector<uint8_t> bytes{0xFF, uint8_t(type)};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return event(0, std::move(bytes));
}

uint64_t toTicks(float seconds)
{
    const double ticks = std::round(double(seconds) * 100.0);
    return ticks > 0.0 ? uint64_t(ticks) : 0;
}

void addNote(std::vector<MidiFileEvent>& track, uint64_t from, uint64_t to, const Line& line, bool withBend)
{
    const int key = line.noteIndex + 12;
    if (key < 0 || key > 127) {
        logf(LogLevel::Warning, "MIDI export: note index %d lies outside the MIDI keys; left out", line.noteIndex);
        return;
    }
    if (withBend) {
        const auto [low, high] = MidiOutDevice::pitchBendBytes(int16_t(midiExportPitchBend(line.cents)));
        track.push_back(event(from, {0xE0, low, high}));
    }
    track.push_back(event(from, {0x90, uint8_t(key), 127}));
    track.push_back(event(to, {0x80, uint8_t(key), 64}));
}

} // namespace MidiFileExportDetail

int midiExportPitchBend(float cents)
{
    return int(std::floor(double(cents) / 200.0 * 8191.0 + 0.00000000001 + 0.5));
}

bool exportSlidersToMidiFile(const SliderData& sliders, const char* path, bool withPitchBends, bool withOvertones)
{
    using namespace MidiFileExportDetail;
    MidiFileData file;
    file.format = 1;
    file.division = division;
    file.tracks.resize(withOvertones ? 3 : 2);
    std::vector<MidiFileEvent>& control = file.tracks[0];
    control.push_back(textEvent(4, "control track"));
    control.push_back(textEvent(2, "Harvelin"));
    control.push_back(event(0, {0xFF, 0x58, 4, 2, 18, 8}));
    control.push_back(event(0, {0xFF, 0x51, uint8_t(tempo >> 16), uint8_t(tempo >> 8), uint8_t(tempo)}));
    std::vector<MidiFileEvent>& fundamental = file.tracks[withOvertones ? 2 : 1];
    fundamental.push_back(textEvent(4, "fundamental"));
    if (withOvertones)
        file.tracks[1].push_back(textEvent(4, "overtones"));

    const std::size_t count = std::min<std::size_t>(std::size_t(std::max(sliders.numSliders, 0)), sliders.sliders.size());
    for (std::size_t i = 0; i < count; ++i) {
        Slider slider = sliders.sliders[i];
        if (slider.dirty)
            slider.rebuildLines(sliders.labelFlags());
        // Sliders pinned to the screen keep slot numbers as their begin and end; the notes go
        // where the user sees them on the recording's time axis.
        const auto [begin, end] = sliders.getSliderTimeRange(slider);
        const uint64_t from = toTicks(float(begin));
        const uint64_t to = toTicks(float(end));
        if (const Line* line = slider.findLine(0))
            addNote(fundamental, from, to, *line, withPitchBends);
        if (withOvertones && slider.numOvertones > 0)
            if (const Line* line = slider.findLine(slider.numOvertones))
                addNote(file.tracks[1], from, to, *line, withPitchBends);
    }

    const std::vector<uint8_t> bytes = MidiFileWriter::toBytes(file);
    const bool ok = AtomicFileReplace::writeWhole(std::string(path), bytes.data(), bytes.size());
    if (!ok)
        logf(LogLevel::Error, "Could not write the MIDI file '%s'", path);
    return ok;
}
