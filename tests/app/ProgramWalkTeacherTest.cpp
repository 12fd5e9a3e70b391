// A voice teacher's walk through the real program on the test display, every step by real X input
// (the keyboard's menu mnemonics, the pointer's drags and clicks): a student's MP3 (the shared
// vibrato vowel: 220 Hz, 5.5 Hz and +-50 cents of vibrato, an unvoiced gap at 4.75-5.25 s) is
// opened from the command line; the note sliders are taken off the screen onto the timeline and one
// is inserted over a sung stretch; a later stretch is cut; the whole is normalized; the slider is
// exported as MIDI and the audio as FLAC; the work is kept as a project, the program quit and the
// project opened again, and a reference tone with vibrato is generated (a new recording: an opened
// document never takes new sound) and saved as a WAV.
//
// Every result is held against the known signal: the MIDI note is A3 within a few cents, over the
// selected stretch; the FLAC is the vowel with the cut's length taken out before the gap (which
// moves by exactly that much), its peak at full scale and its vibrato unchanged; the project holds
// the FLAC's audio; the generated tone is 3 s of 220 Hz with a vibrato of 5.5 Hz and +-50 cents.
//
// Left out: markers and their search (the program offers no way to add a marker or search them)
// and a picture of the view (Export Image has no handler): see the walks' notes.
//
// Screenshots (teacher-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR set,
// written there.
#include "AccessibleFind.h"
#include "DocumentHistory.h"
#include "PointerMenus.h"
#include "PrivateSoundDevices.h"
#include "ProgramEndToEndSound.h"
#include "AlignmentPixels.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/MissingService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace ProgramWalkTeacherTest_detail {

using namespace ProgramWalk;

constexpr double gapStart = 4.75; // the vowel's unvoiced gap, seconds
constexpr double gapLength = 0.5;
constexpr double vowelSeconds = 10.0;

/// The vibrato of a stretch is the vowel's: 220 Hz, 5.5 Hz, +-50 cents.
void expectTheVowelsVibrato(const Vibrato& v, const char* where)
{
    EXPECT_GT(v.voicedFrames, 50) << where;
    EXPECT_NEAR(v.centreHz, 220.0, 2.0) << where;
    EXPECT_NEAR(v.rateHz, 5.5, 0.3) << where;
    EXPECT_NEAR(v.extentCents, 50.0, 8.0) << where;
}

