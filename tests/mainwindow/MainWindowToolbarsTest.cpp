// The main window's toolbars built from the toolbar layout: icon sizes, the separator rule, rows
// and their names, floatable toolbars, full screen, partial scale controls, the built-in "OneLine"
// layout element by element, and the brightness, contrast and volume controls kept in step with
// the options and the engine. On the display: dragging a slider with the mouse changes the setting
// and shows its label; screenshots of the toolbar in the light and the dark scheme.
#include "common/DisplayChild.h"
#include "common/LogCapture.h"
#include "common/TestMain.h"
#include "fakes/RegisteredEngine.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ToolbarControls.h"
#include "mainwindow/ToolbuttonProxyStyle.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/settings/CommandIds.h"
#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/ToolbarTable.h"
#include "platform/xml/XmlDocument.h"
#include "widgets/ColorSchemeSetting.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/HVSlider.h"
#include "widgets/LevelMeterSlider.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/OutputVolumeSlider.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace MainWindowToolbarsTest_detail {

using Row = ToolbarTable::Row;
constexpr int sep = CommandIds::separator;

void useLayout(const std::vector<std::vector<int>>& rows)
{
    ToolbarTable::getInstance().rows.clear();
    for (const std::vector<int>& ids : rows) {
        Row row;
        for (int id : ids)
            row.emplace_back(id);
        ToolbarTable::getInstance().rows.push_back(row);
    }
}

