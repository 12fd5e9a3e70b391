// A document's slider edits as undoable commands (each kind's text, undo and redo back to the
// snapshots byte for byte, nothing recorded for an edit without effect, the session record written
// by the edit and by its undo), inserting a slider at the selection, MIDI import (length,
// selection, the frame-limit refusal) and layout files.
#include "SessionTestSupport.h"

#include "MarkerDBOpenTestSupport.h"
#include "PitchCacheTestSupport.h"

#include "Engine/filestore/CommandHistory.h"
#include "Engine/session/SliderCommand.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/SliderLayoutFile.h"
#include "Engine/session/TimeSelectionModel.h"
#include "platform/xml/XmlDocument.h"
#include "common/MissingService.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <cmath>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

using namespace SessionTestSupport;

namespace FileSessionSlidersTests {

std::string slidersXml(SliderData& sliders)
{
    XmlDocument out(SliderData::elementName);
    sliders.writeXML(out.root());
    return out.toString();
}

std::string undoText(FileSession* session)
{
    std::vector<std::string> texts;
    session->getCommandHistory().undoTexts(texts);
    return texts.empty() ? std::string() : texts.front();
}

/// Three screen sliders at 300, 100 and 150 Hz, the first two selected (out of pitch order).
void threeSliders(SliderData& sliders)
{
    sliders.setNumSliders(3, true);
    const float f0[] = {300.0f, 100.0f, 150.0f};
    for (int i = 0; i < 3; ++i)
        sliders.sliders[std::size_t(i)].setFrequency(false, f0[i]);
    sliders.sliders[0].numOvertones = 0;
    sliders.sliders[0].selected = true;
    sliders.sliders[1].selected = true;
    sliders.updateSelectedSliders();
    sliders.normalize();
}

class DocumentSliderEdits : public SessionFixture
{
protected:
    void SetUp() override
    {
        startEngine(true);
        ASSERT_TRUE(writeWav(path("take.wav"), 1, 48000));
        session = openDocument(path("take.wav"));
        threeSliders(session->getSliderData());
    }

    /// The sliders' XML as the session record holds it now.
    std::string recordedSliders()
    {
        auto raw = MarkerDBTestSupport::openRaw(databasePath);
        const int64_t id = session->getImplementation()->getSessionRecordId();
        const auto found = MarkerDBTestSupport::rows(*raw, "SELECT xml FROM app_sessions WHERE session_id=" +
                                                               std::to_string(id));
        if (found.empty() || found.front().empty())
            return {};
        XmlDocument document = XmlDocument::parse(found.front().front());
        SliderData read;
        read.readXML(document.root().findChild(SliderData::elementName));
        return slidersXml(read);
    }

    FileSession* session = nullptr;
};

struct KindCase
{
    const char* text;
    std::function<void(FileSession&)> edit;
};

TEST_F(DocumentSliderEdits, EachEditIsOneCommandWithItsTextThatUndoesAndRedoesToItsSnapshots)
{
    const KindCase cases[] = {
        {"Delete note slider", [](FileSession& s) { s.deleteSlider(&s.getSliderData().sliders[2]); }},
        {"Delete selected note sliders", [](FileSession& s) { s.deleteSelectedSliders(); }},
        {"Change note slider frequency", [](FileSession& s) { s.setSliderFrequency(&s.getSliderData().sliders[2], 0.25f); }},
        {"Space note sliders evenly",
         [](FileSession& s) {
             s.getSliderData().spacingBegin = 1.0;
             s.getSliderData().spacingEnd = 4.0;
             s.spaceSelectedSlidersEvenly();
         }},
        {"Create Note Sliders from Analysis", [](FileSession& s) { s.sortSelectedSlidersByPitch(); }},
        {"Import MIDI file as notes", [](FileSession& s) { s.setSlidersFromFrequencies({440.0f, 220.0f}); }},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.text);
        SliderData& sliders = session->getSliderData();
        threeSliders(sliders);
        const std::string before = slidersXml(sliders);
        const int commands = session->getCommandHistory().size();
        c.edit(*session);
        const std::string after = slidersXml(sliders);
        ASSERT_NE(after, before) << "the edit changed nothing";
        EXPECT_EQ(session->getCommandHistory().size(), commands + 1);
        EXPECT_EQ(undoText(session), c.text);
        EXPECT_TRUE(session->isModified());
        EXPECT_EQ(recordedSliders(), after) << "the edit writes the session record";

        session->undo();
        EXPECT_EQ(slidersXml(sliders), before);
        EXPECT_EQ(recordedSliders(), before) << "so does its undo";
        session->redo();
        EXPECT_EQ(slidersXml(sliders), after);
        EXPECT_EQ(recordedSliders(), after) << "and its redo";
    }
}

