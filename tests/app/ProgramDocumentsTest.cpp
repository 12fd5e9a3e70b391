// Documents in the real program on the test display: a sound file named on the command line opens
// and is drawn in the main window; files dropped on the window open in name order; a new run's
// empty recording is named by date.
#include "FolderWatch.h"
#include "PrivateMounts.h"
#include "ProgramDocumentsPixels.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "X11Drop.h"
#include "X11Keys.h"
#include "X11Windows.h"

#include "Engine/filestore/SoundFile.h"
#include "common/MissingService.h"
#include "common/TestWav.h"

#include <QDir>
#include <QDate>
#include <QFileInfo>
#include <QSet>
#include <QSettings>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include <optional>
#include <csignal>
#include <vector>

namespace ProgramDocumentsTest_detail {

/// A 16-bit mono WAV of `seconds`: silence for the first `silentSeconds`, then a 220 Hz tone
/// with a few harmonics.
void writeVoiceWav(const QString& path, double seconds, double silentSeconds = 0.0)
{
    const int rate = 48000;
    ASSERT_TRUE(TestWav::write(path, {.rate = rate}, static_cast<int>(seconds * rate), [&](int i, int) {
        const double t = double(i) / rate;
        if (t < silentSeconds)
            return qint16(0);
        double v = 0.0;
        for (int h = 1; h <= 6; ++h)
            v += std::sin(2.0 * M_PI * 220.0 * h * t) / (h * h);
        return qint16(std::lrint(12000.0 * v));
    }));
}

/// Horizontal bands of the spectrogram pane at `pane` (in the shot): the groups of adjacent rows
/// with a run of at least 40 bright, coloured pixels (the default colour map is colourful). The
/// tone's harmonics give a group each; scale labels are too short, grid lines too dim and frame
/// lines too grey to count, and the pitch track makes a group or two at most.
int spectrogramBands(const QImage& shot, const QRect& pane)
{
    int bands = 0;
    bool inBand = false;
    const QRect area = pane.intersected(shot.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        int longest = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = shot.pixel(x, y);
            const int high = std::max({qRed(c), qGreen(c), qBlue(c)});
            const int low = std::min({qRed(c), qGreen(c), qBlue(c)});
            run = high >= 140 && high - low >= 60 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        const bool band = longest >= 40;
        bands += band && !inBand ? 1 : 0;
        inBand = band;
    }
    return bands;
}

/// The rectangle of the pane of `kind` of the only document shown, in the picture of the window
/// whose top left is at `origin` on the screen; nothing without it.
std::optional<QRect> paneInShot(const ProgramState::Snapshot& s, const QString& kind, QPoint origin)
{
    if (s.documents.size() != 1)
        return std::nullopt;
    const ProgramState::Pane* pane = s.documents.front().pane(kind);
    if (pane == nullptr || pane->rect.isEmpty())
        return std::nullopt;
    return pane->rect.translated(-origin);
}

std::optional<xcb_window_t> waitForTitle(X11Windows& x, const ProgramRun& run, const QString& title, int ms)
{
    std::optional<xcb_window_t> found;
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ProgramRun::waitUntil([&] {
        found = x.findViewable(title, owns);
        return found.has_value() && x.titleOf(*found) == title;
    }, ms);
    return found.has_value() && x.titleOf(*found) == title ? found : std::nullopt;
}

TEST(ProgramDocuments, AWavGivenOnTheCommandLineOpensAndIsDrawn)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    ProgramRun run(QStringLiteral("docs"));
    const QString wav = run.root() + QStringLiteral("/voice.wav");
    // Silence, then the tone: the drawn signal differs between the two halves of the time axis.
    writeVoiceWav(wav, 2.0, 1.0);
    ProgramState& state = run.state();
    QProcess& program = run.start({wav}, true);

