// The analysis settings in the real program under real X input (xdotool), with the shared sung
// vowel (vibrato.wav, 220 Hz) open:
// - the settings hotkey opens the sheet, Home and Down reach the analysis page, the keyboard changes
//   the spectrogram resolution, Escape closes the sheet and the user settings file holds the new
//   size at once (and after quitting); opened again, the row below shows the Analyzer View page;
// - a walk through the analysis pages whose changes are seen in the spectrum pane of the main
//   window, compared by regions of screenshots (grey level and spread of the pane, the spectrum's
//   level per row): a smaller FFT blurs the harmonic lines, the short-term view hidden and the
//   spectrum drawn as its outline change the pane, every control put back brings the picture back,
//   and a changed size outlives a restart, shown by the sheet, which opens on the page used last;
// - the view switches, each seen on its side of the window and each put back to the "before"
//   picture, region by region: the spectrum's orientation (the spectrogram's is disabled, its
//   round trip does not give the picture back), the stacked and the peak fill, normalisation, the pitch on the spectrogram and the window
//   function; Escape applying edits still waiting for their delay;
// - with a 96 kHz file of its own open, and then without a document, the pitch list offers its
//   blocks at the file's rate and then at the recording device's;
// - an analysis profile saved, kept over a restart, reloaded and deleted; the sheet in the light and
//   the dark appearance.
// Screenshots (settings-*.png, analysis-*.png) are kept in the run's folder and, with
// LUMAREL_SCREENSHOT_DIR set, written there.
#include "DocumentHistory.h"
#include "AccessibleMenus.h"
#include "PointerMenus.h"
#include "ProgramAnalysisSettingsWalk.h"
#include "PrivateSoundDevices.h"
#include "ProgramRun.h"
#include "ProgramTake.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "ShownControls.h"
#include "X11Keys.h"
#include "X11Windows.h"

#include "dialogs/options/OptionsSheet.h"
#include "common/TestWav.h"
#include "common/MissingService.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <optional>
#include <vector>

namespace ProgramAnalysisSettingsTest_detail {

constexpr int analysisPageId = 3;

bool xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    return tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QString attribute(const QString& settings, const QString& element, const QString& name)
{
    const int at = settings.indexOf(QStringLiteral("<%1 ").arg(element));
    if (at < 0)
        return {};
    const int end = settings.indexOf(QLatin1Char('>'), at);
    const QString tag = settings.mid(at, end - at);
    const QString key = QStringLiteral(" %1=\"").arg(name);
    const int value = tag.indexOf(key);
    return value < 0 ? QString() : tag.mid(value + key.size()).section(QLatin1Char('"'), 0, 0);
}

TEST(ProgramAnalysisSettings, KeyboardChangesTheSpectrogramResolutionAndItIsSaved)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        SKIP_OR_FAIL_WITHOUT(MissingService::xdotool) << "no xdotool";
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")

    ProgramRun run(QStringLiteral("analysis-settings"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    QProcess& program = run.start({signalFolder + QStringLiteral("/vibrato.wav")}, true);
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    std::optional<xcb_window_t> window;
    ProgramRun::waitUntil(
        [&] { return (window = x.findViewable(QStringLiteral("vibrato.wav - Lumarel"), owns)).has_value(); }, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ASSERT_TRUE(state.waitFor([](const ProgramState::Snapshot& s) { return s.document(QStringLiteral("vibrato.wav")); },
                              60000, QStringLiteral("opened")))
        << state.report() << "\n" << run.diagnostics();

    // Tools > Settings through its hotkey, once the sheet shows painted.
    X11Keys keys;
    std::optional<xcb_window_t> sheet = ProgramAnalysisSettingsWalk::openSheet(x, run, keys, *window);
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();

    // A click on the page list's first row gives the list the focus, Home and Down reach the page's
    // row; Tab enters the page at its first control, the spectrogram resolution (8192 points), and
    // Up takes the next coarser size, seen on the list and, applied, by the spectrogram.
    ASSERT_TRUE(ProgramAnalysisSettingsWalk::typeOnPage(x, run, keys, *sheet, analysisPageId, {QStringLiteral("Tab")}))
        << ProgramAnalysisSettingsWalk::selectedRow(run.accessible());
    const QString finest = ProgramAnalysisSettingsWalk::shownResolution(run.accessible());
    ASSERT_FALSE(finest.isEmpty()) << "the page shows its spectrogram resolution";
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Up")}));
    EXPECT_TRUE(ProgramRun::waitUntil(
        [&] {
            const QString shown = ProgramAnalysisSettingsWalk::shownResolution(run.accessible());
            return !shown.isEmpty() && shown != finest;
        },
        10000))
        << "the list takes the next size: " << finest.toStdString();
    EXPECT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) {
            const ProgramState::Pane* pane = s.documents.size() == 1 ? s.documents.front().pane(QStringLiteral("Spectrogram")) : nullptr;
            return pane != nullptr && pane->facts.text(QStringLiteral("transform")) == QStringLiteral("4096 points");
        },
        20000, QStringLiteral("4096 points")))
        << state.report();
    const QImage shot = x.grab(*sheet);
    EXPECT_FALSE(shot.isNull());
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        shot.save(QDir(dir).filePath(QStringLiteral("settings-analysis.png")));

