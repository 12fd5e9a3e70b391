// The real program given files that are no sound files as a careless or unlucky user gives them:
// a named pipe on the command line, chosen in File > Open, standing where a crashed run's
// document was, or in the place of a project's project.xml never holds the window (or the first
// SIGTERM) in its open; the error box says why, and the log line says it on one line. (Lock files
// left in the way: ProgramLockFilesTest.)
#include "MessageBoxText.h"
#include "ProcessMemory.h"
#include "ProgramDatabase.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "SettingsEdit.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include "common/PipeRescue.h"
#include "engine/StoreFileTestSupport.h"
#include "common/TestWav.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteStatement.h"
#include "common/MissingService.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <csignal>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace ProgramOddFilesTest_detail {

// Each walk runs on the test display, with SIGTERM at its default (the program started inherits
// it, and the walks end the program by it), and starts its program in a run of its own.
class ProgramOddFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
        ::signal(SIGTERM, SIG_DFL);
    }

    /// A new run named after `hint` (the one before it ends).
    ProgramRun& newRun(const QString& hint)
    {
        m_run.reset();
        return m_run.emplace(hint);
    }

    X11Windows x;

private:
    std::optional<ProgramRun> m_run;
};

// The program ends on the first SIGTERM, and the pipe was never waited on.
void expectEndsOnSigtermWithoutWaitingOn(PipeRescue& pipe, QProcess& program, const ProgramRun& run)
{
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(30000)) << "the first SIGTERM ends the program\n" << run.diagnostics();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    pipe.finish();
    EXPECT_FALSE(pipe.rescued()) << "the program waited in the open of the pipe";
}

TEST_F(ProgramOddFiles, APipeOnTheCommandLineHoldsNeitherTheWindowNorTheFirstSigterm)
{
    ProgramRun& run = newRun(QStringLiteral("pipe"));
    const QString pipePath = run.root() + QStringLiteral("/home/pipe.wav");
    // Generous: the program's start-up on a loaded machine comes first; an open that waits on the
    // pipe is released only after this, and then counts as the fault.
    PipeRescue pipe(pipePath, 90000);
    ASSERT_TRUE(pipe.made());

    QProcess& program = run.start({pipePath}, true);
    // The box and its log line, the reason on the same line as the path.
    const QString line = QStringLiteral("Could not open the file: %1\\n\\nIt is not a regular file.").arg(pipePath);
    EXPECT_TRUE(run.waitForLog(line, 120000)) << run.diagnostics();

    expectEndsOnSigtermWithoutWaitingOn(pipe, program, run);
    EXPECT_TRUE(run.log().contains(QStringLiteral("Received signal %1: quitting.").arg(SIGTERM))) << run.diagnostics();
}

// A project folder whose project.xml is a named pipe: the start shows why the project cannot be
// opened and still ends on the first SIGTERM; it never waits in the pipe's open.
TEST_F(ProgramOddFiles, APipeAsProjectXmlHoldsNeitherTheStartNorTheFirstSigterm)
{
    ProgramRun& run = newRun(QStringLiteral("pipe-project"));
    const QString folder = run.root() + QStringLiteral("/home/song.lmproj");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/media")));
    PipeRescue pipe(folder + QStringLiteral("/project.xml"), 90000);
    ASSERT_TRUE(pipe.made());

    QProcess& program = run.start({folder}, true);
    const QString reason = QStringLiteral("%1/project.xml for reading. It is not a regular file.").arg(folder);
    EXPECT_TRUE(run.waitForLog(reason, 120000)) << run.diagnostics();
    EXPECT_TRUE(run.waitForLog(QStringLiteral("Could not open the file: %1").arg(folder), 60000)) << run.diagnostics();

    expectEndsOnSigtermWithoutWaitingOn(pipe, program, run);
}

