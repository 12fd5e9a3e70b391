// Where a project is saved: the name always gets ".lmproj", an existing project is replaced only
// after the question (not when it is the document's own), and the choices are kept on Save even
// when the question is then answered No.
#include "dialogs/ModalStep.h"
#include "common/TestMain.h"
#include "dialogs/FileProgressSaveUi.h"
#include "dialogs/SettingsCheckBox.h"
#include "dialogs/export/SaveProjectAsDialog.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "views/document/TarveloView.h"

#include "Engine/session/FileSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace SaveProjectAsDialogTests {

class SaveProjectAsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings().clear();
        folder = TestEnv::makeTempDir(QStringLiteral("project"));
        const QString wav = folder + QStringLiteral("/take.wav");
        ASSERT_TRUE(SessionTestSupport::writeWav(wav.toStdString(), 1, 4800));
        view = std::make_unique<TarveloView>(nullptr, nullptr);
        ASSERT_TRUE(view->session()->openFile(wav.toStdString(), nullptr, std::string()));
        engine.handle->getProjectArchiveExportOptions() = Options::ProjectArchiveExportOptions();
    }
    void TearDown() override
    {
        if (view) {
            FileSession* session = view->session();
            view.reset();
            engine.handle->closeFileSession(session);
        }
    }
    /// Types the name, ticks the source media and presses Save; answers a replace question with
    /// `replace` and notes whether one came.
    void save(SaveProjectAsDialog& dialog, const QString& name, QMessageBox::StandardButton replace)
    {
        dialog.m_fileNameCtrl->setText(name);
        emit dialog.m_fileNameCtrl->editingFinished();
        dialog.m_includeSourceMediaCheck->setChecked(true);
        asked = false;
        QTimer::singleShot(50, [this, replace] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = box->windowTitle() == "Save Project As";
                questionText = box->text();
                if (QAbstractButton* button = box->button(replace))
                    button->click();
                else
                    box->reject();
            }
        });
        dialog.buttonBox->button(QDialogButtonBox::Save)->click();
        QTest::qWait(100);
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<TarveloView> view;
    QString folder;
    bool asked = false;
    QString questionText;
};

TEST_F(SaveProjectAsDialogTest, TheNameGetsTheSuffixAndTheChoicesAreKept)
{
    SaveProjectAsDialog dialog(nullptr, view->session());
    EXPECT_EQ(dialog.windowTitle(), "Save Project As");
    EXPECT_EQ(dialog.m_fileNameCtrl->text(), "take.lmproj");
    EXPECT_EQ(dialog.m_outputFolderControl->currentText(), folder);
    EXPECT_TRUE(dialog.m_openDestFolder->isHidden());
    save(dialog, QStringLiteral("My Project"), QMessageBox::Yes);
    EXPECT_FALSE(asked);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.resultPath, folder + QStringLiteral("/My Project.lmproj"));
    EXPECT_TRUE(dialog.resultIncludeSourceMedia);
    EXPECT_TRUE(engine.handle->getProjectArchiveExportOptions().includeSourceMedia);
    EXPECT_EQ(engine.handle->getProjectArchiveExportOptions().getBaseName(), "My Project.lmproj");

    SaveProjectAsDialog upper(nullptr, view->session());
    save(upper, QStringLiteral("Mix.LMPROJ"), QMessageBox::Yes);
    EXPECT_EQ(upper.resultPath, folder + QStringLiteral("/Mix.LMPROJ")) << "kept in any case";
}

TEST_F(SaveProjectAsDialogTest, AnExistingProjectIsReplacedOnlyAfterTheQuestion)
{
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Old.lmproj")));
    SaveProjectAsDialog dialog(nullptr, view->session());
    save(dialog, QStringLiteral("Old"), QMessageBox::No);
    EXPECT_TRUE(asked);
    EXPECT_EQ(questionText, QStringLiteral("The project \"%1/Old.lmproj\" already exists.\nDo you want to replace it?")
                                .arg(folder));
    EXPECT_NE(dialog.result(), QDialog::Accepted) << "No keeps the dialog open";
    EXPECT_TRUE(dialog.resultPath.isEmpty());
    EXPECT_EQ(engine.handle->getProjectArchiveExportOptions().getBaseName(), "Old.lmproj") << "already stored";

    save(dialog, QStringLiteral("Old"), QMessageBox::Yes);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.resultPath, folder + QStringLiteral("/Old.lmproj"));
}

// A project document saved onto its own folder is not asked about, another existing project is:
// both for a recording just saved as a project and for a project opened from its folder.
TEST_F(SaveProjectAsDialogTest, OnlyAnotherProjectIsAskedAbout)
{
    const QString own = folder + QStringLiteral("/Own.lmproj");
    const QString other = folder + QStringLiteral("/Other.lmproj");
    ASSERT_TRUE(view->session()->saveProject(other.toStdString(), nullptr, false));
    ASSERT_TRUE(view->session()->saveProject(own.toStdString(), nullptr, false));
    auto reopened = std::make_unique<TarveloView>(nullptr, nullptr);
    ASSERT_TRUE(reopened->session()->openProject(own.toStdString(), nullptr));

    struct Case
    {
        const char* document;
        FileSession* session;
    };
    for (const Case& c : {Case{"saved as a project", view->session()}, Case{"opened project", reopened->session()}}) {
        SCOPED_TRACE(c.document);
        ASSERT_TRUE(c.session->isProject());
        SaveProjectAsDialog onItself(nullptr, c.session);
        onItself.m_outputFolderControl->setCurrentText(folder);
        save(onItself, QStringLiteral("Own"), QMessageBox::No);
        EXPECT_FALSE(asked) << questionText.toStdString();
        EXPECT_EQ(onItself.result(), QDialog::Accepted);
        EXPECT_EQ(onItself.resultPath, own);

        SaveProjectAsDialog onOther(nullptr, c.session);
        onOther.m_outputFolderControl->setCurrentText(folder);
        save(onOther, QStringLiteral("Other"), QMessageBox::No);
        EXPECT_TRUE(asked);
        EXPECT_NE(onOther.result(), QDialog::Accepted);
    }
    FileSession* session = reopened->session();
    reopened.reset();
    engine.handle->closeFileSession(session);
}

// The document view's save services ask for a project's place in this dialog: Save gives its
// path and source-media choice, Cancel gives nothing.
TEST_F(SaveProjectAsDialogTest, TheSaveServicesAskThroughThisDialog)
{
    FileProgressSaveUi ui;
    QString path;
    bool copyMedia = false;
    ModalStep::on<SaveProjectAsDialog>([](SaveProjectAsDialog* dialog) {
        dialog->m_fileNameCtrl->setText(QStringLiteral("Kept"));
        emit dialog->m_fileNameCtrl->editingFinished();
        ModalStep::clickIndicator(dialog->m_includeSourceMediaCheck);
        QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
    ASSERT_TRUE(ui.chooseProjectTarget(nullptr, view->session(), QStringLiteral("/elsewhere/x.lmproj"), path, copyMedia));
    EXPECT_EQ(path, folder + QStringLiteral("/Kept.lmproj"));
    EXPECT_TRUE(copyMedia);

    path.clear();
    ModalStep::on<SaveProjectAsDialog>([](SaveProjectAsDialog* dialog) {
        QTest::mouseClick(dialog->buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_FALSE(ui.chooseProjectTarget(nullptr, view->session(), QString(), path, copyMedia));
    EXPECT_TRUE(path.isEmpty());
}

} // namespace SaveProjectAsDialogTests
