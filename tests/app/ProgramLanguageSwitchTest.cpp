// The interface language switched live in the real program (Toggle Language by its key, twice:
// from the system's English to English chosen, then to German): the GPU panes draw their axis
// captions anew in German, the staff names its voice ranges in German, and the status bar's
// readout labels and the toolbar's profile list are German, all without a restart. Read through the program's accessibility
// tree: the captions and range names the panes last drew, the status bar's labels. The German
// window is kept as language-switch-de.png (in the run's folder and in LUMAREL_SCREENSHOT_DIR).
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <optional>

namespace ProgramLanguageSwitchTest_detail {

/// The pane facts of the one document shown that a language changes.
struct Shown
{
    QString frequencyCaption;
    QString intensityCaption;
    QString timeCaption;
    QString ranges;
};

Shown shownOf(const ProgramState::Snapshot& s)
{
    Shown shown;
    if (s.documents.size() != 1)
        return shown;
    const ProgramState::Document& d = s.documents.front();
    auto fact = [&d](const char* pane, const char* key) {
        const ProgramState::Pane* p = d.pane(QString::fromLatin1(pane));
        return p != nullptr ? p->facts.text(QString::fromLatin1(key)) : QString();
    };
    shown.frequencyCaption = fact("Frequency scale", "caption");
    shown.intensityCaption = fact("Intensity scale", "caption");
    shown.timeCaption = fact("Time scale", "caption");
    shown.ranges = fact("Staff", "ranges");
    return shown;
}

TEST(ProgramLanguageSwitch, PanesStaffAndStatusBarSwitchToGermanLive)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")
    ProgramRun run(QStringLiteral("language-switch"));
    ProgramState& state = run.state();
    ASSERT_TRUE(run.stateBusStarted()) << "no private accessibility bus";
    QProcess& program = run.start({signalFolder + QStringLiteral("/vibrato.wav")}, true);
    const QString title = QStringLiteral("vibrato.wav - Lumarel");
    auto owns = [&run](long pid) { return run.ownsPid(pid); };
    std::optional<xcb_window_t> window;
    ProgramRun::waitUntil([&] { return (window = x.findViewable(title, owns)).has_value(); }, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();

    ASSERT_TRUE(state.waitFor(
        [](const ProgramState::Snapshot& s) {
            const Shown shown = shownOf(s);
            return shown.frequencyCaption == QStringLiteral("Frequency (Hz)") && shown.ranges.contains(QStringLiteral("Soprano"));
        },
        60000, QStringLiteral("the English captions")))
        << state.report();

    // The status bar shows its time readout once the cursor was placed: a click in the spectrogram.
    const ProgramState::Pane* spectrogram = state.last().documents.front().pane(QStringLiteral("Spectrogram"));
    ASSERT_NE(spectrogram, nullptr) << state.report();
    XdoTool::click(spectrogram->rect.center());

    // Each toggle saves the user settings and installs the other translation: the first the
    // English one the session shows already, the second the German one. A toggle lost on the way
    // is given again until the panes show German (an even number of them, at most four).
    X11Keys keys;
    const auto showsGerman = [](const ProgramState::Snapshot& s) {
        const Shown shown = shownOf(s);
        return shown.frequencyCaption == QStringLiteral("Frequenz (Hz)") && shown.ranges.contains(QStringLiteral("Sopran,"));
    };
    bool german = false;
    for (int toggle = 0; toggle < 4 && !german; ++toggle) {
        keys.focus(*window);
        XdoTool::keys({QStringLiteral("ctrl+shift+l")});
        german = state.waitFor(showsGerman, toggle == 0 ? 5000 : 20000, QStringLiteral("the German captions"));
    }
    ProgramWalk::keepShot(x, *window, run, QStringLiteral("language-switch-de.png"));
    ASSERT_TRUE(german) << state.report();
    const Shown shown = shownOf(state.last());
    EXPECT_EQ(shown.intensityCaption, QString::fromUtf8("Intensität (dB)"));
    EXPECT_TRUE(shown.timeCaption.startsWith(QStringLiteral("Zeit"))) << shown.timeCaption.toStdString();
    for (const char* name : {"Sopran", "Alt", "Tenor", "Bass", "Singbare Obertöne"})
        EXPECT_TRUE(shown.ranges.split(QStringLiteral(", ")).contains(QString::fromUtf8(name)))
            << name << " in " << shown.ranges.toStdString();

    const QStringList names = run.accessible().namesBelow(title);
    EXPECT_TRUE(names.contains(QStringLiteral("Zeit:"))) << names.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(names.contains(QStringLiteral("Time:")));
    // The toolbar's profile list under its German heading.
    EXPECT_TRUE(names.contains(QStringLiteral("Einstellungsprofile"))) << names.join(QStringLiteral(" | ")).toStdString();

    x.requestClose(*window);
    EXPECT_TRUE(program.waitForFinished(30000)) << run.diagnostics();
}

} // namespace ProgramLanguageSwitchTest_detail