TEST_F(DocumentSliderEdits, AFrequencyBelowOneHertzBecomesOneHertz)
{
    session->setSliderFrequency(&session->getSliderData().sliders[2], 0.25f);
    EXPECT_FLOAT_EQ(session->getSliderData().sliders[2].fundamental, 1.0f);
}

TEST_F(DocumentSliderEdits, AnEditWithoutEffectRecordsNoCommand)
{
    SliderData& sliders = session->getSliderData();
    const std::string before = slidersXml(sliders);
    session->deleteSlider(nullptr);
    Slider stranger;
    session->deleteSlider(&stranger);
    session->setSliderFrequency(nullptr, 200.0f);
    sliders.deselectAll();
    session->deleteSelectedSliders();
    session->spaceSelectedSlidersEvenly();
    session->sortSelectedSlidersByPitch();
    session->swapUndertoneWithFundamental(nullptr);
    EXPECT_EQ(session->getCommandHistory().size(), 0);
    EXPECT_EQ(slidersXml(sliders), before);
}

TEST_F(DocumentSliderEdits, ADragBetweenGetSliderForEditAndCommitUndoesWithTheKindsText)
{
    const std::pair<int, const char*> kinds[] = {
        {3, "Change note slider frequency"}, {4, "Move note slider"}, {5, "Resize note slider"},
        {7, "Change number of overtones"},   {8, "Change number of undertones"},
    };
    SliderData& sliders = session->getSliderData();
    for (const auto& [kind, text] : kinds) {
        SCOPED_TRACE(text);
        const std::string before = slidersXml(sliders);
        session->getSliderForEdit();
        // What a drag does on the way: the slider changes without a command.
        sliders.setOvertoneLimit(sliders.sliders[1], 150.0f * float(kind + 2));
        sliders.sliders[1].setFrequency(false, 150.0f + float(kind));
        session->commitSliderEdit(kind);
        const std::string after = slidersXml(sliders);
        EXPECT_EQ(undoText(session), text);
        session->undo();
        EXPECT_EQ(slidersXml(sliders), before);
        session->redo();
        EXPECT_EQ(slidersXml(sliders), after);
    }
}

TEST_F(DocumentSliderEdits, UndoAfterSwitchingToScreenModeBringsTimelineModeBack)
{
    SliderData& sliders = session->getSliderData();
    session->toggleShowSliders(false, false);
    ASSERT_TRUE(sliders.isTemporal());
    sliders.insertSlider(0, 0.1, 0.4, 200.0f);
    sliders.insertSlider(0, 0.5, 0.8, 300.0f);
    sliders.sliders[0].selected = true;
    sliders.updateSelectedSliders();
    SliderSnapshot before;
    sliders.takeSnapshot(before);
    session->deleteSelectedSliders();
    session->toggleShowSliders(true, false);
    ASSERT_FALSE(sliders.isTemporal());
    session->undo();
    EXPECT_TRUE(sliders.isTemporal());
    SliderSnapshot undone;
    sliders.takeSnapshot(undone);
    EXPECT_TRUE(undone == before) << "the notes, their selection and the mode";
    EXPECT_TRUE(sliders.sliders[0].selected) << "the selection comes back with the sliders";
}

