// The note-slider and advanced settings pages in the main window's real settings sheet, reached and
// used by keyboard: typing in the page list opens a page, Tab and Space change its boxes, the
// change applies after the page's delay, an advanced toolbar setting reaches the main window's
// toolbars, and a page's values written to a settings file come back from it (a restart). The
// video form is never listed. Pictures of the pages go to LUMAREL_SCREENSHOT_DIR.
#include "common/DisplayChild.h"
#include "engine/AppEngineStateTestSupport.h"
#include "mainwindow/MainWindow.h"
#include "fakes/QuietMainWindowHost.h"

#include "Engine/session/SliderData.h"
#include "Engine/settings/HotkeyTable.h"
#include "Engine/settings/SkarnelOptions.h"
#include "dialogs/customize/CustomizeOtherDialog.h"
#include "dialogs/customize/CustomizeOtherOptionsCtrl.h"
#include "dialogs/options/OptionsSelectorWnd.h"
#include "dialogs/options/OptionsSheet.h"
#include "dialogs/options/SliderOptionsDialog.h"
#include "dialogs/options/VideoSettingsPage.h"
#include "widgets/propertybrowser/QtVariantPropertyManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace MainWindowSliderAndAdvancedPagesTests {

Options::SkarnelOptions& options()
{
    return Options::SkarnelOptions::getInstance();
}

class Host : public QuietMainWindowHost
{
public:
    bool showHelpPage(const std::string&) override { return true; }
};

void picture(QWidget* widget, const char* name)
{
    if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
        widget->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
}

/// Tab (or Shift+Tab) until `target` has the focus; false after `limit` presses.
bool tabTo(QWidget* target, bool back = false, int limit = 60)
{
    for (int i = 0; i < limit; ++i) {
        if (QApplication::focusWidget() == target)
            return true;
        QWidget* from = QApplication::focusWidget();
        if (from == nullptr)
            return false;
        QTest::keyClick(from, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return QApplication::focusWidget() == target;
}

TEST(MainWindowSliderAndAdvancedPages, KeyboardWalkThroughTheRealSheet)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    AppEngineStateTestSupport::EngineUnderTest engine;
    Host host;
    HotkeyTable::getInstance().setKeySequence(HotkeyTable::slotOfXmlName("Options"), 0, QKeySequence(QStringLiteral("Ctrl+,")));
    options().playSlidersInStereo = true;
    options().toolbarIconSize = 2;
    engine.handle->getSliderData().showSliders = true;
    if (engine.handle->hasCurrentFileSession())
        SliderOptionsDialog::currentSliderData().showSliders = true;

    MainWindow window;
    window.initialize();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    const QSize iconsBefore = window.iconSize();

    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    QPointer<OptionsSheet> sheet = window.optionsSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    for (const auto& [id, page] : sheet->pagesWithIds())
        EXPECT_EQ(qobject_cast<VideoSettingsPage*>(page), nullptr) << "the video form is not listed";
    OptionsSelectorWnd* list = sheet->selectorWidget();
    QApplication::setActiveWindow(sheet);
    list->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));

    // Typing the page's name in the list opens it.
    QTest::keyClicks(list, QStringLiteral("Note"));
    auto* sliders = qobject_cast<SliderOptionsDialog*>(sheet->pagesWithIds().at(size_t(sheet->currentPageIndex())).second);
    ASSERT_NE(sliders, nullptr) << list->currentItem()->text().toStdString();
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Note Sliders"));
    picture(sheet, "settings-note-sliders-before.png");

    ASSERT_TRUE(tabTo(sliders->m_showSliders));
    QTest::keyClick(sliders->m_showSliders, Qt::Key_Space);
    ASSERT_TRUE(tabTo(sliders->m_playStereo));
    QTest::keyClick(sliders->m_playStereo, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !SliderOptionsDialog::currentSliderData().showSliders; }, 15000));
    EXPECT_TRUE(QTest::qWaitFor([] { return !options().playSlidersInStereo; }, 15000));
    picture(sheet, "settings-note-sliders-after.png");
    // Put back: the page and the settings are as before.
    QTest::keyClick(sliders->m_playStereo, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([] { return options().playSlidersInStereo; }, 15000));

    // Back to the list, on to the advanced page.
    ASSERT_TRUE(tabTo(list, true));
    QTest::qWait(1200); // the list's type-ahead forgets the earlier word
    QTest::keyClicks(list, QStringLiteral("Adv"));
    auto* advanced = qobject_cast<CustomizeOtherDialog*>(sheet->pagesWithIds().at(size_t(sheet->currentPageIndex())).second);
    ASSERT_NE(advanced, nullptr) << list->currentItem()->text().toStdString();
    picture(sheet, "settings-advanced-before.png");
    auto* iconSize = static_cast<QtVariantProperty*>(advanced->m_propertyControl->findOption(QStringLiteral("Toolbar Icon Size")));
    ASSERT_NE(iconSize, nullptr);
    iconSize->setValue(4);
    EXPECT_TRUE(QTest::qWaitFor([] { return options().toolbarIconSize == 4; }, 15000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.iconSize().width() > iconsBefore.width(); }, 5000))
        << "the main window's toolbars take the larger icons";
    picture(&window, "settings-advanced-large-icons.png");
    iconSize->setValue(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.iconSize() == iconsBefore; }, 15000)) << "put back";

    // The sheet's close applies what is pending; the values written to the settings file come back
    // from it (a restart reads the same attributes).
    auto* range = static_cast<QtVariantProperty*>(advanced->m_propertyControl->findOption(QStringLiteral("Displayed range (in dB)")));
    ASSERT_NE(range, nullptr);
    range->setValue(72);
    window.closeOptionsSheet();
    EXPECT_TRUE(sheet.isNull());
    EXPECT_EQ(options().levelMeterRange, 72);
    options().playSlidersInStereo = false;
    std::string saved;
    options().saveToString(saved);
    options().levelMeterRange = 48;
    options().playSlidersInStereo = true;
    ASSERT_TRUE(options().loadFromString(saved.c_str()));
    EXPECT_EQ(options().levelMeterRange, 72);
    EXPECT_FALSE(options().playSlidersInStereo);

    VideoSettingsPage video;
    video.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&video));
    picture(&video, "settings-video-form.png");
}

} // namespace MainWindowSliderAndAdvancedPagesTests