    // The title names the document; the new recording of an empty start never appears.
    const std::optional<xcb_window_t> window = waitForTitle(x, run, QStringLiteral("voice.wav - Lumarel"), 60000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    const std::optional<QRect> placed = x.rectOf(*window);
    ASSERT_TRUE(placed.has_value());
    const QPoint origin = placed->topLeft();

    // The panes draw the file (scales, labels, the waveform): many colours where an empty window
    // shows a few flat ones. The picture once the file's analysis is done and drawn.
    ASSERT_TRUE(state.settle(60000, QStringLiteral("voice.wav"))) << state.report();
    QImage shot = x.grab(*window);
    shot.save(run.root() + QStringLiteral("/window.png"));
    if (qEnvironmentVariableIsSet("LUMAREL_DOC_PNG"))
        shot.save(qEnvironmentVariable("LUMAREL_DOC_PNG"));
    ASSERT_FALSE(shot.isNull());
    QSet<QRgb> seen;
    for (int y = 0; y < shot.height(); y += 3)
        for (int xx = 0; xx < shot.width(); xx += 3)
            seen.insert(shot.pixel(xx, y) & 0xf0f0f0u);
    EXPECT_GT(seen.size(), 20) << "the window shows no analysis of the file";
    EXPECT_GT(shot.width(), 400) << "the first start opens at a usable size";
    EXPECT_GT(shot.height(), 300);

    // The GPU window covers the document area (all of the width, most of the height) and draws
    // the panes into it: the time ruler's lane shows the signal as a band over the tone's half
    // and nothing over the silent half, and its time scale's ticks and labels lie below.
    ProgramDocumentsPixels pixels;
    std::optional<QRect> area = pixels.gpuWindow(*window);
    ASSERT_TRUE(area.has_value()) << "no GPU window in the main window";
    EXPECT_EQ(area->width(), shot.width());
    EXPECT_GT(area->height(), shot.height() * 2 / 3);
    const std::optional<QRect> ruler = paneInShot(state.last(), QStringLiteral("Time ruler"), origin);
    const std::optional<QRect> spectrogram = paneInShot(state.last(), QStringLiteral("Spectrogram"), origin);
    ASSERT_TRUE(ruler.has_value() && spectrogram.has_value()) << state.report();
    const std::vector<int> band = ProgramDocumentsPixels::signalBandRows(shot, *ruler, 0.0);
    ASSERT_GE(band.size(), 8u) << "no signal drawn in the time ruler; " << state.report();
    EXPECT_GE(ProgramDocumentsPixels::tickRows(shot, *area, band.back() + 3), 2) << "no time scale under the signal";

    // Above the time ruler, the spectrogram shows the tone's harmonics as separate bands.
    EXPECT_LT(spectrogram->bottom(), band.front()) << state.report();
    EXPECT_GE(spectrogramBands(shot, *spectrogram), 4) << "the spectrogram shows no harmonics; " << state.report();

    // A resize of the main window: the GPU window follows the document area and the panes are laid
    // out into its new size. The analysis keeps its frames per column, so the narrower view shows
    // the file only up to about three quarters of the time ruler: the band is checked up to 72 %.
    const QSize smaller(shot.width() - 240, shot.height() - 160);
    pixels.resize(*window, smaller.width(), smaller.height());
    ASSERT_TRUE(ProgramRun::waitUntil([&] {
        area = pixels.gpuWindow(*window);
        return area.has_value() && area->width() == smaller.width() && area->bottom() < smaller.height();
    }, 10000)) << "the GPU window did not follow the resize";
    std::optional<QRect> resized;
    ASSERT_TRUE(state.waitFor(
        [&](const ProgramState::Snapshot& s) {
            resized = paneInShot(s, QStringLiteral("Time ruler"), origin);
            return resized && resized->right() < smaller.width() && resized->bottom() < smaller.height() &&
                   resized->width() < ruler->width();
        },
        20000, QStringLiteral("resized")))
        << "the panes were not laid out into the new size: " << state.report();
    ASSERT_TRUE(state.settle(60000)) << state.report();
    resized = paneInShot(state.last(), QStringLiteral("Time ruler"), origin);
    ASSERT_TRUE(resized.has_value()) << state.report();
    shot = x.grab(*window);
    shot.save(run.root() + QStringLiteral("/window-smaller.png"));
    EXPECT_EQ(shot.size(), smaller);
    EXPECT_GE(ProgramDocumentsPixels::signalBandRows(shot, *resized, 0.0, 72).size(), 8u)
        << "the signal drawn in the narrower time ruler; " << state.report();

    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(30000)) << "an unchanged document closes without asking";
    EXPECT_EQ(program.exitCode(), 0);
    QSettings stored(run.configFile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("mainwindow/sessionFiles")).toStringList(), QStringList{wav});
    EXPECT_EQ(stored.value(QStringLiteral("recentFileList")).toStringList(), QStringList{wav});
}

