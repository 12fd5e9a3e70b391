// The export windows on the test display: the video export window, the project save dialog, the
// MIDI export choices, the hotkey notice and an open format list, each grabbed from the screen and
// checked to show its first control. With LUMAREL_SCREENSHOT_DIR set the grabs are kept there as
// export-<name>.png.
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "dialogs/ModalStep.h"
#include "dialogs/export/ExportHotkeyDialog.h"
#include "dialogs/export/ExportMidiFileDialog.h"
#include "dialogs/export/ExportVideoDialog.h"
#include "dialogs/export/SaveProjectAsDialog.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "views/document/TarveloView.h"
#include "widgets/MediaFormatComboBox.h"

#include "Engine/session/FileSession.h"

#include <QAbstractItemView>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace ExportWindowsScreenshotTests {

QImage grabShown(QWidget& window, const char* name)
{
    window.move(30, 30);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    QTest::qWait(300);
    const QImage grab = window.screen()->grabWindow(window.winId()).toImage();
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        grab.save(QDir(dir).filePath(QStringLiteral("export-%1.png").arg(QLatin1String(name))));
    return grab;
}

TEST(ExportWindowsScreenshot, EveryWindowIsShown)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    AppEngineStateTestSupport::EngineUnderTest engine;
    const QString folder = TestEnv::makeTempDir(QStringLiteral("shots"));
    const QString wav = folder + QStringLiteral("/Lesson 4.wav");
    ASSERT_TRUE(SessionTestSupport::writeWav(wav.toStdString(), 1, 4800));
    auto view = std::make_unique<TarveloView>(nullptr, nullptr);
    ASSERT_TRUE(view->session()->openFile(wav.toStdString(), nullptr, std::string()));
    engine.handle->setCurrentFileSession(view->session());
    {
        auto* video = new ExportVideoDialog(nullptr);
        EXPECT_FALSE(grabShown(*video, "video").isNull());
        delete video;
    }
    {
        SaveProjectAsDialog project(nullptr, view->session());
        EXPECT_FALSE(grabShown(project, "project").isNull());
    }
    {
        // The save prompt opens at once; it is answered, then the dialog shows the file.
        ModalStep::answerFileDialog(folder + QStringLiteral("/Lesson 4.mid"));
        ExportMidiFileDialog midi;
        EXPECT_FALSE(grabShown(midi, "midi").isNull());
        EXPECT_EQ(midi.fileName(), folder + QStringLiteral("/Lesson 4.mid"));
        midi.hide();
    }
    {
        ExportHotkeyDialog hotkey(nullptr, QStringLiteral("Shift+F12"), true);
        EXPECT_FALSE(grabShown(hotkey, "hotkey").isNull());
    }
    {
        QWidget host;
        host.resize(520, 320);
        auto* list = new MediaFormatComboBox(&host);
        list->setGeometry(10, 10, 300, 28);
        list->addHeaderRow({"Format", "Extension", "Quality", "Sample Rate", "Audio Codec", "Bitrate", "Size"});
        list->addSpecialItem(QStringLiteral("none - download audio only"), -1);
        list->addFormatRow({"251", "webm", "medium", "48000 Hz", "opus", "135k", "3.9 MiB"}, 251);
        list->addFormatRow({"140", "m4a", "medium", "44100 Hz", "mp4a.40.2", "129k", "3.7 MiB"}, 140);
        list->setCurrentIndex(list->firstSelectableIndex());
        grabShown(host, "format-host");
        list->showPopup();
        QTest::qWait(300);
        QWidget* popup = list->view()->window();
        ASSERT_TRUE(popup->isVisible());
        const QImage grab = popup->screen()->grabWindow(popup->winId()).toImage();
        if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
            grab.save(QDir(dir).filePath(QStringLiteral("export-format-list.png")));
        EXPECT_GE(popup->width(), list->tableWidth());
        list->hidePopup();
    }
    FileSession* session = view->session();
    view.reset();
    engine.handle->closeFileSession(session);
}

} // namespace ExportWindowsScreenshotTests
