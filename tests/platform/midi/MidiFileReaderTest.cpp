// Our Standard MIDI File reader and writer: round trips, agreement with mido in both directions,
// damaged files refused or mended, names that are no MIDI file refused, and a fuzz run over
// mutated files.
#include "platform/midi/MidiFileReader.h"
#include "platform/midi/MidiFileWriter.h"

#include "common/HostileFile.h"
#include "common/MidiBytes.h"
#include "common/MidoCheck.h"
#include "common/PeakMemory.h"
#include "common/TestMain.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QFile>

#include <chrono>
#include <cmath>
#include <random>

namespace {

MidiFileEvent ev(uint64_t tick, std::vector<uint8_t> bytes)
{
    MidiFileEvent e;
    e.tick = tick;
    e.bytes = std::move(bytes);
    return e;
}

MidiFileData sampleFile()
{
    MidiFileData data;
    data.format = 1;
    data.division = 480;
    data.tracks.resize(2);
    data.tracks[0] = {ev(0, {0xFF, 0x03, 'c', 't', 'l'}), ev(0, {0xFF, 0x51, 0x0F, 0x42, 0x40}),
                      ev(960, {0xFF, 0x51, 0x07, 0xA1, 0x20})};
    data.tracks[1] = {ev(0, {0xC0, 5}),          ev(0, {0xE0, 0x00, 0x50}), ev(480, {0x90, 69, 100}),
                      ev(960, {0x80, 69, 64}),   ev(960, {0x91, 60, 90}),   ev(1440, {0x91, 60, 0}),
                      ev(1500, {0xF0, 0x7E, 0x7F, 0xF7})};
    return data;
}

using MidiBytes::concat;
using MidiBytes::header;
using MidiBytes::track;
using MidiBytes::writeTemp;

// Without the end-of-track event the writer adds.
std::vector<MidiFileEvent> withoutEnd(std::vector<MidiFileEvent> events)
{
    if (!events.empty() && events.back().bytes == std::vector<uint8_t>{0xFF, 0x2F})
        events.pop_back();
    return events;
}

TEST(MidiFileReaderWriter, RoundTripKeepsEventsAndTimes)
{
    const MidiFileData original = sampleFile();
    MidiFileReader reader;
    MidiFileData read;
    ASSERT_TRUE(reader.readBytes(MidiFileWriter::toBytes(original), read)) << reader.error();
    EXPECT_TRUE(reader.warnings().empty());
    EXPECT_EQ(read.format, 1);
    EXPECT_EQ(read.division, 480);
    ASSERT_EQ(read.tracks.size(), 2u);
    for (std::size_t t = 0; t < 2; ++t) {
        const std::vector<MidiFileEvent> events = withoutEnd(read.tracks[t]);
        ASSERT_EQ(events.size(), original.tracks[t].size()) << "track " << t;
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].tick, original.tracks[t][i].tick);
            EXPECT_EQ(events[i].bytes, original.tracks[t][i].bytes);
        }
    }
    // 1,000,000 us per quarter until tick 960 (2 s), then 500,000 us: tick 1440 is 2.5 s.
    read.computeSeconds();
    const std::vector<MidiFileEvent>& notes = read.tracks[1];
    EXPECT_DOUBLE_EQ(notes[2].seconds, 1.0);
    EXPECT_DOUBLE_EQ(notes[5].seconds, 2.5);
    EXPECT_TRUE(notes[5].isNoteOff()) << "note on with velocity 0 ends a note";
}

TEST(MidiFileReaderWriter, MidoReadsWhatWeWrite)
{
    if (!MidoCheck::available())
        SKIP_OR_FAIL_WITHOUT("python3-mido") << "python3-mido is not installed";
    const QString path = writeTemp(MidiFileWriter::toBytes(sampleFile()), "ours.mid");
    const QString script = R"(
import sys, mido
f = mido.MidiFile(sys.argv[1])
print(f.type, f.ticks_per_beat, len(f.tracks))
for i, t in enumerate(f.tracks):
    tick = 0
    for m in t:
        tick += m.time
        if not m.is_meta:
            print(i, tick, m.bytes())
)";
    QString error;
    const QString out = MidoCheck::run(script, {path}, &error);
    ASSERT_FALSE(out.isNull()) << error.toStdString();
    EXPECT_EQ(out.toStdString(), "1 480 2\n"
                                 "1 0 [192, 5]\n"
                                 "1 0 [224, 0, 80]\n"
                                 "1 480 [144, 69, 100]\n"
                                 "1 960 [128, 69, 64]\n"
                                 "1 960 [145, 60, 90]\n"
                                 "1 1440 [145, 60, 0]\n"
                                 "1 1500 [240, 126, 127, 247]\n");
}

