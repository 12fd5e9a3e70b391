#include "dialogs/export/ExportAudioDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/export/AudioExportOptions.h"
#include "Engine/session/FileSession.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/RecentItemsList.h"
#include "dialogs/AudioCompressionController.h"
#include "dialogs/FileProgressDialog.h"
#include "dialogs/SettingsCheckBox.h"
#include "dialogs/export/ExportFileNamesController.h"
#include "widgets/IconTile.h"
#include "views/framework/PlainTextMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

ExportAudioDialog* ExportAudioDialog::openInstance = nullptr;

namespace {

constexpr int exportIconStrip = 3;

// "WAV (*.wav);;FLAC (*.flac);;..." from the distinct suffixes of the format table.
QString audioSaveFilter()
{
    QStringList entries;
    for (const QString& suffix : Options::AudioExportOptions::allSuffixes())
        entries << QStringLiteral("%1 (*.%2)").arg(suffix.toUpper(), suffix);
    return entries.join(QStringLiteral(";;"));
}

} // namespace

ExportAudioDialog* ExportAudioDialog::showDialog(QWidget* mainWindow)
{
    return showOne<ExportAudioDialog>(mainWindow);
}

ExportAudioDialog::ExportAudioDialog(QWidget* parent)
    : ExportDialogBase(parent),
      workingRecord(std::make_unique<Options::AudioExportOptions>()),
      recentFolders(std::make_unique<RecentItemsList>(QStringLiteral("exportAudioOutputFolder"), 10))
{
    if (AppEngine* engine = AppEngine::getRegistered())
        *workingRecord = engine->getAudioExportOptions();
    openInstance = this;
    buildForm();
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlags(Qt::Tool);
    setWindowIcon(IconTile::getInstance(exportIconStrip).getIcon(1));

    namesController = new ExportFileNamesController(
        this, m_outputFolderControl, m_selectOutputFolderControl, m_useRecordingFolderControl, m_openDestFolder,
        m_fileNameCtrl, m_selectFilenameControl, m_useFilenameControl, workingRecord.get(), recentFolders.get(),
        Options::AudioExportOptions::suffixForFormat(workingRecord->format),
        Options::AudioExportOptions::allSuffixes(), audioSaveFilter(), tr("audio"));
    compressionController = new AudioCompressionController(this, m_formatCombo, m_qualityLabel, m_qualityCombo,
                                                           m_qualityLabel2, m_qualityCombo2, workingRecord.get());
    initExportControls(namesController, m_openDestFolder, QStringLiteral("ExportAudioDialog/OpenDestFolder"),
                       m_keepDialogOpen, QStringLiteral("ExportAudioDialog/KeepOpen"), m_exportNowButton);
    initHelpButton(m_helpButtonWin, m_helpButtonMac, "ref-io-export-audio");

    namesController->connectControls();
    namesController->fillRecentFolders();
    namesController->updateFolderFromSession(currentSession);
    namesController->updateFileNameFromSession(currentSession);
    compressionController->populate();
    m_exportNowButton->setText(tr("Export Now"));

    connect(namesController, &ExportFileNamesController::fileNameChanged, this, [this](bool fromOption) {
        if (fromOption)
            namesController->updateFileNameFromSession(currentSession);
    });
    connect(namesController, &ExportFileNamesController::outputFolderChanged, this, [this](bool fromOption) {
        if (fromOption)
            namesController->updateFolderFromSession(currentSession);
    });
    connect(compressionController, &AudioCompressionController::formatChanged, this,
            &ExportAudioDialog::onFormatChanged);
    const auto contentToggled = [this] { workingRecord->contentMode = m_contentWhatYouHearRadio->isChecked() ? 1 : 0; };
    connect(m_contentEditedFileRadio, &QRadioButton::toggled, this, contentToggled);
    connect(m_contentWhatYouHearRadio, &QRadioButton::toggled, this, contentToggled);
    (workingRecord->contentMode == 1 ? m_contentWhatYouHearRadio : m_contentEditedFileRadio)->setChecked(true);

    // Typing replaces the name but keeps its suffix.
    const QString name = m_fileNameCtrl->text();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        m_fileNameCtrl->setSelection(0, dot);
        m_fileNameCtrl->setFocus();
    }
    adjustSize();
    fixHeight();
    placeOnScreen();
}