    // No take started: the one document is still the opened file, unchanged.
    EXPECT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) {
            return s.documents.size() == 1 && s.document(QStringLiteral("vibrato.wav")) != nullptr &&
                   s.documents.front().facts.text(QStringLiteral("history steps")) == QStringLiteral("0");
        },
        10000, QStringLiteral("no-take")))
        << "the keys reached the sheet only\n" << state.report();

    // Escape closes the sheet the way its close button does.
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    ProgramRun::waitUntil([&] { return !x.findViewable(QStringLiteral("Settings"), owns).has_value(); }, 20000);
    EXPECT_FALSE(x.findViewable(QStringLiteral("Settings"), owns).has_value());
    // The close applied the page and saved the user settings: the file holds the new size while the
    // program still runs.
    const QString settingsPath = run.dataFolder() + QStringLiteral("UserSettings.hv");
    auto savedSize = [&] {
        QFile saved(settingsPath);
        return saved.open(QIODevice::ReadOnly)
                   ? attribute(QString::fromUtf8(saved.readAll()), QStringLiteral("AnalyzerData"), QStringLiteral("numPointsPerTransform"))
                   : QString();
    };
    ProgramRun::waitUntil([&] { return savedSize() == QStringLiteral("4096"); }, 15000);
    EXPECT_EQ(savedSize(), QStringLiteral("4096")) << "saved when the sheet closed";

    // Opened again it shows the analysis page; the next row down is the Analyzer View page.
    sheet = ProgramAnalysisSettingsWalk::openSheet(x, run, keys, *window);
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    EXPECT_EQ(ProgramAnalysisSettingsWalk::selectedRow(run.accessible()), ProgramAnalysisSettingsWalk::rowOfPage(analysisPageId))
        << "reopened on the page used last";
    ASSERT_TRUE(ProgramAnalysisSettingsWalk::typeOnPage(x, run, keys, *sheet, analysisPageId, {QStringLiteral("Down")}));
    EXPECT_TRUE(ProgramAnalysisSettingsWalk::waitForPage(run, 4)) << "Down reaches the Analyzer View page: row "
                                                                 << ProgramAnalysisSettingsWalk::selectedRow(run.accessible());
    const QImage view = x.grab(*sheet);
    EXPECT_FALSE(view.isNull());
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        view.save(QDir(dir).filePath(QStringLiteral("settings-analyzer-view-program.png")));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    ProgramRun::waitUntil([&] { return !x.findViewable(QStringLiteral("Settings"), owns).has_value(); }, 20000);

    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(60000)) << run.diagnostics();
    QFile file(run.dataFolder() + QStringLiteral("UserSettings.hv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << run.diagnostics();
    const QString settings = QString::fromUtf8(file.readAll());
    EXPECT_EQ(attribute(settings, QStringLiteral("AnalyzerData"), QStringLiteral("numPointsPerTransform")),
              QStringLiteral("4096"));
}


using namespace ProgramAnalysisSettingsWalk;
using namespace ProgramWalk;

constexpr int analyzerViewPageId = 4;
// Tab stops from the page list into the Analyzer View page: its tab bar, "Long-Term view",
// "Spectrogram", "Pitch", "Piano", "Staff View", "Short-Term view"; the spectrum-type buttons come
// after the short-term view's controls, one stop for the four.
constexpr int tabsToShortTermView = 7;
// The first two spectrum-type buttons on that page, by their tips ("Outline and Monochrome Fill"
// the built-in type); arrow keys do not move among them.
const QString outlineOnlyButton = QStringLiteral("Outline only");
const QString monochromeFillButton = QStringLiteral("Outline and Monochrome Fill");
// From the spectrogram resolution on the analysis page: the spectrum resolution, the time-window
// format, the spectrogram's time window.
constexpr int tabsToTimeWindow = 3;

QStringList repeated(const QString& key, int times)
{
    QStringList keys;
    for (int i = 0; i < times; ++i)
        keys << key;
    return keys;
}

std::string describe(const QImage& shot, const QRect& pane)
{
    const Grey g = greyOf(shot, pane);
    return QStringLiteral("pane mean %1 variance %2 dip %3")
        .arg(g.mean, 0, 'f', 2)
        .arg(g.variance, 0, 'f', 1)
        .arg(meanDip(spectrumLevels(shot, pane), 25), 0, 'f', 2)
        .toStdString();
}

/// The rectangle `pane` of `a` and `b` alike: grey level and spread within a small tolerance.
void expectSamePane(const QImage& a, const QImage& b, const QRect& pane, const char* what)
{
    const Grey one = greyOf(a, pane), two = greyOf(b, pane);
    EXPECT_NEAR(one.mean, two.mean, 1.0) << what << ": " << describe(a, pane) << " / " << describe(b, pane);
    EXPECT_NEAR(std::sqrt(one.variance), std::sqrt(two.variance), 1.0) << what;
}

/// The rectangle `pane` of `changed` unlike that of `before` by more than ten times the tolerance.
void expectOtherPane(const QImage& before, const QImage& changed, const QRect& pane, const char* what)
{
    const Grey one = greyOf(before, pane), two = greyOf(changed, pane);
    EXPECT_GT(std::abs(one.mean - two.mean) + std::abs(std::sqrt(one.variance) - std::sqrt(two.variance)), 10.0)
        << what << ": " << describe(before, pane) << " / " << describe(changed, pane);
}

/// What one change on the sheet does: the page reached from the page list, then the keys typed
/// (xdotool key names) and the button of the page clicked (by its tip), each where given; and
/// what the program's state shows once the change is drawn (`drawn`, beyond frames presented after
/// the change).
struct SheetInput
{
    int pageId = 0;
    QStringList strokes = {};
    QString button = {};
    Drawn drawn = {};
};

/// The shown spectrum-type button of the sheet whose tip is `tip`: the four are checkable and
/// show "..." (check boxes named so to accessibility), in the order of spectrumTypeTips; nothing
/// while they do not show.
const QStringList spectrumTypeTips{QStringLiteral("Outline only"), QStringLiteral("Outline and Monochrome Fill"),
                                   QStringLiteral("Stacked Fill"), QStringLiteral("Peak Fill")};
std::optional<AccessibleTexts::Ref> buttonTipped(AccessibleTexts& bus, const QString& tip)
{
    const qsizetype wanted = spectrumTypeTips.indexOf(tip);
    qsizetype seen = 0;
    return shownInSheet(bus, [&](const AccessibleTexts::Ref& ref) {
        return bus.nameOf(ref) == QStringLiteral("...") && bus.roleOf(ref) == QStringLiteral("check box") &&
               seen++ == wanted;
    });
}

/// One change: the frames presented so far read, the sheet opened by its hotkey, the page reached
/// and the input given (a button clicked where the page's accessibility places it, seen checked);
/// the sheet closed by Escape (which applies it) and the main window returned once the program
/// says the change is drawn (shotWhenDrawn). The sheet's and the window's pictures are kept as
/// analysis-sheet-<name> and analysis-<name>.
QImage changeOnSheet(X11Windows& x, ProgramRun& run, X11Keys& keys, xcb_window_t window, const SheetInput& input,
                     const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    Drawn drawn = input.drawn;
    drawn.framesAfter = framesSoFar(run.state());
    const std::optional<xcb_window_t> sheet = openSheet(x, run, keys, window);
    if (!sheet) {
        ADD_FAILURE() << "F10 opens the settings sheet\n" << titles(x, run);
        return QImage();
    }
    EXPECT_TRUE(typeOnPage(x, run, keys, *sheet, input.pageId, {})) << "row " << selectedRow(run.accessible());
    if (!input.strokes.isEmpty()) {
        EXPECT_TRUE(XdoTool::keys(input.strokes));
    }
    if (!input.button.isEmpty()) {
        AccessibleTexts& bus = run.accessible();
        const std::optional<AccessibleTexts::Ref> button = buttonTipped(bus, input.button);
        const std::optional<QRect> rect = button ? bus.extentsOf(*button) : std::nullopt;
        EXPECT_TRUE(rect && XdoTool::click(rect->center()))
            << input.button.toStdString() << " among " << ShownControls::describeShown(bus, sheetTitle);
        XdoTool::park({1, 1});
        EXPECT_TRUE(button && ProgramRun::waitUntil([&] { return AccessibleWidgets::checked(bus, *button); }, 10000))
            << input.button.toStdString() << " chosen";
    }
    // The page applies its edits as it takes them (no edit delays); the close applies them too.
    keepShot(x, *sheet, run, QStringLiteral("analysis-sheet-") + name);
    EXPECT_TRUE(closeSheet(x, run, keys, *sheet)) << titles(x, run);
    const QImage shot = shotWhenDrawn(x, run, window, drawn);
    keep(run, shot, QStringLiteral("analysis-") + name);
    return shot;
}

/// The spectrogram's "transform" and "window" facts of the one document: that many points and,
/// when `samples` is given, that long a window.
std::function<bool(const ProgramState::Snapshot&)> spectrogramAnalysed(int points, std::optional<int> samples = {})
{
    return [points, samples](const ProgramState::Snapshot& s) {
        const ProgramState::Pane* pane =
            s.documents.size() == 1 ? s.documents.front().pane(QStringLiteral("Spectrogram")) : nullptr;
        return pane != nullptr && pane->facts.number(QStringLiteral("transform")) == points &&
               (!samples || pane->facts.number(QStringLiteral("window")) == *samples);
    };
}

/// A 96 kHz mono WAV of two seconds of 220 Hz: a rate the recording device's (44.1 kHz, the built-in
/// setting) is not.
bool writeFileAt96k(const QString& path)
{
    constexpr int rate = 96000;
    return TestWav::write(path, {.rate = rate}, 2 * rate,
                          [](int i, int) { return short(12000.0 * std::sin(2.0 * M_PI * 220.0 * double(i) / rate)); });
}

/// The pitch updates per second the user settings file holds once it holds something else than
/// `before` (the sheet's close saves them), else `before`.
QString savedPitchRate(const ProgramRun& run, const QString& before)
{
    QString value = before;
    ProgramRun::waitUntil([&] {
        QFile file(run.dataFolder() + QStringLiteral("UserSettings.hv"));
        if (file.open(QIODevice::ReadOnly))
            value = attribute(QString::fromUtf8(file.readAll()), QStringLiteral("AnalyzerData"),
                              QStringLiteral("pitchUpdatesPerSecond"));
        return value != before;
    }, 15000);
    return value;
}

// The pitch list of the analysis page offers its blocks at the sample rate of the open file, and
// without a document at the recording device's rate: one pitch block per entry, from the first
// power of two above a 200th of the rate to the last one below a fifth of it. Chosen from the
// keyboard, the entry stores the rate over its block, which tells the rate the list was made for:
// the first entry with a 96 kHz file open is a 512-sample block (187.5 updates per second; at the
// device's 44.1 kHz it would be 256 samples, 172.27); the last one without a document is 8192
// samples at 44.1 kHz (5.38; at 96 kHz 16384 samples, 5.86). Screenshots of the page at both rates
// show the lists' and summaries' texts.
TEST(ProgramAnalysisSettings, ThePitchListFollowsTheOpenFilesRateAndWithoutOneTheDevices)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("analysis-rates"));
    const QString path = run.root() + QStringLiteral("/tone96.wav");
    ASSERT_TRUE(writeFileAt96k(path));
    ProgramState& opening = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    QProcess& program = run.start({path}, true);
    std::optional<xcb_window_t> window =
        waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("tone96.wav")); }, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    ASSERT_TRUE(opening.waitFor([](const ProgramState::Snapshot& s) { return s.document(QStringLiteral("tone96.wav")); },
                                60000, QStringLiteral("opened")))
        << opening.report() << "\n" << run.diagnostics();
    X11Keys keys;
    // From the page list: Tab to the pitch list (the seventh stop of the page), then `key` on it.
    const QStringList toPitchList = repeated(QStringLiteral("Tab"), 7);

    std::optional<xcb_window_t> sheet = openSheet(x, run, keys, *window);
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    ASSERT_TRUE(typeOnPage(x, run, keys, *sheet, analysisPageId, toPitchList + QStringList{QStringLiteral("Home")}));
    keepShot(x, *sheet, run, QStringLiteral("settings-analysis-96k.png"));
    ASSERT_TRUE(closeSheet(x, run, keys, *sheet));
    EXPECT_EQ(savedPitchRate(run, QString()), QStringLiteral("187.5")) << "the first block at 96 kHz: 512 samples";

    // Without a document the page takes the recording device's rate.
    ASSERT_TRUE(keys.focus(*window));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("ctrl+w")}));
    window = waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("Lumarel")); }, 20000);
    ASSERT_TRUE(window.has_value()) << "the document closed";
    sheet = openSheet(x, run, keys, *window);
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    ASSERT_TRUE(typeOnPage(x, run, keys, *sheet, analysisPageId, toPitchList + QStringList{QStringLiteral("End")}));
    keepShot(x, *sheet, run, QStringLiteral("settings-analysis-device-rate.png"));
    ASSERT_TRUE(closeSheet(x, run, keys, *sheet));
    EXPECT_EQ(savedPitchRate(run, QStringLiteral("187.5")), QStringLiteral("5.38330078125"))
        << "the last block at 44.1 kHz: 8192 samples";

    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(60000)) << run.diagnostics();
}

