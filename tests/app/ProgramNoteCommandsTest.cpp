// The note-slider commands of the real program, chosen as a user does (real X input through
// xdotool) on a recording saved with its note sliders, and read back from the document's session
// record (what a crash restore brings back), the files written and the windows shown:
// - Notes > Save Note Slider Layout writes the sliders into the file typed into its dialog; Notes >
//   Load Note Slider Layout of an edited copy brings the copy's sliders (read back by saving them
//   again: a loaded layout leaves the document and its record unchanged), a file that is no layout
//   shows an error and leaves the sliders alone; Notes > Import Note Sliders from MIDI turns the
//   file's note into a slider at its pitch, and the notes of a phrase with a rest and a chord
//   (written by the program's own MIDI writer) into one slider per stretch of sound at its times.
// - The context menu of a slider on the spectrogram (a right click on one of its lines) acts on
//   that slider: Select Time Range of This Slider selects its span (read from Edit > Set Selection,
//   against the slider's lines), Lock Label Format checks and unchecks its entry, Set Frequency
//   moves it to the typed pitch, Swap Undertone with Fundamental makes its highest overtone the
//   fundamental.
// - The slider menu of the spectrum pane (a right click on a slider's line there) acts on that
//   slider: Set Frequency, Swap Undertone with Fundamental, Delete This Note Slider.
// Screenshots (notes-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR set,
// written there.
#include "MessageBoxText.h"
#include "NoteSliderFacts.h"
#include "PanePoints.h"
#include "PointerMenus.h"
#include "ProgramPanesPixels.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramSliderRecord.h"
#include "ProgramWalk.h"
#include "ShownSelection.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include "platform/midi/MidiFileWriter.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace ProgramNoteCommandsTest_detail {

using namespace ProgramWalk;
using NoteSliderFacts::Slider;
using ProgramSliderRecord::waitForRecord;

/// On a slider's lowest line in the middle of the signal's pause (2 to 2.5 s), clear of its
/// label and handles; nothing when the pane does not show the pause.
std::optional<QPoint> inThePause(const Slider& slider, const ProgramState::Pane& pane)
{
    const std::optional<int> column = PanePoints::columnOf(pane, 2.25);
    return column ? std::optional<QPoint>(QPoint(*column, slider.bottom())) : std::nullopt;
}

/// The fundamentals (attribute "f") of the sliders of a record, in order.
std::vector<double> fundamentals(const std::string& record)
{
    std::vector<double> found;
    static const QRegularExpression note(QStringLiteral("<Note [^>]*\\bf=\"([0-9.]+)\""));
    for (auto it = note.globalMatch(QString::fromStdString(record)); it.hasNext();)
        found.push_back(it.next().captured(1).toDouble());
    return found;
}

/// The first slider element ("<Note .../>") of a record.
std::string firstNote(const std::string& record)
{
    const std::size_t at = record.find("<Note ");
    return at == std::string::npos ? std::string() : record.substr(at, record.find('>', at) + 1 - at);
}

