// MIDI files of note sliders: the export read back by mido (times, keys, bends, track layout), the
// import of a file that mido wrote, damaged files, and the second reader (MidiImporter).
#include "Engine/generator/MidiFileExport.h"
#include "Engine/generator/MidiFileImport.h"
#include "Engine/generator/MidiImporter.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/SliderSnapshot.h"
#include "platform/midi/MidiFileReader.h"

#include "common/LogCapture.h"
#include "common/MidiBytes.h"
#include "common/MidoCheck.h"
#include "common/TestMain.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>

namespace {

// Dumps a MIDI file as mido reads it: header, then per track its name and every message with its
// absolute tick.
const char* dumpScript = R"(
import sys, mido
f = mido.MidiFile(sys.argv[1])
print('type', f.type, 'division', f.ticks_per_beat, 'tracks', len(f.tracks))
for i, t in enumerate(f.tracks):
    tick = 0
    for m in t:
        tick += m.time
        if m.type == 'end_of_track':
            continue
        if m.type == 'time_signature':
            print(i, tick, m.type, m.numerator, m.denominator, m.clocks_per_click, m.notated_32nd_notes_per_beat)
        elif m.is_meta:
            print(i, tick, m.type, getattr(m, 'text', getattr(m, 'name', getattr(m, 'tempo', ''))))
        else:
            print(i, tick, m.bytes())
)";

SliderSnapshotEntry entry(double hz, float begin, float end, int overtones = 0)
{
    SliderSnapshotEntry e;
    e.fundamental = float(hz);
    e.begin = begin;
    e.end = end;
    e.numOvertones = std::int16_t(overtones);
    return e;
}

void fill(SliderData& data, const std::vector<SliderSnapshotEntry>& entries)
{
    SliderSnapshot snapshot(true);
    for (const SliderSnapshotEntry& e : entries)
        snapshot.addEntry(e);
    data.restoreSnapshot(snapshot);
}

QString dump(const QString& path)
{
    QString error;
    const QString out = MidoCheck::run(dumpScript, {path}, &error);
    EXPECT_FALSE(out.isNull()) << error.toStdString();
    return out;
}

TEST(MidiFileExport, BendValuesRoundHalvesUpward)
{
    EXPECT_EQ(midiExportPitchBend(50.0f), 2048) << "2047.75";
    EXPECT_EQ(midiExportPitchBend(25.0f), 1024) << "1023.875";
    EXPECT_EQ(midiExportPitchBend(-25.0f), -1024);
    EXPECT_EQ(midiExportPitchBend(0.0f), 0);
}

TEST(MidiFileExport, MidoReadsTheFundamentalTrackWithBends)
{
    if (!MidoCheck::available())
        SKIP_OR_FAIL_WITHOUT("python3-mido") << "python3-mido is not installed";
    // 25 cents above A4 from 0.125 s to 0.5 s; C4 from 1 s to 2 s.
    SliderData sliders;
    fill(sliders, {entry(440.0 * std::pow(2.0, 25.0 / 1200.0), 0.125f, 0.5f), entry(261.6256, 1.0f, 2.0f)});
    const QString path = TestEnv::makeTempDir("export") + "/melody.mid";
    ASSERT_TRUE(exportSlidersToMidiFile(sliders, path.toUtf8().constData(), true, false));
    EXPECT_EQ(dump(path).toStdString(), "type 1 division 100 tracks 2\n"
                                        "0 0 instrument_name control track\n"
                                        "0 0 copyright Harvelin\n"
                                        "0 0 time_signature 4 4 18 8\n"
                                        "0 0 set_tempo 1000000\n"
                                        "1 0 instrument_name fundamental\n"
                                        "1 13 [224, 0, 72]\n"
                                        "1 13 [144, 69, 127]\n"
                                        "1 50 [128, 69, 64]\n"
                                        "1 100 [224, 0, 64]\n"
                                        "1 100 [144, 60, 127]\n"
                                        "1 200 [128, 60, 64]\n");
}