ExportAudioDialog::~ExportAudioDialog()
{
    if (openInstance == this)
        openInstance = nullptr;
    delete compressionController;
    delete namesController;
}

void ExportAudioDialog::fixHeight()
{
    // A row hidden or shown in the format group reaches the main layout only through a posted
    // layout request: recompute now, so the height fits at once.
    groupBox_Compression->layout()->invalidate();
    groupBox_Compression->updateGeometry();
    mainLayout->invalidate();
    mainLayout->activate();
    setFixedHeight(mainLayout->sizeHint().height());
}

void ExportAudioDialog::onFormatChanged(int format)
{
    namesController->setSuffix(Options::AudioExportOptions::suffixForFormat(format));
    // The compression row shows only for FLAC.
    fixHeight();
}

bool ExportAudioDialog::checkExport()
{
    if (currentSession == nullptr || workingRecord->contentMode != 1)
        return true;
    const QString path = namesController->outputPath();
    const QFileInfo target(path);
    const QFileInfo own(QString::fromStdString(currentSession->getFilePath()));
    if (target.exists() && own.exists()
        && target.canonicalFilePath().compare(own.canonicalFilePath(), Qt::CaseInsensitive) == 0) {
        QMessageBox::warning(this, tr("Export Audio"),
                             tr("\"%1\" is the recording currently open in this session, so the \"What you hear\" "
                                "export cannot replace it.\nPlease choose a different file name.")
                                 .arg(target.fileName()));
        return false;
    }
    return true;
}

bool ExportAudioDialog::runExport()
{
    if (currentSession == nullptr) {
        QMessageBox::warning(this, tr("Export Audio"), tr("There is no open recording to export."));
        return false;
    }
    const QString path = namesController->outputPath();
    auto* progress = new FileProgressDialog(1, this, true);
    const QByteArray utf8 = IO::normalizeSlashes(path).toUtf8();
    const bool ok = workingRecord->contentMode == 1
                        ? progress->exportHeardAudio(currentSession, utf8.constData(), workingRecord.get())
                        : progress->exportAudio(currentSession, utf8.constData(), workingRecord.get());
    const bool canceled = progress->isLoadCanceled();
    delete progress;
    if (ok) {
        if (isOpenFolderChecked())
            IO::revealInFinder(path);
        return true;
    }
    if (!canceled)
        PlainTextMessageBox::warning(this, tr("Export Error"), tr("There was an error exporting the audio: %1").arg(path));
    return false;
}

void ExportAudioDialog::storeExportSettings()
{
    AppEngine* engine = AppEngine::getRegistered();
    if (engine == nullptr)
        return;
    Options::AudioExportOptions& target = engine->getAudioExportOptions();
    target.setExportPath(workingRecord->getExportPath());
    target.setBaseName(workingRecord->getBaseName());
    target.suffix = workingRecord->suffix;
    target.acceptedSuffixes = workingRecord->acceptedSuffixes;
    target.makeNamesUnique = workingRecord->makeNamesUnique;
    target.useRecordingFilename = workingRecord->useRecordingFilename;
    target.useRecordingFolder = workingRecord->useRecordingFolder;
    target.format = workingRecord->format;
    target.contentMode = workingRecord->contentMode;
    target.bitDepth = workingRecord->bitDepth;
    target.flacCompressionLevel = workingRecord->flacCompressionLevel;
    target.mp3Quality = workingRecord->mp3Quality;
    target.lossyBitrateKbps = workingRecord->lossyBitrateKbps;
}

QString ExportAudioDialog::folderMissingText() const
{
    return tr("Please specify a folder for exporting audio.");
}

QString ExportAudioDialog::nameMissingText() const
{
    return tr("Please specify a file name.");
}