/// Until the program has settled (the analysis done, every frame asked for presented); false,
/// with the program's state kept in `state.report()`, when it does not.
bool settled(ProgramState& state)
{
    return state.settle(30000);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

/// A slider of a record as its "Note" element gives it: the fundamental, the overtone count, and its
/// span (an end left out reads as the next slider's begin).
struct RecordedNote
{
    double f = 0.0;
    int overtones = 0;
    double begin = 0.0;
    double end = -1.0;
};

std::vector<RecordedNote> recordedNotes(const std::string& record)
{
    std::vector<RecordedNote> found;
    static const QRegularExpression note(QStringLiteral("<Note ([^>]*)/?>"));
    static const QRegularExpression attribute(QStringLiteral("\\b([a-z])=\"([-0-9.]+)\""));
    for (auto it = note.globalMatch(QString::fromStdString(record)); it.hasNext();) {
        RecordedNote read;
        for (auto a = attribute.globalMatch(it.next().captured(1)); a.hasNext();) {
            const QRegularExpressionMatch m = a.next();
            const double value = m.captured(2).toDouble();
            const QString name = m.captured(1);
            if (name == QLatin1String("f"))
                read.f = value;
            else if (name == QLatin1String("o"))
                read.overtones = int(value);
            else if (name == QLatin1String("b"))
                read.begin = value;
            else if (name == QLatin1String("e"))
                read.end = value;
        }
        if (!found.empty() && found.back().end < 0.0)
            found.back().end = read.begin;
        found.push_back(read);
    }
    return found;
}

/// A Standard MIDI File written by the program's own writer (format 1, 480 ticks a beat, 120 beats
/// a minute: 960 ticks a second) with a rest, a chord and two touching notes: A4 0.5-1.0 s, a rest,
/// A3 and (in a second track) A4 together 1.5-2.5 s, then D5 2.5-3.0 s.
QByteArray severalNotesMidi()
{
    const auto note = [](std::vector<MidiFileEvent>& track, uint8_t key, uint64_t on, uint64_t off) {
        track.push_back({on, 0.0, {0x90, key, 100}});
        track.push_back({off, 0.0, {0x80, key, 0}});
    };
    MidiFileData data;
    data.format = 1;
    data.division = 480;
    data.tracks.resize(3);
    data.tracks[0].push_back({0, 0.0, {0xFF, 0x51, 0x07, 0xA1, 0x20}}); // 500,000 us a beat
    note(data.tracks[1], 69, 480, 960);
    note(data.tracks[1], 57, 1440, 2400);
    note(data.tracks[1], 74, 2400, 2880);
    note(data.tracks[2], 69, 1440, 2400);
    const std::vector<uint8_t> bytes = MidiFileWriter::toBytes(data);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

/// A Standard MIDI File of one track: A4 (key 69) from 0.5 s to 1.5 s at the default 120 beats per
/// minute, 480 ticks a beat.
QByteArray oneNoteMidi()
{
    const QByteArray events = QByteArray::fromHex("8360904564"   // 480 ticks, note on A4
                                                  "8740804500"   // 960 ticks, note off
                                                  "00ff2f00");   // end of track
    QByteArray bytes = QByteArray::fromHex("4d546864000000060000000101e0"); // MThd, format 0, 1 track, 480
    bytes += QByteArray::fromHex("4d54726b");                                   // MTrk
    const quint32 size = quint32(events.size());
    bytes += char(size >> 24);
    bytes += char(size >> 16);
    bytes += char(size >> 8);
    bytes += char(size);
    return bytes + events;
}

TEST(ProgramNoteCommands, LayoutFilesAndMidiThroughTheirDialogs)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("note-files"));
    const QString signal = run.root() + QStringLiteral("/tones.wav");
    ASSERT_TRUE(ProgramSliderRecord::writeTonesFile(
        signal, "<Harvelin releaseVersion=\"7\"><SliderData temporal=\"false\" numSliders=\"2\"><Sliders>"
                "<Note f=\"110.0\" o=\"1\" b=\"0.0\"/><Note f=\"165.0\" o=\"1\" b=\"1.0\" e=\"2.0\"/>"
                "</Sliders></SliderData></Harvelin>"));
    const QString documents = documentsFolder(run);
    ASSERT_FALSE(documents.isEmpty());
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    run.start({signal}, true);
    const std::optional<ProgramSliderRecord::TonesWindow> tones = ProgramSliderRecord::waitForTonesWindow(x, run);
    ASSERT_TRUE(tones.has_value()) << run.diagnostics();
    const xcb_window_t window = tones->id;
    state.onFailure = [&](const QString& reason) { keepShot(x, window, run, QStringLiteral("notes-%1.png").arg(reason)); };
    ASSERT_TRUE(state.settle(60000)) << "the document opened and drawn: " << state.report() << "\n" << run.diagnostics();
    const std::string opened = waitForRecord(run, [](const std::string& r) { return fundamentals(r).size() == 2; }, 20000);
    ASSERT_EQ(fundamentals(opened), (std::vector<double>{110.0, 165.0})) << opened;
    keepShot(x, window, run, QStringLiteral("notes-files-opened.png"));
    X11Keys keys;

    // Notes > Save Note Slider Layout under `name` in the Documents folder: what the file holds.
    const auto saveLayout = [&](const QString& name) {
        const QString path = documents + name;
        const std::optional<xcb_window_t> asked =
            menuDialog(x, run, keys, window, "alt+n", {QStringLiteral("a")}, QStringLiteral("Save"));
        if (!asked)
            return QByteArray();
        const ::testing::AssertionResult answered = answerFileDialog(keys, run.accessible(), *asked, path);
        EXPECT_TRUE(answered);
        // The file once it is written whole (its root element closed).
        QByteArray bytes;
        if (!answered || !ProgramRun::waitUntil([&] {
                QFile file(path);
                bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                return bytes.contains("</Harvelin>");
            }, 20000))
            return QByteArray();
        return bytes;
    };
    const auto savedAgain = [&](const QString& name) { return fundamentals(saveLayout(name).toStdString()); };

    // ---- Notes > Save Note Slider Layout: the file typed into the dialog holds both sliders
    const QByteArray layout = saveLayout(QStringLiteral("/lesson.hv"));
    ASSERT_FALSE(layout.isEmpty()) << titles(x, run) << "\n" << run.diagnostics();
    EXPECT_EQ(fundamentals(layout.toStdString()), (std::vector<double>{110.0, 165.0})) << layout.toStdString();
    std::optional<xcb_window_t> dialog;

    // ---- Notes > Load Note Slider Layout of a copy whose first slider is at 440 Hz
    const QString copy = documents + QStringLiteral("/copy.hv");
    QByteArray edited = layout;
    edited.replace("f=\"110", "f=\"440");
    ASSERT_NE(edited, layout) << "the saved file writes the fundamental as f: " << layout.toStdString();
    ASSERT_TRUE(writeFile(copy, edited));
    dialog = menuDialog(x, run, keys, window, "alt+n", {QStringLiteral("l")}, QStringLiteral("Open"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run);
    ASSERT_TRUE(answerFileDialog(keys, run.accessible(), *dialog, copy));
    // The layout loads as the dialog closes, before the program takes the next menu's keys.
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.viewable(*dialog); }, 20000)) << titles(x, run);
    // A loaded layout does not change the document (nor its session record): the sliders are read
    // back by saving them again.
    EXPECT_EQ(savedAgain(QStringLiteral("/after-load.hv")), (std::vector<double>{440.0, 165.0}));
    EXPECT_TRUE(settled(state)) << state.report();
    keepShot(x, window, run, QStringLiteral("notes-files-loaded.png"));

    // ---- a file that is no layout: an error is shown, the sliders stay
    const QString broken = documents + QStringLiteral("/broken.hv");
    ASSERT_TRUE(writeFile(broken, "no layout in here\n"));
    dialog = menuDialog(x, run, keys, window, "alt+n", {QStringLiteral("l")}, QStringLiteral("Open"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run);
    ASSERT_TRUE(answerFileDialog(keys, run.accessible(), *dialog, broken));
    const std::optional<xcb_window_t> error = waitForDialog(x, run, QStringLiteral("Error"), 20000);
    ASSERT_TRUE(error.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    // The box says why; the error's record, written before the box shows, names the file.
    std::optional<QString> said;
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return (said = messageBoxText(run.accessible(), x, *error)).has_value(); },
                                      10000))
        << "the error box says why";
    EXPECT_TRUE(run.log().contains(QStringLiteral("Error loading file: ") + broken)) << run.diagnostics();
    keepShot(x, *error, run, QStringLiteral("notes-files-load-error.png"));
    ASSERT_TRUE(pressDefaultButton(keys, *error));
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.findViewable(QStringLiteral("Error"), [&](long pid) {
                                              return run.ownsPid(pid);
                                          }).has_value(); }, 10000));
    EXPECT_EQ(savedAgain(QStringLiteral("/after-error.hv")), (std::vector<double>{440.0, 165.0}))
        << "the sliders are those of the last good load";

    // ---- Notes > Import Note Sliders from MIDI (the entry before the last): the note becomes a
    // slider at its pitch
    const QString midi = documents + QStringLiteral("/a4.mid");
    ASSERT_TRUE(writeFile(midi, oneNoteMidi()));
    dialog = menuDialog(x, run, keys, window, "alt+n", {QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")},
                        QStringLiteral("Open"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run);
    ASSERT_TRUE(answerFileDialog(keys, run.accessible(), *dialog, midi));
    const std::string imported =
        waitForRecord(run, [](const std::string& r) { return fundamentals(r).size() == 1; }, 20000);
    ASSERT_EQ(fundamentals(imported).size(), 1u) << imported << "\n" << run.diagnostics();
    EXPECT_NEAR(fundamentals(imported)[0], 440.0, 0.01);
    EXPECT_TRUE(settled(state)) << state.report();
    keepShot(x, window, run, QStringLiteral("notes-files-midi.png"));

    // ---- several notes: one slider per stretch of sound at its time, none over the rest; the chord
    // is one slider on its lower note with an overtone on the upper (an octave), and the notes that
    // touch stay apart
    const QString several = documents + QStringLiteral("/phrase.mid");
    ASSERT_TRUE(writeFile(several, severalNotesMidi()));
    dialog = menuDialog(x, run, keys, window, "alt+n", {QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")},
                        QStringLiteral("Open"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run);
    ASSERT_TRUE(answerFileDialog(keys, run.accessible(), *dialog, several));
    const std::string phrase =
        waitForRecord(run, [](const std::string& r) { return fundamentals(r).size() == 3; }, 20000);
    const std::vector<RecordedNote> notes = recordedNotes(phrase);
    ASSERT_EQ(notes.size(), 3u) << phrase << "\n" << run.diagnostics();
    const struct
    {
        double f;
        int overtones;
        double begin, end;
    } expected[] = {{440.0, 0, 0.5, 1.0}, {220.0, 1, 1.5, 2.5}, {587.33, 0, 2.5, 3.0}};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(notes[i].f, expected[i].f, 0.01) << phrase;
        EXPECT_EQ(notes[i].overtones, expected[i].overtones) << phrase;
        EXPECT_NEAR(notes[i].begin, expected[i].begin, 0.001) << phrase;
        EXPECT_NEAR(notes[i].end, expected[i].end, 0.001) << phrase;
    }
    EXPECT_NE(phrase.find("temporal=\"true\""), std::string::npos) << "the imported notes lie on the timeline\n" << phrase;
    EXPECT_TRUE(settled(state)) << state.report();
    keepShot(x, window, run, QStringLiteral("notes-files-midi-phrase.png"));
}

/// Opens the context menu at `at` and clicks its entry named `entry`; the entries as they showed go
/// to `shown` when given.
::testing::AssertionResult chooseFromContextMenu(X11Windows& x, ProgramRun& run, QPoint at, const QString& entry,
                                                 std::vector<AccessibleMenus::Entry>* shown = nullptr)
{
    std::string why;
    if (PointerMenus::chooseFromContextMenu(x, run, at, entry, shown, QStringLiteral("notes-context-menu"), &why))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << entry.toStdString() << ": " << why;
}

/// Whether the entry `name` among `shown` carries its check mark.
bool checkedEntry(const std::vector<AccessibleMenus::Entry>& shown, const QString& name)
{
    const std::optional<AccessibleMenus::Entry> entry = AccessibleMenus::named(shown, name);
    return entry && entry->checked;
}

TEST(ProgramNoteCommands, TheSliderContextMenuActsOnTheSliderUnderThePointer)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("note-context"));
    const QString signal = run.root() + QStringLiteral("/tones.wav");
    // The tone at 110 Hz lies below the sliders' lines; the first slider takes the left slot of the
    // pane and has two overtones (the swap makes its highest line the fundamental, with two undertones).
    ASSERT_TRUE(ProgramSliderRecord::writeTonesFile(
        signal,
        "<Harvelin releaseVersion=\"7\"><SliderData temporal=\"false\" numSliders=\"2\"><Sliders>"
        "<Note f=\"400.0\" o=\"2\" b=\"0.0\"/><Note f=\"600.0\" o=\"1\" b=\"1.0\" e=\"2.0\"/>"
        "</Sliders></SliderData></Harvelin>",
        110.0));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    run.start({signal}, true);
    const std::optional<ProgramSliderRecord::TonesWindow> tones = ProgramSliderRecord::waitForTonesWindow(x, run);
    ASSERT_TRUE(tones.has_value()) << run.diagnostics();
    const xcb_window_t window = tones->id;
    state.onFailure = [&](const QString& reason) { keepShot(x, window, run, QStringLiteral("notes-%1.png").arg(reason)); };
    // The slider is read only once the program has settled: after the opening the waveform's time
    // scale joins the layout and the panes above it shrink.
    ProgramState::Pane pane;
    const std::optional<Slider> slider = NoteSliderFacts::settledSlider(state, 1, 2, 60000, &pane);
    ASSERT_TRUE(slider.has_value()) << "the first slider's lines\n" << state.report() << "\n" << run.diagnostics();
    const std::optional<QPoint> onSlider = inThePause(*slider, pane);
    ASSERT_TRUE(onSlider.has_value()) << state.report();
    const std::string opened = waitForRecord(run, [](const std::string& r) { return fundamentals(r).size() == 2; }, 20000);
    ASSERT_EQ(fundamentals(opened), (std::vector<double>{400.0, 600.0})) << opened;
    keepShot(x, window, run, QStringLiteral("notes-context-opened.png"));
    X11Keys keys;

    // The menu's entries.
    const QString setFrequency = QStringLiteral("Set Frequency");
    const QString swapUndertone = QStringLiteral("Swap Undertone with Fundamental");
    const QString selectTimeRange = QStringLiteral("Select Time Range of This Slider");
    const QString lockLabel = QStringLiteral("Lock Label Format");
    // A chosen entry acts as its menu closes: once the menu is gone, its effect is there.
    const auto menuGone = [&] {
        return ProgramRun::waitUntil([&] { return x.popups([&](long pid) { return run.ownsPid(pid); }).empty(); }, 5000);
    };

    // ---- Select Time Range of This Slider: the first slider's span
    std::vector<AccessibleMenus::Entry> unlocked;
    ASSERT_TRUE(chooseFromContextMenu(x, run, *onSlider, selectTimeRange, &unlocked));
    EXPECT_FALSE(checkedEntry(unlocked, lockLabel)) << AccessibleMenus::names(unlocked);
    XdoTool::park(tones->away);
    ASSERT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) {
            return s.documents.size() == 1 && s.documents.front().facts.span(QStringLiteral("selection")).has_value();
        },
        10000, QStringLiteral("time-range")))
        << "the slider's time range is selected: " << state.report();
    EXPECT_TRUE(settled(state)) << state.report();
    keepShot(x, window, run, QStringLiteral("notes-context-time-range.png"));
    const ShownSelection::Times selected = ShownSelection::read(x, run, keys, window);
    // A slider fixed on screen spans its slot of the pane: from the pane's left edge (the signal's
    // start) to its right edge, read through the pane's time mapping.
    const double timeStart = pane.facts.number(QStringLiteral("time start"));
    const double secondsPerPixel =
        (pane.facts.number(QStringLiteral("time end")) - timeStart) / double(pane.rect.width());
    const double sliderEnd = timeStart + double(slider->right - pane.rect.left()) * secondsPerPixel;
    EXPECT_NEAR(selected.start, 0.0, 0.011);
    EXPECT_NEAR(selected.end, sliderEnd, 0.05);

    // ---- Lock Label Format: the entry is checked, and unchecked again by a second choice
    ASSERT_TRUE(chooseFromContextMenu(x, run, *onSlider, lockLabel));
    ASSERT_TRUE(menuGone());
    const std::vector<AccessibleMenus::Entry> locked = PointerMenus::contextMenuEntries(run, *onSlider);
    EXPECT_TRUE(checkedEntry(locked, lockLabel)) << "the entry shows its check: " << AccessibleMenus::names(locked);
    ASSERT_TRUE(chooseFromContextMenu(x, run, *onSlider, lockLabel));
    ASSERT_TRUE(menuGone());
    const std::vector<AccessibleMenus::Entry> unlockedAgain = PointerMenus::contextMenuEntries(run, *onSlider);
    EXPECT_FALSE(unlockedAgain.empty()) << "the menu opens again";
    EXPECT_FALSE(checkedEntry(unlockedAgain, lockLabel)) << "the check is gone";

    // ---- Set Frequency: the slider takes the typed pitch
    ASSERT_TRUE(chooseFromContextMenu(x, run, *onSlider, setFrequency));
    const std::optional<xcb_window_t> asked = waitForDialog(x, run, QStringLiteral("Set Frequency"), 10000);
    ASSERT_TRUE(asked.has_value()) << titles(x, run);
    ASSERT_TRUE(keys.focus(*asked)) << "the Set Frequency window takes the focus";
    XdoTool::keys({QStringLiteral("ctrl+a")});
    keys.type(*asked, QStringLiteral("500"));
    keys.press(*asked, QStringLiteral("Return"));
    const std::string moved =
        waitForRecord(run, [](const std::string& r) { return !fundamentals(r).empty() && fundamentals(r)[0] == 500.0; }, 20000);
    EXPECT_EQ(fundamentals(moved), (std::vector<double>{500.0, 600.0})) << moved;
    XdoTool::park(tones->away);
    EXPECT_TRUE(settled(state)) << state.report();
    keepShot(x, window, run, QStringLiteral("notes-context-frequency.png"));

    // ---- Swap Undertone with Fundamental: the first slider's series changes, the second stays.
    // The slider's line moved with its pitch: found again.
    const std::optional<Slider> again = NoteSliderFacts::settledSlider(state, 1, 2, 20000, &pane);
    ASSERT_TRUE(again.has_value() && again->fundamental == 500.0) << state.report();
    const std::optional<QPoint> onMoved = inThePause(*again, pane);
    ASSERT_TRUE(onMoved.has_value()) << state.report();
    ASSERT_TRUE(chooseFromContextMenu(x, run, *onMoved, swapUndertone));
    const std::string swapped = waitForRecord(run, [&](const std::string& r) { return firstNote(r) != firstNote(moved); }, 20000);
    EXPECT_EQ(fundamentals(swapped), (std::vector<double>{1500.0, 600.0})) << "the highest overtone is the fundamental\n"
                                                                         << swapped;
    EXPECT_NE(firstNote(swapped).find(" u=\"2\""), std::string::npos) << firstNote(swapped);
    XdoTool::park(tones->away);
    EXPECT_TRUE(settled(state)) << state.report();
    keepShot(x, window, run, QStringLiteral("notes-context-swapped.png"));
}