TEST(MidiFileExport, OvertonesGoOnTheirOwnTrackAndBendsCanBeLeftOut)
{
    if (!MidoCheck::available())
        SKIP_OR_FAIL_WITHOUT("python3-mido") << "python3-mido is not installed";
    // 220 Hz with two overtones: the highest, 660 Hz, is E5 (key 76). The second slider has none.
    SliderData sliders;
    fill(sliders, {entry(220.0, 0.0f, 1.0f, 2), entry(330.0, 1.0f, 1.5f)});
    const QString path = TestEnv::makeTempDir("export") + "/overtones.mid";
    ASSERT_TRUE(exportSlidersToMidiFile(sliders, path.toUtf8().constData(), false, true));
    const QString out = dump(path);
    EXPECT_TRUE(out.startsWith("type 1 division 100 tracks 3\n"));
    EXPECT_TRUE(out.contains("1 0 instrument_name overtones\n1 0 [144, 76, 127]\n1 100 [128, 76, 64]\n"))
        << out.toStdString();
    EXPECT_TRUE(out.contains("2 0 instrument_name fundamental\n2 0 [144, 57, 127]\n2 100 [128, 57, 64]\n"
                             "2 100 [144, 64, 127]\n2 150 [128, 64, 64]\n"))
        << out.toStdString();
    EXPECT_FALSE(out.contains("[224,")) << "no bends when they are off";
}

TEST(MidiFileExport, SlidersPinnedToTheScreenSitAtTheTimesTheyCoverOnScreen)
{
    // Four sliders pinned to the screen (slots 0..4) while the view shows 10 s .. 18 s of the
    // recording: slot i covers 10 + 2i .. 12 + 2i seconds, not i .. i+1.
    SliderData sliders;
    sliders.setNumSliders(4, true);
    sliders.computeLayout(10.0, 18.0, nullptr, false);
    ASSERT_FALSE(sliders.isTemporal());
    const QString path = TestEnv::makeTempDir("export") + "/pinned.mid";
    ASSERT_TRUE(exportSlidersToMidiFile(sliders, path.toUtf8().constData(), false, false));

    MidiFileReader reader;
    MidiFileData file;
    ASSERT_TRUE(reader.readFile(path.toStdString(), file));
    ASSERT_EQ(file.tracks.size(), 2u);
    std::vector<uint64_t> on;
    std::vector<uint64_t> off;
    for (const MidiFileEvent& event : file.tracks[1]) {
        if (event.isNoteOn())
            on.push_back(event.tick);
        else if (event.isNoteOff())
            off.push_back(event.tick);
    }
    EXPECT_EQ(on, (std::vector<uint64_t>{1000, 1200, 1400, 1600}));
    EXPECT_EQ(off, (std::vector<uint64_t>{1200, 1400, 1600, 1800}));
    EXPECT_FLOAT_EQ(sliders.sliders[0].begin, 0.0f) << "the export leaves the slots as they were";
}

TEST(MidiFileExport, AFailedWriteLeavesThePreviousFileAndSaysSo)
{
    LogCapture log;
    SliderData sliders;
    fill(sliders, {entry(440.0, 0.0f, 1.0f)});
    EXPECT_FALSE(exportSlidersToMidiFile(sliders, "/nonexistent-folder/x.mid", false, false));
    EXPECT_TRUE(log.text().contains("Could not write the MIDI file"));
}

TEST(MidiFileImport, NotesOfAMidoFileBecomeSliders)
{
    if (!MidoCheck::available())
        SKIP_OR_FAIL_WITHOUT("python3-mido") << "python3-mido is not installed";
    const QString path = TestEnv::makeTempDir("import") + "/notes.mid";
    // 480 ticks per quarter at the default 120 bpm: 960 ticks per second.
    const QString script = R"(
import sys, mido
f = mido.MidiFile(type=1, ticks_per_beat=480)
a = mido.MidiTrack(); f.tracks.append(a)
def add(t, kind, note, vel, tick, state={}):
    last = state.get(id(t), 0)
    t.append(mido.Message(kind, note=note, velocity=vel, time=tick - last, channel=3))
    state[id(t)] = tick
add(a, 'note_on', 69, 90, 960)
add(a, 'note_off', 69, 0, 2400)
add(a, 'note_on', 60, 90, 2880)
add(a, 'note_on', 60, 90, 3360)
add(a, 'note_on', 60, 0, 3840)
add(a, 'note_on', 64, 90, 4800)
b = mido.MidiTrack(); f.tracks.append(b)
add(b, 'note_off', 64, 0, 5280)
f.save(sys.argv[1])
)";
    QString error;
    ASSERT_FALSE(MidoCheck::run(script, {path}, &error).isNull()) << error.toStdString();

    SliderSnapshot snapshot;
    ASSERT_TRUE(importMidiFileToSliders(snapshot, path));
    EXPECT_TRUE(snapshot.temporal);
    ASSERT_EQ(snapshot.entries.size(), 2u) << "the note ending in another track is not imported";
    EXPECT_FLOAT_EQ(snapshot.entries[0].fundamental, 440.0f);
    EXPECT_FLOAT_EQ(snapshot.entries[0].begin, 1.0f);
    EXPECT_FLOAT_EQ(snapshot.entries[0].end, 2.5f);
    EXPECT_FLOAT_EQ(snapshot.entries[1].fundamental, 261.6256f);
    EXPECT_FLOAT_EQ(snapshot.entries[1].begin, 3.5f) << "the second note on restarts the note";
    EXPECT_FLOAT_EQ(snapshot.entries[1].end, 4.0f);
}