TEST(MidiFileReaderWriter, WeReadWhatMidoWritesWithRunningStatus)
{
    if (!MidoCheck::available())
        SKIP_OR_FAIL_WITHOUT("python3-mido") << "python3-mido is not installed";
    const QString path = TestEnv::makeTempDir("mido") + "/mido.mid";
    // mido writes running status for repeated channel statuses.
    const QString script = R"(
import sys, mido
f = mido.MidiFile(type=1, ticks_per_beat=96)
t = mido.MidiTrack(); f.tracks.append(t)
t.append(mido.MetaMessage('set_tempo', tempo=250000, time=0))
t = mido.MidiTrack(); f.tracks.append(t)
for k in (60, 62, 64):
    t.append(mido.Message('note_on', note=k, velocity=80, time=0))
    t.append(mido.Message('note_on', note=k, velocity=0, time=96))
t.append(mido.Message('pitchwheel', pitch=-8192, time=10))
f.save(sys.argv[1])
)";
    QString error;
    ASSERT_FALSE(MidoCheck::run(script, {path}, &error).isNull()) << error.toStdString();
    MidiFileReader reader;
    MidiFileData data;
    ASSERT_TRUE(reader.readFile(path.toStdString(), data)) << reader.error();
    EXPECT_TRUE(reader.warnings().empty());
    ASSERT_EQ(data.tracks.size(), 2u);
    data.computeSeconds();
    const std::vector<MidiFileEvent> notes = withoutEnd(data.tracks[1]);
    ASSERT_EQ(notes.size(), 7u);
    EXPECT_EQ(notes[2].bytes, (std::vector<uint8_t>{0x90, 62, 80}));
    EXPECT_EQ(notes[5].tick, 288u);
    EXPECT_DOUBLE_EQ(notes[5].seconds, 0.75) << "96 ticks per quarter at 250,000 us";
    EXPECT_EQ(notes[6].bytes, (std::vector<uint8_t>{0xE0, 0x00, 0x00}));
}

struct DamagedCase
{
    const char* name;
    std::vector<uint8_t> bytes;
    bool accepted;
    std::size_t eventsInLastTrack; // when accepted
};

TEST(MidiFileReaderWriter, DamagedFilesAreRefusedOrMendedWithAMessage)
{
    const std::vector<uint8_t> notes{0, 0x90, 60, 100, 10, 60, 0}; // the second by running status
    const std::vector<DamagedCase> cases = {
        {"division 0", concat(header(1, 0), track(notes)), false, 0},
        {"no header", track(notes), false, 0},
        {"header cut short", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1}, false, 0},
        {"track longer than the file", concat(header(1, 96), track(notes, 1000)), true, 2},
        {"event cut off", concat(header(1, 96), track({0, 0x90, 60, 100, 10, 0x80, 60})), true, 1},
        {"varlen delta of five bytes", concat(header(1, 96), track({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 1, 1})), true, 0},
        // Running status does not carry over into the next track: its notes are dropped.
        {"running status across tracks", concat(concat(header(2, 96), track(notes)), track({0, 61, 100, 10, 61, 0})),
         true, 0},
        {"meta length past the track", concat(header(1, 96), track({0, 0xFF, 0x01, 0x7F, 'a'})), true, 0},
        {"fewer tracks than announced", concat(header(3, 96), track(notes)), true, 2},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        MidiFileReader reader;
        MidiFileData data;
        data.division = 1234; // untouched on refusal
        const bool ok = reader.readBytes(c.bytes, data);
        EXPECT_EQ(ok, c.accepted);
        if (!ok) {
            EXPECT_FALSE(reader.error().empty());
            EXPECT_EQ(data.division, 1234);
            continue;
        }
        EXPECT_FALSE(reader.warnings().empty()) << "every mend is reported";
        ASSERT_FALSE(data.tracks.empty());
        EXPECT_EQ(data.tracks.back().size(), c.eventsInLastTrack);
        data.computeSeconds();
        for (const auto& events : data.tracks)
            for (const MidiFileEvent& e : events)
                EXPECT_TRUE(std::isfinite(e.seconds));
    }
}