/// The user settings file of `run` as text, empty when it cannot be read.
QString userSettings(const ProgramRun& run)
{
    QFile file(run.dataFolder() + QStringLiteral("UserSettings.hv"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

/// The analysis profile `name`'s element in the user settings, empty when it has none.
QString analysisProfile(const QString& settings, const QString& name)
{
    const int at = settings.indexOf(QStringLiteral("<AnalyzerData name=\"%1\"").arg(name));
    return at < 0 ? QString() : settings.mid(at, settings.indexOf(QLatin1Char('>'), at) - at);
}

/// In the open sheet on the analysis page, with the focus in the page list: Tab to "Manage Profile"
/// (the page's fourteenth stop), open its menu by the keyboard and click its entry `entry` ("Reload",
/// "Save", "Rename / Copy", "Delete") with the pointer, where the menu's accessibility places it.
/// The menu's picture, taken once its entries are laid out, goes to `shot`.
bool manageProfile(X11Windows& x, ProgramRun& run, X11Keys& keys, xcb_window_t sheet, const QString& entry, QImage* shot)
{
    if (!typeOnPage(x, run, keys, sheet, analysisPageId, repeated(QStringLiteral("Tab"), 14) << QStringLiteral("space")))
        return false;
    AccessibleTexts& bus = run.accessible();
    std::optional<AccessibleMenus::Entry> chosen;
    ProgramRun::waitUntil([&] {
        const std::optional<AccessibleTexts::Ref> menu = AccessibleMenus::shownMenu(bus);
        return menu && (chosen = AccessibleMenus::named(AccessibleMenus::entries(bus, *menu), entry)).has_value();
    }, 5000);
    const auto popup = PointerMenus::waitForPopup(x, run, 5000);
    if (!chosen || !popup)
        return false;
    *shot = x.grab(popup->first);
    return XdoTool::click(chosen->rect.center());
}

// An analysis profile through the real program, by keyboard and pointer: saved from the Manage
// Profile menu under a typed name with the FFT size the page has just set (4096), it is in the user
// settings file once the sheet closes and outlives a restart; the size changed again (2048, saved
// by the next close), Reload brings the profile's 4096 back; Delete asks "Confirm Deletion" and Yes
// removes the profile from the file.
TEST(ProgramAnalysisSettings, AProfileIsSavedReloadedAndDeletedAndOutlivesARestart)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("analysis-profiles"));
    run.accessible(); // the sheet's page list is read over the program's accessibility
    X11Keys keys;
    auto mainWindow = [&] {
        return waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("Lumarel")); }, 90000);
    };
    QProcess* program = &run.start({}, true);
    std::optional<xcb_window_t> window = mainWindow();
    ASSERT_TRUE(window.has_value()) << run.diagnostics();

    // 4096 points (Tab to the spectrogram resolution, Up), then Save under a typed name.
    std::optional<xcb_window_t> sheet = openSheet(x, run, keys, *window);
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    // Without edit delays the page applies the size as the program takes the key, long before
    // the menu below opens: Save stores the applied settings.
    ASSERT_TRUE(typeOnPage(x, run, keys, *sheet, analysisPageId, {QStringLiteral("Tab"), QStringLiteral("Up")}));
    QImage menu;
    ASSERT_TRUE(manageProfile(x, run, keys, *sheet, QStringLiteral("Save"), &menu)) << run.diagnostics();
    keep(run, menu, QStringLiteral("settings-profile-menu.png"));
    std::optional<xcb_window_t> dialog = waitForDialog(x, run, QStringLiteral("Save Profile"), 15000);
    ASSERT_TRUE(dialog.has_value()) << run.diagnostics();
    ASSERT_TRUE(keys.focus(*dialog));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(keys.type(*dialog, QStringLiteral("Choir")));
    keep(run, x.grab(*dialog), QStringLiteral("settings-profile-save.png"));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("Return")}));
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !waitForDialog(x, run, QStringLiteral("Save Profile"), 50); }, 10000));
    keepShot(x, *sheet, run, QStringLiteral("settings-profile-saved.png"));
    ASSERT_TRUE(closeSheet(x, run, keys, *sheet));
    ProgramRun::waitUntil([&] { return !analysisProfile(userSettings(run), QStringLiteral("Choir")).isEmpty(); }, 15000);
    const QString saved = analysisProfile(userSettings(run), QStringLiteral("Choir"));
    EXPECT_TRUE(saved.contains(QStringLiteral("numPointsPerTransform=\"4096\""))) << saved.toStdString();

    // After a restart: the FFT size changed again, then Reload gives the profile's size back.
    x.requestClose(*window);
    ASSERT_TRUE(program->waitForFinished(60000)) << run.diagnostics();
    program = &run.start({}, true);
    window = mainWindow();
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    sheet = openSheet(x, run, keys, *window);
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    ASSERT_TRUE(typeOnPage(x, run, keys, *sheet, analysisPageId, {QStringLiteral("Tab"), QStringLiteral("Up")}));
    keepShot(x, *sheet, run, QStringLiteral("settings-profile-changed.png"));
    ASSERT_TRUE(closeSheet(x, run, keys, *sheet));
    auto savedSize = [&](const QString& wanted) {
        QString size;
        ProgramRun::waitUntil([&] {
            size = attribute(userSettings(run), QStringLiteral("AnalyzerData"), QStringLiteral("numPointsPerTransform"));
            return size == wanted;
        }, 15000);
        return size;
    };
    ASSERT_EQ(savedSize(QStringLiteral("2048")), QStringLiteral("2048")) << "the changed size, saved by the close";
    sheet = openSheet(x, run, keys, *window);
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    ASSERT_TRUE(manageProfile(x, run, keys, *sheet, QStringLiteral("Reload"), &menu)) << run.diagnostics();
    // The menu closes as it runs Reload; the page shows the profile's values then.
    auto owns = [&](long pid) { return run.ownsPid(pid); };
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !x.findPopup(owns).has_value(); }, 10000)) << "the menu closes";
    keepShot(x, *sheet, run, QStringLiteral("settings-profile-reloaded.png"));
    ASSERT_TRUE(closeSheet(x, run, keys, *sheet));
    EXPECT_EQ(savedSize(QStringLiteral("4096")), QStringLiteral("4096")) << "the reloaded profile's size";

    // Delete, answered Yes.
    sheet = openSheet(x, run, keys, *window);
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    ASSERT_TRUE(manageProfile(x, run, keys, *sheet, QStringLiteral("Delete"), &menu)) << run.diagnostics();
    dialog = waitForDialog(x, run, QStringLiteral("Confirm Deletion"), 15000);
    ASSERT_TRUE(dialog.has_value()) << run.diagnostics();
    keep(run, x.grab(*dialog), QStringLiteral("settings-profile-delete.png"));
    ASSERT_TRUE(keys.focus(*dialog));
    ASSERT_TRUE(XdoTool::keys({QStringLiteral("alt+y")}));
    ASSERT_TRUE(ProgramRun::waitUntil([&] { return !waitForDialog(x, run, QStringLiteral("Confirm Deletion"), 50); }, 10000));
    ASSERT_TRUE(closeSheet(x, run, keys, *sheet));
    EXPECT_TRUE(ProgramRun::waitUntil(
        [&] { return analysisProfile(userSettings(run), QStringLiteral("Choir")).isEmpty(); }, 15000))
        << "the deleted profile left the user settings";

    x.requestClose(*window);
    ASSERT_TRUE(program->waitForFinished(60000)) << run.diagnostics();
}

