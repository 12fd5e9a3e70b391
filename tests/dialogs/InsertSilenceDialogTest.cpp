// The insert-silence dialog on a real document (a WAV opened into a document view's session),
// driven by real input on the test display: the length typed and confirmed goes in at the play
// cursor as one undoable edit and becomes the stored length; Cancel changes nothing; characters
// that are not part of a time never reach the field; the stored length the dialog opens with,
// including values no settings file should hold.
#include "common/DisplayChild.h"
#include "common/TestMain.h"
#include "dialogs/InsertSilenceDialog.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "views/document/TarveloView.h"

#include "Engine/filestore/CommandHistory.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/SkarnelOptions.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace InsertSilenceDialogTests {

using DisplayChild::inChild;

constexpr int rate = 48000;
constexpr int fileFrames = 4800;

void runOnDisplay()
{
    DisplayChild::run();
}

class InsertSilenceDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString folder = TestEnv::makeTempDir(QStringLiteral("insertsilence"));
        const std::string wavPath = (folder + QStringLiteral("/take.wav")).toStdString();
        ASSERT_TRUE(SessionTestSupport::writeWav(wavPath, 1, fileFrames));
        view = std::make_unique<TarveloView>(nullptr, nullptr);
        ASSERT_TRUE(view->session()->openFile(wavPath, nullptr, std::string()));
    }
    void TearDown() override
    {
        FileSession* session = view->session();
        view.reset();
        engine.handle->closeFileSession(session);
    }

    int frames() { return view->session()->getFileManager()->getFrameCount(); }
    double& stored() { return engine.handle->getOptions().insertSilenceLength; }

    /// Shows the dialog, selects its field's whole text, types over it, and presses a button.
    void typeAndPress(InsertSilenceDialog& dialog, const QString& keys, QDialogButtonBox::StandardButton button)
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QLineEdit* text = dialog.m_durationCtrl->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(4, text->height() / 2));
        QTest::keyClick(dialog.m_durationCtrl, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.m_durationCtrl, keys);
        if (qEnvironmentVariableIsSet("LUMAREL_DIALOG_SHOTS"))
            dialog.grab().save(QDir(qEnvironmentVariable("LUMAREL_DIALOG_SHOTS")).filePath("insertsilence.png"));
        QTest::mouseClick(dialog.buttonBox->button(button), Qt::LeftButton);
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<TarveloView> view;
};

TEST_F(InsertSilenceDialogTest, OkInsertsTheTypedLengthAsOneUndoableEditAndStoresIt)
{
    if (!inChild())
        return runOnDisplay();
    InsertSilenceDialog dialog(view->session(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Insert Silence");
    EXPECT_EQ(dialog.label->text(), "Duration:");
    typeAndPress(dialog, QStringLiteral("00h00m01s.500"), QDialogButtonBox::Ok);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(stored(), 1.5);
    EXPECT_EQ(frames(), fileFrames + 3 * rate / 2);
    std::vector<std::string> undo;
    view->session()->getCommandHistory().undoTexts(undo);
    ASSERT_EQ(undo.size(), 1u) << "one undoable edit";
    view->session()->undo();
    EXPECT_EQ(frames(), fileFrames);

    // The next opening offers the length used last.
    InsertSilenceDialog again(view->session(), nullptr);
    EXPECT_EQ(again.m_durationCtrl->text(), "00h00m01s.500");
}

TEST_F(InsertSilenceDialogTest, CancelAndForeignCharactersChangeNothing)
{
    if (!inChild())
        return runOnDisplay();
    stored() = 0.25;
    {
        InsertSilenceDialog dialog(view->session(), nullptr);
        typeAndPress(dialog, QStringLiteral("00h00m03s.000"), QDialogButtonBox::Cancel);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(frames(), fileFrames);
    EXPECT_DOUBLE_EQ(stored(), 0.25);

    // Letters, quotes and signs are no part of a time: the field keeps its value.
    InsertSilenceDialog dialog(view->session(), nullptr);
    typeAndPress(dialog, QStringLiteral("x';rm -rf /\"&|"), QDialogButtonBox::Ok);
    EXPECT_DOUBLE_EQ(stored(), 0.25);
    EXPECT_EQ(frames(), fileFrames + rate / 4);
}

TEST_F(InsertSilenceDialogTest, TheFieldOpensWithTheStoredLengthWithinWhatItCanShow)
{
    const struct
    {
        double stored;
        const char* shown;
    } cases[] = {
        {10.0, "00h00m10s.000"}, // the default
        {2.0009, "00h00m02s.000"}, // the fraction of a millisecond is cut off
        {0.0, "00h00m00s.000"},
        {-3.0, "00h00m00s.000"},
        {std::numeric_limits<double>::quiet_NaN(), "00h00m00s.000"},
        {1e30, "23h59m59s.999"},
    };
    for (const auto& c : cases) {
        stored() = c.stored;
        InsertSilenceDialog dialog(view->session(), nullptr);
        EXPECT_EQ(dialog.m_durationCtrl->text(), c.shown) << c.stored;
        EXPECT_EQ(dialog.m_durationCtrl->displayFormat(), "hh'h'mm'm'ss's'.zzz");
    }
    EXPECT_EQ(frames(), fileFrames) << "opening inserts nothing";
}

} // namespace InsertSilenceDialogTests
