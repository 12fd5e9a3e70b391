// The screenshot key in the real program on the test display. F12, the standard screenshot key,
// over an opened recording saves a picture of the main window beside the recording under its name,
// a second press a numbered one; started again with the image-export choices kept in the settings
// file set to a JPG name and the pointer, F12 saves that JPG.
#include "ProgramRun.h"
#include "ProgramState.h"
#include "ProgramWalk.h"
#include "SharedSignals.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "XdoTool.h"

#include "XmlFind.h"
#include "platform/xml/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace ProgramImageExportTest_detail {

using namespace ProgramWalk;

/// Different colours in the picture: a real capture, not an empty or flat one.
int distinctColours(const QImage& image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

struct Started
{
    QProcess* program = nullptr;
    std::optional<xcb_window_t> window;
};

/// Changes the settings file the last run left behind.
void editSettings(const ProgramRun& run, const std::function<void(XmlElement root)>& change)
{
    const QString settingsPath = run.dataFolder() + QStringLiteral("UserSettings.hv");
    QFile file(settingsPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << settingsPath.toStdString();
    XmlDocument settings = XmlDocument::parse(file.readAll().toStdString());
    file.close();
    change(settings.root());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(settings.toString()));
}

Started startWith(X11Windows& x, ProgramRun& run, const QString& wav)
{
    Started started;
    // The program's state on a bus of its own, made before the start: the picture is taken once
    // the document is shown with its analysis done and every frame presented.
    ProgramState& state = run.state();
    if (!run.stateBusStarted())
        return started;
    started.program = &run.start({wav}, true);
    started.window =
        waitForTitle(x, run, [](const QString& t) { return t.startsWith(QStringLiteral("vibrato.wav")); }, 90000);
    if (started.window && !state.settle(60000, QStringLiteral("vibrato.wav")))
        started.window.reset();
    return started;
}

/// F12 on the main window; true once `path` exists.
bool screenshotKey(X11Keys& keys, xcb_window_t window, const QString& path)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        keys.focus(window);
        if (!keys.press(window, QStringLiteral("F12")))
            return false;
        if (ProgramRun::waitUntil([&] { return QFileInfo(path).size() > 0; }, 10000))
            return true;
    }
    return false;
}

TEST(ProgramImageExport, TheScreenshotKeySavesTheWindowAsPngAndJpg)
{
    X11Windows x;
    SKIP_WALK_WITHOUT_DISPLAY_OR_XDOTOOL(x);
    LUMAREL_SHARED_SIGNALS(signalFolder, "vibrato.wav")

    ProgramRun run(QStringLiteral("image-export"));
    const QString wav = copyIntoDocuments(run, signalFolder, QStringLiteral("vibrato.wav"));
    ASSERT_FALSE(wav.isEmpty()) << "the signal copied into the user's Documents folder";
    const QString documents = QFileInfo(wav).path();
    X11Keys keys;

    Started first = startWith(x, run, wav);
    ASSERT_TRUE(first.window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    const std::optional<QRect> rect = x.rectOf(*first.window);
    ASSERT_TRUE(rect.has_value());
    const QString png = documents + QStringLiteral("/vibrato.png");
    const QString numbered = documents + QStringLiteral("/vibrato_1.png");
    ASSERT_TRUE(screenshotKey(keys, *first.window, png)) << run.diagnostics();
    ASSERT_TRUE(screenshotKey(keys, *first.window, numbered)) << "a second picture is numbered\n" << run.diagnostics();
    // The report a user finds in the log, once the file is written.
    ASSERT_TRUE(run.waitForLog(QStringLiteral("Image Export created the following file:"), 10000)) << run.diagnostics();
    EXPECT_TRUE(run.waitForLog(numbered, 10000)) << run.log().toStdString();
    for (const QString& path : {png, numbered}) {
        const QImage picture(path);
        ASSERT_FALSE(picture.isNull()) << path.toStdString();
        EXPECT_GE(picture.width(), rect->width()) << "the whole window";
        EXPECT_GE(picture.height(), rect->height());
        EXPECT_GT(distinctColours(picture), 8) << path.toStdString();
        if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
            QFile::copy(path, dir + QStringLiteral("/program-image-export-") + QFileInfo(path).fileName());
    }
    x.requestClose(*first.window);
    ASSERT_TRUE(first.program->waitForFinished(30000)) << run.diagnostics();

    // The image-export choices in the settings file: a name of their own, as JPG, with the pointer.
    editSettings(run, [](XmlElement root) {
        XmlElement choices = findElement(root, "ImageExport");
        ASSERT_FALSE(choices.isNull());
        choices.getOrCreateAttribute("useRecordingFilename").setValue("false");
        choices.getOrCreateAttribute("baseName").setValue("shot.jpg");
        choices.getOrCreateAttribute("captureCursor").setValue("true");
    });
    if (HasFatalFailure())
        return;
    Started second = startWith(x, run, wav);
    ASSERT_TRUE(second.window.has_value()) << titles(x, run) << "\n" << run.diagnostics();
    const QString jpg = documents + QStringLiteral("/shot.jpg");
    ASSERT_TRUE(screenshotKey(keys, *second.window, jpg)) << run.diagnostics();
    const QImage picture(jpg);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), rect->width());
    EXPECT_GT(distinctColours(picture), 8);
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        QFile::copy(jpg, dir + QStringLiteral("/program-image-export-shot.jpg"));
    EXPECT_FALSE(QFileInfo::exists(documents + QStringLiteral("/vibrato_2.png")));
    x.requestClose(*second.window);
    ASSERT_TRUE(second.program->waitForFinished(30000)) << run.diagnostics();
    EXPECT_EQ(second.program->exitCode(), 0);
}

} // namespace ProgramImageExportTest_detail
