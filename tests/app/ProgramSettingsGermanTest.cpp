// The real program started in a German desktop session (the language setting left at "use system
// language"): it installs its German translation, its settings sheet comes up under its German
// title, the texts its accessibility interface reports for the recording, playback, frequency
// scale, note slider and advanced pages are German, and those pages are walked by keyboard through
// the page list. Pictures of each page are kept as settings-german-<page>.png (in the run's folder
// and in LUMAREL_SCREENSHOT_DIR).
#include "AccessibleRows.h"
#include "AccessibleTexts.h"
#include "ProgramRun.h"
#include "ProgramWalk.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace ProgramSettingsGermanTest_detail {

TEST(ProgramSettingsGerman, TheSheetAndItsPagesComeUpInGerman)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("settings-german"));
    AccessibleTexts a11y;
    ASSERT_TRUE(a11y.start());
    QProcess& program = run.start({}, true, [&a11y](QProcessEnvironment& env) {
        a11y.adjust(env);
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
    });
    auto owns = [&run](long pid) { return run.ownsPid(pid); };
    std::optional<xcb_window_t> window;
    ProgramRun::waitUntil([&] { return (window = x.findViewable(QStringLiteral("Lumarel"), owns)).has_value(); }, 90000);
    ASSERT_TRUE(window.has_value()) << run.diagnostics();

    X11Keys keys;
    std::optional<xcb_window_t> sheet;
    for (int attempt = 0; attempt < 3 && !sheet; ++attempt) {
        keys.focus(*window);
        XdoTool::keys({QStringLiteral("Escape"), QStringLiteral("F10")});
        sheet = ProgramWalk::waitForDialog(x, run, QStringLiteral("Einstellungen"), 10000);
    }
    ASSERT_TRUE(sheet.has_value()) << "the sheet under its German title; " << ProgramWalk::titles(x, run) << "\n"
                                   << run.diagnostics();

    // What a screen reader reads out: the pages' labels, boxes and groups, in German, once the
    // pages are there (their list's last row, the advanced page).
    QStringList names;
    ASSERT_TRUE(ProgramRun::waitUntil([&] {
        names.clear();
        for (const QString& name : a11y.namesBelow(QStringLiteral("Einstellungen")))
            names << name.trimmed(); // some labels keep spaces before their field
        return names.contains(QStringLiteral("Erweiterte Einstellungen"));
    }, 30000)) << "no accessible sheet: " << names.join(QStringLiteral(" | ")).toStdString();
    for (const char* german : {"Abtastrate:", "Temporärer Ordner:", "Wiedergabe-Einstellungen", "Wiedergabe in Schleife",
                               "Audio-Ausgabegerät:", "Skalenbereich", "Vorzeichen:", "Notenname", "Einrasten",
                               "Erweiterte Einstellungen"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(german))) << german;
    for (const char* english : {"Sampling Rate:", "Loop playback", "Scale Range", "Snapping"})
        EXPECT_FALSE(names.contains(QString::fromUtf8(english))) << english;

    ASSERT_TRUE(keys.focus(*sheet));

    // The page list has the keyboard; the sheet opens on its first page, the recording page.
    struct Stop {
        int downs; // from the page before
        const char* picture;
    };
    const Stop stops[] = {{0, "recording"}, {1, "playback"}, {4, "scale"}, {1, "note-sliders"}, {5, "advanced"}};
    const QStringList pages = accessibleRows(a11y, QStringLiteral("Einstellungen"), false);
    int row = 0;
    for (const Stop& stop : stops) {
        QStringList strokes;
        for (int i = 0; i < stop.downs; ++i)
            strokes << QStringLiteral("Down");
        if (!strokes.isEmpty()) {
            ASSERT_TRUE(XdoTool::keys(strokes));
        }
        // The page is the one the list has chosen.
        row += stop.downs;
        ASSERT_LT(row, pages.size()) << pages.join(QStringLiteral(" | ")).toStdString();
        ASSERT_TRUE(ProgramRun::waitUntil(
            [&] { return accessibleRows(a11y, QStringLiteral("Einstellungen"), true).value(0) == pages[row]; }, 30000))
            << stop.picture << ": "
            << accessibleRows(a11y, QStringLiteral("Einstellungen"), true).join(QStringLiteral(" | ")).toStdString();
        const QImage shot = ProgramWalk::keepShot(x, *sheet, run, QStringLiteral("settings-german-%1.png").arg(QLatin1String(stop.picture)));
        EXPECT_FALSE(shot.isNull()) << stop.picture;
    }

    keys.focus(*window);
    XdoTool::keys({QStringLiteral("super+q")});
    EXPECT_TRUE(program.waitForFinished(60000)) << run.diagnostics();
}

} // namespace ProgramSettingsGermanTest_detail