// The sheet in the program's light and dark appearance (set in the user settings before the start),
// on the analysis page: on a light appearance the page list keeps its own dark blue-grey under a
// light page, on a dark one it takes the window's colour, as dark as the page. The pictures
// (settings-sheet-light.png, settings-sheet-dark.png) are kept for the developer to look at.
TEST(ProgramAnalysisSettings, TheSheetInTheLightAndTheDarkAppearance)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    for (const Appearance& c : appearances) {
        SCOPED_TRACE(c.name);
        std::string failure;
        QRect list;
        const QImage shot = sheetPictureIn(x, QStringLiteral("analysis-sheet-%1").arg(QLatin1String(c.name)), c,
                                           analysisPageId,
                                           QStringLiteral("settings-sheet-%1.png").arg(QLatin1String(c.name)), failure,
                                           &list);
        ASSERT_FALSE(shot.isNull()) << failure;
        ASSERT_FALSE(list.isEmpty()) << "the page list where the sheet's accessibility places it";
        // Below the list's last row, and below the page's last group right of the list: their
        // backgrounds.
        const QColor listColour = shot.pixelColor(list.center().x(), list.bottom() - 20);
        const QColor page = shot.pixelColor((list.right() + shot.width()) / 2, shot.height() - 70);
        if (c.iconTheme == 1) {
            EXPECT_GT(page.lightness(), 127) << page.name().toStdString();
            EXPECT_NEAR(listColour.red(), 40, 3) << listColour.name().toStdString();
            EXPECT_NEAR(listColour.green(), 46, 3) << listColour.name().toStdString();
            EXPECT_NEAR(listColour.blue(), 59, 3) << listColour.name().toStdString();
        } else {
            EXPECT_LE(page.lightness(), 127) << page.name().toStdString();
            EXPECT_LE(listColour.lightness(), 127) << listColour.name().toStdString();
        }
    }
}