TEST(MidiFileImport, ExportedSlidersComeBackAtTheirTimesAndNotes)
{
    SliderData sliders;
    fill(sliders, {entry(440.0, 0.25f, 0.75f), entry(329.6276, 1.0f, 1.5f)});
    const QString path = TestEnv::makeTempDir("roundtrip") + "/melody.mid";
    ASSERT_TRUE(exportSlidersToMidiFile(sliders, path.toUtf8().constData(), true, false));
    SliderSnapshot snapshot;
    ASSERT_TRUE(importMidiFileToSliders(snapshot, path));
    ASSERT_EQ(snapshot.entries.size(), 2u);
    EXPECT_FLOAT_EQ(snapshot.entries[0].begin, 0.25f);
    EXPECT_FLOAT_EQ(snapshot.entries[0].end, 0.75f);
    EXPECT_FLOAT_EQ(snapshot.entries[1].fundamental, float(midiKeyFrequency(64)));
    EXPECT_FLOAT_EQ(snapshot.entries[1].end, 1.5f);
}

TEST(MidiFileImport, DamagedOrEmptyFilesAnswerFalseWithoutCrashing)
{
    LogCapture log;
    const QString dir = TestEnv::makeTempDir("damaged");
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const QByteArray division0("MThd\0\0\0\6\0\1\0\1\0\0MTrk\0\0\0\4\0\x90\x45\x40", 26);
    const QByteArray truncated("MThd\0\0\0\6\0\1\0\1\0\x60MTrk\0\0\0\x40\0\x90\x45\x40\x10", 27);
    const QByteArray noNotes("MThd\0\0\0\6\0\1\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0", 26);
    for (const Case& c : {Case{"division0.mid", division0}, Case{"truncated.mid", truncated},
                          Case{"nonotes.mid", noNotes}, Case{"text.mid", QByteArray("not a MIDI file")}}) {
        SCOPED_TRACE(c.name);
        QFile file(dir + "/" + c.name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        SliderSnapshot snapshot;
        snapshot.addEntry(entry(100.0, 0.0f, 1.0f));
        EXPECT_FALSE(importMidiFileToSliders(snapshot, file.fileName()));
    }
    EXPECT_TRUE(log.text().contains("MIDI division 0"));
    EXPECT_TRUE(log.text().contains("truncated"));
}

// A file of `count` stretches, each sounding all of `keys` for one tick, one tick apart.
QString chordsFile(const QString& dir, std::size_t count, const std::vector<uint8_t>& keys)
{
    std::vector<std::pair<uint32_t, MidiBytes::Bytes>> timed;
    for (std::size_t i = 0; i < count; ++i) {
        for (const uint8_t key : keys)
            timed.push_back({uint32_t(2 * i), {0x90, key, 100}});
        for (const uint8_t key : keys)
            timed.push_back({uint32_t(2 * i + 1), {0x80, key, 0}});
    }
    const QString path = dir + QStringLiteral("/chords.mid");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    const MidiBytes::Bytes bytes = MidiBytes::concat(MidiBytes::header(1, 96), MidiBytes::track(MidiBytes::events(timed)));
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return path;
}

// A small MIDI file could ask for more sliders than memory holds: many notes, or notes that the
// merge gives the overtones up to a far higher note sounding with them (key 0 with key 127 gives
// 1533 overtones). Beyond the limits it is refused before a slider is built, and the snapshot
// stays as it was.
TEST(MidiFileImport, MoreNotesOrLinesThanASetHoldsAreRefused)
{
    LogCapture log;
    const QString dir = TestEnv::makeTempDir("manynotes");
    const struct
    {
        const char* name;
        std::size_t count;
        std::vector<uint8_t> keys;
        const char* error; // empty when imported
    } cases[] = {
        {"the most notes a set holds", 100000, {60}, ""},
        {"one note too many", 100001, {60}, "more than 100000 notes"},
        {"chords whose merge needs too many lines", 400, {0, 127}, "more than 500000 lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = chordsFile(dir, c.count, c.keys);
        SliderSnapshot snapshot;
        snapshot.addEntry(entry(100.0, 0.0f, 1.0f));
        std::string error;
        const bool imported = importMidiFileToSliders(snapshot, path, &error);
        EXPECT_EQ(imported, std::string(c.error).empty()) << error;
        if (imported) {
            EXPECT_EQ(snapshot.entries.size(), c.count);
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            ASSERT_EQ(snapshot.entries.size(), 1u) << "the snapshot stays as it was";
            EXPECT_TRUE(log.text().contains(QString::fromStdString(error))) << "and the log says why";
        }
    }
}

class MidiImporterTest : public ::testing::Test
{
protected:
    // Writes a file (division 480) of `tracks` copies of one track of the events given as
    // (tick, bytes).
    QString write(const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& events, int tracks = 1)
    {
        MidiBytes::Bytes file = MidiBytes::header(uint16_t(tracks), 480);
        const MidiBytes::Bytes chunk = MidiBytes::track(MidiBytes::events(events));
        for (int t = 0; t < tracks; ++t)
            file = MidiBytes::concat(file, chunk);
        return MidiBytes::writeTemp(file, QStringLiteral("f.mid"));
    }
};

TEST_F(MidiImporterTest, PairsByChannelAndConvertsWithTheLastTempo)
{
    SliderData sliders;
    MidiImporter importer(sliders);
    ASSERT_TRUE(importer.loadFile(write({{480, {0x90, 69, 100}}, {960, {0x80, 69, 0}}}).toUtf8().constData()));
    ASSERT_EQ(importer.snapshot().entries.size(), 1u);
    EXPECT_FLOAT_EQ(importer.snapshot().entries[0].begin, 0.5f);
    EXPECT_FLOAT_EQ(importer.snapshot().entries[0].end, 1.0f);
    EXPECT_EQ(sliders.numSliders, 1);

    // A tempo event between the note on and the note off converts both ends with it.
    ASSERT_TRUE(importer.loadFile(
        write({{480, {0x90, 69, 100}}, {600, {0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40}}, {960, {0x80, 69, 0}}})
            .toUtf8()
            .constData()));
    ASSERT_EQ(importer.snapshot().entries.size(), 1u);
    EXPECT_FLOAT_EQ(importer.snapshot().entries[0].begin, 1.0f);
    EXPECT_FLOAT_EQ(importer.snapshot().entries[0].end, 2.0f);

    // A note on channel 1 is not ended by a note off on channel 2.
    ASSERT_TRUE(importer.loadFile(write({{0, {0x91, 69, 100}}, {480, {0x82, 69, 0}}}).toUtf8().constData()));
    EXPECT_TRUE(importer.snapshot().entries.empty());
}

TEST_F(MidiImporterTest, ANoteEndingBeforeItStartsIsLeftOutWithAWarning)
{
    LogCapture log;
    SliderData sliders;
    MidiImporter importer(sliders);
    // The same track twice: the note on at tick 960 of the first copy is ended by the note off at
    // tick 480 of the second.
    ASSERT_TRUE(importer.loadFile(write({{480, {0x80, 60, 0}}, {960, {0x90, 60, 100}}}, 2).toUtf8().constData()));
    EXPECT_TRUE(importer.snapshot().entries.empty());
    EXPECT_TRUE(log.text().contains("note ends before it starts"));

    SliderData untouched;
    MidiImporter failing(untouched);
    EXPECT_FALSE(failing.loadFile("/nonexistent.mid"));
    EXPECT_EQ(untouched.numSliders, 0);
}

} // namespace
