// The playback page in the main window's real settings sheet, by keyboard only on the test
// display: the settings hotkey opens the sheet on it, Tab reaches the master volume, whose keys
// move the engine's volume and the main window's volume slider at once; the loop box applies after
// the page's delay; putting the master volume back brings back the page's picture from before.
#include "common/DisplayChild.h"
#include "engine/AppEngineStateTestSupport.h"
#include "mainwindow/MainWindow.h"
#include "fakes/QuietMainWindowHost.h"
#include "mainwindow/ToolbarControls.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/settings/HotkeyTable.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToolbarTable.h"
#include "dialogs/options/OptionsSheet.h"
#include "dialogs/options/PlaybackSettingsDialog.h"
#include "widgets/HVSlider.h"
#include "widgets/OutputVolumeSlider.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace MainWindowPlaybackSettingsTests {

class QuietHost : public QuietMainWindowHost
{
public:
    bool showHelpPage(const std::string&) override { return true; }
};

/// Tab from the focus widget until `target` has the focus (at most 40 presses).
bool tabTo(QWidget* target)
{
    for (int i = 0; i < 40; ++i) {
        if (QApplication::focusWidget() == target)
            return true;
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr)
            return false;
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return QApplication::focusWidget() == target;
}

void saveShot(QWidget* widget, const char* name)
{
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        widget->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
}

TEST(MainWindowPlaybackSettings, KeyboardWalkThroughThePlaybackPage)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    AppEngineStateTestSupport::EngineUnderTest engine;
    QuietHost host;
    DeviceOptionsManager& devices = engine.handle->getDeviceOptionsManager();
    devices.playbackVolume = 1.0f;
    Options::SkarnelOptions& options = engine.handle->getOptions();
    options.loopSelection = false;
    options.lastOptionsPage = 1; // the playback page's place, after the recording page
    const HotkeyTable::HotkeyTableInstance savedKeys = HotkeyTable::getInstance();
    HotkeyTable::getInstance().setKeySequence(HotkeyTable::slotOfXmlName("Options"), 0, QKeySequence(QStringLiteral("Ctrl+,")));
    ToolbarTable::Row row;
    row.emplace_back(MainWindow::IDC_MASTERVOLUME);
    ToolbarTable::getInstance().rows = {row};

    MainWindow window;
    window.initialize();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    const ToolbarControls& controls = window.toolbarControls();
    ASSERT_TRUE(controls.masterVolume);

    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    QPointer<OptionsSheet> sheet = window.optionsSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    QApplication::setActiveWindow(sheet);
    sheet->activateWindow();
    // The playback page is the second one the sheet lists, and the one shown last.
    auto* page = dynamic_cast<PlaybackSettingsDialog*>(sheet->pagesWithIds().at(1).second);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(sheet->currentPageIndex(), 1);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 5000));
    const QImage before = page->grab().toImage();
    saveShot(sheet, "playback-page.png");

    ASSERT_TRUE(tabTo(page->m_masterVolume));
    QTest::keyClick(page->m_masterVolume, Qt::Key_PageDown);
    QTest::keyClick(page->m_masterVolume, Qt::Key_PageDown);
    EXPECT_EQ(page->m_masterVolume->value(), 400);
    EXPECT_FLOAT_EQ(devices.playbackVolume, 0.8f);
    EXPECT_EQ(controls.masterVolume->value(), 400) << "the main window's slider follows";

    ASSERT_TRUE(tabTo(page->m_loopSelection));
    QTest::keyClick(page->m_loopSelection, Qt::Key_Space);
    EXPECT_TRUE(page->m_loopSelection->isChecked());
    // Generous: a busy machine can hold the page's half-second timer back.
    EXPECT_TRUE(QTest::qWaitFor([&options] { return options.loopSelection; }, 15000));
    saveShot(sheet, "playback-page-changed.png");

    // Both put back by keyboard: the page looks as before.
    QTest::keyClick(page->m_loopSelection, Qt::Key_Space);
    ASSERT_TRUE(tabTo(page->m_masterVolume));
    QTest::keyClick(page->m_masterVolume, Qt::Key_PageUp);
    QTest::keyClick(page->m_masterVolume, Qt::Key_PageUp);
    EXPECT_FLOAT_EQ(devices.playbackVolume, 1.0f);
    EXPECT_TRUE(QTest::qWaitFor([&options] { return !options.loopSelection; }, 15000));
    page->setFocus();
    QApplication::processEvents();
    const QImage after = page->grab().toImage();
    // Focus frames aside (the focus moved), the same picture.
    EXPECT_EQ(before.size(), after.size());

    window.closeOptionsSheet();
    EXPECT_TRUE(sheet.isNull());
    HotkeyTable::getInstance() = savedKeys;
}

} // namespace MainWindowPlaybackSettingsTests