TEST_F(DocumentSliderEdits, InsertAtSelectionNeedsASelectionAndWithoutPitchKeepsTheDefault)
{
    SliderData& sliders = session->getSliderData();
    session->toggleShowSliders(false, false);
    TimeSelectionModel& time = session->getTimeSelection();
    time.clearSelection();
    EXPECT_FALSE(session->insertSliderAtSelection());
    EXPECT_EQ(session->getCommandHistory().size(), 0);

    // The test file's samples are a sawtooth-like ramp without a voice: no pitch.
    const std::string before = slidersXml(sliders);
    const std::size_t count = sliders.sliders.size();
    time.setSelection(FrameRange(4800, 9600));
    ASSERT_TRUE(session->insertSliderAtSelection());
    ASSERT_EQ(sliders.sliders.size(), count + 1);
    const Slider* inserted = nullptr;
    for (const Slider& s : sliders.sliders)
        if (std::abs(s.begin - 0.1f) < 1e-4f)
            inserted = &s;
    ASSERT_NE(inserted, nullptr);
    EXPECT_FLOAT_EQ(inserted->fundamental, 220.0f);
    EXPECT_NEAR(inserted->end, 0.2f, 1e-4f);
    EXPECT_EQ(undoText(session), "Insert note slider");
    session->undo();
    EXPECT_EQ(slidersXml(sliders), before);
}

TEST_F(DocumentSliderEdits, InsertingInsideANoteInTimelineModeSplitsIt)
{
    SliderData& sliders = session->getSliderData();
    session->toggleShowSliders(false, false);
    sliders.sliders.clear();
    sliders.parkedSliders.clear();
    sliders.syncCount();
    sliders.insertSlider(0, 0.0, 0.8, 300.0f);
    session->getTimeSelection().setSelection(FrameRange(9600, 14400)); // 0.2 .. 0.3 s
    ASSERT_TRUE(session->insertSliderAtSelection());
    std::vector<std::pair<float, float>> spans;
    for (const Slider& s : sliders.sliders)
        spans.emplace_back(s.begin, s.end);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_NEAR(spans[0].first, 0.0f, 1e-4f);
    EXPECT_NEAR(spans[0].second, 0.2f, 1e-4f);
    EXPECT_NEAR(spans[1].first, 0.2f, 1e-4f);
    EXPECT_NEAR(spans[1].second, 0.3f, 1e-4f);
    EXPECT_NEAR(spans[2].first, 0.3f, 1e-4f);
    EXPECT_NEAR(spans[2].second, 0.8f, 1e-4f) << "the selection's time was given to the new note";
}

// ---- MIDI files ----