TEST(MidiFileReaderWriter, TimeCodeDivisionCountsFramesNotTempo)
{
    MidiFileData data = sampleFile();
    data.division = uint16_t((uint8_t(-25) << 8) | 40); // 25 frames per second, 40 ticks each
    MidiFileReader reader;
    MidiFileData read;
    ASSERT_TRUE(reader.readBytes(MidiFileWriter::toBytes(data), read));
    read.computeSeconds();
    EXPECT_DOUBLE_EQ(read.tracks[1][2].seconds, 0.48) << "480 ticks of 1/1000 s";
}

// A track body of `count` note events after one status byte: running status, three bytes each.
std::vector<uint8_t> runningNotes(std::size_t count)
{
    std::vector<uint8_t> body{0, 0x90, 60, 100};
    body.reserve(1 + 3 * count);
    for (std::size_t i = 1; i < count; ++i)
        body.insert(body.end(), {0, uint8_t(60 + i % 2), uint8_t(i % 2 ? 0 : 100)});
    return body;
}

struct MidiSizeCase
{
    const char* name;
    std::vector<uint8_t> bytes;
    bool accepted;
    const char* errorPart; // when refused
};

// A hostile file cannot make the reader keep more than its limits allow: files, tracks, track
// counts and event counts beyond them are refused before they are held; the limits themselves
// are still read.
TEST(MidiFileReaderWriter, SizesBeyondTheLimitsAreRefused)
{
    using R = MidiFileReader;
    const auto notesTrack = [](std::size_t count) { return track(runningNotes(count)); };
    std::vector<uint8_t> manyTracks = header(1, 96);
    for (std::size_t i = 0; i <= R::maxTracks; ++i)
        manyTracks = concat(manyTracks, track({}));
    std::vector<uint8_t> oversized = concat(header(1, 96), notesTrack(10));
    // An unknown chunk pads the file just past the limit.
    const std::size_t padding = R::maxFileBytes + 1 - oversized.size() - 8;
    oversized = concat(oversized, {'X', 'X', 'X', 'X', uint8_t(padding >> 24), uint8_t(padding >> 16),
                                   uint8_t(padding >> 8), uint8_t(padding)});
    oversized.resize(R::maxFileBytes + 1, 0);
    const std::size_t half = R::maxEvents / 2;
    const std::vector<MidiSizeCase> cases = {
        {"file one byte too long", oversized, false, "too large"},
        {"track one byte too long", concat(header(1, 96), track(std::vector<uint8_t>(R::maxTrackBytes + 1, 0))),
         false, "too long"},
        {"one track chunk too many", manyTracks, false, "tracks"},
        {"one event too many", concat(concat(header(2, 96), notesTrack(half)), notesTrack(R::maxEvents - half + 1)),
         false, "events"},
        {"events up to the limit", concat(concat(header(2, 96), notesTrack(half)), notesTrack(R::maxEvents - half)),
         true, ""},
    };
    for (const MidiSizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool fromFile : {false, true}) {
            SCOPED_TRACE(fromFile ? "from a file" : "from memory");
            MidiFileReader reader;
            MidiFileData data;
            data.division = 1234; // untouched on refusal
            const bool ok = fromFile ? reader.readFile(writeTemp(c.bytes, "big.mid").toStdString(), data)
                                     : reader.readBytes(c.bytes, data);
            EXPECT_EQ(ok, c.accepted) << reader.error();
            if (ok) {
                std::size_t events = 0;
                for (const auto& t : data.tracks)
                    events += t.size();
                EXPECT_EQ(events, R::maxEvents);
            } else {
                EXPECT_NE(reader.error().find(c.errorPart), std::string::npos) << reader.error();
                EXPECT_EQ(data.division, 1234);
            }
        }
    }
}

