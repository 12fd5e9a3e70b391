// Projects in the real program on the test display, driven by real input events: an MP3 made
// from the vibrato vowel is opened from the command line, cut and pasted with the mouse and the
// keyboard, given note sliders from a layout file, and saved by Ctrl+S -- kept as a project after
// the project-save notice, where the project dialog offers it (the recording's folder and name);
// a second Save writes the same folder without asking. Started again, File > Open Project reopens
// it, and Save As (its hotkey) writes a copy, named by the project dialog's remembered choices, of
// the reopened document: the same audio, sample for sample, and the same note sliders; the MP3 is
// never touched.
#include "ProgramAnalysisSettingsWalk.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include "Engine/filestore/SoundFile.h"
#include "XmlFind.h"
#include "platform/xml/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace ProgramProjectTest_detail {

using namespace ProgramWalk;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<short> samplesOf(const QString& path)
{
    SoundFile file;
    if (!file.open(path.toStdString(), SFM_READ))
        return {};
    std::vector<short> out(size_t(file.info.frames * file.info.channels));
    file.readf_short(out.data(), file.info.frames);
    file.close(false);
    return out;
}

/// The element `name` of a project.xml, as text.
std::string elementOf(const QString& projectFolder, const char* name)
{
    const XmlDocument document = XmlDocument::parse(bytesOf(projectFolder + QStringLiteral("/project.xml")).toStdString());
    const XmlElement element = document.root().findChild(name);
    if (!element)
        return {};
    XmlDocument copy("Copy");
    copy.root().appendCopy(element);
    return copy.toString();
}