// The built-in layout of that name, as the shipped defaults hold it.
std::vector<Row> builtInLayout(const std::string& name)
{
    QFile file(QString::fromUtf8(TestEnv::sourcePath("res/DefaultSettings.hv")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const XmlDocument document = XmlDocument::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
    ToolbarSchemaManager table;
    table.readXML(document.root().findChild("ToolbarSchemaTable"));
    EXPECT_TRUE(table.schemas.count(name)) << name;
    return table.schemas[name].table.rows;
}

// What a toolbar shows, item by item: command names for actions, "|" for separators, and a word
// for each control.
QStringList describe(MainWindow& window, QToolBar* toolbar)
{
    QStringList items;
    for (QAction* action : toolbar->actions()) {
        if (action->isSeparator()) {
            items << QStringLiteral("|");
            continue;
        }
        if (auto* holder = qobject_cast<QWidgetAction*>(action)) {
            QWidget* w = holder->defaultWidget();
            if (w->findChild<LevelMeterSlider*>())
                items << QStringLiteral("input");
            else if (w->findChild<OutputVolumeSlider*>())
                items << QStringLiteral("master");
            else if (auto* slider = w->findChild<HVSlider*>())
                items << (slider->maximum() == 50 ? QStringLiteral("brightness") : QStringLiteral("contrast"));
            else if (qobject_cast<NumericEditWidget*>(w))
                items << QStringLiteral("numsliders");
            else if (w == window.toolbarControls().profileSelector)
                items << QStringLiteral("profile");
            else if (qobject_cast<FontStyleComboBox*>(w))
                items << QStringLiteral("note");
            else
                items << QStringLiteral("spacer");
            continue;
        }
        QString name;
        for (int id = 0; id < MainWindow::actionIdCount && name.isEmpty(); ++id)
            if (window.action(id) == action)
                name = QString::fromStdString(commandIdName(id));
        items << name;
    }
    return items;
}

TEST(MainWindowToolbars, IconSizeFollowsTheOption)
{
    RegisteredEngine engine;
    struct Case
    {
        int option;
        int pixels;
    };
    for (const Case c : {Case{0, 9}, Case{1, 13}, Case{2, 17}, Case{3, 26}, Case{4, 34}, Case{7, 17}, Case{-1, 17}}) {
        engine.options().toolbarIconSize = c.option;
        EXPECT_EQ(MainWindow::toolbarIconSize(), c.pixels) << c.option;
    }
    useLayout({{MainWindow::ID_FILE_NEW}});
    engine.options().toolbarIconSize = 7;
    MainWindow window;
    window.initialize();
    EXPECT_EQ(window.iconSize(), QSize(17, 17));
}

TEST(MainWindowToolbars, SeparatorsAreNeverDoubledAndSkippedCommandsAddNothing)
{
    RegisteredEngine engine;
    struct Case
    {
        const char* name;
        std::vector<int> row;
        QStringList shown;
    };
    const Case cases[] = {
        {"leading pair", {sep, sep, MainWindow::ID_FILE_NEW}, {"|", "ID_FILE_NEW"}},
        {"after a skipped command",
         {MainWindow::ID_FILE_NEW, sep, MainWindow::ID_MARKER_ADD, sep, MainWindow::ID_FILE_OPEN},
         {"ID_FILE_NEW", "|", "ID_FILE_OPEN"}},
        {"every skipped command",
         {11, 13, 84, 88, 91, 92, 127, 134, 135, 136, 138, MainWindow::ID_FILE_SAVE},
         {"ID_FILE_SAVE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useLayout({c.row});
        MainWindow window;
        window.initialize();
        ASSERT_EQ(window.toolBarList().size(), 1);
        EXPECT_EQ(describe(window, window.toolBarList().first()), c.shown);
    }
}

TEST(MainWindowToolbars, EachRowIsANamedToolbarOnItsOwnLine)
{
    // A window restores the toolbar arrangement stored by the last window of the process; one
    // stored by another test's window, built with other toolbars, would join these rows on one
    // line. This window starts as on a first start.
    QSettings().remove(QStringLiteral("mainwindow"));
    RegisteredEngine engine;
    for (bool floatable : {false, true}) {
        engine.options().toolbarsFloatable = floatable;
        useLayout({{MainWindow::ID_FILE_NEW}, {MainWindow::ID_FILE_OPEN}});
        MainWindow window;
        window.initialize();
        const QList<QToolBar*> bars = window.toolBarList();
        ASSERT_EQ(bars.size(), 2);
        EXPECT_EQ(bars[0]->objectName(), QStringLiteral("ToolBar0"));
        EXPECT_EQ(bars[1]->objectName(), QStringLiteral("ToolBar1"));
        EXPECT_EQ(bars[0]->windowTitle(), QStringLiteral("ToolBar0"));
        EXPECT_TRUE(window.toolBarBreak(bars[1]));
        for (QToolBar* bar : bars) {
            EXPECT_EQ(bar->isFloatable(), floatable);
            EXPECT_EQ(bar->isMovable(), floatable);
        }
        // A rebuild replaces the toolbars, it does not add to them.
        window.rebuildToolbars();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window.findChildren<QToolBar*>().size(), 2);
    }
}

TEST(MainWindowToolbars, FullScreenHasNoToolbarsAndLeavingItBringsThemBack)
{
    RegisteredEngine engine;
    useLayout({{MainWindow::ID_FILE_NEW, MainWindow::IDC_INPUTVOLUME}});
    MainWindow window;
    window.initialize();
    ASSERT_EQ(window.toolBarList().size(), 1);
    engine.options().windowLayout.fullScreen = true;
    window.rebuildToolbars();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.toolBarList().isEmpty());
    EXPECT_TRUE(window.findChildren<QToolBar*>().isEmpty());
    EXPECT_TRUE(window.findChildren<LevelMeterSlider*>().isEmpty());
    engine.options().windowLayout.fullScreen = false;
    window.rebuildToolbars();
    ASSERT_EQ(window.toolBarList().size(), 1);
    EXPECT_TRUE(window.toolbarControls().inputVolume);
}

TEST(MainWindowToolbars, ScaleControlsWorkOnlyAsASetOfFour)
{
    RegisteredEngine engine;
    useLayout({{MainWindow::IDC_NOTE_MIN, MainWindow::IDC_NOTE_MAX}});
    MainWindow window;
    window.initialize();
    const ToolbarControls& c = window.toolbarControls();
    ASSERT_TRUE(c.noteMin && c.noteMax);
    EXPECT_FALSE(c.noteMin->isEnabled());
    EXPECT_FALSE(c.noteMax->isEnabled());
    EXPECT_FALSE(c.scaleMin);

    useLayout({{MainWindow::IDC_NOTE_MIN, MainWindow::IDC_NOTE_MAX, MainWindow::IDC_SCALE_MIN, MainWindow::IDC_SCALE_MAX}});
    window.rebuildToolbars();
    ASSERT_TRUE(c.noteMin && c.scaleMax);
    EXPECT_TRUE(c.noteMin->isEnabled());
    EXPECT_TRUE(c.scaleMax->isEnabled());
}

TEST(MainWindowToolbars, TheBuiltInOneLineLayout)
{
    RegisteredEngine engine;
    ToolbarTable::getInstance().rows = builtInLayout("OneLine");
    LogCapture log(LogLevel::Debug);
    MainWindow window;
    window.initialize();
    ASSERT_EQ(window.toolBarList().size(), 1);
    const QStringList expected = {
        "ID_TOOLS_REWIND_TO_START", "ID_TOOLS_PLAY", "ID_TOOLS_STOPANALYZER", "ID_TOOLS_STARTANALYZER",
        "ID_TOOLS_FORWARD_TO_END", "ID_TOOLS_LOOPSELECTION", "|", "input", "master", "|", "brightness", "contrast", "|",
        "numsliders", "ID_TOOLBAR_SNAPTOTEMPERED", "|", "ID_TOOLBAR_ANALYZER_SPECTROGRAM",
        "ID_TOOLBAR_ANALYZER_SPECTRUM", "|", "ID_TOOLS_OPTIONS", "|", "ID_EDIT_GENERATESOUND", "ID_FILE_OPEN_VIDEOLINK", "spacer", "profile"};
    QToolBar* bar = window.toolBarList().first();
    EXPECT_EQ(describe(window, bar), expected);
    EXPECT_TRUE(log.lines(QStringLiteral("(Debug)  ")).contains(QStringLiteral("no qaction for ID_CHANNEL_DISPLAY")))
        << log.text().toStdString();

    // The commands with drop-down menus draw through the proxy style.
    for (int id : {MainWindow::ID_TOOLBAR_SNAPTOTEMPERED, MainWindow::ID_TOOLBAR_ANALYZER_SPECTRUM,
                   MainWindow::ID_TOOLBAR_ANALYZER_SPECTROGRAM}) {
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(window.action(id)));
        ASSERT_NE(button, nullptr);
        EXPECT_NE(dynamic_cast<ToolbuttonProxyStyle*>(button->style()), nullptr) << id;
    }
    auto* play = qobject_cast<QToolButton*>(bar->widgetForAction(window.action(MainWindow::ID_TOOLS_PLAY)));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(dynamic_cast<ToolbuttonProxyStyle*>(play->style()), nullptr);
}

TEST(MainWindowToolbars, TheEditorNamesTheSpecialElements)
{
    RegisteredEngine engine;
    MainWindow window;
    struct Case
    {
        int id;
        const char* name;
        bool icon;
    };
    const Case cases[] = {
        {MainWindow::IDC_INPUTVOLUME, "Input Volume", true}, {MainWindow::IDC_DYNRANGETOP, "Brightness", true},
        {MainWindow::IDC_OUTPUTZOOM, "Contrast", true},     {MainWindow::IDC_MASTERVOLUME, "Output Volume", true},
        {CommandIds::separator, "Separator", true},         {CommandIds::spacer, "Spacer", true},
        {MainWindow::IDC_NOTE_MIN, "Min Note", false},      {MainWindow::ID_TOOLS_SELECTPROFILE, "Profile Selector", false},
        {MainWindow::IDC_PLAYBACK_SPEED, "Playback Speed", false},
    };
    for (const Case& c : cases) {
        QString text;
        QIcon icon;
        ASSERT_TRUE(window.createToolbarItem(c.id, text, icon)) << c.id;
        EXPECT_EQ(text, QString::fromLatin1(c.name));
        EXPECT_EQ(!icon.isNull(), c.icon) << c.name;
    }
    QString untouched = QStringLiteral("x");
    QIcon none;
    EXPECT_FALSE(window.createToolbarItem(MainWindow::ID_FILE_NEW, untouched, none));
    EXPECT_EQ(untouched, QStringLiteral("x"));
}

TEST(MainWindowToolbars, BrightnessContrastAndVolumesFollowTheSettings)
{
    RegisteredEngine engine;
    useLayout({{MainWindow::IDC_DYNRANGETOP, MainWindow::IDC_OUTPUTZOOM, MainWindow::IDC_MASTERVOLUME}});
    MainWindow window;
    window.initialize();
    QApplication::processEvents(); // the deferred volume refresh
    const ToolbarControls& c = window.toolbarControls();
    ASSERT_TRUE(c.brightness && c.contrast && c.masterVolume);
    Options::AnalyzerData& analyzer = engine.options().analyzerData;

    c.brightness->setValue(30);
    EXPECT_DOUBLE_EQ(analyzer.colorMapTop, -30.0);
    EXPECT_EQ(c.brightness->toolTip(), QStringLiteral("Dynamic Range Top (Brightness): -30 dB"));
    c.contrast->setValue(80);
    EXPECT_DOUBLE_EQ(analyzer.colorMapRange, 80.0);
    EXPECT_EQ(c.contrast->toolTip(), QStringLiteral("Displayed Dynamic Range (Contrast): 80 dB"));

    // A profile's -55 dB is shown at the slider's end (the setter keeps -50..0).
    analyzer.setColorMapTop(-55.0);
    analyzer.colorMapRange = 120.0;
    window.updateActionStates();
    EXPECT_EQ(c.brightness->value(), 50);
    EXPECT_EQ(c.contrast->value(), 120);

    // The master volume: 0..500 on the slider for a gain 0..1; steps of 5 points, clamped.
    DeviceOptionsManager& devices = engine.handle->getDeviceOptionsManager();
    devices.playbackVolume = 0.5f;
    window.refreshVolumeSliders();
    EXPECT_EQ(c.masterVolume->maximum(), 500);
    EXPECT_EQ(c.masterVolume->value(), 250);
    EXPECT_EQ(c.masterVolume->toolTip(), QStringLiteral("Master Volume for all audio playback: 50%"));
    window.stepOutputVolume(5);
    EXPECT_FLOAT_EQ(devices.playbackVolume, 0.55f);
    EXPECT_EQ(c.masterVolume->value(), 275);
    devices.playbackVolume = 0.98f;
    window.stepOutputVolume(5);
    EXPECT_FLOAT_EQ(devices.playbackVolume, 1.0f);
    c.masterVolume->setValue(100);
    EXPECT_FLOAT_EQ(devices.playbackVolume, 0.2f);
    EXPECT_EQ(c.masterVolume->value(), 100);
}

// Saves a picture of the window when LUMAREL_SCREENSHOT_DIR names a folder (for looking at).
void keepScreenshot(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR");
    if (folder.isEmpty() || window.screen() == nullptr)
        return;
    // From the screen, so that the value label (a window of its own) is in the picture.
    const QRect area = window.frameGeometry().adjusted(0, -40, 0, 0);
    window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .save(folder + QLatin1Char('/') + name);
}

TEST(MainWindowToolbarsOnDisplay, DraggingTheBrightnessSliderShowsItsLabelInBothSchemes)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    RegisteredEngine engine;
    ToolbarTable::getInstance().rows = builtInLayout("OneLine");
    for (int theme : {1, 2}) {
        SCOPED_TRACE(theme);
        engine.options().iconTheme = theme;
        applyColorSchemeSetting();
        engine.options().analyzerData.setColorMapTop(-10.0);
        MainWindow window;
        window.initialize();
        window.resize(1200, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(100);
        HVSlider* slider = window.toolbarControls().brightness;
        ASSERT_TRUE(slider);
        ASSERT_EQ(slider->value(), 10);

        const QPoint handle = slider->handleRect().center();
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle);
        ASSERT_TRUE(QTest::qWaitFor([&] { return slider->valueLabel().isVisible(); }));
        QTest::mouseMove(slider, handle + QPoint(20, 0));
        QTest::qWait(50);
        EXPECT_GT(slider->value(), 10);
        EXPECT_DOUBLE_EQ(engine.options().analyzerData.colorMapTop, -slider->value());
        EXPECT_EQ(slider->valueLabel().text(),
                  QStringLiteral("Dynamic Range Top (Brightness): -%1 dB").arg(slider->value()));
        keepScreenshot(window, theme == 1 ? QStringLiteral("toolbar-light.png") : QStringLiteral("toolbar-dark.png"));
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, handle + QPoint(20, 0));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !slider->valueLabel().isVisible(); }));
    }
    engine.options().iconTheme = 0;
    applyColorSchemeSetting();
}

} // namespace MainWindowToolbarsTest_detail
