// The profiles of the Generate Sound window under real input on the test display: choosing a
// profile in the combo loads it into the record and the tabs; the Manage Profile menu saves under
// a new name (kept when the window is opened again), renames, protects and deletes; a profile with
// resonances asks before it replaces the current ones; "Add slider for each note" gives the
// generated sound one note slider per note. Screenshots of the window with its menu open, light and
// dark, are kept in LUMAREL_SCREENSHOT_DIR when set (tone-window-menu-<scheme>.png). The tests run
// themselves again in a child process on the xcb platform.
#include "common/DisplayChild.h"
#include "common/WidgetInput.h"
#include "dialogs/ModalStep.h"
#include "dialogs/SaveSchemaDialog.h"
#include "dialogs/tonegenerator/ToneGeneratorDialogBase.h"
#include "engine/AppEngineStateTestSupport.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ToneGeneratorWindowSupport.h"
#include "views/document/MessageBoxAnswers.h"
#include "widgets/ColorSchemeSetting.h"
#include "widgets/CustomTabWidget.h"
#include "widgets/NumericEditSpinBox.h"
#include "widgets/NumericEditWidget.h"

#include "Engine/generator/SoundGenerator.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/SkarnelOptions.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace ToneGeneratorDialogProfilesTests {

using DisplayChild::inChild;

Options::ToneGeneratorOptions profile(double from, const char* description = "")
{
    Options::ToneGeneratorOptions record;
    record.fundamentalFrom = from;
    record.fundamentalTo = 2 * from;
    record.category = record.categorySource = "Test";
    record.description = record.descriptionSource = description;
    return record;
}

class ToneGeneratorDialogProfilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!inChild())
            return;
        saved = toneGeneratorSchemaTable;
        toneGeneratorSchemaTable = ToneGeneratorSchemaManager();
        toneGeneratorSchemaTable.schemas["High"] = profile(600.0, "a bright tone");
        toneGeneratorSchemaTable.schemas["Low"] = profile(150.0);
        window = std::make_unique<MainWindow>();
        window->initialize();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        Options::ToneGeneratorOptions& tone = engine.handle->getToneGeneratorOptions();
        tone.applyFormantFilter = false;
        tone.fundamentalFrom = 300.0;
        engine.handle->getOptions().startPlaybackOnGenerate = false;
    }
    void TearDown() override
    {
        if (!inChild())
            return;
        ToneGeneratorWindowSupport::tearDown(*engine.handle, window);
        toneGeneratorSchemaTable = saved;
    }

    ToneGeneratorDialogBase* open() { return ToneGeneratorWindowSupport::open(*window); }
    void close(ToneGeneratorDialogBase* dialog)
    {
        QPointer<ToneGeneratorDialogBase> guard(dialog);
        dialog->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
    }
    /// Opens the combo's list with the mouse, walks to the entry showing `text` with the arrow keys
    /// and takes it with Return.
    static void pick(QComboBox* combo, const QString& text)
    {
        const int row = combo->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        for (int step = 0; step < combo->count() && list->currentIndex().row() != row; ++step)
            QTest::keyClick(list, list->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(list->currentIndex().row(), row);
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([combo] { return !combo->view()->isVisible(); }));
    }
    /// Opens the Manage Profile menu with the mouse and clicks `action`; `whileOpen` runs first.
    /// The menu is clicked once it is shown. On a loaded machine the window system's late news of
    /// an earlier popup (the profile list's) can close the menu again as soon as it opens, with
    /// nothing chosen; the button is then pressed again.
    /// `answer` sets up the answer to the window the action opens, given a flag that holds while
    /// this runs: the window opens within the click on the action (its exec) and is answered there,
    /// however long the menu takes to be fought open; once this returns, the answer stops looking,
    /// and no later window is taken for it.
    static void chooseFromMenu(ToneGeneratorDialogBase* dialog, QAction* action,
                               std::function<void(QMenu*)> whileOpen = {},
                               std::function<void(std::shared_ptr<const bool>)> answer = {})
    {
        const auto wanted = std::make_shared<bool>(true);
        if (answer)
            answer(wanted);
        bool chosen = false;
        const QMetaObject::Connection watch = QObject::connect(action, &QAction::triggered, [&chosen] { chosen = true; });
        for (int attempt = 0; attempt < 5 && !chosen; ++attempt) {
            // The window system's news of the earlier popup or dialog come first where they can.
            static_cast<void>(QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }, 2000));
            auto open = std::make_shared<bool>(true);
            clickWhenShown(open, action, whileOpen, 0);
            QTest::mouseClick(dialog->m_manageProfileButton, Qt::LeftButton);
            *open = false;
        }
        QObject::disconnect(watch);
        *wanted = false;
        EXPECT_TRUE(chosen) << action->text().toStdString() << " was chosen from the menu";
    }
    static void clickWhenShown(std::shared_ptr<bool> open, QAction* action, std::function<void(QMenu*)> whileOpen,
                               int attempts)
    {
        QTimer::singleShot(10, [open, action, whileOpen, attempts] {
            if (!*open)
                return; // the menu closed by itself
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr || !menu->isVisible() || !QTest::qWaitForWindowExposed(menu)) {
                if (attempts < 3000) {
                    clickWhenShown(open, action, whileOpen, attempts + 1);
                } else if (QWidget* popup = QApplication::activePopupWidget()) {
                    // A menu that never showed itself would hold the button's click (its exec)
                    // for good: closed, the click returns and the caller presses again.
                    popup->close();
                }
                return;
            }
            if (whileOpen)
                whileOpen(menu);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        });
    }
    /// Answers the next SaveSchemaDialog shown while `wanted` holds: types `name`, picks rename or
    /// copy when offered, OK.
    static void answerSaveDialog(std::shared_ptr<const bool> wanted, const QString& name, bool rename = false)
    {
        ModalStep::onWhile<SaveSchemaDialog>(std::move(wanted), [name, rename](SaveSchemaDialog* dialog) {
            dialog->m_schemaName->setFocus();
            QTest::keyClick(dialog->m_schemaName, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dialog->m_schemaName, name);
            if (dialog->m_groupBox != nullptr && dialog->m_groupBox->isVisible())
                ModalStep::clickIndicator(rename ? dialog->m_renameAction : dialog->m_copyAction);
            QTest::keyClick(dialog->m_schemaName, Qt::Key_Return);
            // Return ends the dialog at once (its default button). One that stays open would hold
            // the test in its exec until the test is given up, with no word of why: it fails here,
            // saying what the dialog had, and is cancelled.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the save dialog stayed open after Return: " << stateOf(dialog);
                dialog->reject();
            } else {
                // Shown with the child's output only when the test fails: a test held after this
                // line waits in a dialog that closed.
                qInfo("the save dialog took \"%s\" and closed", qPrintable(name));
            }
        });
    }
    /// What decides where the dialog's keys go and what Return presses.
    static std::string stateOf(SaveSchemaDialog* dialog)
    {
        const auto name = [](const QWidget* widget) {
            return widget == nullptr ? QStringLiteral("none")
                                     : QStringLiteral("%1 \"%2\"")
                                           .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
        };
        QStringList buttons;
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            buttons << QStringLiteral("%1%2%3%4").arg(button->text(), button->isDefault() ? QStringLiteral(" default") : QString(),
                                                    button->isVisible() ? QString() : QStringLiteral(" hidden"),
                                                    button->isEnabled() ? QString() : QStringLiteral(" disabled"));
        return QStringLiteral("name \"%1\", active window %2, focus %3, popup %4, modal %5, buttons: %6")
            .arg(dialog->m_schemaName->text(), name(QApplication::activeWindow()), name(QApplication::focusWidget()),
                 name(QApplication::activePopupWidget()), name(QApplication::activeModalWidget()),
                 buttons.join(QStringLiteral(", ")))
            .toStdString();
    }
    static ToneGeneratorFundamental* fundamentalTab(ToneGeneratorDialogBase* dialog)
    {
        return qobject_cast<ToneGeneratorFundamental*>(dialog->m_tabWidget->widget(0));
    }
    static double shownFrom(ToneGeneratorDialogBase* dialog) { return fundamentalTab(dialog)->m_editSpinScaleMin->value(); }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<MainWindow> window;
    ToneGeneratorSchemaManager saved;
};

