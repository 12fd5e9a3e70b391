// The volume step commands and the toolbar's playback-speed and scale controls: the commands
// through their actions change the engine's playback volume in 5-point steps within 0..1; typing a
// speed and the last-custom-speed entry change the speed option and tell the engine; choosing
// notes and typing frequencies on the toolbar changes the engine's frequency scale and the open
// document's, and the controls follow a scale changed elsewhere. Input runs on the test display.
#include "common/DisplayChild.h"
#include "core/StringTableQt.h"
#include "dialogs/options/ScaleOptionsDialog.h"
#include "common/TestMain.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "fakes/RegisteredEngine.h"
#include "mainwindow/MainWindow.h"
#include "widgets/ScaleWidgetController.h"
#include "mainwindow/ToolbarControls.h"
#include "views/document/TarveloView.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/ToolbarTable.h"
#include "widgets/FontStyleComboBox.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"
#include "widgets/OutputVolumeSlider.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace MainWindowToolbarCommandsTest_detail {

void useLayout(const std::vector<int>& ids)
{
    ToolbarTable::getInstance().rows.clear();
    ToolbarTable::Row row;
    for (int id : ids)
        row.emplace_back(id);
    ToolbarTable::getInstance().rows.push_back(row);
}

// Replaces the number in a numeric editor by typing, as the user does, and commits with Return.
void typeNumber(NumericEditWidget* editor, const QString& text)
{
    QLineEdit* edit = editor->spinBox()->findChild<QLineEdit*>();
    QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
    QTest::keyClicks(editor->spinBox(), text);
    QTest::keyClick(editor->spinBox(), Qt::Key_Return);
}

// Opens the combo box's popup with the mouse and walks down the list to the note with the arrow
// keys, then takes it with Return. (The box may then show another note: the range's ends are
// ordered, and the test checks where they ended.)
void chooseNote(QComboBox* box, const QString& text)
{
    const int row = box->findText(text);
    ASSERT_GE(row, 0) << text.toStdString();
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < row; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    ASSERT_EQ(view->currentIndex().row(), row);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
}

TEST(MainWindowToolbarCommands, VolumeStepsChangeThePlaybackVolumeWithinItsRange)
{
    RegisteredEngine engine;
    useLayout({MainWindow::IDC_MASTERVOLUME});
    MainWindow window;
    window.initialize();
    QApplication::processEvents();
    DeviceOptionsManager& devices = engine.handle->getDeviceOptionsManager();
    const ToolbarControls& c = window.toolbarControls();
    ASSERT_TRUE(c.masterVolume);
    struct Case
    {
        float before;
        int command;
        float after;
    };
    const Case cases[] = {
        {0.5f, MainWindow::ID_VOLUME_INCREASEOUTPUT, 0.55f}, {0.5f, MainWindow::ID_VOLUME_DECREASEOUTPUT, 0.45f},
        {0.98f, MainWindow::ID_VOLUME_INCREASEOUTPUT, 1.0f}, {0.03f, MainWindow::ID_VOLUME_DECREASEOUTPUT, 0.0f},
        // No input device with a volume control here: the input steps leave everything as it is.
        {0.5f, MainWindow::ID_VOLUME_INCREASEINPUT, 0.5f},   {0.5f, MainWindow::ID_VOLUME_DECREASEINPUT, 0.5f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "command " << k.command << " from " << k.before);
        devices.playbackVolume = k.before;
        window.refreshVolumeSliders();
        window.action(k.command)->trigger();
        EXPECT_FLOAT_EQ(devices.playbackVolume, k.after);
        // The master slider (0..500) follows at once.
        EXPECT_EQ(c.masterVolume->value(), qRound(k.after * 500));
    }
}