TEST(ProgramProject, AnEditedMp3IsKeptAsAProjectAndReopensExactly)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")

    ProgramRun run(QStringLiteral("e2e-project"));
    run.accessible(); // the file dialog is read through the program's accessibility
    const QString documents = run.root() + QStringLiteral("/home/Documents");
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString mp3 = documents + QStringLiteral("/vibrato.mp3");
    ASSERT_EQ(ProgramWalk::encodeMp3(signalFolder + QStringLiteral("/vibrato.wav"), mp3), "");
    const QByteArray mp3Bytes = bytesOf(mp3);
    const QString layout = documents + QStringLiteral("/notes.hv");
    {
        QFile file(layout);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Harvelin releaseVersion=\"7\" build=\"10106\">"
                   "<SliderData temporal=\"true\" name=\"Sung\"><Notes>"
                   "<Note f=\"220.0\" o=\"5\" b=\"0.5\" e=\"1.5\"/><Note f=\"330.0\" o=\"3\" b=\"2.0\" e=\"3.0\"/>"
                   "</Notes></SliderData></Harvelin>\n");
    }
    const QString project = documents + QStringLiteral("/vibrato.lmproj");

    // ---- the first run: open, edit, save as a project, save again, quit
    // The program's own account of its document (length, cursor, selection, analysis) and of its
    // drawing.
    ProgramState& state = run.state();
    std::optional<xcb_window_t> window;
    state.onFailure = [&](const QString& reason) {
        if (window)
            keepShot(x, *window, run, QStringLiteral("project-%1-failed.png").arg(reason));
    };
    auto document = [](const ProgramState::Snapshot& s) {
        return s.documents.empty() ? ProgramState::Facts() : s.documents.front().facts;
    };
    QProcess& program = run.start({mp3}, true);
    window = waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("vibrato.mp3")); }, 90000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    // A drag while the program still analyses the opened file may not select (the cut then has
    // nothing to act on): the walk goes on once the file's document is shown, its analysis done and
    // the panes drawn.
    ASSERT_TRUE(state.settle(60000, QStringLiteral("vibrato.mp3"))) << "the program never settled\n" << state.report();
    const double opened = document(state.last()).number(QStringLiteral("duration"));
    X11Keys keys;
    std::optional<QRect> rect = x.rectOf(*window);
    ASSERT_TRUE(rect.has_value());

    // Cut a stretch selected with the mouse and paste it earlier.
    const int row = rect->top() + rect->height() * 55 / 100;
    x.grab(*window).save(run.root() + QStringLiteral("/opened.png"));
    ASSERT_TRUE(XdoTool::drag(QPoint(rect->left() + rect->width() * 35 / 100, row),
                              QPoint(rect->left() + rect->width() * 45 / 100, row)));
    ASSERT_TRUE(state.waitFor([&](const ProgramState::Snapshot& s) { return document(s).span(QStringLiteral("selection")).has_value(); },
                              10000, QStringLiteral("selection")))
        << "the drag selects\n" << state.report();
    const std::pair<double, double> selected = *document(state.last()).span(QStringLiteral("selection"));
    ASSERT_TRUE(state.settle()) << state.report();
    x.grab(*window).save(run.root() + QStringLiteral("/selected.png"));
    ASSERT_TRUE(menuEntry(x, run, keys, *window, "alt+e", {QStringLiteral("t")})); // Edit > Cut
    ASSERT_TRUE(waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("vibrato.mp3")) && t.contains(QLatin1Char('*')); }, 10000))
        << "the cut changed the document\n" << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(state.settle()) << state.report();
    x.grab(*window).save(run.root() + QStringLiteral("/cut.png"));
    // A click into the spectrogram a fifth of the way across puts the cursor before the cut
    // stretch (the menu is gone by then: a press outside an open menu only closes it).
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return x.popups(owns).empty(); }, 10000)) << "the menu stays open";
    const ProgramState::Pane* spectrogram =
        state.last().documents.empty() ? nullptr : state.last().documents.front().pane(QStringLiteral("Spectrogram"));
    ASSERT_NE(spectrogram, nullptr) << state.report();
    ASSERT_TRUE(XdoTool::click(QPoint(spectrogram->rect.left() + spectrogram->rect.width() / 5, row)));
    ASSERT_TRUE(state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            const double cursor = document(s).number(QStringLiteral("cursor"));
            return cursor > 0.0 && cursor < selected.first;
        },
        10000, QStringLiteral("cursor")))
        << "the click puts the cursor before the cut stretch\n" << state.report();
    ASSERT_TRUE(menuEntry(x, run, keys, *window, "alt+e", {QStringLiteral("p")})); // Edit > Paste
    // The pasted stretch makes the document as long as it was opened.
    ASSERT_TRUE(state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            return std::abs(document(s).number(QStringLiteral("duration")) - opened) < 0.0001;
        },
        10000, QStringLiteral("paste")))
        << "the paste gives back the cut stretch\n" << state.report();

    // Note sliders from a layout file: Notes > Load Note Slider Layout.
    std::optional<xcb_window_t> dialog;
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        ASSERT_TRUE(menuEntry(x, run, keys, *window, "alt+n", {QStringLiteral("l")})); // Notes > Load Note Slider Layout
        dialog = waitForDialog(x, run, QStringLiteral("Open"), 10000);
    }
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(answerFileDialog(keys, run.accessible(), *dialog, layout));
    // The layout's two sliders, at the file's fundamentals, drawn in the spectrogram.
    ASSERT_TRUE(state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            const ProgramState::Pane* pane = s.documents.empty() ? nullptr : s.documents.front().pane(QStringLiteral("Spectrogram"));
            return pane != nullptr && pane->facts.text(QStringLiteral("note sliders")) == QStringLiteral("1 2") &&
                   pane->facts.number(QStringLiteral("slider 1")) == 220.0 && pane->facts.number(QStringLiteral("slider 2")) == 330.0;
        },
        15000, QStringLiteral("sliders")))
        << "the layout file's sliders are shown\n" << state.report();

    // Save: the document must be a project; the notice comes first, then the folder is asked for.
    ASSERT_TRUE(menuEntry(x, run, keys, *window, "alt+f", {QStringLiteral("s")})); // File > Save
    const std::optional<xcb_window_t> notice = waitForDialog(x, run, QStringLiteral("Saving as a Project"), 15000);
    ASSERT_TRUE(notice.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(pressDefaultButton(keys, *notice)) << "the notice never took the keyboard focus";
    dialog = waitForDialog(x, run, QStringLiteral("Save Project As"), 15000);
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    // The project dialog offers the recording's folder and name; its default button saves there.
    keepShot(x, *dialog, run, QStringLiteral("project-save-dialog.png"));
    pressDefaultButton(keys, *dialog);
    window = waitForSaved(x, run, QStringLiteral("vibrato.lmproj"), 60000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(QFileInfo::exists(project + QStringLiteral("/project.xml")));
    ASSERT_TRUE(QFileInfo::exists(project + QStringLiteral("/media/audio.wav")));
    EXPECT_EQ(bytesOf(mp3), mp3Bytes) << "the MP3 stays untouched";
    EXPECT_NE(elementOf(project, "Sliders").find("220"), std::string::npos) << "the notes are in the project";
    EXPECT_NE(bytesOf(project + QStringLiteral("/project.xml")).indexOf("srcPath=\"" + mp3.toUtf8() + "\""), -1)
        << "the project remembers the MP3";

    // A second edit and Save: the same folder, without a notice or a dialog.
    const QByteArray firstXml = bytesOf(project + QStringLiteral("/project.xml"));
    ASSERT_TRUE(state.settle()) << "the program never settled\n" << state.report();
    ASSERT_TRUE(XdoTool::drag(QPoint(rect->left() + rect->width() * 60 / 100, row),
                              QPoint(rect->left() + rect->width() * 65 / 100, row)));
    ASSERT_TRUE(state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            const std::optional<std::pair<double, double>> span = document(s).span(QStringLiteral("selection"));
            return span && span->first > selected.second;
        },
        10000, QStringLiteral("second-selection")))
        << "the drag selects a later stretch\n" << state.report();
    ASSERT_TRUE(menuEntry(x, run, keys, *window, "alt+e", {QStringLiteral("t")}));
    ASSERT_TRUE(waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("vibrato.lmproj")) && t.contains(QLatin1Char('*')); }, 10000))
        << titles(x, run);
    ASSERT_TRUE(menuEntry(x, run, keys, *window, "alt+f", {QStringLiteral("s")}));
    window = waitForSaved(x, run, QStringLiteral("vibrato.lmproj"), 60000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    EXPECT_FALSE(waitForDialog(x, run, QStringLiteral("Save Project As"), 1000).has_value());
    EXPECT_NE(bytesOf(project + QStringLiteral("/project.xml")), firstXml) << "the second save wrote the folder";
    EXPECT_EQ(QDir(project).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("media"), QStringLiteral("project.xml")}));
    const std::vector<short> savedSamples = samplesOf(project + QStringLiteral("/media/audio.wav"));
    ASSERT_FALSE(savedSamples.empty());
    const std::string savedSliders = elementOf(project, "Sliders");
    const std::string savedPlacements = elementOf(project, "StreamPlacements");

    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(30000)) << "a saved project closes without asking\n" << run.diagnostics();
    EXPECT_EQ(program.exitCode(), 0);
    {
        QSettings stored(run.configFile(), QSettings::IniFormat);
        EXPECT_EQ(stored.value(QStringLiteral("mainwindow/sessionFiles")).toStringList(), QStringList{project});
        // The next run starts empty, so that the project comes back through Open Project.
        stored.setValue(QStringLiteral("mainwindow/sessionFiles"), QStringList());
        EXPECT_EQ(stored.value(QStringLiteral("saveProjectOutputFolder")).toStringList(), QStringList{documents});
    }
    // The project dialog's choices are kept in the settings file; the next Save As names the copy
    // from them instead of from the recording.
    {
        const QString settingsPath = run.dataFolder() + QStringLiteral("UserSettings.hv");
        XmlDocument settings = XmlDocument::parse(bytesOf(settingsPath).toStdString());
        XmlElement choices = findElement(settings.root(), "ProjectArchiveExport");
        ASSERT_FALSE(choices.isNull()) << bytesOf(settingsPath).toStdString();
        EXPECT_EQ(choices.findAttribute("exportPath").value(), documents.toStdString());
        EXPECT_EQ(choices.findAttribute("useRecordingFilename").value(), "true");
        choices.getOrCreateAttribute("useRecordingFilename").setValue("false");
        choices.getOrCreateAttribute("baseName").setValue("copy");
        QFile file(settingsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(settings.toString()));
    }

    // ---- the second run: File > Open Project, then Save As a copy of the reopened document
    QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
    QProcess& again = run.start({}, true);
    window = waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral(" - Lumarel")); }, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return s.documents.size() == 1; }, 90000,
                              QStringLiteral("new-recording")))
        << "the start makes a new recording\n" << state.report() << "\n" << run.diagnostics();
    dialog.reset();
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        // File > Open Project (the menu opens on New; Open Local File comes first).
        ASSERT_TRUE(menuEntry(x, run, keys, *window, "alt+f", {QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}));
        dialog = waitForDialog(x, run, QStringLiteral("Open Project"), 10000);
    }
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    // The dialog enters a folder it is given: the project.xml inside stands for the project.
    ASSERT_TRUE(answerFileDialog(keys, run.accessible(), *dialog, project + QStringLiteral("/project.xml")));
    window = waitForSaved(x, run, QStringLiteral("vibrato.lmproj"), 60000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();

    const QString copy = documents + QStringLiteral("/copy.lmproj");
    // Save As by its hotkey: the menu's letter "a" may open the dialog at once or only select the
    // entry, as the other entries with that letter are enabled or not, and a Return after it would
    // then answer the dialog.
    dialog.reset();
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        ASSERT_TRUE(keys.focus(*window));
        ASSERT_TRUE(keys.press(*window, QStringLiteral("ctrl+alt+s")));
        dialog = waitForDialog(x, run, QStringLiteral("Save Project As"), 15000);
    }
    ASSERT_TRUE(dialog.has_value()) << "Save As of a project asks for the folder, without the notice\n"
                                    << titles(x, run) << "\n" << run.diagnostics();
    keepShot(x, *dialog, run, QStringLiteral("project-save-as-dialog.png"));
    pressDefaultButton(keys, *dialog);
    window = waitForSaved(x, run, QStringLiteral("copy.lmproj"), 60000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();

    EXPECT_EQ(samplesOf(copy + QStringLiteral("/media/audio.wav")), savedSamples) << "the same audio, sample for sample";
    EXPECT_EQ(elementOf(copy, "Sliders"), savedSliders) << "the same note sliders";
    EXPECT_EQ(elementOf(copy, "StreamPlacements"), savedPlacements);
    EXPECT_EQ(bytesOf(mp3), mp3Bytes) << "the MP3 stays untouched";

    x.requestClose(*window);
    ASSERT_TRUE(again.waitForFinished(30000)) << run.diagnostics();
    EXPECT_EQ(again.exitCode(), 0);
}

} // namespace ProgramProjectTest_detail