// A walk through the analysis pages with a sung vowel open (the shared vibrato vowel, 220 Hz), the
// sheet opened by its hotkey and driven from the keyboard, each change seen in the spectrum pane
// of the main window: a smaller FFT blurs the harmonic lines of the spectrum, hiding the short-term
// view and the spectrum's gradient fill change the pane, and each control put back brings the
// picture back. A changed size then outlives a restart, shown again by the sheet, which opens on the
// page used last.
TEST(ProgramAnalysisSettings, ChangesShowInThePanesGoBackAndOutliveARestart)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")
    const QString vowel = signalFolder + QStringLiteral("/vibrato.wav");

    ProgramRun run(QStringLiteral("analysis-walk"));
    X11Keys keys;
    OpenedDocument opened = startOnDocument(x, run, vowel, QStringLiteral("analysis-before.png"));
    ASSERT_TRUE(opened.failure.empty()) << opened.failure;
    const QImage before = opened.before;
    xcb_window_t window = opened.window;
    const ProgramState::Snapshot first = run.state().read();
    const ProgramState::Pane* spectrogram =
        first.documents.size() == 1 ? first.documents.front().pane(QStringLiteral("Spectrogram")) : nullptr;
    ASSERT_NE(spectrogram, nullptr) << first.describe();
    ASSERT_EQ(spectrogram->facts.number(QStringLiteral("transform")), 8192.0) << "the built-in size";
    // The spectrum's place in the window, from the layout the program reports; the same for every
    // picture below (the short-term view hidden leaves it to the spectrogram).
    const QRect pane = paneRect(x, run, window, QStringLiteral("Spectrum"));
    ASSERT_FALSE(pane.isEmpty()) << first.describe();

    auto change = [&](const SheetInput& input, const QString& name) {
        return changeOnSheet(x, run, keys, window, input, name);
    };
    const QStringList toSizes{QStringLiteral("Tab")};
    const QStringList toShortTermView = repeated(QStringLiteral("Tab"), tabsToShortTermView) << QStringLiteral("space");

    // The FFT size: 8192 points down to 2048, the harmonic lines broaden and the valleys between
    // them fill up; back at 8192 the picture is the one before. The smaller size shortens the time
    // window too (it holds no more than one transform: 2048 samples, 21.53 updates per second),
    // and the larger size keeps it, so it is typed back as well.
    const QImage coarse = change({analysisPageId, toSizes + repeated(QStringLiteral("Up"), 2), {},
                                  {.holds = spectrogramAnalysed(2048, 2048)}},
                                 QStringLiteral("2048.png"));
    const double sharpDip = meanDip(spectrumLevels(before, pane), 25);
    const double coarseDip = meanDip(spectrumLevels(coarse, pane), 25);
    EXPECT_GT(sharpDip, 20.0) << "the spectrum at 8192 points shows its harmonics apart";
    EXPECT_LT(coarseDip, sharpDip * 0.85) << "the harmonic lines are broader at 2048 points";
    const QStringList backTo8192 = toSizes + repeated(QStringLiteral("Down"), 2) +
                                   repeated(QStringLiteral("Tab"), tabsToTimeWindow) +
                                   QStringList{QStringLiteral("ctrl+a"), QStringLiteral("1"), QStringLiteral("1"),
                                               QStringLiteral("period"), QStringLiteral("9"), QStringLiteral("8"),
                                               QStringLiteral("4"), QStringLiteral("Tab")};
    const QImage fine = change({analysisPageId, backTo8192, {}, {.holds = spectrogramAnalysed(8192)}},
                               QStringLiteral("8192.png"));
    expectSamePane(before, fine, pane, "the FFT size put back");
    EXPECT_NEAR(meanDip(spectrumLevels(fine, pane), 25), sharpDip, 2.0);

    // A view: the short-term view hidden leaves the spectrum's place to the spectrogram.
    const QImage hidden = change({analyzerViewPageId, toShortTermView, {}, {.spectrum = false}},
                                 QStringLiteral("no-short-term.png"));
    expectOtherPane(before, hidden, pane, "the short-term view hidden");
    const QImage shown = change({analyzerViewPageId, toShortTermView, {}, {}}, QStringLiteral("short-term.png"));
    expectSamePane(before, shown, pane, "the short-term view shown again");

    // A display switch: the spectrum's outline only, without its fill.
    const QImage outline = change({analyzerViewPageId, {}, outlineOnlyButton, {}}, QStringLiteral("outline-only.png"));
    expectOtherPane(before, outline, pane, "the spectrum drawn as its outline only");
    const QImage filled = change({analyzerViewPageId, {}, monochromeFillButton, {}}, QStringLiteral("monochrome-fill.png"));
    expectSamePane(before, filled, pane, "the spectrum filled again");

    // A size kept: 4096 points, the analysis page used last. Opened again, the sheet shows that page
    // and its resolution list the new size.
    const int analysisRow = rowOfPage(analysisPageId);
    std::optional<xcb_window_t> sheet = openSheet(x, run, keys, window);
    ASSERT_TRUE(sheet.has_value()) << titles(x, run);
    ASSERT_TRUE(typeOnPage(x, run, keys, *sheet, analysisPageId, {}));
    const QString shown8192 = shownResolution(run.accessible());
    ASSERT_TRUE(closeSheet(x, run, keys, *sheet));
    change({analysisPageId, toSizes + QStringList{QStringLiteral("Up")}, {}, {.holds = spectrogramAnalysed(4096)}},
           QStringLiteral("4096.png"));
    sheet = openSheet(x, run, keys, window);
    ASSERT_TRUE(sheet.has_value()) << titles(x, run);
    EXPECT_EQ(selectedRow(run.accessible()), analysisRow) << "reopened on the analysis page";
    keepShot(x, *sheet, run, QStringLiteral("analysis-sheet-reopened.png"));
    ASSERT_TRUE(typeOnPage(x, run, keys, *sheet, analysisPageId, {}));
    const QString shown4096 = shownResolution(run.accessible());
    keepShot(x, *sheet, run, QStringLiteral("analysis-sheet-page-4096.png"));
    ASSERT_TRUE(closeSheet(x, run, keys, *sheet));
    EXPECT_FALSE(shown4096.isEmpty());
    EXPECT_NE(shown4096, shown8192) << "the page shows the new size";

    x.requestClose(window);
    ASSERT_TRUE(opened.program->waitForFinished(30000)) << run.diagnostics();
    QFile file(run.dataFolder() + QStringLiteral("UserSettings.hv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << run.diagnostics();
    const QString settings = QString::fromUtf8(file.readAll());
    EXPECT_EQ(attribute(settings, QStringLiteral("AnalyzerData"), QStringLiteral("numPointsPerTransform")),
              QStringLiteral("4096"));
    EXPECT_EQ(attribute(settings, QStringLiteral("AnalyzerDisplayType"), QStringLiteral("spectrumType2")),
              QStringLiteral("2"));

    // Started again: the spectrogram analyses with 4096 points, and the sheet opens on the analysis
    // page, which shows that size.
    opened = startOnDocument(x, run, vowel);
    ASSERT_TRUE(opened.failure.empty()) << opened.failure;
    window = opened.window;
    EXPECT_TRUE(spectrogramAnalysed(4096)(run.state().read())) << run.state().read().describe();
    sheet = openSheet(x, run, keys, window);
    ASSERT_TRUE(sheet.has_value()) << titles(x, run);
    EXPECT_EQ(selectedRow(run.accessible()), analysisRow) << "the sheet opens on its last page";
    keepShot(x, *sheet, run, QStringLiteral("analysis-sheet-restarted.png"));
    ASSERT_TRUE(typeOnPage(x, run, keys, *sheet, analysisPageId, {}));
    EXPECT_EQ(shownResolution(run.accessible()), shown4096) << "the page shows the size kept";
    keepShot(x, *sheet, run, QStringLiteral("analysis-sheet-page-restarted.png"));
    ASSERT_TRUE(closeSheet(x, run, keys, *sheet));
    x.requestClose(window);
    ASSERT_TRUE(opened.program->waitForFinished(30000)) << run.diagnostics();
}

// ---- view switches, each put back

// Tab stops from the page list into the Analyzer View page when the spectrogram's orientation
// buttons are shown (an exclusive group is one stop, at its checked button): the tab bar, the
// long-term view's "Long-Term view", "Spectrogram", "Pitch", "Piano", "Staff View" and orientation,
// the short-term view's "Short-Term view", "Spectrum", "Pitch", "Piano", "Staff View" and
// orientation, the spectrum-type buttons, "Use gradient fill", "Normalize Spectrum".
constexpr int tabsToPitchOnSpectrogram = 4;
constexpr int tabsToSpectrogramOrientation = 7;
constexpr int tabsToSpectrumOrientation = 13;
constexpr int tabsToGradientFill = 15;
constexpr int tabsToNormalize = 16;
// The analysis page's window function (the fifth stop) lists Blackman-Nuttall, the built-in one,
// seventh, after the rectangular window.
constexpr int tabsToWindowFunction = 5;
constexpr int blackmanNuttallRow = 6;
// The other two spectrum-type buttons, by their tips.
const QString stackedFillButton = QStringLiteral("Stacked Fill");
const QString peakFillButton = QStringLiteral("Peak Fill");

/// The two sides of the main window's panes as the program laid them out, in a shot of the window
/// whose top left is at `origin` on the screen: the short-term view (the spectrum and the panes
/// from its left edge on) right, the long-term view (time ruler, spectrogram, pitch curve and
/// their scales) left of it. Nothing while the state shows no single document with a spectrum.
struct Sides
{
    QRect longTerm;
    QRect shortTerm;
};
std::optional<Sides> sidesOf(const ProgramState::Snapshot& s, QPoint origin)
{
    if (s.documents.size() != 1)
        return std::nullopt;
    const ProgramState::Document& shown = s.documents.front();
    const ProgramState::Pane* spectrum = shown.pane(QStringLiteral("Spectrum"));
    if (spectrum == nullptr)
        return std::nullopt;
    Sides sides;
    for (const ProgramState::Pane& pane : shown.panes) {
        QRect& side = pane.rect.left() >= spectrum->rect.left() ? sides.shortTerm : sides.longTerm;
        side |= pane.rect.translated(-origin);
    }
    if (sides.longTerm.isEmpty() || sides.shortTerm.isEmpty())
        return std::nullopt;
    return sides;
}

enum class Side { LongTerm, ShortTerm };

/// The "frequency axis" of the one document's pane `kind`; empty without one.
QString frequencyAxisOf(const ProgramState::Snapshot& s, const QString& kind)
{
    const ProgramState::Pane* pane = s.documents.size() == 1 ? s.documents.front().pane(kind) : nullptr;
    return pane ? pane->facts.text(QStringLiteral("frequency axis")) : QString();
}

/// One view switch: the change and how it is undone (each from the page list of the sheet), the
/// side of the window it shows on and how many pixels there at least differ from before.
struct ViewSwitch
{
    const char* name;
    SheetInput change;
    SheetInput back;
    Side side;
    int minimumChanged;
};

QStringList tabsThen(int tabs, const QStringList& then)
{
    return repeated(QStringLiteral("Tab"), tabs) + then;
}

/// The user settings `run`'s program starts with: the spectrogram's orientation buttons shown on
/// the Analyzer View page (a setting of the Customize window; hidden by default), all else built in.
bool showOrientationButtons(const ProgramRun& run)
{
    QFile seed(run.dataFolder() + QStringLiteral("UserSettings.hv"));
    if (!QDir().mkpath(run.dataFolder()) || !seed.open(QIODevice::WriteOnly))
        return false;
    return seed.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<Harvelin><Options showSpectrogramOrientation=\"true\"/></Harvelin>\n") > 0;
}