// A name that is no regular file and never ends is not read at all.
TEST(MidiFileReaderWriter, EndlessInputIsRefusedAtTheFileLimit)
{
    MidiFileReader reader;
    MidiFileData data;
    EXPECT_FALSE(reader.readFile("/dev/zero", data));
    EXPECT_NE(reader.error().find("not a regular file"), std::string::npos) << reader.error();
}

// Names that are no usable MIDI file are refused at once with a message, without waiting on a
// pipe and without memory near what they would build: before, a pipe held the import in open()
// for good.
TEST(MidiFileReaderWriter, NamesThatAreNoUsableMidiFileAreRefusedAtOnce)
{
    using HostileFile::Kind;
    using R = MidiFileReader;
    const auto asText = [](const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    std::vector<uint8_t> manyTracks = header(1, 96);
    for (std::size_t i = 0; i <= R::maxTracks; ++i)
        manyTracks = concat(manyTracks, track({}));
    const std::size_t half = R::maxEvents / 2;
    const struct
    {
        const char* what;
        Kind kind;
        std::string amplifying;
        const char* message; // a part of the reader's error
    } cases[] = {
        {"", Kind::Pipe, "", "not a regular file"},
        {"", Kind::LinkToZero, "", "not a regular file"},
        {"", Kind::Folder, "", "not a regular file"},
        {"", Kind::Oversized, "", "too large"},
        // 3 MB of three-byte events.
        {"one event too many", Kind::Amplifying,
         asText(concat(concat(header(2, 96), track(runningNotes(half))), track(runningNotes(R::maxEvents - half + 1)))),
         "events"},
        {"one track too many", Kind::Amplifying, asText(manyTracks), "tracks"},
    };
    const QString dir = TestEnv::makeTempDir("midihostile");
    for (const auto& c : cases) {
        SCOPED_TRACE(HostileFile::name(c.kind) + std::string(" ") + c.what);
        const QString path = dir + QStringLiteral("/hostile.mid");
        std::optional<PipeRescue> pipe;
        HostileFile::place(c.kind, path, asText(header(1, 96)), qint64(R::maxFileBytes) + 1, c.amplifying, pipe);
        MidiFileReader reader;
        MidiFileData data;
        data.division = 1234; // untouched on refusal
        bool read = true;
        const qint64 growth = PeakMemory::growthKiB([&] { read = reader.readFile(path.toStdString(), data); });
        EXPECT_FALSE(read);
        EXPECT_NE(reader.error().find(c.message), std::string::npos) << reader.error();
        EXPECT_EQ(data.division, 1234);
        EXPECT_LT(growth, HostileFile::mostGrowthKiB);
        HostileFile::expectNotWaitedOn(pipe);
        HostileFile::remove(path);
    }
}

// Mutated copies of a valid file, fixed seed, bounded time: the reader must never read outside
// its input (run under the sanitizers), crash, hang, or give times that are not finite.
TEST(MidiFileReaderWriter, FuzzedFilesNeverCrashTheReader)
{
    const std::vector<uint8_t> valid = MidiFileWriter::toBytes(sampleFile());
    std::mt19937 random(20261214);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int accepted = 0;
    int runs = 0;
    for (; runs < 20000 && std::chrono::steady_clock::now() < deadline; ++runs) {
        std::vector<uint8_t> bytes = valid;
        const int mutations = 1 + int(random() % 8);
        for (int m = 0; m < mutations; ++m) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 4) {
            case 0: bytes[at] = uint8_t(random()); break;
            case 1: bytes[at] ^= uint8_t(1u << (random() % 8)); break;
            case 2: bytes.resize(std::max<std::size_t>(1, at)); break;
            default: bytes.insert(bytes.begin() + long(at), uint8_t(random())); break;
            }
        }
        MidiFileReader reader;
        MidiFileData data;
        if (!reader.readBytes(bytes, data))
            continue;
        ++accepted;
        ASSERT_NE(data.division, 0);
        data.computeSeconds();
        for (const auto& events : data.tracks)
            for (const MidiFileEvent& e : events)
                ASSERT_TRUE(std::isfinite(e.seconds) && e.seconds >= 0.0);
    }
    EXPECT_GT(runs, 100);
    EXPECT_GT(accepted, 0) << "some mutations leave a readable file";
}

} // namespace