std::optional<xcb_window_t> mainWindow(X11Windows& x, const ProgramRun& run, int ms)
{
    return ProgramWalk::waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral("Lumarel")); }, ms);
}

// The settings file of QSettings ("Lumarel.conf") as a named pipe or a file of 100 MB: the start
// never waits on it, the user is told where it was kept, and the run goes on with the defaults and
// writes a fresh file at its end.
TEST_F(ProgramOddFiles, ASettingsFileThatIsAPipeOrHugeIsSetAsideWithABox)
{
    for (const bool asPipe : {true, false}) {
        SCOPED_TRACE(asPipe ? "a named pipe" : "100 MB");
        ProgramRun& run = newRun(QStringLiteral("odd-conf"));
        const QString conf = run.configFile();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(conf).absolutePath()));
        QFile::remove(conf); // what the environment remembered there goes with the file
        std::optional<PipeRescue> pipe;
        if (asPipe) {
            pipe.emplace(conf, 90000);
            ASSERT_TRUE(pipe->made());
        } else {
            QFile huge(conf);
            ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
            huge.write("[Settings]\nHuge=");
            ASSERT_TRUE(huge.resize(100 << 20));
        }
        AccessibleTexts& a11y = run.accessible(); // the program joins its bus at the start
        QProcess& program = run.start({}, true);
        const std::optional<xcb_window_t> box = ProgramWalk::waitForDialog(x, run, QStringLiteral("Error"), 120000);
        ASSERT_TRUE(box.has_value()) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
        std::optional<QString> shown;
        ProgramRun::waitUntil([&] { return (shown = messageBoxText(a11y, x, *box)).has_value(); }, 30000);
        ASSERT_TRUE(shown.has_value()) << run.diagnostics();
        const QStringList kept = QDir(QFileInfo(conf).absolutePath()).entryList({QStringLiteral("Lumarel.conf.unreadable-*")},
                                                                               QDir::AllEntries | QDir::System);
        ASSERT_EQ(kept.size(), 1) << run.diagnostics();
        const QString keptPath = QFileInfo(conf).absolutePath() + QLatin1Char('/') + kept.at(0);
        EXPECT_TRUE(shown->contains(conf) && shown->contains(keptPath)) << shown->toStdString();
        EXPECT_TRUE(shown->contains(asPipe ? QStringLiteral("It is not a regular file.")
                                           : QStringLiteral("It is larger than 1 MB.")))
            << shown->toStdString();

        X11Keys keys;
        ASSERT_TRUE(ProgramRun::waitUntil([&] {
            keys.focus(*box);
            keys.press(*box, QStringLiteral("Return"));
            return ProgramRun::waitUntil([&] { return !x.viewable(*box); }, 3000);
        }, 30000)) << run.diagnostics();
        const std::optional<xcb_window_t> window = mainWindow(x, run, 60000);
        ASSERT_TRUE(window.has_value()) << ProgramWalk::titles(x, run);
        x.requestClose(*window);
        ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        if (pipe) {
            pipe->finish();
            EXPECT_FALSE(pipe->rescued()) << "the program waited in the open of the pipe";
        } else {
            EXPECT_EQ(QFileInfo(keptPath).size(), qint64(100) << 20) << "the user's file is kept as it was";
        }
        EXPECT_TRUE(QFileInfo(conf).isFile()) << "the exit writes a fresh settings file";
        EXPECT_LT(QFileInfo(conf).size(), 64 * 1024);
    }
}