/// Starts the program on the sung vowel with the spectrogram's orientation buttons shown, takes the
/// "before" picture and, per switch, makes the change, sees its side of the window change, undoes
/// it and sees every region of both sides as before. Pictures: analysis-<name>.png and
/// analysis-<name>-back.png with the sheets of each.
void walkViewSwitches(const QString& runName, const std::vector<ViewSwitch>& switches)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")

    ProgramRun run(runName);
    ASSERT_TRUE(showOrientationButtons(run));
    const OpenedDocument opened = startOnDocument(x, run, signalFolder + QStringLiteral("/vibrato.wav"));
    ASSERT_TRUE(opened.failure.empty()) << opened.failure;
    const xcb_window_t window = opened.window;
    X11Keys keys;
    const QImage before = opened.before;
    ASSERT_FALSE(before.isNull());
    keep(run, before, QStringLiteral("analysis-views-before.png"));
    const std::optional<QRect> placed = x.rectOf(window);
    ASSERT_TRUE(placed.has_value());
    const std::optional<Sides> sides = sidesOf(run.state().read(), placed->topLeft());
    ASSERT_TRUE(sides.has_value()) << run.state().read().describe();

    for (const ViewSwitch& s : switches) {
        SCOPED_TRACE(s.name);
        const QString name = QLatin1String(s.name);
        const QImage changed = changeOnSheet(x, run, keys, window, s.change, name + QStringLiteral(".png"));
        const QRect side = s.side == Side::LongTerm ? sides->longTerm : sides->shortTerm;
        EXPECT_GE(differingPixels(before, changed, side), s.minimumChanged) << "the switch shows";

        const QImage back = changeOnSheet(x, run, keys, window, s.back, name + QStringLiteral("-back.png"));
        for (const QRect& region : {sides->longTerm, sides->shortTerm}) {
            const Grey one = greyOf(before, region), two = greyOf(back, region);
            EXPECT_NEAR(one.mean, two.mean, 1.0) << "put back";
            EXPECT_NEAR(std::sqrt(one.variance), std::sqrt(two.variance), 1.0) << "put back";
            EXPECT_LE(differingPixels(before, back, region), region.width() * region.height() / 100) << "put back";
        }
    }

    x.requestClose(window);
    ASSERT_TRUE(opened.program->waitForFinished(60000)) << run.diagnostics();
}