TEST(ProgramDocuments, TwoDroppedFilesOpenInNameOrder)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    ProgramRun run(QStringLiteral("drop"));
    const QString a = run.root() + QStringLiteral("/a.wav");
    const QString b = run.root() + QStringLiteral("/b.wav");
    writeVoiceWav(a, 0.5);
    writeVoiceWav(b, 0.5);
    QProcess& program = run.start({}, true);
    const QString name = QStringLiteral("hv%1_01").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    const std::optional<xcb_window_t> window = waitForTitle(x, run, name + QStringLiteral(" - Lumarel"), 60000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();

    // Picked as b, a: opened as a, then b (each taking the place of the one before).
    X11Drop source;
    ASSERT_TRUE(source.drop(*window, {b, a}, 30000)) << run.diagnostics();
    ASSERT_TRUE(waitForTitle(x, run, QStringLiteral("b.wav - Lumarel"), 30000).has_value()) << run.diagnostics();
    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(30000));
    QSettings stored(run.configFile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("recentFileList")).toStringList(), (QStringList{b, a}))
        << "most recent first: a was opened before b";
}

/// Starts the program on the display with one file; its main window once its title names the file.
std::optional<xcb_window_t> startWith(X11Windows& x, ProgramRun& run, const QString& file, QProcess*& program)
{
    program = &run.start({file}, true);
    return waitForTitle(x, run, QFileInfo(file).fileName() + QStringLiteral(" - Lumarel"), 60000);
}

// A file dropped on the panes (the GPU window that covers most of the main window, here over the
// spectrogram) opens as one dropped on the window's frame does.
TEST(ProgramDocuments, AFileDroppedOnThePanesOpens)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    ProgramRun run(QStringLiteral("dropOnPanes"));
    const QString first = run.root() + QStringLiteral("/first.wav");
    const QString dropped = run.root() + QStringLiteral("/dropped.wav");
    for (const QString& path : {first, dropped})
        writeVoiceWav(path, 0.5);
    QProcess* program = nullptr;
    const std::optional<xcb_window_t> window = startWith(x, run, first, program);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ProgramDocumentsPixels pixels;
    std::optional<QRect> area;
    ASSERT_TRUE(ProgramRun::waitUntil([&] {
        area = pixels.gpuWindow(*window);
        return area.has_value() && area->height() > 200;
    }, 20000)) << "no GPU window in the main window";

    X11Drop source;
    const QPoint spectrogram(area->left() + area->width() / 3, area->top() + area->height() / 2);
    ASSERT_TRUE(source.drop(*window, {dropped}, 30000, spectrogram)) << "the drop was refused\n" << run.diagnostics();
    EXPECT_TRUE(waitForTitle(x, run, QStringLiteral("dropped.wav - Lumarel"), 30000).has_value()) << run.diagnostics();
    x.requestClose(*window);
    ASSERT_TRUE(program->waitForFinished(30000)) << run.diagnostics();
}

/// Every sample of a sound file as 16-bit values, as libsndfile reads it.
std::vector<short> samplesOf(const QString& path)
{
    SoundFile file;
    if (!file.open(path.toStdString(), SFM_READ))
        return {};
    std::vector<short> samples(static_cast<size_t>(file.info.frames * file.info.channels));
    samples.resize(static_cast<size_t>(file.readf_short(samples.data(), file.info.frames) * file.info.channels));
    return samples;
}

/// The program's message box or dialog with this title, once it shows.
std::optional<xcb_window_t> waitForDialog(X11Windows& x, const ProgramRun& run, const QString& title, int ms)
{
    std::optional<xcb_window_t> found;
    ProgramRun::waitUntil([&] {
        found = x.findViewable(title, [&](long pid) { return run.ownsPid(pid); });
        return found.has_value();
    }, ms);
    return found;
}