TEST(ProgramWalkTeacher, AStudentsMp3IsEditedExportedKeptAsAProjectAndGivenAReferenceTone)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")
    // A sound server of the walk's own: the generated tone starts playing, and no other test hears it.
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";

    ProgramRun run(QStringLiteral("walk-teacher"));
    run.accessible(); // the file dialog is read through the program's accessibility
    const QString documents = run.root() + QStringLiteral("/home/Documents");
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString mp3 = documents + QStringLiteral("/student.mp3");
    ASSERT_EQ(ProgramWalk::encodeMp3(signalFolder + QStringLiteral("/vibrato.wav"), mp3), "");
    // "Open folder on export" hands the folder to the desktop: a stand-in opener notes it.
    const QString tools = run.root() + QStringLiteral("/tools");
    const QString opened = run.root() + QStringLiteral("/opened.txt");
    ASSERT_TRUE(QDir().mkpath(tools));
    {
        QFile opener(tools + QStringLiteral("/xdg-open"));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(opened).toUtf8());
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    auto withOpener = [&](QProcessEnvironment& env) {
        env.insert(QStringLiteral("PATH"), tools + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    };

    // ---- open the student's MP3
    // The program's own account of its document (selection, analysis) and of its drawing.
    ProgramState& state = run.state();
    std::optional<xcb_window_t> window;
    state.onFailure = [&](const QString& reason) {
        if (window)
            keepShot(x, *window, run, QStringLiteral("teacher-%1-failed.png").arg(reason));
    };
    // The selection the document has now; nothing when it has none (or no document is shown).
    auto selection = [&](const ProgramState::Snapshot& s) -> std::optional<std::pair<double, double>> {
        return s.documents.empty() ? std::nullopt : s.documents.front().facts.span(QStringLiteral("selection"));
    };
    QProcess& program = run.start({mp3}, true, withOpener);
    window = waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("student.mp3")); }, 90000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    // A drag while the program still analyses the file may not select.
    ASSERT_TRUE(state.settle(60000, QStringLiteral("student.mp3"))) << state.report() << "\n" << run.diagnostics();
    X11Keys keys;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    keepShot(x, *window, run, QStringLiteral("teacher-opened.png"));
    // Points of the spectrogram (which shows the whole 10 s at first) at a time, across its middle,
    // where the program's state places them.
    const ProgramState::Pane* spectrogram =
        state.last().documents.empty() ? nullptr : state.last().documents.front().pane(QStringLiteral("Spectrogram"));
    ASSERT_NE(spectrogram, nullptr) << state.report();
    const QRect spectrogramRect = spectrogram->rect;
    const AlignmentPixels::TimeAxis timeAxis = AlignmentPixels::TimeAxis::of(*spectrogram, QPoint());
    ASSERT_TRUE(timeAxis.found && timeAxis.horizontal) << state.report();
    auto at = [&](double seconds) {
        return QPoint(int(std::lround(timeAxis.coordinateOf(seconds))), spectrogramRect.center().y());
    };
    // The edits each take one step of the document's history; its facts name the edit Undo
    // would take back.
    const auto historyFact = [](const ProgramState::Snapshot& s, const char* key) {
        return s.documents.size() == 1 ? s.documents.front().facts.text(QString::fromLatin1(key)) : QString();
    };
    const auto edited = [&](const char* command, double stepsBefore) {
        return state.waitFor(
            [&](const ProgramState::Snapshot& s) {
                return historyFact(s, "history steps").toDouble() > stepsBefore &&
                       DocumentHistory::names(historyFact(s, "undo"), QString::fromLatin1(command));
            },
            15000, QString::fromLatin1(command));
    };

    // ---- a note slider on the timeline over a sung stretch (about 1.2-2.8 s)
    ASSERT_TRUE(menuEntry(x, run, keys, *window, "alt+n", {QStringLiteral("i")})); // Notes > Pin Note Sliders to Screen (off)
    // The drag goes to the panes once the menu is gone (a press outside an open menu only closes
    // it) and the panes are drawn as the sliders now lie.
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return x.popups(owns).empty(); }, 10000)) << "the menu stays open";
    ASSERT_TRUE(state.settle()) << state.report();
    ASSERT_TRUE(XdoTool::drag(at(1.25), at(2.75)));
    ASSERT_TRUE(state.waitFor([&](const ProgramState::Snapshot& s) { return selection(s).has_value(); }, 10000,
                              QStringLiteral("slider-selection")))
        << "the drag selects\n" << state.report();
    const std::pair<double, double> sliderSpan = *selection(state.last());
    double steps = historyFact(state.last(), "history steps").toDouble();
    ASSERT_TRUE(menuEntry(x, run, keys, *window, "alt+n", {QStringLiteral("n")})); // Insert Note Slider at Selection
    ASSERT_TRUE(edited("Insert note slider", steps)) << state.report();

    // ---- cut a later stretch (about 3.3-4.1 s, before the gap)
    ASSERT_TRUE(XdoTool::drag(at(3.3), at(4.1)));
    ASSERT_TRUE(state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            const std::optional<std::pair<double, double>> span = selection(s);
            return span && span->first > sliderSpan.second;
        },
        10000, QStringLiteral("cut-selection")))
        << "the drag selects a later stretch\n" << state.report();
    steps = historyFact(state.last(), "history steps").toDouble();
    ASSERT_TRUE(menuEntry(x, run, keys, *window, "alt+e", {QStringLiteral("t")})); // Edit > Cut
    ASSERT_TRUE(edited("Cut", steps)) << state.report();
    ASSERT_TRUE(waitForChanged(x, run, QStringLiteral("student.mp3"), 10000).has_value()) << titles(x, run);

    // ---- normalize the whole to its loudest level (the dialog's first choice)
    std::optional<xcb_window_t> dialog =
        menuDialog(x, run, keys, *window, "alt+e", {QStringLiteral("n")}, QStringLiteral("Normalize"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    steps = historyFact(state.read(), "history steps").toDouble();
    ASSERT_TRUE(pressDefaultButton(keys, *dialog)) << "the dialog never took the keyboard focus";
    ASSERT_TRUE(edited("Normalize", steps)) << state.report();
    ASSERT_TRUE(state.settle()) << state.report();
    keepShot(x, *window, run, QStringLiteral("teacher-edited.png"));

    // ---- the note slider as MIDI: the file is asked for first, then the export's choices
    const QString midi = documents + QStringLiteral("/lesson.mid");
    dialog = menuDialog(x, run, keys, *window, "alt+n", {QStringLiteral("x")}, QStringLiteral("Save"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(answerFileDialog(keys, run.accessible(), *dialog, midi));
    const std::optional<xcb_window_t> midiChoices = waitForDialog(x, run, QStringLiteral("Export Midi File"), 10000);
    ASSERT_TRUE(midiChoices.has_value()) << titles(x, run);
    ASSERT_TRUE(pressDefaultButton(keys, *midiChoices)) << "the dialog never took the keyboard focus";
    // The file in place, and the choices gone with the export done.
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return QFileInfo(midi).size() > 0 && !x.viewable(*midiChoices); }, 15000))
        << "no MIDI file: " << titles(x, run) << "\n" << run.diagnostics();

    // ---- the audio as FLAC: the export window offers the recording's folder and name as FLAC;
    // the teacher types a name of her own (the suffix stays) and exports.
    const QString flac = documents + QStringLiteral("/lesson.flac");
    dialog = menuDialog(x, run, keys, *window, "alt+f", {QStringLiteral("u")}, QStringLiteral("Export Audio"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    keepShot(x, *dialog, run, QStringLiteral("teacher-export-audio.png"));
    ASSERT_TRUE(keys.focus(*dialog)) << "the export window never took the keyboard focus";
    keys.type(*dialog, QStringLiteral("lesson"));
    keys.press(*dialog, QStringLiteral("Return"));
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return QFileInfo(flac).size() > 0; }, 20000))
        << "no FLAC: " << titles(x, run) << "\n" << run.diagnostics();
    // The writer renames its finished file into place; the walk goes on once the window is gone.
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.viewable(*dialog); }, 20000)) << titles(x, run);

    // ---- kept as a project: the MP3 cannot take the edits, so Save tells so and asks for a folder;
    // the project dialog offers the recording's folder and name, taken as they are
    const QString project = documents + QStringLiteral("/student.lmproj");
    dialog = menuDialog(x, run, keys, *window, "alt+f", {QStringLiteral("s")}, QStringLiteral("Saving as a Project"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(pressDefaultButton(keys, *dialog)) << "the notice never took the keyboard focus";
    dialog = waitForDialog(x, run, QStringLiteral("Save Project As"), 15000);
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    keepShot(x, *dialog, run, QStringLiteral("teacher-project-dialog.png"));
    pressDefaultButton(keys, *dialog);
    window = waitForSaved(x, run, QStringLiteral("student.lmproj"), 60000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();

    const std::optional<ProgramEndToEndSound::Samples> kept =
        ProgramEndToEndSound::read(project + QStringLiteral("/media/audio.wav"));
    ASSERT_TRUE(kept.has_value()) << "the project keeps its audio";
    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(30000)) << "a saved project closes without asking\n" << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);

    // ---- the exports against the known signal
    const std::optional<std::vector<MidiNote>> notes = midiNotes([&] {
        QFile file(midi);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }());
    ASSERT_TRUE(notes.has_value()) << "the MIDI file parses";
    ASSERT_EQ(notes->size(), 1u) << "one slider, one note";
    const MidiNote& note = notes->front();
    EXPECT_EQ(note.key, 57) << "A3, the vowel's 220 Hz";
    EXPECT_LT(std::abs(note.bend) * 200.0 / 8191.0, 15.0) << "within 15 cents of A3: bend " << note.bend;
    EXPECT_GT(note.on, 0.9) << "the note starts where the selection did";
    EXPECT_LT(note.on, 1.6);
    EXPECT_GT(note.off - note.on, 1.0) << "and lasts as long";
    EXPECT_LT(note.off - note.on, 2.2);

    const std::optional<ProgramEndToEndSound::Samples> exported = ProgramEndToEndSound::read(flac);
    ASSERT_TRUE(exported.has_value()) << flac.toStdString();
    EXPECT_EQ(exported->format & SF_FORMAT_TYPEMASK, SF_FORMAT_FLAC);
    ASSERT_EQ(exported->channels, 1);
    ASSERT_EQ(exported->rate, 44100);
    const double exportedSeconds = double(exported->values.size()) / exported->rate;
    const std::vector<Stretch> quiet = quietStretches(exported->values, exported->rate, 25.0);
    ASSERT_EQ(quiet.size(), 1u) << "the vowel's gap, and nothing else, is quiet";
    EXPECT_NEAR(quiet.front().to - quiet.front().from, gapLength, 0.03) << "the cut left the gap whole";
    const double cut = gapStart - quiet.front().from;
    EXPECT_GT(cut, 0.4) << "the cut before the gap moved it earlier";
    EXPECT_LT(cut, 1.5);
    EXPECT_NEAR(exportedSeconds, vowelSeconds - cut, 0.03) << "the file is shorter by what the gap moved";
    EXPECT_NEAR(peakDb(exported->values), 0.0, 0.05) << "normalized to full scale";
    const std::vector<PitchPoint> track = pitchTrack(exported->values, exported->rate, 150.0, 300.0);
    expectTheVowelsVibrato(vibratoOf(track, 0.2, quiet.front().from - 0.1), "before the gap");
    expectTheVowelsVibrato(vibratoOf(track, quiet.front().to + 0.1, exportedSeconds - 0.2), "after the gap");
    ASSERT_EQ(kept->values.size(), exported->values.size()) << "the project holds what the FLAC holds";
    double largest = 0.0;
    for (size_t i = 0; i < kept->values.size(); ++i)
        largest = std::max(largest, double(std::abs(kept->values[i] - exported->values[i])));
    EXPECT_LT(largest, 1.0 / 32768.0) << "the project holds what the FLAC holds";
    {
        QFile file(opened);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the export showed its folder";
        EXPECT_TRUE(file.readAll().contains(documents.toUtf8())) << "the folder of the FLAC";
    }

    // ---- the project opened again (the session starts empty, so the teacher opens it herself)
    {
        QSettings stored(run.configFile(), QSettings::IniFormat);
        EXPECT_EQ(stored.value(QStringLiteral("mainwindow/sessionFiles")).toStringList(), QStringList{project});
        stored.setValue(QStringLiteral("mainwindow/sessionFiles"), QStringList());
    }
    QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
    QProcess& again = run.start({}, true, withOpener);
    window = waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral(" - Lumarel")); }, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return s.documents.size() == 1; }, 90000,
                              QStringLiteral("new-recording")))
        << "the start makes a new recording\n" << state.report() << "\n" << run.diagnostics();
    // File > Open Project (the menu opens on New; Open Local File comes first).
    dialog = menuDialog(x, run, keys, *window, "alt+f",
                        {QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")},
                        QStringLiteral("Open Project"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(answerFileDialog(keys, run.accessible(), *dialog, project + QStringLiteral("/project.xml")));
    window = waitForSaved(x, run, QStringLiteral("student.lmproj"), 60000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(state.settle()) << state.report();
    keepShot(x, *window, run, QStringLiteral("teacher-reopened.png"));

    // ---- a reference tone with vibrato: the sound generator's "Vibrato tone", generated with live
    // playback off.
    std::optional<xcb_window_t> generator;
    for (int attempt = 0; attempt < 3 && !generator; ++attempt) {
        keys.focus(*window);
        XdoTool::keys({QStringLiteral("Escape"), QStringLiteral("g")});
        generator = waitForDialog(x, run, QStringLiteral("Generate Sound"), 10000);
    }
    ASSERT_TRUE(generator.has_value()) << "G opens the sound generator\n" << titles(x, run);
    // Its controls where its accessibility places them, once they are shown. Without a window
    // manager the tool window stays where the main window may cover it: each grab raises it
    // before the pointer goes there.
    AccessibleTexts& bus = run.accessible();
    const QString generatorTitle = QStringLiteral("Generate Sound");
    const auto controlRect = [&](const QString& role, const QString& name) {
        std::optional<QRect> at;
        ProgramRun::waitUntil(
            [&] { return (at = AccessibleFind::shownRect(bus, generatorTitle, role, name)).has_value(); }, 10000);
        return at;
    };
    const auto clickControl = [&](const QString& role, const QString& name) {
        const std::optional<QRect> at = controlRect(role, name);
        x.grab(*generator);
        return at.has_value() && XdoTool::click(at->center());
    };
    const std::optional<QRect> profiles = controlRect(QStringLiteral("combo box"), QStringLiteral("Saved Profiles"));
    ASSERT_TRUE(profiles.has_value()) << "the profile list";
    x.grab(*generator);
    ASSERT_TRUE(XdoTool::click(profiles->center()));
    const std::optional<std::pair<xcb_window_t, QRect>> list = PointerMenus::waitForPopup(x, run, 10000);
    ASSERT_TRUE(list.has_value()) << "the list opens";
    // "Vibrato tone", a preset indented under its heading, once the open list places it.
    std::optional<QRect> vibrato;
    ASSERT_TRUE(ProgramRun::waitUntil([&] {
        for (const AccessibleFind::Shown& item : AccessibleFind::allOfRole(bus, generatorTitle, QStringLiteral("list item")))
            if (item.name.trimmed() == QStringLiteral("Vibrato tone") && list->second.contains(item.rect.center()))
                vibrato = item.rect;
        return vibrato.has_value();
    }, 10000)) << "the list shows the Vibrato tone";
    ASSERT_TRUE(XdoTool::click(vibrato->center()));
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.findPopup(owns).has_value(); }, 10000)) << "the list closes";
    // Live playback off: the box seen unchecked before Generate.
    ASSERT_TRUE(clickControl(QStringLiteral("check box"), QStringLiteral("live playback")));
    constexpr int checkedState = 4; // AT-SPI's "checked"
    ASSERT_TRUE(ProgramRun::waitUntil([&] {
        const std::optional<AccessibleTexts::Ref> box = AccessibleFind::find(bus, generatorTitle, [&](const auto& ref) {
            return bus.roleOf(ref) == QStringLiteral("check box") && bus.nameOf(ref) == QStringLiteral("live playback");
        });
        const std::optional<quint64> states = box ? bus.statesOf(*box) : std::nullopt;
        return states && ((*states >> checkedState) & 1U) == 0;
    }, 10000)) << "live playback is off";
    keepShot(x, *generator, run, QStringLiteral("teacher-sound-generator.png"));
    steps = historyFact(state.read(), "history steps").toDouble();
    // With live playback off, the button that started the live tone generates it.
    ASSERT_TRUE(clickControl(QStringLiteral("push button"), QStringLiteral("Generate")));
    ASSERT_TRUE(edited("Insert generated sound at", steps))
        << "Generate made the tone\n" << titles(x, run) << "\n" << state.report();
    // The tone is in its document once the command ran; it plays back (the cursor moves, the
    // panes are drawn anew all the while) until the save below stops it. The picture once the
    // document holds the tone and its analysis is done.
    ASSERT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) {
            return s.documents.size() == 1 && s.documents.front().analysisDone() &&
                   std::abs(s.documents.front().facts.number(QStringLiteral("duration")) - 3.0) < 0.01;
        },
        15000, QStringLiteral("tone")))
        << state.report();
    keepShot(x, *window, run, QStringLiteral("teacher-tone.png"));
    // An opened document never takes new sound: the tone is a new recording of its own, which
    // File > Save asks a name for (Open Local File, Open Project and Save come first).
    const QString reference = documents + QStringLiteral("/reference.wav");
    dialog = menuDialog(x, run, keys, *window, "alt+f", {QStringLiteral("s")}, QStringLiteral("Save As"));
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(answerFileDialog(keys, run.accessible(), *dialog, reference));
    window = waitForSaved(x, run, QStringLiteral("reference.wav"), 60000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();

    const std::optional<ProgramEndToEndSound::Samples> tone = ProgramEndToEndSound::read(reference);
    ASSERT_TRUE(tone.has_value());
    ASSERT_EQ(tone->channels, 1);
    const double toneSeconds = double(tone->values.size()) / tone->rate;
    EXPECT_NEAR(toneSeconds, 3.0, 0.01) << "the profile's 3 s";
    EXPECT_GT(peakDb(tone->values), -20.0) << "the tone is heard";
    const Vibrato v = vibratoOf(pitchTrack(tone->values, tone->rate, 150.0, 300.0), 0.2, toneSeconds - 0.2);
    EXPECT_GT(v.voicedFrames, 200);
    EXPECT_NEAR(v.centreHz, 220.0, 2.0);
    EXPECT_NEAR(v.rateHz, 5.5, 0.3);
    EXPECT_NEAR(v.extentCents, 50.0, 8.0);

    x.requestClose(*window);
    ASSERT_TRUE(again.waitForFinished(30000)) << run.diagnostics();
    EXPECT_EQ(again.exitCode(), 0);
}

} // namespace ProgramWalkTeacherTest_detail