/// The spectrum's "vertical" chosen: a spectrogram across takes the spectrum across too, and a
/// spectrum up its pane takes the spectrogram with it, so this puts both back. Tab reaches the
/// group at its checked button ("horizontal", chosen by the change) and Up alone chooses the
/// button above it, as in any radio group.
SheetInput spectrumUpItsPane()
{
    return {analyzerViewPageId, tabsThen(tabsToSpectrumOrientation, {QStringLiteral("Up")}), {},
            {.holds = [](const ProgramState::Snapshot& s) {
                 return frequencyAxisOf(s, QStringLiteral("Spectrum")) == QStringLiteral("vertical") &&
                        frequencyAxisOf(s, QStringLiteral("Spectrogram")) == QStringLiteral("vertical");
             }}};
}

/// The frequency axis the pane `kind` of the one document draws along: vertical or horizontal.
std::function<bool(const ProgramState::Snapshot&)> frequencyAxis(const QString& kind, const QString& axis)
{
    return [kind, axis](const ProgramState::Snapshot& s) { return frequencyAxisOf(s, kind) == axis; };
}

// The spectrum's orientation and the spectrum types with the sung vowel open, each switched on the
// Analyzer View page and put back: the spectrum with its frequency axis across moves below the
// spectrogram; the stacked fill and the peak fill draw the spectrum otherwise; each put back shows
// the window as before, region by region.
TEST(ProgramAnalysisSettings, SpectrumOrientationAndTypesShowAndGoBack)
{
    const QStringList down{QStringLiteral("Down")};
    const std::vector<ViewSwitch> switches = {
        {"spectrum-horizontal",
         {analyzerViewPageId, tabsThen(tabsToSpectrumOrientation, down), {},
          {.holds = frequencyAxis(QStringLiteral("Spectrum"), QStringLiteral("horizontal"))}},
         spectrumUpItsPane(), Side::ShortTerm, 5000},
        {"stacked-fill", {analyzerViewPageId, {}, stackedFillButton}, {analyzerViewPageId, {}, monochromeFillButton},
         Side::ShortTerm, 1000},
        {"peak-fill", {analyzerViewPageId, {}, peakFillButton}, {analyzerViewPageId, {}, monochromeFillButton},
         Side::ShortTerm, 1000},
    };
    walkViewSwitches(QStringLiteral("analysis-orientations"), switches);
}

// The spectrogram with its frequency axis across (which takes the spectrum across too) and both
// put back up their panes: the staff and piano beside the spectrogram come back at their width
// and the spectrogram shows the same time as before (the staff was sized for the orientation it
// left, and the spectrogram narrowed by it showed 0 to 9 s instead of 10 s).
TEST(ProgramAnalysisSettings, TheSpectrogramAcrossAndBackGivesTheBeforePicture)
{
    const std::vector<ViewSwitch> switches = {
        {"spectrogram-horizontal",
         {analyzerViewPageId, tabsThen(tabsToSpectrogramOrientation, {QStringLiteral("Down")}), {},
          {.holds = frequencyAxis(QStringLiteral("Spectrogram"), QStringLiteral("horizontal"))}},
         spectrumUpItsPane(), Side::LongTerm, 5000},
    };
    walkViewSwitches(QStringLiteral("analysis-spectrogram-across"), switches);
}

// The spectrum's normalisation and gradient fill, the pitch on the spectrogram (deferred controls
// and an immediate one of the Analyzer View page) and the analysis page's window function
// (Blackman-Nuttall to the rectangular window and back), each switched and put back with the sung
// vowel open: each shows on its side of the window, and put back the window is as before, region
// by region.
TEST(ProgramAnalysisSettings, NormalisationPitchAndWindowShowAndGoBack)
{
    // A check box of the Analyzer View page, switched by Space: the same keys put it back.
    auto box = [](int tabs) { return SheetInput{analyzerViewPageId, tabsThen(tabs, {QStringLiteral("space")}), {}}; };
    const QStringList toBlackmanNuttall =
        QStringList{QStringLiteral("Home")} + repeated(QStringLiteral("Down"), blackmanNuttallRow);
    const std::vector<ViewSwitch> switches = {
        {"normalized", box(tabsToNormalize), box(tabsToNormalize), Side::ShortTerm, 1000},
        {"no-gradient-fill", box(tabsToGradientFill), box(tabsToGradientFill), Side::ShortTerm, 1000},
        {"no-pitch-on-spectrogram", box(tabsToPitchOnSpectrogram), box(tabsToPitchOnSpectrogram), Side::LongTerm, 100},
        {"rectangular-window", {analysisPageId, tabsThen(tabsToWindowFunction, {QStringLiteral("Home")}), {}},
         {analysisPageId, tabsThen(tabsToWindowFunction, toBlackmanNuttall), {}}, Side::ShortTerm, 300},
    };
    walkViewSwitches(QStringLiteral("analysis-fill-pitch-window"), switches);
}

// Keyboard only: two deferred check boxes of the Analyzer View page ("Use gradient fill" off,
// "Normalize Spectrum" on) switched and Escape pressed at once, before the page's apply delay runs
// out: the sheet closes as by its close button, so the page applies both edits and the user
// settings file holds them while the program still runs.
TEST(ProgramAnalysisSettings, EscapeAppliesEditsStillWaitingAndSavesThem)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("analysis-escape"));
    run.accessible(); // the sheet's page list is read over the program's accessibility
    ASSERT_TRUE(showOrientationButtons(run));
    // The program's own delays: the edits must still wait when Escape comes.
    ASSERT_TRUE(ProgramWalk::setEditDelays(run, 100));
    QProcess& program = run.start({}, true);
    const std::optional<xcb_window_t> window =
        waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("Lumarel")); }, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();
    X11Keys keys;
    const std::optional<xcb_window_t> sheet = openSheet(x, run, keys, *window);
    ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
    ASSERT_TRUE(typeOnPage(x, run, keys, *sheet, analyzerViewPageId,
                           tabsThen(tabsToGradientFill, {QStringLiteral("space"), QStringLiteral("Tab"),
                                                         QStringLiteral("space"), QStringLiteral("Escape")})));
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return !waitForDialog(x, run, QStringLiteral("Settings"), 50); }, 15000))
        << "Escape closes the sheet";
    auto display = [&](const char* name) {
        return attribute(userSettings(run), QStringLiteral("AnalyzerDisplayType"), QLatin1String(name));
    };
    EXPECT_TRUE(ProgramRun::waitUntil([&] {
        return display("useSpectrumTransparency") == QStringLiteral("false") &&
               display("normalizeSpectrum") == QStringLiteral("true");
    }, 15000)) << "saved by the close: useSpectrumTransparency=" << display("useSpectrumTransparency").toStdString()
               << " normalizeSpectrum=" << display("normalizeSpectrum").toStdString();

    x.requestClose(*window);
    ASSERT_TRUE(program.waitForFinished(60000)) << run.diagnostics();
}

/// The bytes of the files under `folder` (the take being written, in one file or more).
qint64 bytesIn(const QString& folder)
{
    qint64 bytes = 0;
    // The takes are hidden temporary files.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext())
        bytes += QFileInfo(files.next()).size();
    return bytes;
}

