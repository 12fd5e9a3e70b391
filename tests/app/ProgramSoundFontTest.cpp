// The piano SoundFont at the real program's start on the test display. The program runs in a
// mount namespace of its own in which Debian's font folder (/usr/share/sounds/sf2) is empty where
// a case needs the font missing; the download address, size and digest are settings, pointed at a
// local server that offers Debian's small TimGM6mb font. Per case:
// - missing: the download window shows, the font lands in the per-user data folder, is verified
//   and the synthesizer is opened again with it; a key of the piano keyboard pressed with the
//   pointer then sounds its note through the program's speaker (a sound server of the test's own,
//   its monitor recorded);
// - short: a truncated copy in the data folder is removed and downloaded again;
// - intact (Debian's fonts present): nothing is fetched;
// - missing, in safe mode: nothing is fetched (the local server sees no request);
// - the server giving another file than the one announced (a cut copy): the download is refused
//   and deleted, the warning offers Retry and Cancel, and Cancel leaves no font behind. (A font
//   the synthesizer knows by its own size and digest is taken whatever the settings announce.)
#include "AccessibleTexts.h"
#include "PrivateSoundDevices.h"
#include "ProgramKeyboardPanes.h"
#include "PanePoints.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "engine/network/LocalHttpServer.h"
#include "common/MissingService.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace ProgramSoundFontTest_detail {

using namespace ProgramWalk;

const QString debianFolder = QStringLiteral("/usr/share/sounds/sf2");
const QString smallFont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");

/// Whether this machine can give a program a mount namespace with an empty font folder.
bool canHideFonts(const QString& empty)
{
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                                            QStringLiteral("mount --bind '%1' '%2' && test -z \"$(ls -A '%2')\"")
                                                .arg(empty, debianFolder)});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

QString sha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

/// The rectangle of the program's warning box once it shows: the window "Lumarel" with a Retry
/// button, read through the accessibility tree. The download window bears the same title and can
/// still be on screen when the refused fetch is seen, and keys meant for the warning would cancel
/// the download.
std::optional<QRect> shownWarning(AccessibleTexts& bus)
{
    for (const AccessibleTexts::Ref& root : bus.applications())
        for (const AccessibleTexts::Ref& top : bus.children(root)) {
            if (bus.nameOf(top) != QStringLiteral("Lumarel") || !bus.has(top, AccessibleTexts::State::showing))
                continue;
            std::vector<AccessibleTexts::Ref> below{top};
            for (std::size_t i = 0; i < below.size() && i < 200; ++i) {
                if (bus.nameOf(below[i]) == QStringLiteral("Retry"))
                    return bus.extentsOf(top);
                for (const AccessibleTexts::Ref& child : bus.children(below[i]))
                    below.push_back(child);
            }
        }
    return std::nullopt;
}

/// The piano keyboard of the document shown, in a snapshot; null without one.
const ProgramState::Pane* keyboardOf(const ProgramState::Snapshot& s)
{
    return s.documents.size() == 1 ? s.documents.front().pane(QStringLiteral("Keyboard")) : nullptr;
}

/// The SoundFont the piano's synthesizer was opened with, as the keyboard tells it; empty while
/// there is no keyboard.
QString fontOf(const ProgramState::Snapshot& s)
{
    const ProgramState::Pane* keyboard = keyboardOf(s);
    return keyboard != nullptr ? keyboard->facts.text(QStringLiteral("sound font")) : QString();
}

// A press held on A3 of the piano keyboard (the key at 220 Hz's row of its axis) sounds A3 through
// the program's speaker, recorded from its monitor; repeated while the synthesizer still loads the
// font (its first note can be lost on a loaded machine).
void expectKeyHeard(X11Windows& x, ProgramRun& run, xcb_window_t window, const PrivateSoundDevices& sound)
{
    using namespace ProgramKeyboardPanes;
    ProgramState& state = run.state();
    ASSERT_TRUE(state.settle(60000)) << "the window settles: " << state.report();
    const std::optional<QRect> placed = x.rectOf(window);
    ASSERT_TRUE(placed.has_value());
    const QPoint away = placed->topLeft() + QPoint(placed->width() - 10, placed->height() - 10);
    XdoTool::park(away);
    const ProgramState::Pane* keyboard = keyboardOf(state.last());
    ASSERT_NE(keyboard, nullptr) << state.report();
    const std::optional<int> row = PanePoints::rowOf(*keyboard, 220.0);
    ASSERT_TRUE(row.has_value()) << "220 Hz on the keyboard's axis: " << keyboard->description.toStdString();
    keepShot(x, window, run, QStringLiteral("soundfont-keys.png"));
    const QPoint a3(keyboard->rect.right() - 4, *row);
    Ear ear(sound.speaker + QStringLiteral(".monitor"), run.root() + QStringLiteral("/heard.raw"));
    ASSERT_TRUE(ear.started());
    std::vector<double> heard;
    const auto heardA3 = [&] {
        std::vector<double> levels;
        heard = frameFrequencies(ear.heard(), &levels);
        for (double f : heard)
            if (f > 0.0 && std::abs(cents(f, 220.0)) < 30.0)
                return true;
        return false;
    };
    // The note reaches the monitor through the synthesizer and the sound server a while after the
    // press: it is listened for until it sounds, and the key pressed again when it was lost.
    ProgramRun::waitUntil([&] {
        if (!XdoTool::run(hold(a3, "1.2")))
            return false;
        XdoTool::run(release);
        XdoTool::park(away);
        return ProgramRun::waitUntil(heardA3, 5000);
    }, 90000);
    EXPECT_TRUE(heardA3()) << heardText(heard) << "\n" << run.diagnostics();
}