// Save As through the File menu and the save file dialog writes a FLAC that holds the WAV's
// samples, and the window takes the new name.
TEST(ProgramDocuments, SaveAsFlacKeepsTheSamples)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    ProgramRun run(QStringLiteral("saveas"));
    run.accessible(); // the file dialog is answered through the program's accessibility
    const QString wav = run.root() + QStringLiteral("/voice.wav");
    const QString flac = run.root() + QStringLiteral("/voice.flac");
    writeVoiceWav(wav, 1.0);
    QProcess* program = nullptr;
    const std::optional<xcb_window_t> window = startWith(x, run, wav, program);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();

    // File > Save As from the keyboard: the menu opens on New; Open Local File, Open Project and
    // Save As follow (Save is off while nothing changed).
    X11Keys keys;
    keys.focus(*window);
    for (const char* key : {"alt+f", "Down", "Down", "Down", "Return"})
        ASSERT_TRUE(keys.press(*window, QString::fromLatin1(key))) << key;
    const std::optional<xcb_window_t> dialog = waitForDialog(x, run, QStringLiteral("Save As"), 20000);
    ASSERT_TRUE(dialog.has_value()) << "Save As shows the save file dialog\n" << run.diagnostics();
    // The name field starts with the document's name in its folder: the new name replaces it.
    ASSERT_TRUE(ProgramWalk::answerFileDialog(keys, run.accessible(), *dialog, QStringLiteral("voice.flac"), false));
    if (!waitForTitle(x, run, QStringLiteral("voice.flac - Lumarel"), 30000).has_value()) {
        // What was on the screen instead (a message box, the crash reporter), kept for the report.
        QStringList shown;
        for (xcb_window_t top : x.topLevels())
            if (run.ownsPid(x.pidOf(top)) && !x.titleOf(top).isEmpty()) {
                shown << x.titleOf(top);
                x.grab(top).save(run.root() + QStringLiteral("/window-%1.png").arg(top));
            }
        FAIL() << "the title stayed; windows shown: " << shown.join(QStringLiteral(", ")).toStdString()
               << "; their pictures are in " << run.root().toStdString() << "\n" << run.diagnostics();
    }

    const std::vector<short> original = samplesOf(wav);
    ASSERT_EQ(original.size(), 48000u);
    EXPECT_EQ(samplesOf(flac), original) << "the FLAC holds the WAV's samples";

    // Saved: the close does not ask.
    x.requestClose(*window);
    ASSERT_TRUE(program->waitForFinished(30000)) << "a saved document closes without asking";
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_EQ(samplesOf(flac), original);
}

/// The texts of the labels of each of the program's windows titled `title`, one entry per
/// window (its labels joined by blank lines), read through its accessibility.
QStringList labelTextsOf(AccessibleTexts& bus, const QString& title)
{
    QStringList texts;
    for (const AccessibleTexts::Ref& root : bus.applications())
        for (const AccessibleTexts::Ref& top : bus.children(root)) {
            if (bus.nameOf(top) != title)
                continue;
            QStringList labels;
            for (const AccessibleTexts::Ref& child : bus.children(top))
                if (bus.roleOf(child) == QLatin1String("label") && !bus.nameOf(child).isEmpty())
                    labels << bus.nameOf(child);
            texts << labels.join(QStringLiteral("\n\n"));
        }
    return texts;
}