/// A point on a slider's lowest line in a pane, clear of its label: the middle of the longer part
/// of the line beside the label.
QPoint onLowestLineOf(const Slider& slider)
{
    const QRect label = slider.lines.front().label;
    int from = slider.left;
    int to = slider.right;
    if (!label.isEmpty() && label.right() >= from && label.left() <= to) {
        if (label.left() - from > to - label.right())
            to = label.left() - 1;
        else
            from = label.right() + 1;
    }
    return QPoint((from + to) / 2, slider.bottom());
}

TEST(ProgramNoteCommands, TheSpectrumsSliderMenuActsOnTheSliderUnderThePointer)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("note-spectrum-context"));
    const QString signal = run.root() + QStringLiteral("/tones.wav");
    // The first slider's lines (400, 800, 1200 Hz) run across the left half of the spectrum pane,
    // the second's (600, 1200 Hz) across its right half.
    ASSERT_TRUE(ProgramSliderRecord::writeTonesFile(
        signal,
        "<Harvelin releaseVersion=\"7\"><SliderData temporal=\"false\" numSliders=\"2\"><Sliders>"
        "<Note f=\"400.0\" o=\"2\" b=\"0.0\"/><Note f=\"600.0\" o=\"1\" b=\"1.0\" e=\"2.0\"/>"
        "</Sliders></SliderData></Harvelin>",
        110.0));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    run.start({signal}, true);
    const std::optional<ProgramSliderRecord::TonesWindow> tones = ProgramSliderRecord::waitForTonesWindow(x, run);
    ASSERT_TRUE(tones.has_value()) << run.diagnostics();
    const xcb_window_t window = tones->id;
    state.onFailure = [&](const QString& reason) { keepShot(x, window, run, QStringLiteral("notes-%1.png").arg(reason)); };
    const std::string opened = waitForRecord(run, [](const std::string& r) { return fundamentals(r).size() == 2; }, 20000);
    ASSERT_EQ(fundamentals(opened), (std::vector<double>{400.0, 600.0})) << opened;
    X11Keys keys;
    // The spectrum pane lies right of the spectrogram and draws the sliders' lines across it.
    const auto onLowestLine = [&]() -> std::optional<QPoint> {
        // Both panes draw the sliders once the program has settled; the spectrum may come later.
        const std::optional<Slider> slider =
            NoteSliderFacts::settledSlider(state, 1, 2, 30000, nullptr, QStringLiteral("Spectrum"));
        if (!slider)
            return std::nullopt;
        return onLowestLineOf(*slider);
    };
    std::optional<QPoint> onLine = onLowestLine();
    keepShot(x, window, run, QStringLiteral("notes-spectrum-opened.png"));
    ASSERT_TRUE(onLine.has_value()) << "the first slider's line in the spectrum pane";

    // The slider menu of the spectrum pane (the pane's own menu has other entries).
    const QString setFrequency = QStringLiteral("Set Frequency");
    const QString swapUndertone = QStringLiteral("Swap Undertone with Fundamental");
    const QString deleteSlider = QStringLiteral("Delete This Note Slider");
    std::vector<AccessibleMenus::Entry> menu;

    // ---- Set Frequency: the slider under the pointer takes the typed pitch
    ASSERT_TRUE(chooseFromContextMenu(x, run, *onLine, setFrequency, &menu));
    QStringList names;
    for (const AccessibleMenus::Entry& e : menu)
        names << e.name;
    EXPECT_EQ(names, (QStringList{setFrequency, swapUndertone, deleteSlider})) << "the slider menu of the spectrum pane";
    const std::optional<xcb_window_t> asked = waitForDialog(x, run, QStringLiteral("Set Frequency"), 10000);
    ASSERT_TRUE(asked.has_value()) << titles(x, run);
    ASSERT_TRUE(keys.focus(*asked)) << "the Set Frequency window takes the focus";
    XdoTool::keys({QStringLiteral("ctrl+a")});
    keys.type(*asked, QStringLiteral("500"));
    keys.press(*asked, QStringLiteral("Return"));
    const std::string moved =
        waitForRecord(run, [](const std::string& r) { return !fundamentals(r).empty() && fundamentals(r)[0] == 500.0; }, 20000);
    EXPECT_EQ(fundamentals(moved), (std::vector<double>{500.0, 600.0})) << moved;
    XdoTool::park(tones->away);
    EXPECT_TRUE(settled(state)) << state.report();

    // ---- Swap Undertone with Fundamental on the moved line: the highest overtone becomes the
    // fundamental, the lines stay where they are
    onLine = onLowestLine();
    keepShot(x, window, run, QStringLiteral("notes-spectrum-frequency.png"));
    ASSERT_TRUE(onLine.has_value()) << "the moved slider's line in the spectrum pane";
    ASSERT_TRUE(chooseFromContextMenu(x, run, *onLine, swapUndertone));
    const std::string swapped = waitForRecord(run, [&](const std::string& r) { return firstNote(r) != firstNote(moved); }, 20000);
    EXPECT_EQ(fundamentals(swapped), (std::vector<double>{1500.0, 600.0})) << swapped;
    EXPECT_NE(firstNote(swapped).find(" u=\"2\""), std::string::npos) << firstNote(swapped);
    XdoTool::park(tones->away);
    EXPECT_TRUE(settled(state)) << state.report();

    // ---- Delete This Note Slider: that slider goes, the other stays
    onLine = onLowestLine();
    ASSERT_TRUE(onLine.has_value()) << "the swapped slider's lowest line in the spectrum pane";
    ASSERT_TRUE(chooseFromContextMenu(x, run, *onLine, deleteSlider));
    const std::string deleted = waitForRecord(run, [](const std::string& r) { return fundamentals(r).size() == 1; }, 20000);
    EXPECT_EQ(fundamentals(deleted), (std::vector<double>{600.0})) << deleted;
    XdoTool::park(tones->away);
    EXPECT_TRUE(settled(state)) << state.report();
    keepShot(x, window, run, QStringLiteral("notes-spectrum-deleted.png"));
}

} // namespace ProgramNoteCommandsTest_detail