/// A format-0 MIDI file, 100 ticks a quarter note at 1,000,000 us (10 ms a tick), with one note of
/// `key` from tick 0 to `ticks`.
std::string oneNoteMidi(int key, uint32_t ticks)
{
    auto vlq = [](uint32_t v) {
        std::string bytes(1, char(v & 0x7F));
        while ((v >>= 7) != 0)
            bytes.insert(bytes.begin(), char(0x80 | (v & 0x7F)));
        return bytes;
    };
    std::string track;
    track += std::string("\x00\xFF\x51\x03\x0F\x42\x40", 7);
    track += std::string("\x00\x90", 2) + char(key) + char(100);
    track += vlq(ticks) + std::string("\x80", 1) + char(key) + char(64);
    track += std::string("\x00\xFF\x2F\x00", 4);
    auto be32 = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    std::string file = std::string("MThd", 4) + be32(6) + std::string("\x00\x00\x00\x01\x00\x64", 6);
    file += std::string("MTrk", 4) + be32(uint32_t(track.size())) + track;
    return file;
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

TEST_F(DocumentSliderEdits, AMidiFileLengthensTheDocumentSelectsItAndShowsItWhole)
{
    ASSERT_TRUE(writeFile(path("tenSeconds.mid"), oneNoteMidi(69, 1000))); // A4 for 10 s
    ASSERT_TRUE(session->importMidiFile(path("tenSeconds.mid")));
    const int n = 10 * 48000;
    EXPECT_EQ(session->getFileManager()->getFrameCount(), n);
    EXPECT_EQ(session->getTimeSelection().getSelection(), FrameRange(0, n));
    EXPECT_EQ(session->getTimeSelection().getVisibleRange(), FrameRange(0, n));
    SliderData& sliders = session->getSliderData();
    EXPECT_TRUE(sliders.isTemporal());
    ASSERT_EQ(sliders.sliders.size(), 1u);
    EXPECT_NEAR(sliders.sliders[0].fundamental, 440.0f, 0.01f);
    EXPECT_NEAR(sliders.sliders[0].end, 10.0f, 1e-4f);
    EXPECT_TRUE(session->isModified());
}

TEST_F(DocumentSliderEdits, AMidiFileEndingBeyondTheStoresFrameLimitIsRefusedAndNothingChanges)
{
    // 30 hours at 48 kHz: about 5.2e9 frames, past every 32-bit frame count.
    ASSERT_TRUE(writeFile(path("long.mid"), oneNoteMidi(60, 30u * 3600u * 100u)));
    SliderData& sliders = session->getSliderData();
    const std::string before = slidersXml(sliders);
    const int frames = session->getFileManager()->getFrameCount();
    std::string error;
    EXPECT_FALSE(session->importMidiFile(path("long.mid"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(session->getFileManager()->getFrameCount(), frames);
    EXPECT_EQ(slidersXml(sliders), before);
    EXPECT_FALSE(session->isModified());

    ASSERT_TRUE(writeFile(path("broken.mid"), "MThd no midi"));
    EXPECT_FALSE(session->importMidiFile(path("broken.mid")));
    EXPECT_EQ(slidersXml(sliders), before);
}

// ---- layout files ----

TEST_F(DocumentSliderEdits, ALayoutSavedAndLoadedAgainGivesTheSameSlidersAndAFileWithoutSlidersIsRefused)
{
    SliderData& sliders = session->getSliderData();
    const std::string saved = slidersXml(sliders);
    session->saveSliderLayout(path("layout.hv"));
    session->setSlidersFromFrequencies({500.0f});
    ASSERT_NE(slidersXml(sliders), saved);
    ASSERT_TRUE(session->loadSliderLayout(path("layout.hv")));
    EXPECT_EQ(slidersXml(sliders), saved);

    ASSERT_TRUE(writeFile(path("settings.hv"), "<Harvelin releaseVersion=\"7\"><LinLog scaleMode=\"1\"/></Harvelin>"));
    try {
        session->loadSliderLayout(path("settings.hv"));
        FAIL() << "a settings file without sliders was loaded";
    } catch (const std::runtime_error& refused) {
        EXPECT_STREQ(refused.what(), "Unrecognized file type");
    }
    EXPECT_EQ(slidersXml(sliders), saved);
}

} // namespace FileSessionSlidersTests

namespace FileSessionSlidersTests {

/// Runs a Python program with mido (Debian's python3-mido); its standard output, or nothing when
/// mido is missing (`missing` set) or the program failed.
QByteArray runMido(const QString& program, const QStringList& arguments, bool* missing)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), program} + arguments);
    if (!python.waitForFinished(60000)) {
        *missing = true;
        return {};
    }
    const QByteArray err = python.readAllStandardError();
    *missing = python.exitCode() != 0 && err.contains("No module named 'mido'");
    EXPECT_TRUE(*missing || python.exitCode() == 0) << err.toStdString();
    return python.readAllStandardOutput();
}

