// The hotkeys on the main window: how the current hotkey table becomes the actions' shortcuts
// (secondary keys, empty slots, the screenshot key, profile hotkeys of existing and deleted
// profiles), and the built-in scheme driven by real key presses on a shown window, with the zoom
// keys zooming at the mouse and the Space bar left to a focused control; commands in no menu run by
// their keys as well, once, as menu commands do.
#include "Engine/settings/HotkeyTable.h"
#include "Engine/settings/SchemaTables.h"
#include "common/DisplayChild.h"
#include "core/SettingsLoadingFlag.h"
#include "mainwindow/MainWindow.h"
#include "fakes/QuietMainWindowHost.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace MainWindowHotkeysTest_detail {

using W = MainWindow;

class ProfileHost : public QuietMainWindowHost
{
public:
    void applyProfile(SettingsSchema& profile) override { applied.push_back(&profile); }
    std::vector<SettingsSchema*> applied;
};

// The current hotkey table and the profile source as a test leaves them.
class HotkeyState
{
public:
    HotkeyState()
        : savedTable(HotkeyTable::getInstance())
        , savedSource(hotkeySettingsSource)
    {
    }
    ~HotkeyState()
    {
        HotkeyTable::getInstance() = savedTable;
        hotkeySettingsSource = savedSource;
    }

private:
    HotkeyTable::HotkeyTableInstance savedTable;
    SettingsSchemaManager* savedSource;
};

int slot(const char* xmlName)
{
    return HotkeyTable::slotOfXmlName(xmlName);
}

void setKeys(int slotIndex, const char* primary, const char* secondary = "")
{
    HotkeyTable::HotkeyTableInstance& table = HotkeyTable::getInstance();
    table.setKeySequence(slotIndex, 0, QKeySequence(QString::fromLatin1(primary)));
    table.setKeySequence(slotIndex, 1, QKeySequence(QString::fromLatin1(secondary)));
}

TEST(MainWindowHotkeys, TheTableBecomesShortcutsAndProfileHotkeysSelectExistingProfiles)
{
    HotkeyState restore;
    ProfileHost host;
    SettingsSchemaManager profiles;
    profiles.schemas["Singing"];
    hotkeySettingsSource = &profiles;

    HotkeyTable::HotkeyTableInstance& table = HotkeyTable::getInstance();
    table.clear();
    MainWindow window;
    window.initialize();
    // Earlier shortcuts that slots without a primary key must leave alone.
    window.action(W::ID_FILE_OPEN)->setShortcut(QKeySequence(QStringLiteral("F2")));
    window.action(W::ID_FILE_CLOSE)->setShortcut(QKeySequence(QStringLiteral("F3")));

    setKeys(slot("New"), "Ctrl+Alt+1", "Ctrl+Alt+2");
    setKeys(slot("Open"), "", "Ctrl+Alt+3"); // a secondary key alone counts for nothing
    setKeys(slot("Screenshot Hotkey"), "Ctrl+Alt+P");
    setKeys(slot("Add Filter"), "Ctrl+Alt+F");
    table.assignProfileSlot("Singing");
    table.assignProfileSlot("Deleted");
    ASSERT_EQ(table.slotOfProfile("Singing"), HotkeyTable::firstProfileSlot);
    setKeys(HotkeyTable::firstProfileSlot, "Ctrl+Alt+0");
    setKeys(HotkeyTable::firstProfileSlot + 1, "Ctrl+Alt+9");

    // Applied twice, as options changes do: nothing may be doubled.
    window.applyHotkeys();
    window.applyHotkeys();

    struct Case
    {
        int command;
        QList<QKeySequence> shortcuts;
    };
    const Case cases[] = {
        {W::ID_FILE_NEW, {QKeySequence(QStringLiteral("Ctrl+Alt+1")), QKeySequence(QStringLiteral("Ctrl+Alt+2"))}},
        {W::ID_FILE_OPEN, {QKeySequence(QStringLiteral("F2"))}},
        {W::ID_FILE_CLOSE, {QKeySequence(QStringLiteral("F3"))}},
        {W::ID_FILTER_ADD_FILTER, {QKeySequence(QStringLiteral("Ctrl+Alt+F"))}},
        {W::ID_FREQSCALE_NEWFILTER, {QKeySequence(QStringLiteral("Ctrl+Alt+F"))}},
        {W::ID_PROFILES_PROFILE00, {QKeySequence(QStringLiteral("Ctrl+Alt+0"))}},
        {W::ID_PROFILES_PROFILE01, {}}, // its profile does not exist
    };
    for (const Case& c : cases)
        EXPECT_EQ(window.action(c.command)->shortcuts(), c.shortcuts) << commandIdName(c.command);
    EXPECT_EQ(window.swallowedKeySequence(), QKeySequence(QStringLiteral("Ctrl+Alt+P")));

    window.action(W::ID_PROFILES_PROFILE00)->trigger();
    ASSERT_EQ(host.applied.size(), 1u) << "connected once however often the hotkeys were applied";
    EXPECT_EQ(host.applied[0], &profiles.schemas["Singing"]);
    EXPECT_EQ(window.action(W::ID_PROFILES_PROFILE00)->data().toInt(), HotkeyTable::firstProfileSlot);
    window.action(W::ID_PROFILES_PROFILE01)->trigger();
    EXPECT_EQ(host.applied.size(), 1u);

    // The profile is deleted later: its hotkey does nothing.
    profiles.schemas.erase("Singing");
    window.action(W::ID_PROFILES_PROFILE00)->trigger();
    EXPECT_EQ(host.applied.size(), 1u);
}