TEST_F(ProgramOddFiles, APipeChosenInFileOpenHoldsNeitherTheWindowNorTheFirstSigterm)
{
    ProgramRun& run = newRun(QStringLiteral("pipe-open"));
    run.accessible(); // the file dialog is read through the program's accessibility
    QProcess& program = run.start({}, true);
    const std::optional<xcb_window_t> window = mainWindow(x, run, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();

    const QString pipePath = run.root() + QStringLiteral("/home/pipe.wav");
    PipeRescue pipe(pipePath, 60000);
    ASSERT_TRUE(pipe.made());
    X11Keys keys;
    const std::optional<xcb_window_t> dialog = ProgramWalk::menuDialog(x, run, keys, *window, "alt+f", {QStringLiteral("o")},
                                                                       QStringLiteral("Open Audio or Video File"));
    ASSERT_TRUE(dialog.has_value()) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(ProgramWalk::answerFileDialog(keys, run.accessible(), *dialog, pipePath));
    const QString line = QStringLiteral("Could not open the file: %1\\n\\nIt is not a regular file.").arg(pipePath);
    EXPECT_TRUE(run.waitForLog(line, 60000)) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
    const std::optional<xcb_window_t> box = ProgramWalk::waitForDialog(x, run, QStringLiteral("Open Error"), 30000);
    EXPECT_TRUE(box.has_value()) << ProgramWalk::titles(x, run);
    if (box) {
        // Kept once the box tells its text.
        EXPECT_TRUE(ProgramRun::waitUntil([&] { return messageBoxText(run.accessible(), x, *box).has_value(); }, 30000))
            << "the box's text can be read";
        ProgramWalk::keepShot(x, *box, run, QStringLiteral("oddfiles-pipe-open-error.png"));
    }
    expectEndsOnSigtermWithoutWaitingOn(pipe, program, run);
}

// A run that crashed with the sound file `file` open: the file written, the program started with
// it, its document's restore record made, the program killed.
void crashWithRestoreRecordOf(X11Windows& x, ProgramRun& run, const QString& file)
{
    ASSERT_TRUE(TestWav::write(file, {.rate = 44100}, std::vector<short>(44100, 1000)));
    QProcess& first = run.start({file}, true);
    ASSERT_TRUE(ProgramWalk::waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("take.wav")); },
                                          90000)
                    .has_value())
        << run.diagnostics();
    ASSERT_TRUE(ProgramRun::waitUntil([&] {
        return ProgramDatabase::read(run, [&](SqliteConnection& db) {
            SqliteStatement query(db, "SELECT COUNT(*) FROM app_sessions WHERE fullpath = ?;");
            query.bindText(1, file.toStdString());
            return query.step() && query.getInt(0) == 1;
        });
    }, 30000)) << "the document's restore record\n" << run.diagnostics();
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(30000));
}

// A crashed run's document whose file has since become a named pipe: the next start drops the
// document's restore record with a log line and shows its window; it never opens the pipe.
TEST_F(ProgramOddFiles, ARestoreRecordNamingAPipeHoldsNeitherTheStartNorTheFirstSigterm)
{
    ProgramRun& run = newRun(QStringLiteral("pipe-restore"));
    const QString file = run.root() + QStringLiteral("/home/take.wav");
    ASSERT_NO_FATAL_FAILURE(crashWithRestoreRecordOf(x, run, file));

    ASSERT_TRUE(QFile::remove(file));
    PipeRescue pipe(file, 90000);
    ASSERT_TRUE(pipe.made());
    QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
    QProcess& next = run.start({}, true);
    EXPECT_TRUE(run.waitForLog(
        QStringLiteral("Dropping the restore record of '%1': '%1' is not a regular file.").arg(file), 90000))
        << run.diagnostics();
    EXPECT_TRUE(mainWindow(x, run, 60000).has_value()) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
    expectEndsOnSigtermWithoutWaitingOn(pipe, next, run);
}

