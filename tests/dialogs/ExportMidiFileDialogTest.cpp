// The MIDI export choices: the save prompt opens at once in the default recording folder,
// cancelling any prompt cancels the dialog, and the mode and rounding are kept only on Save and
// preselected the next time.
#include "common/TestMain.h"
#include "dialogs/ModalStep.h"
#include "dialogs/export/ExportMidiFileDialog.h"
#include "engine/AppEngineStateTestSupport.h"

#include "Engine/settings/SkarnelOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace ExportMidiFileDialogTests {

/// Runs `step` once the dialog holds a file name and is the active modal window again.
void whenNamed(ExportMidiFileDialog* dialog, std::function<void()> step, int attempts = 0)
{
    if (dialog->fileNameEdit->text().isEmpty() || QApplication::activeModalWidget() != dialog) {
        if (attempts < 3000)
            QTimer::singleShot(10, [=] { whenNamed(dialog, step, attempts + 1); });
        return;
    }
    step();
}

class ExportMidiFileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestEnv::makeTempDir(QStringLiteral("midi"));
        engine.handle->getOptions().defaultRecordingFolder = folder;
        engine.handle->getOptions().setMidiExport(1);
        engine.handle->getOptions().midiExportRoundToPianoNotes = false;
    }
    AppEngineStateTestSupport::EngineUnderTest engine;
    QString folder;
};

TEST_F(ExportMidiFileDialogTest, CancellingThePromptCancelsTheDialog)
{
    QString startFolder;
    ModalStep::on<QFileDialog>([&](QFileDialog* files) {
        startFolder = files->directory().absolutePath();
        files->reject();
    });
    ExportMidiFileDialog dialog;
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(startFolder, folder);

    ModalStep::answerFileDialog(folder + QStringLiteral("/notes.mid"));
    ExportMidiFileDialog second;
    whenNamed(&second, [&] {
        ModalStep::on<QFileDialog>([](QFileDialog* files) { files->reject(); });
        second.fileNameBrowse->click();
    });
    EXPECT_EQ(second.exec(), QDialog::Rejected) << "a second prompt cancelled also cancels";
    EXPECT_EQ(second.fileName(), folder + QStringLiteral("/notes.mid"));
}

TEST_F(ExportMidiFileDialogTest, ChoicesAreKeptOnSaveAndPreselectedNextTime)
{
    ModalStep::answerFileDialog(folder + QStringLiteral("/notes.mid"));
    {
        ExportMidiFileDialog dialog;
        EXPECT_EQ(dialog.windowTitle(), "Export Midi File");
        EXPECT_EQ(dialog.m_optionsList->currentIndex(), 1);
        whenNamed(&dialog, [&] {
            dialog.m_optionsList->setCurrentIndex(0);
            dialog.m_roundToPianoNotesButton->setChecked(true);
            dialog.buttonBox->button(QDialogButtonBox::Save)->click();
        });
        ASSERT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(dialog.fileName(), folder + QStringLiteral("/notes.mid"));
    }
    EXPECT_EQ(engine.handle->getOptions().midiExport, 0);
    EXPECT_TRUE(engine.handle->getOptions().midiExportRoundToPianoNotes);

    ModalStep::on<QFileDialog>([](QFileDialog* files) { files->reject(); });
    ExportMidiFileDialog again;
    EXPECT_EQ(again.m_optionsList->currentIndex(), 0);
    EXPECT_TRUE(again.m_roundToPianoNotesButton->isChecked());
    again.m_optionsList->setCurrentIndex(1);
    again.exec();
    EXPECT_EQ(engine.handle->getOptions().midiExport, 0) << "a cancelled dialog keeps the choices";
}

} // namespace ExportMidiFileDialogTests