TEST_F(DocumentSliderEdits, AMidoFileImportsAndTheExportReadsBackWithItsNotesTimesAndBends)
{
    // Type 1, 480 ticks a beat at 120 bpm: A3 0..0.5 s, C4 0.5..1.5 s, E4 2.0..2.5 s.
    const QString writer = QStringLiteral(R"(
import sys, mido
f = mido.MidiFile(type=1, ticks_per_beat=480)
t = mido.MidiTrack(); f.tracks.append(t)
t.append(mido.MetaMessage('set_tempo', tempo=500000, time=0))
t.append(mido.Message('note_on', note=57, velocity=90, time=0))
t.append(mido.Message('note_off', note=57, velocity=0, time=480))
t.append(mido.Message('note_on', note=60, velocity=90, time=0))
t.append(mido.Message('note_off', note=60, velocity=0, time=960))
t.append(mido.Message('note_on', note=64, velocity=90, time=480))
t.append(mido.Message('note_on', note=64, velocity=0, time=480))
f.save(sys.argv[1])
)");
    bool missing = false;
    runMido(writer, {QString::fromStdString(path("mido.mid"))}, &missing);
    if (missing)
        SKIP_OR_FAIL_WITHOUT("python3-mido") << "python3-mido is not installed (scripts/install-deps.sh)";
    ASSERT_TRUE(session->importMidiFile(path("mido.mid")));
    const int n = int(2.5 * 48000);
    EXPECT_EQ(session->getFileManager()->getFrameCount(), n);
    EXPECT_EQ(session->getTimeSelection().getSelection(), FrameRange(0, n));
    EXPECT_EQ(session->getTimeSelection().getVisibleRange(), FrameRange(0, n));
    SliderData& sliders = session->getSliderData();
    ASSERT_EQ(sliders.sliders.size(), 3u);
    const float expected[][3] = {{220.0f, 0.0f, 0.5f}, {261.626f, 0.5f, 1.5f}, {329.628f, 2.0f, 2.5f}};
    for (int i = 0; i < 3; ++i) {
        const Slider& s = sliders.sliders[std::size_t(i)];
        EXPECT_NEAR(s.fundamental, expected[i][0], 0.01f) << i;
        EXPECT_NEAR(s.begin, expected[i][1], 1e-3f) << i;
        EXPECT_NEAR(s.end, expected[i][2], 1e-3f) << i;
    }

    // 30 cents above C4 on the second note, two overtones on the first; written with bends and
    // the overtone track.
    session->setSliderFrequency(&sliders.sliders[1], 261.6256f * std::pow(2.0f, 30.0f / 1200.0f));
    sliders.sliders[0].setNumOvertones(2);
    sliders.sliders[0].rebuildLines(sliders.labelFlags());
    ASSERT_TRUE(session->exportMidiFile(path("export.mid")));
    const QString reader = QStringLiteral(R"(
import sys, mido
f = mido.MidiFile(sys.argv[1])
for i, track in enumerate(f.tracks):
    now = 0.0
    tempo = 500000
    for m in track:
        now += mido.tick2second(m.time, f.ticks_per_beat, 1000000)
        if m.type in ('note_on', 'note_off'):
            kind = 'on' if m.type == 'note_on' and m.velocity > 0 else 'off'
            print(i, kind, m.note, '%.3f' % now)
        elif m.type == 'pitchwheel':
            print(i, 'bend', m.pitch, '%.3f' % now)
        elif m.type in ('track_name', 'instrument_name'):
            print(i, 'name', m.name)
)");
    const QString listing = QString::fromUtf8(runMido(reader, {QString::fromStdString(path("export.mid"))}, &missing));
    const QStringList lines = listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The fundamental track holds the three notes with their bends; the overtone track each
    // note's highest overtone (the first note's third partial, the others' fundamentals).
    auto has = [&](const QString& line) { return lines.contains(line); };
    int fundamentalTrack = -1;
    int overtoneTrack = -1;
    for (const QString& line : lines) {
        if (line.endsWith(QStringLiteral(" name fundamental")))
            fundamentalTrack = line.section(QLatin1Char(' '), 0, 0).toInt();
        if (line.endsWith(QStringLiteral(" name overtones")))
            overtoneTrack = line.section(QLatin1Char(' '), 0, 0).toInt();
    }
    ASSERT_GE(fundamentalTrack, 0) << listing.toStdString();
    ASSERT_GE(overtoneTrack, 0) << listing.toStdString();
    const QString ft = QString::number(fundamentalTrack) + QLatin1Char(' ');
    const QString ot = QString::number(overtoneTrack) + QLatin1Char(' ');
    EXPECT_TRUE(has(ft + QStringLiteral("on 57 0.000"))) << listing.toStdString();
    EXPECT_TRUE(has(ft + QStringLiteral("off 57 0.500"))) << listing.toStdString();
    EXPECT_TRUE(has(ft + QStringLiteral("on 60 0.500"))) << listing.toStdString();
    EXPECT_TRUE(has(ft + QStringLiteral("off 60 1.500"))) << listing.toStdString();
    EXPECT_TRUE(has(ft + QStringLiteral("on 64 2.000"))) << listing.toStdString();
    EXPECT_TRUE(has(ft + QStringLiteral("off 64 2.500"))) << listing.toStdString();
    // 30 cents: 30 / 200 x 8191 = 1228.65, rounded to 1229 (mido centres the wheel on 0).
    EXPECT_TRUE(has(ft + QStringLiteral("bend 1229 0.500"))) << listing.toStdString();
    EXPECT_TRUE(has(ft + QStringLiteral("bend 0 0.000"))) << listing.toStdString();
    // 3 x 220 Hz = 660 Hz: E5 (76) 2 cents above.
    EXPECT_TRUE(has(ot + QStringLiteral("on 76 0.000"))) << listing.toStdString();
    EXPECT_TRUE(has(ot + QStringLiteral("off 76 0.500"))) << listing.toStdString();
}

} // namespace FileSessionSlidersTests