// A crashed run's document whose file has since become a text file: the next start reloads it as
// the restore does an unmodified document, and its "Open Error" box shows over the main window,
// which is on screen. Whichever way the user ends it -- SIGTERM while the box shows, or the box's
// close and then the window's close -- the program ends. The box is closed only once both are
// drawn and the box has told its text, past the second after which the open's progress display
// would show itself over the main window and block the box.
TEST_F(ProgramOddFiles, ARestoreRecordNamingATextFileShowsItsBoxOverTheWindowAndEndsOnClose)
{
    for (const bool bySignal : {true, false}) {
        SCOPED_TRACE(bySignal ? "SIGTERM" : "the window's close");
        ProgramRun& run = newRun(QStringLiteral("text-restore"));
        const QString file = run.root() + QStringLiteral("/home/take.wav");
        ASSERT_NO_FATAL_FAILURE(crashWithRestoreRecordOf(x, run, file));
        {
            QFile text(file);
            ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
            text.write("These are the words of the song, not its sound.\n");
        }

        QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
        run.accessible(); // the box is read through the program's accessibility
        QProcess& next = run.start({}, true);
        const std::optional<xcb_window_t> box = ProgramWalk::waitForDialog(x, run, QStringLiteral("Open Error"), 90000);
        ASSERT_TRUE(box.has_value()) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
        // The main window: the program's largest window on screen (a progress display bears the
        // program's name too).
        std::optional<xcb_window_t> window;
        int area = 0;
        for (xcb_window_t top : x.topLevels()) {
            const std::optional<QRect> rect = x.rectOf(top);
            if (top != *box && run.ownsPid(x.pidOf(top)) && x.viewable(top) && rect &&
                x.titleOf(top).endsWith(QStringLiteral("Lumarel")) && rect->width() * rect->height() > area) {
                window = top;
                area = rect->width() * rect->height();
            }
        }
        ASSERT_TRUE(window.has_value()) << "the box shows over a window that is not on screen\n"
                                        << ProgramWalk::titles(x, run);
        EXPECT_GE(area, 640 * 400) << "the main window is on screen under the box";
        // The box tells its text to the user (read over accessibility).
        std::optional<QString> told;
        EXPECT_TRUE(ProgramRun::waitUntil([&] { return (told = messageBoxText(run.accessible(), x, *box)).has_value(); },
                                          30000))
            << "the box's text can be read";
        // Drawn: the window (empty, no document yet) shows its menu bar, the box its text; neither
        // is one flat colour.
        const auto pixelsBesideTheCommonColour = [&](xcb_window_t shown) {
            const QImage shot = x.grab(shown).convertToFormat(QImage::Format_RGB32);
            const QRgb common = ProgramWalk::mostCommonColour(shot, shot.rect(), 1);
            int differing = 0;
            for (int py = 0; py < shot.height(); ++py)
                for (int px = 0; px < shot.width(); ++px)
                    differing += shot.pixel(px, py) != common;
            return differing;
        };
        for (const xcb_window_t shown : {*window, *box})
            EXPECT_TRUE(ProgramRun::waitUntil([&] { return pixelsBesideTheCommonColour(shown) > 200; }, 60000))
                << (shown == *box ? "the box" : "the window") << " is drawn";
        ProgramWalk::keepShot(x, *window, run, QStringLiteral("oddfiles-text-restore-window.png"));
        ProgramWalk::keepShot(x, *box, run, QStringLiteral("oddfiles-text-restore-box.png"));
        // Nothing else of the program on screen, while the box waits, past the second after which
        // the open's progress display would show itself over the window (modal to it).
        const auto alsoShown = [&] {
            QStringList also;
            for (xcb_window_t top : x.topLevels())
                if (top != *window && top != *box && run.ownsPid(x.pidOf(top)) && x.viewable(top) &&
                    !x.titleOf(top).isEmpty())
                    also << x.titleOf(top);
            return also;
        };
        EXPECT_FALSE(ProgramRun::waitUntil([&] { return !alsoShown().isEmpty(); }, 2000))
            << "also on screen: " << alsoShown().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(run.log().contains(QStringLiteral("Could not open the file: %1").arg(file))) << run.diagnostics();

        if (bySignal) {
            ::kill(static_cast<pid_t>(next.processId()), SIGTERM);
        } else {
            x.requestClose(*box);
            ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.viewable(*box); }, 30000))
                << "the box closes\n" << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
            // The start goes on with a new recording in its window; closing that window ends it.
            const QString title = QStringLiteral("hv%1_01 - Lumarel").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
            const std::optional<xcb_window_t> shown =
                ProgramWalk::waitForTitle(x, run, [&](const QString& t) { return t == title; }, 60000);
            ASSERT_TRUE(shown.has_value()) << ProgramWalk::titles(x, run);
            EXPECT_EQ(*shown, *window) << "the window under the box is the main window";
            x.requestClose(*shown);
        }
        ASSERT_TRUE(next.waitForFinished(30000)) << "the program ends\n" << ProgramWalk::titles(x, run) << "\n"
                                                 << run.diagnostics();
        EXPECT_EQ(next.exitStatus(), QProcess::NormalExit);
        // A sanitizer's report ends the program with its own code; its text is in the output.
        EXPECT_EQ(next.exitCode(), 0) << run.diagnostics();
    }
}