TEST(MainWindowToolbarCommands, TypingASpeedAndTheLastCustomSpeedEntry)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    AppEngineStateTestSupport::EngineUnderTest engine;
    engine.engine->currentState = engine.useFakeStates()[0];
    Options::SkarnelOptions& options = engine.handle->getOptions();
    options.playbackSpeed = 1.0;
    options.lastCustomPlaybackSpeed = 1.0;
    useLayout({MainWindow::IDC_PLAYBACK_SPEED});
    MainWindow window;
    window.initialize();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const ToolbarControls& c = window.toolbarControls();
    ASSERT_TRUE(c.playbackSpeed && c.lastCustomSpeed);
    EXPECT_DOUBLE_EQ(c.playbackSpeed->value(), 1.0);
    EXPECT_FALSE(c.lastCustomSpeed->isVisible()); // nothing custom yet

    typeNumber(c.playbackSpeed, QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(options.playbackSpeed, 1.5);
    EXPECT_DOUBLE_EQ(options.lastCustomPlaybackSpeed, 1.5);
    EXPECT_EQ(std::count(engine.journal.begin(), engine.journal.end(), "waiting.onPlaybackSettingsChanged"), 1);
    EXPECT_TRUE(c.lastCustomSpeed->isVisible());
    EXPECT_EQ(c.lastCustomSpeed->text(), QStringLiteral("Last custom speed (1.5\u00d7)"));

    typeNumber(c.playbackSpeed, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(options.playbackSpeed, 2.0);
    EXPECT_DOUBLE_EQ(options.lastCustomPlaybackSpeed, 1.5);

    // The entry's button on the toolbar returns to the custom speed.
    QToolBar* bar = window.toolBarList().first();
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(c.lastCustomSpeed));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(options.playbackSpeed, 1.5);
    EXPECT_DOUBLE_EQ(c.playbackSpeed->value(), 1.5);

    // A custom speed set elsewhere (a profile) is remembered when the user picks a preset, even
    // though the entry showed another one.
    options.playbackSpeed = 1.25;
    options.lastCustomPlaybackSpeed = 1.0;
    window.updateActionStates();
    EXPECT_DOUBLE_EQ(c.playbackSpeed->value(), 1.25);
    EXPECT_FALSE(c.lastCustomSpeed->isVisible());
    typeNumber(c.playbackSpeed, QStringLiteral("0.5"));
    EXPECT_DOUBLE_EQ(options.playbackSpeed, 0.5);
    EXPECT_DOUBLE_EQ(options.lastCustomPlaybackSpeed, 1.25);
    EXPECT_EQ(c.lastCustomSpeed->text(), QStringLiteral("Last custom speed (1.25\u00d7)"));
    EXPECT_EQ(std::count(engine.journal.begin(), engine.journal.end(), "waiting.onPlaybackSettingsChanged"), 4);
}

class MainWindowScaleControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!DisplayChild::inChild())
            return;
        const QString folder = TestEnv::makeTempDir(QStringLiteral("scale"));
        const std::string wav = (folder + QStringLiteral("/take.wav")).toStdString();
        ASSERT_TRUE(SessionTestSupport::writeWav(wav, 1, 4800));
        view = std::make_unique<TarveloView>(nullptr, nullptr);
        ASSERT_TRUE(view->session()->openFile(wav, nullptr, std::string()));
        useLayout({MainWindow::IDC_NOTE_MIN, MainWindow::IDC_NOTE_MAX, MainWindow::IDC_SCALE_MIN,
                   MainWindow::IDC_SCALE_MAX});
        window = std::make_unique<MainWindow>();
        window->initialize();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        if (view) {
            FileSession* session = view->session();
            view.reset();
            engine.handle->closeFileSession(session);
        }
        window.reset();
    }
    const ToolbarControls& controls() { return window->toolbarControls(); }
    LinLogConverter& scale() { return engine.handle->getLinLogConverter(); }
    const LinLogConverter& documentScale() { return view->session()->getViewData().frequencyConverters[0]; }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<TarveloView> view;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowScaleControls, ChoosingNotesSetsTheScaleOfTheEngineAndTheDocument)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    const ToolbarControls& c = controls();
    ASSERT_TRUE(c.noteMin && c.noteMax && c.scaleMin && c.scaleMax && c.scaleController);
    // Every listed note, highest first; C notes stand out in bold.
    ASSERT_EQ(c.noteMin->count(), int(FrequencyConverter::getInstance().getAllNoteList().size()));
    EXPECT_EQ(c.noteMin->itemText(0), QStringLiteral("C10"));
    EXPECT_TRUE(c.noteMin->itemData(0, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(c.noteMin->itemData(1, Qt::FontRole).isValid());

    struct Case
    {
        const char* lowBox;  ///< chosen in the minimum-note box
        const char* highBox; ///< chosen in the maximum-note box
        double min;          ///< the scale's requested ends afterwards (Hz)
        double max;
        bool highFirst = false; ///< the maximum-note box is chosen first
    };
    const Case cases[] = {
        {"A2", "A5", 110.0, 880.0},
        {"A5", "A2", 110.0, 880.0}, // reversed: the ends are ordered
        {"A4", "A4", 440.0, 466.0}, // one note: up to the next higher note
        {"C10", "C10", 15804.0, 16744.0, true}, // the top note: from the note below it
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.lowBox << " .. " << k.highBox);
        if (k.highFirst)
            chooseNote(c.noteMax, QString::fromLatin1(k.highBox));
        chooseNote(c.noteMin, QString::fromLatin1(k.lowBox));
        if (!k.highFirst)
            chooseNote(c.noteMax, QString::fromLatin1(k.highBox));
        EXPECT_DOUBLE_EQ(scale().getRequiredMin(), k.min);
        EXPECT_DOUBLE_EQ(scale().getRequiredMax(), k.max);
        // The open document's panes took the new range (an update of level 4).
        EXPECT_DOUBLE_EQ(documentScale().getRequiredMin(), k.min);
        EXPECT_DOUBLE_EQ(documentScale().getRequiredMax(), k.max);
        // The boxes keep the chosen notes and the editors their frequencies, although the range
        // in effect was snapped to the edges of the piano keys.
        EXPECT_EQ(c.noteMin->currentIndex(), ScaleWidgetController::notePosition(k.min));
        EXPECT_EQ(c.noteMax->currentIndex(), ScaleWidgetController::notePosition(k.max));
        EXPECT_DOUBLE_EQ(c.scaleMin->value(), k.min);
        EXPECT_DOUBLE_EQ(c.scaleMax->value(), k.max);
        EXPECT_LT(scale().getWorkingMin(), k.min);
        window->updateActionStates();
        EXPECT_EQ(c.noteMin->currentIndex(), ScaleWidgetController::notePosition(k.min));
    }
}