// A Save As that cannot write says why. Into a folder on a disk that fills up (a small tmpfs): the
// "Save Error" box gives the system's reason after the path, and the document keeps its name.
// Into a folder on a read-only disk: a box says that the folder cannot take the file and why,
// then the save file dialog comes back for another choice. Both disks exist only in the program's
// own mount namespace.
TEST(ProgramDocuments, AFailedSaveAsSaysWhy)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    if (!PrivateMounts::available())
        GTEST_SKIP() << "no mount namespace for the program here";
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "a full disk" : "a read-only disk");
        ProgramRun run(QStringLiteral("saveas-fails"));
        // The file dialog is answered, and the box read, through the program's accessibility.
        run.accessible();
        ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's accessibility is read on";
        const QString wav = run.root() + QStringLiteral("/voice.wav");
        writeVoiceWav(wav, 1.0);
        const QString folder = run.root() + QStringLiteral("/home/elsewhere");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/voice.wav");
        run.setLauncher(PrivateMounts::launcher(full ? PrivateMounts::smallDisk(QStringLiteral("LT_TARGET"), 32)
                                                     : PrivateMounts::readOnlyFolder(QStringLiteral("LT_TARGET"))));
        QProcess& program = run.start({wav}, true, [&](QProcessEnvironment& env) {
            env.insert(QStringLiteral("LT_TARGET"), folder);
        });
        const std::optional<xcb_window_t> window = waitForTitle(x, run, QStringLiteral("voice.wav - Lumarel"), 90000);
        ASSERT_TRUE(window.has_value()) << run.diagnostics();

        X11Keys keys;
        keys.focus(*window);
        ASSERT_TRUE(keys.press(*window, QStringLiteral("ctrl+alt+s")));
        std::optional<xcb_window_t> dialog = waitForDialog(x, run, QStringLiteral("Save As"), 30000);
        ASSERT_TRUE(dialog.has_value()) << run.diagnostics();
        ASSERT_TRUE(ProgramWalk::answerFileDialog(keys, run.accessible(), *dialog, target, false));

        // The box says why, as its labels read (the file dialog shares the read-only case's title,
        // so the box is the window of that title whose labels say it).
        const QString why = qt_error_string(full ? ENOSPC : EROFS);
        const QString said = full ? QStringLiteral("There was an error saving the file: %1\n\n%2").arg(target, why)
                                  : QStringLiteral("The file cannot be saved in the folder %1.\n\n%2").arg(folder, why);
        const QString boxTitle = full ? QStringLiteral("Save Error") : QStringLiteral("Save As");
        QStringList shown;
        EXPECT_TRUE(ProgramRun::waitUntil([&] {
            shown = labelTextsOf(run.accessible(), boxTitle);
            return std::any_of(shown.begin(), shown.end(), [&](const QString& t) { return t.contains(said); });
        }, 60000)) << "the box says " << shown.join(QStringLiteral(" | ")).toStdString() << "\n" << run.diagnostics();
        const std::optional<xcb_window_t> box = waitForDialog(x, run, boxTitle, 30000);
        ASSERT_TRUE(box.has_value()) << run.diagnostics();
        keys.focus(*box);
        keys.press(*box, QStringLiteral("Return"));
        if (!full) {
            // The save file dialog again, for another folder.
            ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.viewable(*box); }, 30000)) << "the box closes";
            dialog = waitForDialog(x, run, QStringLiteral("Save As"), 30000);
            ASSERT_TRUE(dialog.has_value()) << "the save file dialog comes back\n" << run.diagnostics();
            const auto dialogGone = [&] {
                return !x.findViewable(QStringLiteral("Save As"), [&](long pid) { return run.ownsPid(pid); }).has_value();
            };
            bool closed = false;
            for (int attempt = 0; attempt < 5 && !closed; ++attempt) {
                keys.focus(*dialog);
                keys.press(*dialog, QStringLiteral("Escape"));
                closed = ProgramRun::waitUntil(dialogGone, 4000);
            }
            ASSERT_TRUE(closed) << run.diagnostics();
        }
        EXPECT_TRUE(waitForTitle(x, run, QStringLiteral("voice.wav - Lumarel"), 30000).has_value())
            << "the document keeps its name";
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
        EXPECT_EQ(program.exitCode(), 0);
    }
}