// A file name that holds a line break and markup, given on the command line (no sound file): the
// log says it on one line with the break written out, so the name forges no log line of its own;
// the error box shows the name as it is, its markup as text (not bold).
TEST_F(ProgramOddFiles, AFileNameWithALineBreakAndMarkupForgesNoLogLineAndShowsAsText)
{
    ProgramRun& run = newRun(QStringLiteral("odd-name"));
    run.accessible(); // the box is read through the program's accessibility
    const QString forged = QStringLiteral("12-16-26 12:00:00: (Error) forged");
    const QString file = run.root() + QStringLiteral("/home/take <b>one\n") + forged + QStringLiteral(".wav");
    {
        QFile text(file);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("no sound in here\n");
    }
    QProcess& program = run.start({file}, true);

    const QString written = QString(file).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    EXPECT_TRUE(run.waitForLog(QStringLiteral("Could not open the file: %1").arg(written), 90000)) << run.diagnostics();
    for (const QString& line : run.log().split(QLatin1Char('\n')))
        EXPECT_FALSE(line.startsWith(forged)) << "a log line forged by the file name: " << line.toStdString();

    const std::optional<xcb_window_t> box = ProgramWalk::waitForDialog(x, run, QStringLiteral("Open Error"), 60000);
    ASSERT_TRUE(box.has_value()) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
    std::optional<QString> shown;
    ProgramRun::waitUntil([&] { return (shown = messageBoxText(run.accessible(), x, *box)).has_value(); }, 30000);
    ASSERT_TRUE(shown.has_value()) << "the box's text can be read";
    ProgramWalk::keepShot(x, *box, run, QStringLiteral("oddfiles-odd-name-error.png"));
    EXPECT_TRUE(shown->startsWith(QStringLiteral("Could not open the file: ") + file)) << shown->toStdString();

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
}

// The disk space the files below `folder` take (their blocks: a sparse file counts what it holds).
qint64 diskUse(const QString& folder)
{
    qint64 bytes = 0;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories); it.hasNext();) {
        struct stat status{};
        if (::lstat(QFile::encodeName(it.next()).constData(), &status) == 0)
            bytes += qint64(status.st_blocks) * 512;
    }
    return bytes;
}