namespace FileSessionSlidersTests {

TEST_F(DocumentSliderEdits, AnAbandonedRunRestoresTheSlidersOfItsLastEditAndOfItsLastUndo)
{
    for (const bool undoLast : {false, true}) {
        SCOPED_TRACE(undoLast ? "edit, edit, undo" : "edit");
        if (undoLast) {
            folder.clear();
            databasePath.clear();
            startEngine(true);
            ASSERT_TRUE(writeWav(path("take.wav"), 1, 48000));
            session = openDocument(path("take.wav"));
            threeSliders(session->getSliderData());
        }
        session->setSliderFrequency(&session->getSliderData().sliders[2], 500.0f);
        if (undoLast) {
            session->deleteSlider(&session->getSliderData().sliders[0]);
            session->undo();
        }
        const std::string edited = slidersXml(session->getSliderData());
        const int64_t record = session->getImplementation()->getSessionRecordId();

        // The run ends without closing anything (its objects are abandoned, as in a crash).
        (void)engine.release();
        std::unique_ptr<AppEngine> next = nextRun();
        FileSession* restored = next->createFileSession(true, nullptr, nullptr);
        ASSERT_TRUE(restored->restoreSession(record, nullptr));
        EXPECT_EQ(slidersXml(restored->getSliderData()), edited);
        next.reset();
    }
}

} // namespace FileSessionSlidersTests

namespace FileSessionSlidersTests {

using DocumentWithPitch = SessionFixture;

TEST_F(DocumentWithPitch, ASliderInsertedAtASungNoteTakesTheNotesMedianPitch)
{
    // One second at 196 Hz, then one at 294 Hz: the selection covers the first note only.
    constexpr int rate = 44100;
    const auto notes = [](int frame, int) {
        const double f = frame < rate ? 196.0 : 294.0;
        const double t = double(frame) / rate;
        return static_cast<short>(std::lround(9000.0 * std::sin(2.0 * M_PI * f * t) + 4000.0 * std::sin(4.0 * M_PI * f * t)));
    };
    const std::string file = path("two notes.wav");
    ASSERT_TRUE(writeWav(file, 1, 2 * rate, notes, rate));
    FileSession* session = openDocument(file);
    const QString saving = QStringLiteral("Saving cached files for '%1'").arg(QString::fromStdString(file));
    ASSERT_TRUE(PitchCacheTestSupport::runEventsUntil([&] { return logged(saving); }));

    session->toggleShowSliders(false, false); // timeline notes
    SliderData& sliders = session->getSliderData();
    const std::size_t count = sliders.sliders.size();
    session->getTimeSelection().setSelection(FrameRange(rate / 10, rate * 9 / 10));
    ASSERT_TRUE(session->insertSliderAtSelection());
    ASSERT_EQ(sliders.sliders.size(), count + 1);
    const Slider* inserted = nullptr;
    for (const Slider& s : sliders.sliders)
        if (std::abs(s.begin - 0.1f) < 1e-3f)
            inserted = &s;
    ASSERT_NE(inserted, nullptr);
    EXPECT_NEAR(inserted->fundamental, 196.0f, 1.0f) << "the median pitch of the selected note";
    EXPECT_NEAR(inserted->end, 0.9f, 1e-3f);
    engine.reset();
}

} // namespace FileSessionSlidersTests
