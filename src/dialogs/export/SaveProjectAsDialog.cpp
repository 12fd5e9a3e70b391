#include "dialogs/export/SaveProjectAsDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "core/IOPaths.h"
#include "dialogs/SettingsCheckBox.h"
#include "dialogs/export/ExportFileNamesController.h"
#include "dialogs/options/OSXHelpButton.h"
#include "dialogs/customize/FormNaming.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

using FormNaming::named;

std::function<void(const std::string&)> SaveProjectAsDialog::helpOpener;

namespace {

bool samePath(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca.compare(QFileInfo(b).canonicalFilePath(), Qt::CaseInsensitive) == 0;
}

} // namespace

bool SaveProjectAsDialog::run(QWidget* parent, FileSession* session, QString& path, bool& includeSourceMedia)
{
    SaveProjectAsDialog dialog(parent, session);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    path = dialog.resultPath;
    includeSourceMedia = dialog.resultIncludeSourceMedia;
    return true;
}

SaveProjectAsDialog::SaveProjectAsDialog(QWidget* parent, FileSession* session_) : QDialog(parent), session(session_)
{
    if (AppEngine* engine = AppEngine::getRegistered())
        record = engine->getProjectArchiveExportOptions();
    buildForm();
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_openDestFolder->hide();
    controller = new ExportFileNamesController(
        this, m_outputFolderControl, m_selectOutputFolderControl, m_useRecordingFolderControl, m_openDestFolder,
        m_fileNameCtrl, m_selectFilenameControl, m_useFilenameControl, &record, &recentFolders,
        QStringLiteral("lmproj"), {QStringLiteral("lmproj")}, tr("Lumarel Project (*.lmproj)"), tr("project"));
    controller->connectControls();
    controller->fillRecentFolders();
    controller->updateFolderFromSession(session);
    controller->updateFileNameFromSession(session);
    {
        const QSignalBlocker blocker(m_includeSourceMediaCheck);
        m_includeSourceMediaCheck->setChecked(record.includeSourceMedia);
    }
    m_includeSourceMediaCheck->setToolTip(
        tr("Copy the original source media (e.g. video clips) into the project so it stays valid if the originals "
           "are moved or deleted. Larger, but self-contained and portable. The edited audio is always embedded "
           "either way."));
    connect(controller, &ExportFileNamesController::fileNameChanged, this, [this](bool fromOption) {
        if (fromOption)
            controller->updateFileNameFromSession(session);
    });
    connect(controller, &ExportFileNamesController::outputFolderChanged, this, [this](bool fromOption) {
        if (fromOption)
            controller->updateFolderFromSession(session);
    });
    connect(buttonBox, &QDialogButtonBox::accepted, this, &SaveProjectAsDialog::confirm);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_helpButtonMac, &QAbstractButton::clicked, this, [] {
        if (helpOpener)
            helpOpener("ref-io-save-project");
    });
    const QString name = m_fileNameCtrl->text();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        m_fileNameCtrl->setSelection(0, dot);
        m_fileNameCtrl->setFocus();
    }
    adjustSize();
    setFixedHeight(layout()->sizeHint().height());
}

SaveProjectAsDialog::~SaveProjectAsDialog() = default;