TEST(ProgramSoundFont, MissingShortIntactAndWrongFontsAtTheStart)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    if (!QFileInfo(smallFont).isFile())
        SKIP_OR_FAIL_WITHOUT("timgm6mb-soundfont") << "Debian's TimGM6mb font is not installed";
    const QString empty = TestEnv::makeTempDir(QStringLiteral("no-fonts"));
    if (!canHideFonts(empty))
        GTEST_SKIP() << "no mount namespace for the program (unshare -m)";
    const QString www = TestEnv::makeTempDir(QStringLiteral("www"));
    ASSERT_TRUE(QFile::copy(smallFont, www + QStringLiteral("/TimGM6mb.sf2")));
    {
        QFile source(smallFont);
        QFile cut(www + QStringLiteral("/cut.sf2"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
        cut.write(source.read(source.size() - 4096));
    }
    LocalHttpServer server(www);
    ASSERT_TRUE(server.isRunning());
    const QString digest = sha256(smallFont);
    const qint64 size = QFileInfo(smallFont).size();

    struct Case
    {
        const char* name;
        bool hideDebianFonts;
        bool shortCopy;      ///< a truncated font in the data folder before the start
        bool wrongFile;      ///< the server gives a cut copy for the announced font
        bool downloads;      ///< a request reaches the server
        bool keptFont;       ///< the data folder holds the verified font at the end
        bool safeMode = false;
        bool playsNote = false; ///< a key pressed at the end is heard
    };
    const Case cases[] = {
        {"missing", true, false, false, true, true, false, true},
        {"short", true, true, false, true, true},
        {"intact", false, false, false, false, false},
        {"another file served, Retry then Cancel", true, false, true, true, false},
        {"missing, in safe mode", true, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run(QStringLiteral("soundfont"));
        {
            QDir().mkpath(QFileInfo(run.configFile()).absolutePath());
            QFile config(run.configFile());
            ASSERT_TRUE(config.open(QIODevice::WriteOnly));
            QTextStream out(&config);
            out << "[NetworkServices]\nSoundFontUrl="
                << server.url(c.wrongFile ? QStringLiteral("/files/cut.sf2") : QStringLiteral("/files/TimGM6mb.sf2"))
                << "\nSoundFontSize=" << size << "\nSoundFontSha256=" << digest << "\n";
        }
        const QString fontFolder = run.dataFolder() + QStringLiteral("SoundFont/");
        const QString font = fontFolder + QStringLiteral("FluidR3_GM.sf2");
        if (c.shortCopy) {
            ASSERT_TRUE(QDir().mkpath(fontFolder));
            QFile source(smallFont);
            QFile copy(font);
            ASSERT_TRUE(source.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly));
            copy.write(source.read(size / 2));
        }
        if (c.hideDebianFonts)
            run.setLauncher({QStringLiteral("unshare"), QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                             QStringLiteral("mount --bind '%1' '%2' && exec \"$@\"").arg(empty, debianFolder),
                             QStringLiteral("sh")});
        const auto fetches = [&] {
            QProcess curl;
            curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), server.url(QStringLiteral("/log"))});
            curl.waitForFinished(10000);
            return QString::fromUtf8(curl.readAllStandardOutput()).count(QStringLiteral(".sf2"));
        };
        const qsizetype fetchesBefore = fetches();
        // The program's speaker is a server of this case's own when the note is listened for.
        std::optional<PrivateSoundDevices> sound;
        if (c.playsNote) {
            sound.emplace();
            ASSERT_TRUE(sound->ok()) << "a sound server of the test's own";
        }
        // The warning is told from the download window by its Retry button; the font the
        // synthesizer takes is read from the keyboard's facts.
        ProgramState& state = run.state();
        ASSERT_TRUE(run.stateBusStarted()) << "a private bus for the program's accessibility";
        AccessibleTexts& bus = run.accessible();
        QProcess& program = run.start(c.safeMode ? QStringList{QStringLiteral("--safemode")} : QStringList{}, true);
        const auto mainWindow = [&] {
            return waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral(" - Lumarel")); }, 90000);
        };

        if (c.wrongFile) {
            // The refused download is followed by the warning, before the main window shows:
            // Retry (the default) fetches once more, Cancel ends it.
            X11Keys keys;
            for (int answer = 0; answer < 2; ++answer) {
                // The download window bears the program's name too: the warning is the window of
                // that name once the fetch has been made and refused.
                ASSERT_TRUE(ProgramRun::waitUntil([&] { return fetches() > fetchesBefore + answer; }, 60000))
                    << run.diagnostics();
                // The main window bears only the program's name until its document shows: the
                // warning is the small one, of the size of the window with the Retry button.
                std::optional<xcb_window_t> warning;
                ProgramRun::waitUntil([&] {
                    const std::optional<QRect> box = shownWarning(bus);
                    if (!box)
                        return false;
                    for (xcb_window_t w : x.topLevels())
                        if (x.titleOf(w) == QStringLiteral("Lumarel") && run.ownsPid(x.pidOf(w)) && x.viewable(w) &&
                            x.rectOf(w).value_or(QRect()).width() < 700 && x.rectOf(w).value_or(QRect()).width() > 0 &&
                            x.rectOf(w).value_or(QRect()).size() == box->size()) {
                            warning = w;
                            return true;
                        }
                    return false;
                }, 30000);
                ASSERT_TRUE(warning.has_value())
                    << (shownWarning(bus) ? "a window with Retry at another size\n" : "no window with Retry\n")
                    << titles(x, run) << "\n" << run.diagnostics();
                keepShot(x, *warning, run, QStringLiteral("soundfont-warning.png"));
                // A box can be on screen before it takes keys: the key is given again while the
                // box stays (it closes on the first one it takes).
                bool closed = false;
                for (int attempt = 0; attempt < 3 && !closed; ++attempt) {
                    if (!x.viewable(*warning)) {
                        closed = true; // the last key was taken late
                        break;
                    }
                    keys.focus(*warning);
                    XdoTool::keys({answer == 0 ? QStringLiteral("Return") : QStringLiteral("Escape")}); // Retry, Cancel
                    closed = ProgramRun::waitUntil([&] { return !x.viewable(*warning); }, 10000);
                }
                ASSERT_TRUE(closed) << "the warning closed";
            }
        }

        // The start goes on to the main window once the font is settled.
        const std::optional<xcb_window_t> window = mainWindow();
        ASSERT_TRUE(window.has_value()) << run.diagnostics();
        if (c.safeMode) {
            // The record of the mode the session runs in.
            EXPECT_TRUE(run.log().contains(QStringLiteral("Starting in Safe Mode."))) << run.diagnostics();
        } else if (c.downloads && c.keptFont) {
            EXPECT_TRUE(state.waitFor([&](const ProgramState::Snapshot& s) { return fontOf(s) == font; }, 60000,
                                      QStringLiteral("the downloaded font")))
                << "the synthesizer opened again with the downloaded font: " << state.report() << "\n"
                << run.diagnostics();
        } else if (!c.downloads) {
            // Once the font is taken no download is offered any more: the synthesizer has
            // Debian's.
            EXPECT_TRUE(state.waitFor(
                [&](const ProgramState::Snapshot& s) { return fontOf(s).startsWith(debianFolder + QLatin1Char('/')); },
                60000, QStringLiteral("Debian's font")))
                << state.report() << "\n" << run.diagnostics();
        }
        if (c.playsNote)
            expectKeyHeard(x, run, *window, *sound);
        // The start decides about the download before the document shows, unless the font is
        // still being checked then; in safe mode nothing is checked in the background, so the
        // document's window is the point after which no fetch can come.
        if (c.safeMode) {
            EXPECT_FALSE(run.log().contains(QStringLiteral("Sound font check continues in the background")))
                << run.diagnostics();
        }
        x.requestClose(*window);
        ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
        const qsizetype requests = fetches() - fetchesBefore;
        if (c.wrongFile)
            EXPECT_EQ(requests, 2) << "the first download and the retried one";
        else
            EXPECT_EQ(requests, c.downloads ? 1 : 0);
        EXPECT_EQ(QFileInfo::exists(font), c.keptFont);
        if (c.keptFont) {
            EXPECT_EQ(sha256(font), digest);
        }
        EXPECT_EQ(run.log().contains(QStringLiteral("Removing the broken soundfont")), c.shortCopy);
    }
}

} // namespace ProgramSoundFontTest_detail