// A key the table moves from one command to another (here to a profile) leaves the command that
// had it, even though the command's own entry is now empty: on two actions Qt would ignore it.
TEST(MainWindowHotkeys, AKeyMovedToAnotherEntryLeavesTheActionThatHadIt)
{
    HotkeyState restore;
    SettingsSchemaManager profiles;
    profiles.schemas["Singing"];
    hotkeySettingsSource = &profiles;

    HotkeyTable::HotkeyTableInstance& table = HotkeyTable::getInstance();
    table.clear();
    MainWindow window;
    window.initialize();
    window.action(W::ID_FILE_CLOSE)->setShortcut(QKeySequence(QStringLiteral("F3")));
    setKeys(slot("Open"), "Ctrl+Alt+7", "Ctrl+Alt+8");
    window.applyHotkeys();
    ASSERT_EQ(window.action(W::ID_FILE_OPEN)->shortcuts().size(), 2);

    setKeys(slot("Open"), "");
    table.assignProfileSlot("Singing");
    setKeys(HotkeyTable::firstProfileSlot, "Ctrl+Alt+7");
    window.applyHotkeys();

    EXPECT_EQ(window.action(W::ID_PROFILES_PROFILE00)->shortcuts(),
              QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Alt+7"))});
    EXPECT_EQ(window.action(W::ID_FILE_OPEN)->shortcuts(), QList<QKeySequence>{})
        << "keys the table no longer gives leave the action: a cleared key runs nothing";
    EXPECT_EQ(window.action(W::ID_FILE_CLOSE)->shortcuts(),
              QList<QKeySequence>{QKeySequence(QStringLiteral("F3"))});
}

// The screenshot key reaches no widget; other keys do.
TEST(MainWindowHotkeys, TheScreenshotKeyIsSwallowed)
{
    HotkeyState restore;
    HotkeyTable::getInstance().clear();
    setKeys(slot("Screenshot Hotkey"), "P");
    MainWindow window;
    window.initialize();
    QLineEdit edit(&window);
    QTest::keyClicks(&edit, QStringLiteral("pq"));
    EXPECT_EQ(edit.text(), QStringLiteral("q"));
    QTest::keyClick(&edit, Qt::Key_P, Qt::ShiftModifier);
    EXPECT_EQ(edit.text().size(), 2) << "only the exact sequence is swallowed, not Shift+P";
}

class KeyWindow : public MainWindow
{
public:
    // Only whether the keys reach the actions counts here: the file commands would open their
    // (modal) dialogs.
    void onFileNew() override {}
    void onFileOpen() override {}
    void onFileSavescreenshot() override {}
    void onToolsZoomin() override { ++zoomIn; }
    void onToolsZoomout() override { ++zoomOut; }
    void onZoominCurrent() override { ++zoomInAtMouse; }
    void onZoomoutCurrent() override { ++zoomOutAtMouse; }
    int zoomIn = 0, zoomOut = 0, zoomInAtMouse = 0, zoomOutAtMouse = 0;
};

// Start-up's own route: the built-in defaults' current hotkey scheme becomes the current table.
void useBuiltInScheme()
{
    HotkeySchemaManager schemes;
    {
        SettingsLoadingScope defaults(false);
        ASSERT_TRUE(schemes.loadFromFile(":/res/DefaultSettings.hv", "HotkeySchemaTable"));
    }
    ASSERT_EQ(schemes.currentName, "Standard");
    const HotkeySchema& standard = schemes.schemas.at("Standard");
    EXPECT_TRUE(standard.readOnly && standard.isDefault);
    HotkeyTable::getInstance() = standard.table;
}

TEST(MainWindowHotkeys, BuiltInSchemeKeysReachTheirActionsOnAShownWindow)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    HotkeyState restore;
    useBuiltInScheme();
    KeyWindow window;
    window.initialize();
    auto* box = new QCheckBox(QStringLiteral("option"), &window);
    box->move(10, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.swallowedKeySequence(), QKeySequence(Qt::Key_F12));

    // What the menus show beside the commands; commands that need a document (Save As, Export
    // Image) or would end the program (Exit) are only read here.
    struct Shown
    {
        int command;
        const char* keys;
    };
    const Shown shown[] = {
        {W::ID_FILE_SAVE_AS, "Ctrl+Alt+S"},   {W::ID_FILE_SAVEALL, "Ctrl+Shift+S"},
        {W::ID_FILE_SAVESCREENSHOT, "Ctrl+I"}, {W::ID_FILE_EXPORTDATA, "Ctrl+D"},
        {W::ID_APP_EXIT, "Meta+Q"},            {W::ID_VIEW_FULLSCREEN, "Alt+Return"},
        {W::ID_TOOLS_OPTIONS, "F10"},          {W::ID_EDIT_CROPTOSELECTION, "Ctrl+R"},
        {W::ID_EDIT_CLEAR, "Del"},             {W::ID_TOOLS_STOPTONEGENERATOR, "Backspace"},
    };
    for (const Shown& s : shown) {
        QAction* command = window.action(s.command);
        ASSERT_NE(command, nullptr) << commandIdName(s.command);
        EXPECT_EQ(command->shortcut().toString(), QString::fromLatin1(s.keys)) << commandIdName(s.command);
    }
    EXPECT_EQ(window.action(W::ID_TOOLS_STARTANALYZER)->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Meta+Space")), QKeySequence(Qt::Key_R)}));

    // The test display has no window manager to activate it.
    QApplication::setActiveWindow(&window);
    window.setFocus();

    struct Press
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int command;
    };
    const Press presses[] = {
        {Qt::Key_N, Qt::ControlModifier, W::ID_FILE_NEW},
        {Qt::Key_O, Qt::ControlModifier, W::ID_FILE_OPEN},
        {Qt::Key_Z, Qt::ControlModifier, W::ID_EDIT_UNDO},
        {Qt::Key_Y, Qt::ControlModifier, W::ID_EDIT_REDO},
        {Qt::Key_Space, Qt::NoModifier, W::ID_TOOLS_PLAY},
        {Qt::Key_Space, Qt::MetaModifier, W::ID_TOOLS_STARTANALYZER},
        {Qt::Key_R, Qt::NoModifier, W::ID_TOOLS_STARTANALYZER},
        {Qt::Key_Space, Qt::ShiftModifier, W::ID_TOOLS_STOPANALYZER},
        {Qt::Key_Home, Qt::NoModifier, W::ID_TOOLS_REWIND_TO_START},
        {Qt::Key_Right, Qt::ControlModifier, W::ID_TOOLS_FORWARD},
        // Off the menu bar: the Markers menu's and the window's own actions.
        {Qt::Key_W, Qt::ShiftModifier, W::ID_MARKERS_ZOOMTONEXTMARKER},
        {Qt::Key_G, Qt::ControlModifier, W::ID_MARKER_THUMB_UP},
        {Qt::Key_0, Qt::NoModifier, W::ID_DISPLAY_SHOW_SPECTROGRAM_SPECTRUM},
    };
    // Save is disabled (and hidden) without a document, so Ctrl+S has nothing to reach here.
    for (const Press& p : presses) {
        const QString name = QString::fromStdString(commandIdName(p.command));
        QSignalSpy triggered(window.action(p.command), &QAction::triggered);
        QTest::keyClick(&window, p.key, p.modifiers);
        EXPECT_EQ(triggered.count(), 1) << name.toStdString();
    }

    // Zoom keys zoom at the mouse; the same actions from a menu zoom plainly.
    QTest::keyClick(&window, Qt::Key_1);
    QTest::keyClick(&window, Qt::Key_2);
    EXPECT_EQ(window.zoomInAtMouse, 1);
    EXPECT_EQ(window.zoomOutAtMouse, 1);
    EXPECT_EQ(window.zoomIn + window.zoomOut, 0);
    window.action(W::ID_TOOLS_ZOOMIN)->trigger();
    window.action(W::ID_TOOLS_ZOOMOUT)->trigger();
    EXPECT_EQ(window.zoomIn, 1);
    EXPECT_EQ(window.zoomOut, 1);
    EXPECT_EQ(window.zoomInAtMouse, 1);

    // Alt+F and Alt+V, the realtime filter preview's and the live preview's keys, open the File and
    // View menus on every press: shared with the menu bar they would open it only every other time
    // and never run the command.
    EXPECT_TRUE(window.action(W::ID_FILTER_FILTERPLAYBACK)->shortcuts().isEmpty());
    EXPECT_TRUE(window.action(W::ID_TOOLS_LIVE_PREVIEW)->shortcuts().isEmpty());
    int menusOpened = 0;
    for (QAction* title : window.menuBar()->actions()) {
        const QKeySequence opens = QKeySequence::mnemonic(title->text());
        if (opens != QKeySequence(QStringLiteral("Alt+F")) && opens != QKeySequence(QStringLiteral("Alt+V")))
            continue;
        QMenu* menu = title->menu();
        ASSERT_NE(menu, nullptr);
        ++menusOpened;
        for (int press = 0; press < 2; ++press) {
            QTest::keyClick(&window, opens[0].key(), opens[0].keyboardModifiers());
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == menu; }, 2000))
                << menu->title().toStdString() << ", press " << press;
            menu->close();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget() == nullptr; }, 2000));
        }
    }
    EXPECT_EQ(menusOpened, 2);
    window.setFocus();

    // The Space bar on a focused check box ticks it and does not start playback.
    box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
    QSignalSpy play(window.action(W::ID_TOOLS_PLAY), &QAction::triggered);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(play.count(), 0);
}