TEST_F(ToneGeneratorDialogProfilesTest, PickingAProfileLoadsItAndSavingUnderANewNameLasts)
{
    if (!inChild())
        return DisplayChild::run();
    ToneGeneratorDialogBase* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->schemeListCombo->currentText(), QStringLiteral("Saved Profiles"));
    EXPECT_FALSE(dialog->reloadAction->isEnabled());
    EXPECT_EQ(dialog->schemeListCombo->itemData(dialog->schemeListCombo->findText("  High"),
                                                FontStyleComboBox::detailRole),
              QStringLiteral("a bright tone"));

    pick(dialog->schemeListCombo, QStringLiteral("  High"));
    EXPECT_EQ(engine.handle->getToneGeneratorOptions().fundamentalFrom, 600.0);
    EXPECT_EQ(shownFrom(dialog), 600.0) << "the tab shows the loaded profile";
    EXPECT_EQ(dialog->reloadAction->text(), QStringLiteral("Reload \"High\""));
    EXPECT_TRUE(dialog->renameCopyAction->isEnabled());
    EXPECT_TRUE(dialog->hasLoadedProfile());

    // An edit, then Save under a new name.
    WidgetInput::typeNumber(fundamentalTab(dialog)->m_editSpinScaleMin, QStringLiteral("250"));
    chooseFromMenu(dialog, dialog->saveAction, {}, [](auto wanted) { answerSaveDialog(wanted, QStringLiteral("Mine")); });
    ASSERT_EQ(toneGeneratorSchemaTable.schemas.count("Mine"), 1u) << "published to the process-wide table";
    EXPECT_EQ(toneGeneratorSchemaTable.schemas.at("Mine").fundamentalFrom, 250.0);
    EXPECT_EQ(toneGeneratorSchemaTable.schemas.at("High").fundamentalFrom, 600.0);
    EXPECT_GE(dialog->schemeListCombo->findText(QStringLiteral("  Mine")), 0);

    close(dialog);
    dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_GE(dialog->schemeListCombo->findText(QStringLiteral("  Mine")), 0) << "still there after reopening";
}

TEST_F(ToneGeneratorDialogProfilesTest, RenameProtectAndDeleteThroughTheMenu)
{
    if (!inChild())
        return DisplayChild::run();
    ToneGeneratorDialogBase* dialog = open();
    ASSERT_NE(dialog, nullptr);
    pick(dialog->schemeListCombo, QStringLiteral("  Low"));

    chooseFromMenu(dialog, dialog->renameCopyAction, {}, [](auto wanted) { answerSaveDialog(wanted, QStringLiteral("Lower"), true); });
    EXPECT_EQ(toneGeneratorSchemaTable.schemas.count("Low"), 0u);
    ASSERT_EQ(toneGeneratorSchemaTable.schemas.count("Lower"), 1u);
    EXPECT_EQ(dialog->schemeListCombo->currentText(), QStringLiteral("  Lower"));

    chooseFromMenu(dialog, dialog->readOnlyAction);
    EXPECT_TRUE(toneGeneratorSchemaTable.schemas.at("Lower").readOnly);
    EXPECT_TRUE(dialog->readOnlyAction->isChecked());
    EXPECT_FALSE(dialog->deleteAction->isEnabled()) << "a read-only profile cannot be deleted";
    EXPECT_TRUE(dialog->saveAction->isEnabled()) << "saving offers a new name instead";
    {
        MessageBoxAnswers answers;
        dialog->deleteSchemaWithConfirm(); // refused without asking
        EXPECT_TRUE(answers.texts.isEmpty());
    }
    EXPECT_EQ(toneGeneratorSchemaTable.schemas.count("Lower"), 1u);

    chooseFromMenu(dialog, dialog->readOnlyAction);
    ASSERT_TRUE(dialog->deleteAction->isEnabled());
    MessageBoxAnswers answers({QMessageBox::Yes});
    chooseFromMenu(dialog, dialog->deleteAction);
    EXPECT_EQ(answers.texts, QStringList{QStringLiteral("Delete 'Lower'?")});
    EXPECT_EQ(toneGeneratorSchemaTable.schemas.count("Lower"), 0u);
    EXPECT_EQ(toneGeneratorSchemaTable.currentName, "High") << "the neighbour became current";
    EXPECT_EQ(engine.handle->getToneGeneratorOptions().fundamentalFrom, 600.0) << "and was loaded";
}