void SaveProjectAsDialog::buildForm()
{
    setObjectName(QStringLiteral("SaveProjectAsDialog"));
    setWindowTitle(tr("Save Project As"));
    auto* dialogLayout = named(new QVBoxLayout(this), "dialogLayout");

    m_outputFileGroupBox = named(new QGroupBox(tr("Project File"), this), "m_outputFileGroupBox");
    auto* outputLayout = named(new QVBoxLayout(m_outputFileGroupBox), "verticalLayout_OutputFile");
    auto* grid = named(new QGridLayout(), "gridLayout_OutputFile");
    grid->addWidget(named(new QLabel(tr("Output Folder:"), m_outputFileGroupBox), "label_OutputFolder"), 0, 0);
    m_outputFolderControl = named(new QComboBox(m_outputFileGroupBox), "m_outputFolderControl");
    m_outputFolderControl->setEditable(true);
    m_outputFolderControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(m_outputFolderControl, 0, 1);
    m_selectOutputFolderControl = named(new QPushButton(QStringLiteral("..."), m_outputFileGroupBox),
                                        "m_selectOutputFolderControl");
    m_selectOutputFolderControl->setMaximumWidth(30);
    grid->addWidget(m_selectOutputFolderControl, 0, 2);

    auto* folderOptions = named(new QHBoxLayout(), "m_horizontalLayoutOutputFolderOptions");
    m_useRecordingFolderControl = named(new QCheckBox(tr("use location of current recording"), m_outputFileGroupBox),
                                        "m_useRecordingFolderControl");
    m_openDestFolder = named(new SettingsCheckBox(m_outputFileGroupBox), "m_openDestFolder");
    m_openDestFolder->setText(tr("open folder after saving"));
    folderOptions->addWidget(m_useRecordingFolderControl);
    folderOptions->addWidget(m_openDestFolder);
    folderOptions->addStretch();
    grid->addLayout(folderOptions, 1, 1, 1, 2);
    grid->addItem(new QSpacerItem(10, 8, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);

    grid->addWidget(named(new QLabel(tr("File Name:"), m_outputFileGroupBox), "label_FileName"), 3, 0);
    m_fileNameCtrl = named(new QLineEdit(m_outputFileGroupBox), "m_fileNameCtrl");
    grid->addWidget(m_fileNameCtrl, 3, 1);
    m_selectFilenameControl = named(new QPushButton(QStringLiteral("..."), m_outputFileGroupBox),
                                    "m_selectFilenameControl");
    m_selectFilenameControl->setMaximumWidth(30);
    grid->addWidget(m_selectFilenameControl, 3, 2);
    m_useFilenameControl = named(new QCheckBox(tr("use name of current recording"), m_outputFileGroupBox),
                                 "m_useFilenameControl");
    grid->addWidget(m_useFilenameControl, 4, 1, 1, 2);
    outputLayout->addLayout(grid);
    dialogLayout->addWidget(m_outputFileGroupBox);

    auto* sourceGroup = named(new QGroupBox(tr("Source Media"), this), "groupBox_SourceMedia");
    auto* sourceLayout = named(new QVBoxLayout(sourceGroup), "verticalLayout_SourceMedia");
    auto* sourceGrid = named(new QGridLayout(), "gridLayout_SourceMedia");
    sourceGrid->setHorizontalSpacing(12);
    sourceGrid->setVerticalSpacing(6);
    m_includeSourceMediaCheck = named(new QCheckBox(tr("Include source media (self-contained project)"), sourceGroup),
                                      "m_includeSourceMediaCheck");
    sourceGrid->addWidget(m_includeSourceMediaCheck, 0, 0);
    sourceGrid->addItem(new QSpacerItem(10, 4, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    sourceLayout->addLayout(sourceGrid);
    dialogLayout->addWidget(sourceGroup);

    auto* buttons = named(new QHBoxLayout(), "horizontalLayout_Buttons");
    m_helpButtonMac = named(new OSXHelpButton(this), "m_helpButtonMac");
    m_helpButtonMac->setToolTip(tr("Open the online manual for this dialog."));
    buttonBox = named(new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this), "buttonBox");
    buttonBox->button(QDialogButtonBox::Save)->setDefault(true);
    buttons->addWidget(m_helpButtonMac);
    buttons->addWidget(buttonBox);
    dialogLayout->addLayout(buttons);
}

void SaveProjectAsDialog::confirm()
{
    if (!controller->checkTarget(tr("Please specify a folder for saving the project."), tr("Please specify a file name.")))
        return;
    controller->storeToRecord();
    record.includeSourceMedia = m_includeSourceMediaCheck->isChecked();
    if (AppEngine* engine = AppEngine::getRegistered())
        engine->getProjectArchiveExportOptions() = record;
    controller->rememberFolder();

    QString target = IO::absoluteFilePath(QDir(m_outputFolderControl->currentText()).filePath(m_fileNameCtrl->text()));
    if (!target.endsWith(QStringLiteral(".lmproj"), Qt::CaseInsensitive))
        target += QStringLiteral(".lmproj");
    const bool ownProject = session != nullptr && session->isProject() &&
                            samePath(target, QString::fromStdString(session->getFilePath()));
    if (QFileInfo::exists(target) && !ownProject) {
        const auto answer = QMessageBox::question(
            this, tr("Save Project As"),
            tr("The project \"%1\" already exists.\nDo you want to replace it?").arg(IO::normalizeSlashes(target)),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return;
    }
    resultPath = target;
    resultIncludeSourceMedia = m_includeSourceMediaCheck->isChecked();
    accept();
}