// Save As by its hotkey Ctrl+Alt+S, sent as X key events: the save file dialog opens (Escape
// leaves it, and the unchanged document closes without asking).
TEST(ProgramDocuments, TheSaveAsHotkeyOpensTheSaveDialog)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    ProgramRun run(QStringLiteral("saveas-hotkey"));
    const QString wav = run.root() + QStringLiteral("/voice.wav");
    writeVoiceWav(wav, 1.0);
    QProcess* program = nullptr;
    const std::optional<xcb_window_t> window = startWith(x, run, wav, program);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();

    X11Keys keys;
    keys.focus(*window);
    ASSERT_TRUE(keys.press(*window, QStringLiteral("ctrl+alt+s")));
    const std::optional<xcb_window_t> dialog = waitForDialog(x, run, QStringLiteral("Save As"), 20000);
    ASSERT_TRUE(dialog.has_value()) << "Ctrl+Alt+S shows the save file dialog\n" << run.diagnostics();
    // A dialog is viewable before its widgets take keys: on a loaded machine an Escape sent at once
    // can reach it before its field has the focus, and is lost. Sent again until it closes.
    const auto dialogGone = [&] {
        return !x.findViewable(QStringLiteral("Save As"), [&](long pid) { return run.ownsPid(pid); }).has_value();
    };
    bool closed = false;
    for (int attempt = 0; attempt < 5 && !closed; ++attempt) {
        keys.focus(*dialog);
        keys.press(*dialog, QStringLiteral("Escape"));
        closed = ProgramRun::waitUntil(dialogGone, 4000);
    }
    ASSERT_TRUE(closed) << "Escape leaves the save file dialog\n" << run.diagnostics();
    x.requestClose(*window);
    ASSERT_TRUE(program->waitForFinished(30000)) << run.diagnostics();
    EXPECT_EQ(program->exitCode(), 0);
}

// A take started by --record records into a new recording, a modified document: closing the window
// asks before the take is lost, and "No" ends the program without saving. So also when the start
// opened a file first (named on the command line, or the last run's file reopened): an opened file
// takes no recording, so the take replaces it with a new recording, and the file stays as it was.
TEST(ProgramDocuments, AnAutomaticallyStartedTakeAsksBeforeClosing)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server to record from";
    enum class Start { Empty, FileOnCommandLine, LastRunsFile };
    const struct
    {
        const char* name;
        Start start;
    } cases[] = {
        {"an empty start", Start::Empty},
        {"a file named on the command line", Start::FileOnCommandLine},
        {"the last run's file reopened", Start::LastRunsFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run(QStringLiteral("record"));
        const QString wav = run.root() + QStringLiteral("/voice.wav");
        QStringList arguments{QStringLiteral("--record")};
        if (c.start != Start::Empty)
            writeVoiceWav(wav, 1.0);
        if (c.start == Start::FileOnCommandLine)
            arguments.append(wav);
        if (c.start == Start::LastRunsFile) {
            QSettings stored(run.configFile(), QSettings::IniFormat);
            stored.setValue(QStringLiteral("mainwindow/sessionFiles"), QStringList{wav});
        }
        const std::vector<short> original = c.start != Start::Empty ? samplesOf(wav) : std::vector<short>();

        ProgramState& state = run.state();
        ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
        QProcess& program = run.start(arguments, true);
        const QString name = QStringLiteral("hv%1_01").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        std::optional<xcb_window_t> window;
        ProgramRun::waitUntil([&] {
            window = x.findViewable(QStringLiteral("Lumarel"), [&](long pid) { return run.ownsPid(pid); });
            return window.has_value();
        }, 60000);
        ASSERT_TRUE(window.has_value()) << run.diagnostics();
        // The take runs: the one document is the new recording, and it grows.
        const auto recordingFor = [&](double seconds) {
            return [&, seconds](const ProgramState::Snapshot& s) {
                return s.documents.size() == 1 && s.documents.front().name.startsWith(name) &&
                       s.documents.front().facts.number(QStringLiteral("duration")) >= seconds;
            };
        };
        ASSERT_TRUE(state.waitFor(recordingFor(0.1), 30000, QStringLiteral("take-started")))
            << "the take starts by itself\n" << state.report() << "\n" << run.diagnostics();
        if (c.start != Start::Empty) {
            ASSERT_TRUE(run.log().contains(QStringLiteral("Opened file ") + wav)) << "the start opened the file\n"
                                                                                   << run.diagnostics();
        }
        EXPECT_TRUE(waitForTitle(x, run, name + QStringLiteral(" - Lumarel"), 20000).has_value())
            << "the take shows as the new recording; the title is " << x.titleOf(*window).toStdString();
        ASSERT_TRUE(state.waitFor(recordingFor(2.0), 40000, QStringLiteral("take-length")))
            << "a take of some length\n" << state.report();

        x.requestClose(*window);
        const std::optional<xcb_window_t> question = waitForDialog(x, run, QStringLiteral("Save Changes?"), 20000);
        if (!question.has_value()) {
            // The next case still runs (this run's program is ended with the run).
            ADD_FAILURE() << "the take is not dropped without asking\n" << run.diagnostics();
            continue;
        }
        EXPECT_EQ(program.state(), QProcess::Running);
        X11Keys keys;
        keys.focus(*question);
        keys.press(*question, QStringLiteral("n"));
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), 0);
        if (c.start != Start::Empty) {
            EXPECT_EQ(samplesOf(wav), original) << "the opened file is left as it was";
        }
    }
}