// Commands that stand in no menu of the menu bar (left out of the edition's menus, or only in a
// drop-down or on a toolbar) run by their keys all the same, once; commands in a menu still run
// once; a key that an entry only shows beside itself (New Filter showing Add Filter's key) stays
// with the command that owns it.
TEST(MainWindowHotkeys, CommandsInNoMenuRunByTheirKeysOnceAsMenuCommandsDo)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    HotkeyState restore;
    useBuiltInScheme();
    KeyWindow window;
    window.initialize();
    window.applyHotkeys(); // again, as a language or hotkey change does: nothing may fire twice
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    window.setFocus();

    struct Press
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int command;
        int runs;
    };
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Press presses[] = {
        // In no menu.
        {Qt::Key_F1, ctrlShift, W::ID_VIEW_RESETWINDOWLAYOUT, 1},
        {Qt::Key_I, Qt::ControlModifier, W::ID_FILE_SAVESCREENSHOT, 1},
        {Qt::Key_5, Qt::ControlModifier, W::ID_TOOLBAR_SHOW_NOTENAME, 1},
        {Qt::Key_2, Qt::AltModifier, W::ID_DISPLAY_SPECTROGRAM, 1},
        // In a menu of the menu bar.
        {Qt::Key_Z, Qt::ControlModifier, W::ID_EDIT_UNDO, 1},
        {Qt::Key_F2, Qt::ShiftModifier, W::ID_VIEW_TIMERULER, 1},
        // Add Filter's key, shown beside New Filter in a context menu.
        {Qt::Key_F, Qt::NoModifier, W::ID_FILTER_ADD_FILTER, 1},
        {Qt::Key_F, Qt::NoModifier, W::ID_FREQSCALE_NEWFILTER, 0},
    };
    for (const Press& p : presses) {
        const std::string name = commandIdName(p.command);
        QAction* command = window.action(p.command);
        ASSERT_TRUE(command->isEnabled()) << name;
        QSignalSpy triggered(command, &QAction::triggered);
        QTest::keyClick(&window, p.key, p.modifiers);
        EXPECT_EQ(triggered.count(), p.runs) << name;
    }
}

} // namespace MainWindowHotkeysTest_detail