// Sizes from files, as a hostile or unlucky file gives them: a WAV of one second with a 19 MB XML
// comment opens with the comment skipped (a log line says so) and without the memory the comment
// would take; a sparse 4 GiB WAV is refused as too large with a box that says so, and nothing of
// it is converted into the program's cache or temporary folders, during the run or after it. Each
// file has a run of its own: the window holds one document at a time, so with both named at once
// the first one's title lasts only until the second is opened.
TEST_F(ProgramOddFiles, ALargeCommentAndASparseHugeFileKeepMemoryAndDiskBounded)
{
    {
        ProgramRun& run = newRun(QStringLiteral("comment"));
        const QString commented = run.root() + QStringLiteral("/home/comment.wav");
        // XML, as the program's own settings comments are: parsed whole it would take gigabytes.
        const QByteArray comment = "<Harvelin releaseVersion=\"7\"><SliderData temporal=\"false\" numSliders=\"2\"><Sliders>" +
                                   QByteArray("<Note f=\"400.0\" o=\"1\" b=\"0.0\"/>").repeated(600000) +
                                   "</Sliders></SliderData></Harvelin>";
        StoreFileTestSupport::writeBytes(commented.toStdString(),
                                         StoreFileTestSupport::handMadeWav(1, 44100, 16, QByteArray(2 * 44100, '\x10'),
                                                                           {StoreFileTestSupport::infoList({StoreFileTestSupport::Chunk{
                                                                               "ICMT", comment}})}));
        QProcess& program = run.start({commented}, true);
        EXPECT_TRUE(run.waitForLog(QStringLiteral("The comment of '%1' is too large (").arg(commented), 90000))
            << run.diagnostics();
        EXPECT_TRUE(ProgramWalk::waitForTitle(x, run,
                                              [](const QString& t) { return t == QStringLiteral("comment.wav - Lumarel"); },
                                              90000)
                        .has_value())
            << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
        const qint64 peak = ProcessMemory::peakResidentBytes(program.processId());
        EXPECT_GT(peak, 0);
        EXPECT_LT(peak, 1024LL * 1024 * 1024) << "the comment was read into memory";
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
    }

    ProgramRun& run = newRun(QStringLiteral("sizes"));
    const QString huge = run.root() + QStringLiteral("/home/huge.wav");
    const qint64 hugeData = 0xFFFFFFF0LL; // 8-bit mono: as many frames, past what frame numbers reach
    StoreFileTestSupport::writeBytes(huge.toStdString(), StoreFileTestSupport::handMadeWav(1, 48000, 8, QByteArray(), {}, hugeData));
    ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), 44 + hugeData), 0);
    const QStringList folders{run.root() + QStringLiteral("/cache"), run.root() + QStringLiteral("/data"),
                              run.root() + QStringLiteral("/tmp")};
    const auto programsDiskUse = [&] {
        qint64 sum = 0;
        for (const QString& folder : folders)
            sum += diskUse(folder);
        return sum;
    };
    constexpr qint64 diskBound = 64LL * 1024 * 1024;

    run.accessible(); // the box is read through the program's accessibility
    QProcess& program = run.start({huge}, true);
    const std::optional<xcb_window_t> box = ProgramWalk::waitForDialog(x, run, QStringLiteral("Open Error"), 90000);
    ASSERT_TRUE(box.has_value()) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
    std::optional<QString> shown;
    ProgramRun::waitUntil([&] { return (shown = messageBoxText(run.accessible(), x, *box)).has_value(); }, 30000);
    ASSERT_TRUE(shown.has_value()) << "the box's text can be read";
    EXPECT_EQ(*shown, QStringLiteral("Could not open the file: %1\n\nCannot open file because it is too large.").arg(huge));
    EXPECT_LT(programsDiskUse(), diskBound) << "the refused file was converted";

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
    EXPECT_LT(programsDiskUse(), diskBound) << "the program's folders after the run";
}

// The media files whose cache files lie in `folder`: the source ids that end the names of decoded
// copies, peak and pitch files ("<name>.<random>.<id>.wav", ".pf.bin", ".pc.bin").
std::set<QString> cachedSources(const QString& folder)
{
    static const QRegularExpression pattern(QStringLiteral("\\.(\\d+)\\.(wav|pf\\.bin|pc\\.bin)$"));
    std::set<QString> sources;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = pattern.match(name);
        if (match.hasMatch())
            sources.insert(match.captured(1));
    }
    return sources;
}

