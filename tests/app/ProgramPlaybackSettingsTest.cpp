// The playback settings page in the real program, by keyboard only (real X input through
// xdotool): the settings hotkey opens the sheet, Down in its page list shows the playback page (the
// second, after the recording page), the master volume and the loop option are changed with keys,
// and both are in the user settings after the program ends and still after a second run that only
// opened and closed the sheet.
#include "ProgramRun.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace ProgramPlaybackSettingsTest_detail {

// From the sheet's page list (its initial focus, on the playback page), Tab presses to the master
// volume slider and from there to the loop box.
constexpr int tabsToMasterVolume = 7;
constexpr int tabsFromMasterToLoop = 1;

QString attribute(const QString& settings, const char* element, const char* name)
{
    const QRegularExpression pattern(QStringLiteral("<%1 [^>]*\\b%2=\"([^\"]*)\"").arg(QLatin1String(element), QLatin1String(name)));
    const QRegularExpressionMatch match = pattern.match(settings);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class Session
{
public:
    Session(X11Windows& x, ProgramRun& run) : x(x), run(run) {}

    bool start()
    {
        program = &run.start({}, true);
        auto owns = [this](long pid) { return run.ownsPid(pid); };
        ProgramRun::waitUntil([&] { return (window = x.findViewable(QStringLiteral("Lumarel"), owns)).has_value(); }, 90000);
        return window.has_value();
    }
    /// Opens the settings sheet with its hotkey; its window, when it appeared.
    std::optional<xcb_window_t> openSheet()
    {
        std::optional<xcb_window_t> sheet;
        auto owns = [this](long pid) { return run.ownsPid(pid); };
        for (int attempt = 0; attempt < 3 && !sheet; ++attempt) {
            keys.focus(*window);
            XdoTool::keys({QStringLiteral("Escape"), QStringLiteral("F10")});
            ProgramRun::waitUntil([&] { return (sheet = x.findViewable(QStringLiteral("Settings"), owns)).has_value(); }, 10000);
        }
        if (sheet) {
            QThread::msleep(1000);
            keys.focus(*sheet);
        }
        return sheet;
    }
    /// Ends the program with its quit hotkey from the main window.
    bool quit()
    {
        keys.focus(*window);
        XdoTool::keys({QStringLiteral("super+q")});
        return program->waitForFinished(60000);
    }

    X11Windows& x;
    ProgramRun& run;
    X11Keys keys;
    QProcess* program = nullptr;
    std::optional<xcb_window_t> window;
};

TEST(ProgramPlaybackSettings, KeyboardChangesSurviveARestart)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    ProgramRun run(QStringLiteral("playback-settings"));
    const QString settingsPath = run.dataFolder() + QStringLiteral("UserSettings.hv");
    const QString shots = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR");

    {
        Session first(x, run);
        ASSERT_TRUE(first.start()) << run.diagnostics();
        const std::optional<xcb_window_t> sheet = first.openSheet();
        ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
        if (!shots.isEmpty())
            x.grab(*sheet).save(QDir(shots).filePath(QStringLiteral("program-playback-page.png")));
        QStringList strokes{QStringLiteral("Down")};
        for (int i = 0; i < tabsToMasterVolume; ++i)
            strokes << QStringLiteral("Tab");
        ASSERT_TRUE(XdoTool::keys(strokes));
        if (!shots.isEmpty())
            x.grab(*sheet).save(QDir(shots).filePath(QStringLiteral("program-playback-page-master-focused.png")));
        strokes.clear();
        for (int i = 0; i < 20; ++i)
            strokes << QStringLiteral("Left"); // twenty steps of 1%: 80%
        for (int i = 0; i < tabsFromMasterToLoop; ++i)
            strokes << QStringLiteral("Tab");
        strokes << QStringLiteral("space"); // loop playback off
        ASSERT_TRUE(XdoTool::keys(strokes));
        QThread::msleep(1500); // the page applies half a second after the last change
        if (!shots.isEmpty())
            x.grab(*sheet).save(QDir(shots).filePath(QStringLiteral("program-playback-page-changed.png")));
        ASSERT_TRUE(first.quit()) << run.diagnostics();
    }
    QString settings = readFile(settingsPath);
    ASSERT_FALSE(settings.isEmpty()) << run.diagnostics();
    EXPECT_EQ(attribute(settings, "DeviceOptions", "playbackVolume"), QStringLiteral("0.8"));
    EXPECT_EQ(attribute(settings, "Options", "loopSelection"), QStringLiteral("false"));

    {
        Session second(x, run);
        ASSERT_TRUE(second.start()) << run.diagnostics();
        const std::optional<xcb_window_t> sheet = second.openSheet();
        ASSERT_TRUE(sheet.has_value()) << run.diagnostics();
        if (!shots.isEmpty())
            x.grab(*sheet).save(QDir(shots).filePath(QStringLiteral("program-playback-page-restarted.png")));
        ASSERT_TRUE(second.quit()) << run.diagnostics();
    }
    settings = readFile(settingsPath);
    EXPECT_EQ(attribute(settings, "DeviceOptions", "playbackVolume"), QStringLiteral("0.8"));
    EXPECT_EQ(attribute(settings, "Options", "loopSelection"), QStringLiteral("false"));
}

} // namespace ProgramPlaybackSettingsTest_detail