TEST_F(MainWindowScaleControls, TypedFrequenciesAndAScaleChangedElsewhere)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    const ToolbarControls& c = controls();
    ASSERT_TRUE(c.scaleMin && c.scaleMax);
    typeNumber(c.scaleMax, QStringLiteral("3000"));
    typeNumber(c.scaleMin, QStringLiteral("200"));
    // Typed ends are taken as they are, not snapped.
    EXPECT_DOUBLE_EQ(scale().getRequiredMin(), 200.0);
    EXPECT_DOUBLE_EQ(scale().getRequiredMax(), 3000.0);
    EXPECT_DOUBLE_EQ(documentScale().getRequiredMin(), 200.0);
    EXPECT_EQ(c.noteMin->currentText(), QStringLiteral("G3")); // 196 Hz is the nearest note
    EXPECT_EQ(c.noteMax->currentIndex(), ScaleWidgetController::notePosition(3000.0));

    // A scale set elsewhere (the settings, a profile) shows at the next refresh of the actions.
    scale().setRange(false, 300.0, 5000.0);
    window->updateActionStates();
    EXPECT_NEAR(c.scaleMin->value(), 300.0, 0.5);
    EXPECT_NEAR(c.scaleMax->value(), 5000.0, 0.5);
    EXPECT_EQ(c.noteMin->currentIndex(), ScaleWidgetController::notePosition(300.0));
    EXPECT_EQ(c.noteMax->currentIndex(), ScaleWidgetController::notePosition(5000.0));
}

// The settings page and the toolbar share one controller class over one scale: what the page
// applies, the toolbar shows, names of a new notation included.
TEST_F(MainWindowScaleControls, TheToolbarFollowsTheSettingsPage)
{
    if (!DisplayChild::inChild())
        return DisplayChild::run();
    const ToolbarControls& c = controls();
    ASSERT_TRUE(c.noteMin && c.noteMax && c.scaleMin && c.scaleMax);
    StringTableQt texts;
    ScaleOptionsDialog page;
    page.setTrackModifications(true);
    page.m_minNoteCombo->setCurrentIndex(page.m_minNoteCombo->findText(QStringLiteral("A3")));
    page.m_editSpinScaleMax->spinBox()->setValue(1500.0);
    page.m_pitchNotationList->setCurrentIndex(0); // Helmholtz
    page.OnOK();

    EXPECT_DOUBLE_EQ(scale().getRequiredMin(), 220.0);
    EXPECT_DOUBLE_EQ(scale().getRequiredMax(), 1500.0);
    EXPECT_DOUBLE_EQ(documentScale().getRequiredMin(), 220.0);
    EXPECT_DOUBLE_EQ(c.scaleMin->value(), 220.0);
    EXPECT_DOUBLE_EQ(c.scaleMax->value(), 1500.0);
    EXPECT_EQ(c.noteMin->currentText(), QStringLiteral("a"));
    EXPECT_TRUE(ScaleWidgetController::listsCurrentNoteNames(c.noteMax));

    FrequencyConverter::getInstance().setNotation(1);
    FrequencyConverter::getInstance().buildNoteTables();
}

} // namespace MainWindowToolbarCommandsTest_detail
