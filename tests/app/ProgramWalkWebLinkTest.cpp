// A web link opened in the real program on the test display, by real X input: a WAV served by a
// small HTTP server of the test's own on 127.0.0.1 is entered in the Open Web Link dialog, the
// downloader's terms are agreed to in the consent dialog, the link is checked by yt-dlp in its
// sandbox, Open downloads it into the user's Videos folder and the program opens the download as
// its document. The download holds the served tone sample for sample.
//
// The dialog's command is on no menu, and Customize Toolbars does not offer it among its commands.
// The walk therefore puts a command that the editor offers (New) on the toolbar with Customize
// Toolbars, and the user's toolbar profile, as the program stores it, is then edited by hand to
// hold the web-link command in its place; the second start shows that button where New was.
//
// Skipped where the display, xdotool, yt-dlp, bubblewrap or python3 (the server) is missing.
// Screenshots (weblink-*.png) are kept in the run's folder and, with LUMAREL_SCREENSHOT_DIR set,
// written there.
#include "AccessibleFocus.h"
#include "AccessibleTexts.h"
#include "ProgramEndToEndSound.h"
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "ShownControls.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/MissingService.h"
#include "common/TestWav.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <optional>
#include <vector>

namespace ProgramWalkWebLinkTest_detail {

using namespace ProgramWalk;

constexpr int rate = 44100;

bool writeTone(const QString& path)
{
    return TestWav::write(path, {.rate = rate}, 2 * rate,
                          [](int i, int) { return 0.5 * std::sin(2.0 * M_PI * 330.0 * double(i) / rate); });
}

/// The AT-SPI states of the first control of `role` named `name` in the program's window titled
/// `window` (AccessibleTexts::statesOf); nothing while there is none.
std::optional<quint64> controlStates(AccessibleTexts& a11y, const QString& window, const QString& role,
                                     const QString& name)
{
    std::vector<AccessibleTexts::Ref> queue;
    for (const AccessibleTexts::Ref& root : a11y.applications())
        for (const AccessibleTexts::Ref& top : a11y.children(root))
            if (a11y.nameOf(top) == window)
                queue.push_back(top);
    for (std::size_t i = 0; i < queue.size() && i < 2000; ++i) {
        if (a11y.nameOf(queue[i]) == name && a11y.roleOf(queue[i]) == role)
            return a11y.statesOf(queue[i]);
        for (const AccessibleTexts::Ref& child : a11y.children(queue[i]))
            queue.push_back(child);
    }
    return std::nullopt;
}

/// AT-SPI state bits (of Accessible.GetState) the walk reads besides AccessibleTexts::State.
constexpr int checkedState = 4;
constexpr int enabledState = 8;

/// A local HTTP server for one folder: python3's http.server on 127.0.0.1 and a free port, which it
/// prints when it listens, followed by a line per request.
class LocalServer
{
public:
    explicit LocalServer(const QString& folder)
    {
        m_process.setWorkingDirectory(folder);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("python3"), {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                                                    QStringLiteral("0"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1")});
        if (!m_process.waitForStarted(5000))
            return;
        // python3 can be a version manager's shim, a shell script that runs several programs
        // before the interpreter: on a loaded machine it takes many seconds to listen.
        static const QRegularExpression listening(QStringLiteral("port (\\d+)"));
        ProgramRun::waitUntil([&] {
            const QRegularExpressionMatch m = listening.match(requests());
            if (m.hasMatch())
                m_port = m.captured(1).toInt();
            return m_port > 0;
        }, 60000);
    }
    ~LocalServer()
    {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    int port() const { return m_port; }
    /// What the server printed so far: the port, then the requests served.
    QString requests()
    {
        m_process.waitForReadyRead(50);
        m_output += m_process.readAllStandardOutput();
        return QString::fromUtf8(m_output);
    }

private:
    QProcess m_process;
    QByteArray m_output;
    int m_port = 0;
};

TEST(ProgramWalkWebLink, AServedWavIsCheckedDownloadedAndOpenedFromTheWebLinkDialog)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    if (!QFileInfo(QStringLiteral("/usr/bin/yt-dlp")).isExecutable() ||
        QStandardPaths::findExecutable(QStringLiteral("bwrap")).isEmpty())
        SKIP_OR_FAIL_WITHOUT("yt-dlp or bubblewrap") << "yt-dlp or bubblewrap is not installed";
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        SKIP_OR_FAIL_WITHOUT("python3") << "python3 is not installed (the test's web server)";

    ProgramRun run(QStringLiteral("walk-weblink"));
    const QString served = run.root() + QStringLiteral("/served");
    ASSERT_TRUE(QDir().mkpath(served));
    ASSERT_TRUE(writeTone(served + QStringLiteral("/tone.wav")));
    // The user's Videos folder, where the dialog offers to save.
    const QString videos = run.root() + QStringLiteral("/home/Videos");
    ASSERT_TRUE(QDir().mkpath(videos));
    LocalServer server(served);
    ASSERT_GT(server.port(), 0) << "the local web server listens";
    X11Keys keys;
    // The program's state and its dialogs' controls, read through its accessibility tree.
    AccessibleTexts a11y;
    ASSERT_TRUE(a11y.start()) << "the private bus the program's state is read on";
    ProgramState state(a11y);
    const auto onBus = [&](QProcessEnvironment& env) { a11y.adjust(env); };
    // The main window `shown` once the program has settled (its document analysed, every frame
    // the GPU window asked for presented), kept as `name`.
    const auto keepSettled = [&](xcb_window_t shown, const QString& name) {
        EXPECT_TRUE(state.settle(60000)) << state.report();
        keepShot(x, shown, run, name);
    };

    // ---- first start: New put on the toolbar with Customize Toolbars
    QProcess* program = &run.start({}, true, onBus);
    std::optional<xcb_window_t> window =
        waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral(" - Lumarel")); }, 90000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return s.documents.size() == 1; }, 90000,
                              QStringLiteral("new-recording")))
        << "the start makes a new recording\n" << state.report() << "\n" << run.diagnostics();
    keepSettled(*window, QStringLiteral("weblink-toolbar-before.png"));
    const QString mainTitle = x.titleOf(*window);
    const QPoint firstCorner = x.rectOf(*window).value_or(QRect()).topLeft();
    ASSERT_FALSE(ShownControls::find(a11y, mainTitle, QStringLiteral("push button"), QStringLiteral("New")))
        << "no New button on the toolbar before it is added";
    // Tools > Customize Toolbars, the menu's last entry but one (it has no mnemonic).
    std::optional<xcb_window_t> dialog = menuDialog(x, run, keys, *window, "alt+t",
                                                    {QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")},
                                                    QStringLiteral("Customize Toolbars"));
    // (The editor found is on screen: a click made before it shows misses the list, the editor
    // then puts the focus on its profile box, and the keys meant for the list press Rename / Copy
    // instead, whose dialog then blocks the editor and its Escape.)
    ASSERT_TRUE(dialog.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    const auto ownedByRun = [&](long pid) { return run.ownsPid(pid); };
    // "New" found by typing in the available list (a click on its first heading gives it the
    // focus), then the add button next to it; New goes to the start of the first row. The typing
    // scrolls the list to New; until it does, the list did not have the focus.
    // The available list's first heading where the program's accessibility places it, and the
    // rows named New there and in the toolbar's list (the editor's two lists).
    const QString customize = QStringLiteral("Customize Toolbars");
    const auto firstHeading = [&] {
        return ShownControls::rectOf(a11y, customize, QStringLiteral("list item"), QStringLiteral("Toolbar Controls"));
    };
    ASSERT_TRUE(firstHeading().has_value()) << ShownControls::describeShown(a11y, customize);
    const auto newRows = [&] {
        int rows = 0;
        bool selected = false;
        AccessibleFind::find(a11y, customize, [&](const AccessibleTexts::Ref& ref) {
            if (a11y.roleOf(ref) == QStringLiteral("list item") && a11y.nameOf(ref) == QStringLiteral("New") &&
                a11y.has(ref, AccessibleTexts::State::showing)) {
                ++rows;
                selected = selected || a11y.has(ref, AccessibleTexts::State::selected);
            }
            return false;
        });
        return std::make_pair(rows, selected);
    };
    bool typedIntoList = false;
    for (int attempt = 0; attempt < 3 && !typedIntoList; ++attempt) {
        if (attempt > 0)
            keepShot(x, *dialog, run, QStringLiteral("weblink-typed-%1.png").arg(attempt));
        else
            x.grab(*dialog);
        const std::optional<QRect> heading = firstHeading(); // where it is now
        ASSERT_TRUE(heading.has_value()) << ShownControls::describeShown(a11y, customize);
        ASSERT_TRUE(XdoTool::click(QPoint(heading->left() + 40, heading->center().y())));
        XdoTool::park({1, 1}); // no tooltip over the list
        keys.focus(*dialog);
        XdoTool::keys({QStringLiteral("N"), QStringLiteral("e"), QStringLiteral("w")});
        typedIntoList = ProgramRun::waitUntil([&] { return newRows().second; }, 3000);
    }
    ASSERT_TRUE(typedIntoList) << "typing finds New in the available list";
    const int rowsBefore = newRows().first;
    keepShot(x, *dialog, run, QStringLiteral("weblink-customize.png"));
    XdoTool::keys({QStringLiteral("Tab"), QStringLiteral("space")});
    // The added New shows in the toolbar's list (checked on the toolbar itself below).
    ProgramRun::waitUntil([&] { return newRows().first > rowsBefore; }, 10000);
    keepShot(x, *dialog, run, QStringLiteral("weblink-customized.png"));
    // Escape leaves the editor. It goes to the editor's own window, so no other window takes it;
    // while the editor still shows, a shot of it is kept and Escape sent again, and a failure
    // names the windows shown (a dialog the editor opened blocks it).
    const auto editorGone = [&] {
        return !x.findViewable(QStringLiteral("Customize Toolbars"), ownedByRun).has_value();
    };
    bool closed = false;
    for (int attempt = 0; attempt < 5 && !closed; ++attempt) {
        if (attempt > 0)
            keepShot(x, *dialog, run, QStringLiteral("weblink-escape-%1.png").arg(attempt));
        keys.focus(*dialog);
        keys.press(*dialog, QStringLiteral("Escape"));
        closed = ProgramRun::waitUntil(editorGone, 4000);
    }
    ASSERT_TRUE(closed) << "Escape closes Customize Toolbars\n" << titles(x, run);
    // The toolbar shows the added button, where the program's accessibility places it.
    const std::optional<QRect> added = ShownControls::rectOf(a11y, mainTitle, QStringLiteral("push button"), QStringLiteral("New"));
    keepSettled(*window, QStringLiteral("weblink-toolbar-after.png"));
    ASSERT_TRUE(added.has_value()) << "the toolbar shows the added button\n" << ShownControls::describeShown(a11y, mainTitle);
    x.requestClose(*window);
    ASSERT_TRUE(program->waitForFinished(30000)) << run.diagnostics();

    // ---- the stored toolbar profile edited to hold the web-link command instead of New
    const QString settingsPath = run.dataFolder() + QStringLiteral("UserSettings.hv");
    QFile settings(settingsPath);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << settingsPath.toStdString();
    QString stored = QString::fromUtf8(settings.readAll());
    settings.close();
    const qsizetype at = stored.indexOf(QStringLiteral("<Tool id=\"ID_FILE_NEW\"/>"));
    ASSERT_GE(at, 0) << "the stored profile holds New";
    stored.replace(at, qsizetype(strlen("<Tool id=\"ID_FILE_NEW\"/>")), QStringLiteral("<Tool id=\"ID_FILE_OPEN_VIDEOLINK\"/>"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write(stored.toUtf8());
    settings.close();

    // ---- second start: the web-link button where New was
    QFile::remove(run.dataFolder() + QStringLiteral("Lumarel.log"));
    program = &run.start({}, true, onBus);
    window = waitForTitle(x, run, [](const QString& t) { return t.endsWith(QStringLiteral(" - Lumarel")); }, 90000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return s.documents.size() == 1; }, 90000,
                              QStringLiteral("new-recording")))
        << "the start makes a new recording\n" << state.report() << "\n" << run.diagnostics();
    ASSERT_TRUE(state.settle(60000)) << state.report();
    const std::optional<QRect> rect = x.rectOf(*window);
    ASSERT_TRUE(rect.has_value());
    keepShot(x, *window, run, QStringLiteral("weblink-toolbar-weblink.png"));
    // The web-link button where New was: the same place on the toolbar.
    const QString restartedTitle = x.titleOf(*window);
    const std::optional<QRect> webLink = [&]() -> std::optional<QRect> {
        std::optional<QRect> found;
        ProgramRun::waitUntil([&] {
            const std::optional<AccessibleTexts::Ref> ref = AccessibleFind::find(a11y, restartedTitle, [&](const AccessibleTexts::Ref& r) {
                return a11y.roleOf(r) == QStringLiteral("push button") && a11y.nameOf(r).contains(QStringLiteral("Web Link")) &&
                       a11y.has(r, AccessibleTexts::State::showing);
            });
            found = ref ? a11y.extentsOf(*ref) : std::nullopt;
            return found && !found->isEmpty();
        }, 10000);
        return found;
    }();
    ASSERT_TRUE(webLink.has_value()) << ShownControls::describeShown(a11y, restartedTitle);
    EXPECT_EQ(webLink->topLeft() - rect->topLeft(), added->topLeft() - firstCorner)
        << "the web-link button stands where New stood";
    dialog.reset();
    for (int attempt = 0; attempt < 3 && !dialog; ++attempt) {
        x.grab(*window); // raised above other tests' windows before the click
        XdoTool::click(webLink->center());
        dialog = waitForDialog(x, run, QStringLiteral("Open Web Link"), 10000);
    }
    ASSERT_TRUE(dialog.has_value()) << "the toolbar button opens the web-link dialog\n" << titles(x, run);
    // Kept once its link field has the focus, which the link is typed into.
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return focusedBelow(a11y, QStringLiteral("Open Web Link")); }, 30000))
        << ShownControls::describeShown(a11y, QStringLiteral("Open Web Link"));
    keepShot(x, *dialog, run, QStringLiteral("weblink-dialog.png"));

    // The link typed into the focused link field; Return ends the editing, which checks the link
    // and first asks for the consent. (Tab would move to Paste Link, which Return then presses.)
    const QString link = QStringLiteral("http://127.0.0.1:%1/tone.wav").arg(server.port());
    keys.focus(*dialog);
    keys.type(*dialog, link);
    keys.press(*dialog, QStringLiteral("Return"));
    const std::optional<xcb_window_t> consent = waitForDialog(x, run, QStringLiteral("Enable video downloader"), 10000);
    ASSERT_TRUE(consent.has_value()) << "the first check asks for the consent\n" << titles(x, run);
    // The agreement box, once it shows; then OK once the box is ticked.
    const QString agreement = QStringLiteral("I understand and agree to these terms.");
    const std::optional<QRect> box =
        ShownControls::rectOf(a11y, QStringLiteral("Enable video downloader"), QStringLiteral("check box"), agreement);
    ASSERT_TRUE(box.has_value()) << ShownControls::describeShown(a11y, QStringLiteral("Enable video downloader"));
    x.grab(*consent); // raised above other tests' windows before the click
    ASSERT_TRUE(XdoTool::click(QPoint(box->left() + std::min(10, box->width() / 2), box->center().y())));
    ProgramRun::waitUntil([&] {
        const std::optional<quint64> states =
            controlStates(a11y, QStringLiteral("Enable video downloader"), QStringLiteral("check box"), agreement);
        return states && (*states >> checkedState & 1U) != 0;
    }, 10000);
    keepShot(x, *consent, run, QStringLiteral("weblink-consent.png"));
    keys.focus(*consent);
    XdoTool::keys({QStringLiteral("Return")});
    ASSERT_TRUE(ProgramRun::waitUntil(
        [&] { return !waitForDialog(x, run, QStringLiteral("Enable video downloader"), 100).has_value(); }, 10000))
        << "OK closes the consent dialog once the box is ticked";

    // yt-dlp reads the link from the server; Open (left of Cancel at the bottom right; it has no
    // key) is enabled once the check succeeded, so it is clicked until the download starts.
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return server.requests().contains(QStringLiteral("GET /tone.wav")); }, 60000))
        << "yt-dlp asked the server for the link\n" << run.diagnostics();
    const auto openEnabled = [&] {
        const std::optional<quint64> open =
            controlStates(a11y, QStringLiteral("Open Web Link"), QStringLiteral("push button"), QStringLiteral("Open"));
        return open && (*open >> enabledState & 1U) != 0;
    };
    bool opening = false;
    for (int attempt = 0; attempt < 3 && !opening; ++attempt) {
        if (!ProgramRun::waitUntil(openEnabled, 60000))
            break;
        const std::optional<QPoint> open = ShownControls::centreOf(a11y, QStringLiteral("Open Web Link"),
                                                                   QStringLiteral("push button"), QStringLiteral("Open"));
        if (!open)
            break;
        keepShot(x, *dialog, run, QStringLiteral("weblink-checked.png")); // raised, and kept
        XdoTool::click(*open);
        opening = run.waitForLog(QStringLiteral("Opening web link"), 10000);
    }
    ASSERT_TRUE(opening) << "Open starts the download\n" << run.diagnostics();

    // The download becomes the document.
    window = waitForTitle(x, run, [](const QString& t) {
        return t.startsWith(QStringLiteral("tone")) && t.endsWith(QStringLiteral(".wav - Lumarel"));
    }, 60000);
    ASSERT_TRUE(window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    keepSettled(*window, QStringLiteral("weblink-opened.png"));
    const QString name = x.titleOf(*window).section(QStringLiteral(" - Lumarel"), 0, 0).remove(QLatin1Char('*')).trimmed();
    const std::optional<ProgramEndToEndSound::Samples> original = ProgramEndToEndSound::read(served + QStringLiteral("/tone.wav"));
    const std::optional<ProgramEndToEndSound::Samples> downloaded = ProgramEndToEndSound::read(videos + QLatin1Char('/') + name);
    ASSERT_TRUE(original.has_value());
    ASSERT_TRUE(downloaded.has_value()) << "the download is in the Videos folder: " << name.toStdString();
    EXPECT_EQ(ProgramEndToEndSound::differences(*original, *downloaded), "") << "the download is the served tone";
    EXPECT_FALSE(name.endsWith(QStringLiteral(".wav.wav"))) << "the offered name keeps one extension: " << name.toStdString();

    x.requestClose(*window);
    ASSERT_TRUE(program->waitForFinished(30000)) << "an unchanged download closes without asking\n" << run.diagnostics();
    EXPECT_EQ(program->exitCode(), 0);
}

} // namespace ProgramWalkWebLinkTest_detail