// Save As of a long file killed while the new copy is written: the hidden partial copy beside the
// target is gone once the program has started again, and the open file is as it was.
TEST(ProgramDocuments, AKillDuringASaveLeavesNoPartialCopyAfterTheNextStart)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    ProgramRun run(QStringLiteral("killsave"));
    run.accessible(); // the file dialog is answered through the program's accessibility
    const QString folder = run.root() + QStringLiteral("/music");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString wav = folder + QStringLiteral("/long.wav");
    writeVoiceWav(wav, 1800.0, 1799.0); // 165 MB: its copy takes long enough to be caught
    const QByteArray size = QByteArray::number(QFileInfo(wav).size());
    QProcess* program = nullptr;
    const std::optional<xcb_window_t> window = startWith(x, run, wav, program);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();

    X11Keys keys;
    keys.focus(*window);
    for (const char* key : {"alt+f", "Down", "Down", "Down", "Return"})
        ASSERT_TRUE(keys.press(*window, QString::fromLatin1(key))) << key;
    const std::optional<xcb_window_t> dialog = waitForDialog(x, run, QStringLiteral("Save As"), 20000);
    ASSERT_TRUE(dialog.has_value()) << run.diagnostics();
    ASSERT_TRUE(ProgramWalk::answerFileDialog(keys, run.accessible(), *dialog, QStringLiteral("copy.wav"), false));

    // The kill comes as soon as the partial copy holds some of the audio.
    const auto partials = [&] {
        return QDir(folder).entryList({QStringLiteral(".copy.wav.*")}, QDir::Files | QDir::Hidden);
    };
    QStringList seen;
    FolderWatch watch(folder);
    ASSERT_TRUE(watch.watching());
    watch.waitUntil([&] {
        seen = partials();
        return !seen.isEmpty() && QFileInfo(folder + QLatin1Char('/') + seen.front()).size() > 1000000;
    }, 60000);
    ::kill(static_cast<pid_t>(program->processId()), SIGKILL);
    // A process killed in the middle of large writes ends once the kernel has taken them back,
    // which a loaded machine can take a while over.
    ASSERT_TRUE(program->waitForFinished(60000)) << "the killed program ends\n" << run.diagnostics();
    ASSERT_EQ(partials().size(), 1) << "the kill came while the copy was written\n" << run.diagnostics();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/copy.wav")));

    // The next start removes it, and nothing else in the folder. (The first run's log goes, so
    // that the wait below sees the second run's.)
    QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
    run.start({}, true);
    EXPECT_TRUE(ProgramWalk::waitForTitle(
                    x, run, [](const QString& title) { return title.endsWith(QStringLiteral(" - Lumarel")); }, 60000)
                    .has_value())
        << "the next start shows its window\n" << run.diagnostics();
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return partials().isEmpty(); }, 30000))
        << "the partial copy outlived the next start\n" << run.diagnostics();
    // The removal is recorded for whoever reads the log.
    EXPECT_TRUE(run.waitForLog(QStringLiteral("Removed the partial copy '%1/%2'").arg(folder, seen.value(0)), 10000))
        << run.diagnostics();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("long.wav")});
    EXPECT_EQ(QByteArray::number(QFileInfo(wav).size()), size) << "the open file is as it was";
}

} // namespace ProgramDocumentsTest_detail