// The media cache's limit during a run: with the settings' "Number of uncompressed files to cache"
// at 2, four FLAC files opened one after another through File > Open (each closed before the next)
// leave the cache holding the files of two of them at most once each has settled, the last two
// kept, and a log line says how many files of older ones went.
TEST_F(ProgramOddFiles, TheMediaCacheHoldsNoMoreSourcesThanItsLimitDuringARun)
{
    ProgramRun& run = newRun(QStringLiteral("cache-limit"));
    run.accessible(); // the file dialog is read through the program's accessibility
    QStringList files;
    for (const char* name : {"first", "second", "third", "fourth"}) {
        files << run.root() + QStringLiteral("/home/%1.flac").arg(QLatin1String(name));
        const double hz = 220.0 * double(files.size());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(files.back()).path()));
        ASSERT_TRUE(TestWav::write(files.back(), {.rate = 44100, .format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16}, 44100,
                                   [hz](int i, int) { return 0.4 * std::sin(2.0 * M_PI * hz * double(i) / 44100.0); }))
            << files.back().toStdString();
    }
    // A first run leaves the settings file, in which the limit is set.
    {
        QProcess& first = run.start({}, true);
        ASSERT_TRUE(run.waitForLog(QStringLiteral("completed initialization"), 90000)) << run.diagnostics();
        ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
        ASSERT_TRUE(first.waitForFinished(30000)) << run.diagnostics();
    }
    ProgramWalk::editSettings(run, {{"Options", {{"numCachedConvertedFiles", QStringLiteral("2")}}}});
    if (HasFatalFailure())
        return;

    QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
    QProcess& program = run.start({}, true);
    std::optional<xcb_window_t> window = mainWindow(x, run, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    const QString cache = run.root() + QStringLiteral("/cache/lumarel/tervane-hvk-Cache/");
    ProgramState state(run.accessible());
    X11Keys keys;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const QString name = QFileInfo(path).fileName();
        const std::optional<xcb_window_t> dialog = ProgramWalk::menuDialog(
            x, run, keys, *window, "alt+f", {QStringLiteral("o")}, QStringLiteral("Open Audio or Video File"));
        ASSERT_TRUE(dialog.has_value()) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
        ASSERT_TRUE(ProgramWalk::answerFileDialog(keys, run.accessible(), *dialog, path));
        window = ProgramWalk::waitForTitle(x, run, [&](const QString& t) { return t.startsWith(name); }, 90000);
        ASSERT_TRUE(window.has_value()) << ProgramWalk::titles(x, run) << "\n" << run.diagnostics();
        // Settled: the document's analysis done. The decoded copy and the peak file are written
        // in the open, before the document is shown; the pitch file is saved as the pitch
        // computation ends, before its analysis counts as done.
        ASSERT_TRUE(state.settle(90000, name)) << state.report();
        EXPECT_LE(cachedSources(cache).size(), size_t(2))
            << QDir(cache).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
        // Ctrl+W given again while the document stays (a key given right after the focus came
        // back can be lost).
        const xcb_window_t shown = *window;
        window.reset();
        for (int attempt = 0; attempt < 3 && !window; ++attempt) {
            keys.focus(shown);
            ASSERT_TRUE(XdoTool::keys({QStringLiteral("ctrl+w")}));
            window = ProgramWalk::waitForTitle(
                x, run, [](const QString& t) { return t.startsWith(QStringLiteral("Lumarel")); }, 30000);
        }
        ASSERT_TRUE(window.has_value()) << "the document closed\n" << ProgramWalk::titles(x, run);
    }
    EXPECT_EQ(cachedSources(cache), (std::set<QString>{QStringLiteral("3"), QStringLiteral("4")}))
        << "the last two are kept: " << QDir(cache).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(run.log().contains(QStringLiteral("The media cache keeps the files of 2 media files at most: ")))
        << run.diagnostics();
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
}

} // namespace ProgramOddFilesTest_detail