TEST_F(ToneGeneratorDialogProfilesTest, CancelInTheResonancesQuestionKeepsTheRecord)
{
    if (!inChild())
        return DisplayChild::run();
    toneGeneratorSchemaTable.schemas["High"].applyFormantFilter = true;
    engine.handle->getToneGeneratorOptions().applyFormantFilter = true;
    ToneGeneratorDialogBase* dialog = open();
    ASSERT_NE(dialog, nullptr);
    MessageBoxAnswers answers({QMessageBox::Cancel});
    pick(dialog->schemeListCombo, QStringLiteral("  High"));
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(answers.texts.front(),
              QStringLiteral("The profile \"High\" contains resonances that will overwrite your current ones."));
    EXPECT_EQ(engine.handle->getToneGeneratorOptions().fundamentalFrom, 300.0);
    EXPECT_EQ(dialog->schemeListCombo->currentIndex(), 0);
    EXPECT_FALSE(dialog->reloadAction->isEnabled());
}

TEST_F(ToneGeneratorDialogProfilesTest, AddSliderForEachNoteGivesOneSliderPerGeneratedNote)
{
    if (!inChild())
        return DisplayChild::run();
    Options::ToneGeneratorOptions& tone = engine.handle->getToneGeneratorOptions();
    tone.waveformType = 0;
    tone.fundamentalType = 2; // a scale: the pitch moves in steps
    tone.fundamentalFrom = 220.0;
    tone.fundamentalTo = 440.0;
    tone.duration = 2.0;
    tone.addSliderPerNote = false;
    ToneGeneratorDialogBase* dialog = open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(fundamentalTab(dialog)->m_addSliders->isVisible());
    ModalStep::clickIndicator(fundamentalTab(dialog)->m_addSliders);
    ASSERT_TRUE(tone.addSliderPerNote);

    QTest::mouseClick(dialog->m_generateButton, Qt::LeftButton);
    FileSession* session = engine.handle->getCurrentFileSession();
    ASSERT_NE(session, nullptr);
    SoundGenerator generator;
    generator.setupAndPrepare(tone, 0, tone.sampleRate);
    std::vector<PitchStepCurve::NoteSpan> notes;
    ASSERT_TRUE(generator.makeNoteSliders(notes, 0.0));
    ASSERT_GT(notes.size(), 1u);
    SliderData& sliders = session->getSliderData();
    EXPECT_EQ(sliders.numSliders, static_cast<int>(notes.size())) << "one slider per note";
    session->undo();
    EXPECT_EQ(session->getSliderData().numSliders, 0) << "undo takes them away with the sound";
}

TEST_F(ToneGeneratorDialogProfilesTest, MenuScreenshotsInBothSchemes)
{
    if (!inChild())
        return DisplayChild::run();
    for (const auto scheme : {ColorSchemeService::Scheme::Light, ColorSchemeService::Scheme::Dark}) {
        const bool dark = scheme == ColorSchemeService::Scheme::Dark;
        applyColorScheme(scheme);
        ToneGeneratorDialogBase* dialog = open();
        ASSERT_NE(dialog, nullptr);
        pick(dialog->schemeListCombo, QStringLiteral("  High"));
        QImage grab;
        chooseFromMenu(dialog, dialog->reloadAction, [&grab](QMenu* menu) {
            QTest::qWait(200);
            grab = menu->screen()->grabWindow(0).toImage();
        });
        ASSERT_FALSE(grab.isNull());
        if (const QString dir = qEnvironmentVariable("LUMAREL_SCREENSHOT_DIR"); !dir.isEmpty())
            grab.save(QDir(dir).filePath(QStringLiteral("tone-window-menu-%1.png").arg(dark ? "dark" : "light")));
        const QPoint inside = dialog->mapToGlobal(QPoint(4, dialog->height() - 4));
        EXPECT_EQ(grab.pixelColor(inside).lightness() < 128, dark);
        close(dialog);
    }
    applyColorScheme(ColorSchemeService::Scheme::Light);
}

} // namespace ToneGeneratorDialogProfilesTests