/// The moments (seconds into the take) where a steady sine at `frequency` in a mono take breaks off
/// and goes on at another phase, as where samples are missing: there the sine's recurrence
/// x[n] = 2 cos(w) x[n-1] - x[n-2] misses by more than a tenth of its amplitude, where it otherwise
/// holds to the noise. Only the stretch where the tone sounds at its full level counts (10 ms
/// frames, with both neighbours, within a fifth of the level most frames have), so the tone's own
/// start and end are left out.
std::vector<double> sineBreaks(const ProgramEndToEndSound::Samples& take, double frequency)
{
    const std::vector<float>& x = take.values;
    const double rate = take.rate > 0 ? take.rate : ProgramTake::rate;
    const size_t frame = size_t(rate / 100);
    std::vector<double> rms;
    for (size_t i = 0; i + frame <= x.size(); i += frame) {
        double sum = 0.0;
        for (size_t j = i; j < i + frame; ++j)
            sum += double(x[j]) * x[j];
        rms.push_back(std::sqrt(sum / double(frame)));
    }
    std::vector<double> breaks;
    if (rms.size() < 3)
        return breaks;
    std::vector<double> sorted = rms;
    std::sort(sorted.begin(), sorted.end());
    const double level = sorted[sorted.size() * 3 / 4];
    auto full = [&](size_t f) { return rms[f] > level * 0.8 && rms[f] < level * 1.25; };
    const double twoCos = 2.0 * std::cos(2.0 * M_PI * frequency / rate);
    const double limit = 0.1 * level * std::sqrt(2.0);
    for (size_t f = 1; f + 1 < rms.size(); ++f) {
        if (!full(f - 1) || !full(f) || !full(f + 1))
            continue;
        for (size_t n = f * frame; n < (f + 1) * frame; ++n) {
            const double miss = double(x[n]) - twoCos * x[n - 1] + x[n - 2];
            const double t = double(n) / rate;
            if (std::abs(miss) > limit && (breaks.empty() || t - breaks.back() > 0.01))
                breaks.push_back(t);
        }
    }
    return breaks;
}

// While a take is being recorded (a tone played into the test's own sound server), a new FFT size
// applied from the sheet sets up the analysis anew but leaves the take running: the input is never
// stopped and reopened (that moment's sound would be missing), the take grows on disk after the
// change and holds the tone from before and after it, all as one take, without a break in the
// tone's waveform where samples would be missing.
TEST(ProgramAnalysisSettings, ARecordingGoesOnWhileTheFftSizeChanges)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    PrivateSoundDevices sound;
    if (!sound.ok())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no private sound server (pulseaudio)";

    constexpr double tone = 441.0;
    ProgramRun run(QStringLiteral("analysis-recording"));
    run.state(); // the program's state on a bus of its own, made before the start
    ASSERT_TRUE(run.stateBusStarted()) << "the private bus the program's state is read on";
    ProgramTake take(run);
    QProcess* program = take.start();
    ASSERT_NE(program, nullptr) << run.diagnostics();
    // Longer than the take, so that the tone sounds through the change and the take holds no end of
    // it. At 441 Hz only a gap of a whole number of its periods, 100 samples at 44.1 kHz, would
    // leave no break in the waveform (at 440 Hz half a second would).
    ASSERT_TRUE(ProgramTake::playTone(sound.feed, tone, 30.0));
    ASSERT_TRUE(take.record()) << run.diagnostics();
    const QString files = run.root(); // the take, wherever the program keeps it
    // A second of the tone in the take before the change (32-bit samples at 44.1 kHz).
    const bool written = ProgramRun::waitUntil([&] { return bytesIn(files) > 176400; }, 20000);
    ASSERT_GT(bytesIn(files), 0) << "the take is being written";
    ASSERT_TRUE(written) << "the take holds a second: " << bytesIn(files) << " bytes";

    X11Keys keys;
    const std::optional<xcb_window_t> sheet = openSheet(x, run, keys, take.window());
    ASSERT_TRUE(sheet.has_value()) << titles(x, run);
    ASSERT_TRUE(typeOnPage(x, run, keys, *sheet, analysisPageId, {QStringLiteral("Tab"), QStringLiteral("Up")}));
    // Without edit delays the page applies the size as it takes the key; the close applies it too.
    keepShot(x, *sheet, run, QStringLiteral("analysis-recording-sheet.png"));
    ASSERT_TRUE(closeSheet(x, run, keys, *sheet));
    const qint64 afterChange = bytesIn(files);
    // The take goes on: it grows after the change, and is stopped once it holds as much again as
    // the check after the stop asks for, twice over.
    EXPECT_TRUE(ProgramRun::waitUntil([&] { return bytesIn(files) > afterChange + 48000; }, 20000))
        << "the take grows after the change\n" << run.diagnostics();
    ProgramRun::waitUntil([&] { return bytesIn(files) > afterChange + 2 * 176400; }, 20000);
    keepShot(x, take.window(), run, QStringLiteral("analysis-recording.png"));

    ASSERT_TRUE(take.stop()) << run.diagnostics();
    // The stopped take is kept as a document of its own.
    EXPECT_TRUE(run.state().waitFor(
        [](const ProgramState::Snapshot& s) {
            return s.documents.size() == 1 &&
                   DocumentHistory::names(s.documents.front().facts.text(QStringLiteral("undo")), QStringLiteral("Record take"));
        },
        30000, QStringLiteral("take-kept")))
        << run.state().report() << "\n" << run.diagnostics();
    EXPECT_GT(bytesIn(files), afterChange + 176400) << "the take, stopped, holds the seconds after the change";
    const QString log = run.log();
    // The level meter opens the input too (before the take and after it): only the take's own
    // span, from its start to its stop, must open it once.
    const qsizetype takeStart = log.indexOf(QStringLiteral("Start recording on thread"));
    const qsizetype takeStop = log.indexOf(QStringLiteral("Stopping recording"));
    ASSERT_GE(takeStart, 0);
    ASSERT_GT(takeStop, takeStart);
    EXPECT_EQ(log.mid(takeStart, takeStop - takeStart).count(QStringLiteral("starting recording on")), 1)
        << "the input was opened once for the take\n" << run.diagnostics();
    EXPECT_EQ(log.count(QStringLiteral("Stopping recording")), 1) << "the take ended only when stopped";
    EXPECT_EQ(run.state().last().documents.front().facts.number(QStringLiteral("history steps")), 1.0)
        << "one take, the document's one edit\n" << run.state().report();
    const std::optional<ProgramEndToEndSound::Samples> recorded = take.take();
    ASSERT_TRUE(recorded.has_value()) << "no recording file in the program's cache folder";
    EXPECT_GT(ProgramTake::secondsOfTone(*recorded, tone), 2.0) << "the tone recorded";
    const std::vector<double> breaks = sineBreaks(*recorded, tone);
    EXPECT_TRUE(breaks.empty()) << "the tone goes on without a gap; it breaks at " << breaks.size()
                                << " places, the first at " << (breaks.empty() ? 0.0 : breaks.front()) << " s";

    x.requestClose(take.window());
    ProgramRun::waitUntil([&] { return program->state() == QProcess::NotRunning; }, 20000);
}

} // namespace ProgramAnalysisSettingsTest_detail
