#include "dialogs/export/ExportVideoDialog.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/session/FileSession.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "dialogs/FileProgressDialog.h"
#include "dialogs/SettingsCheckBox.h"
#include "dialogs/export/ExportFileNamesController.h"
#include "dialogs/export/ExportFrameRateController.h"
#include "widgets/IconTile.h"
#include "widgets/ThemedStandaloneIconEngine.h"
#include "views/framework/PlainTextMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

ExportVideoDialog* ExportVideoDialog::openInstance = nullptr;

namespace {

constexpr int videoExportIconStrip = 3;

void fillAndSelect(QComboBox* box, const QList<std::pair<QString, int>>& entries, int value)
{
    const QSignalBlocker blocker(box);
    box->clear();
    for (const auto& [text, data] : entries)
        box->addItem(text, data);
    box->setCurrentIndex(box->findData(value));
}

} // namespace

ExportVideoDialog* ExportVideoDialog::showDialog(QWidget* mainWindow)
{
    return showOne<ExportVideoDialog>(mainWindow);
}

ExportVideoDialog::ExportVideoDialog(QWidget* parent) : ExportDialogBase(parent)
{
    if (AppEngine* engine = AppEngine::getRegistered())
        workingRecord = engine->getVideoExportOptions();
    openInstance = this;
    buildForm();
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlags(Qt::Tool);
    setWindowIcon(IconTile::getInstance(videoExportIconStrip).getIcon(1));

    fileNamesController = new ExportFileNamesController(
        this, m_outputFolderControl, m_selectOutputFolderControl, m_useRecordingFolderControl, m_openDestFolder,
        m_fileNameCtrl, m_selectFilenameControl, m_useFilenameControl, &workingRecord, &recentFolders,
        QStringLiteral("mp4"), {QStringLiteral("mp4")}, tr("MP4 video (*.mp4)"), tr("video"));
    frameRateController = new ExportFrameRateController(this, m_framerateSource, m_framerateCustom, m_videoFrameRate,
                                                        m_sourceFrameRateLabel);
    initExportControls(fileNamesController, m_openDestFolder, QStringLiteral("ExportVideoDialog/OpenDestFolder"),
                       m_keepDialogOpen, QStringLiteral("ExportVideoDialog/KeepOpen"), m_exportNowButton);
    initHelpButton(m_helpButtonWin, m_helpButtonMac, "ref-io-export-video");

    fileNamesController->connectControls();
    fileNamesController->fillRecentFolders();
    fileNamesController->updateFolderFromSession(currentSession);
    fileNamesController->updateFileNameFromSession(currentSession);
    loadSettingsControls();
    connectSettingsControls();
    setToolTips();
    m_exportNowButton->setText(tr("Export Now"));

    connect(fileNamesController, &ExportFileNamesController::fileNameChanged, this, [this](bool fromOption) {
        if (fromOption)
            fileNamesController->updateFileNameFromSession(currentSession);
    });
    connect(fileNamesController, &ExportFileNamesController::outputFolderChanged, this, [this](bool fromOption) {
        if (fromOption)
            fileNamesController->updateFolderFromSession(currentSession);
    });

    const QString name = m_fileNameCtrl->text();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        m_fileNameCtrl->setSelection(0, dot);
        m_fileNameCtrl->setFocus();
    }
    adjustSize();
    mainLayout->activate();
    setFixedHeight(mainLayout->sizeHint().height());
    placeOnScreen();
}

ExportVideoDialog::~ExportVideoDialog()
{
    if (openInstance == this)
        openInstance = nullptr;
    delete frameRateController;
    delete fileNamesController;
}

void ExportVideoDialog::loadSettingsControls()
{
    fillAndSelect(m_resolutionCombo,
                  {{tr("Same as source"), 0},
                   {tr("720p (HD)"), 1},
                   {tr("1080p (Full HD)"), 2},
                   {tr("2160p (4K)"), 3},
                   {tr("Custom..."), 4}},
                  workingRecord.resolution);
    {
        const QSignalBlocker width(m_customWidthSpin);
        const QSignalBlocker height(m_customHeightSpin);
        m_customWidthSpin->setValue(workingRecord.customSize.cx < 1 ? 1920 : int(std::min<long long>(workingRecord.customSize.cx, 1 << 20)));
        m_customHeightSpin->setValue(workingRecord.customSize.cy < 1 ? 1080 : int(std::min<long long>(workingRecord.customSize.cy, 1 << 20)));
    }
    frameRateController->setup();
    frameRateController->setFrameRate(workingRecord.frameRate);
    updateSourceLabel();
    fillAndSelect(m_qualityCombo, {{tr("Low"), 0}, {tr("Medium"), 1}, {tr("High"), 2}, {tr("Very High"), 3}},
                  workingRecord.quality);
    fillAndSelect(m_audioCodecCombo, {{tr("AAC (lossy)"), 0}, {tr("ALAC (lossless)"), 1}}, workingRecord.audioCodec);
    QList<std::pair<QString, int>> rates;
    for (int kbps : {96, 128, 160, 192, 256, 320})
        rates.append({tr("%1 kbit/s").arg(kbps), kbps});
    fillAndSelect(m_audioBitrateCombo, rates, workingRecord.audioBitrateKbps);
    {
        const QSignalBlocker include(m_includeAudioCheck);
        const QSignalBlocker edited(m_contentEditedFileRadio);
        const QSignalBlocker heard(m_contentWhatYouHearRadio);
        m_includeAudioCheck->setChecked(workingRecord.includeAudio);
        (workingRecord.contentMode == 1 ? m_contentWhatYouHearRadio : m_contentEditedFileRadio)->setChecked(true);
    }
    m_swapDimensionsButton->setIcon(themedIcon(QStringLiteral("swap@2x.png")));
    updateEnabling();
}

void ExportVideoDialog::updateEnabling()
{
    const bool custom = workingRecord.resolution == Options::VideoExportOptions::Custom;
    for (QWidget* widget : {static_cast<QWidget*>(m_customSizeLabel), static_cast<QWidget*>(m_customWidthSpin),
                            static_cast<QWidget*>(label_CustomTimes), static_cast<QWidget*>(m_customHeightSpin),
                            static_cast<QWidget*>(m_swapDimensionsButton)})
        widget->setEnabled(custom);
    m_audioCodecLabel->setEnabled(workingRecord.includeAudio);
    m_audioCodecCombo->setEnabled(workingRecord.includeAudio);
    const bool bitrate = workingRecord.includeAudio && workingRecord.audioCodec == 0;
    m_audioBitrateLabel->setEnabled(bitrate);
    m_audioBitrateCombo->setEnabled(bitrate);
}

void ExportVideoDialog::takeCustomSize()
{
    workingRecord.customSize.cx = m_customWidthSpin->value();
    workingRecord.customSize.cy = m_customHeightSpin->value();
}

void ExportVideoDialog::updateSourceLabel()
{
    double speed = 1.0;
    if (workingRecord.contentMode == 1)
        if (AppEngine* engine = AppEngine::getRegistered())
            speed = engine->getOptions().playbackSpeed;
    frameRateController->updateSourceLabel(currentSession, speed);
}

void ExportVideoDialog::connectSettingsControls()
{
    const auto onIndex = [this](QComboBox* box, int Options::VideoExportOptions::*field) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, box, field](int index) {
            if (index < 0)
                return;
            workingRecord.*field = box->itemData(index).toInt();
            updateEnabling();
        });
    };
    onIndex(m_resolutionCombo, &Options::VideoExportOptions::resolution);
    onIndex(m_qualityCombo, &Options::VideoExportOptions::quality);
    onIndex(m_audioCodecCombo, &Options::VideoExportOptions::audioCodec);
    onIndex(m_audioBitrateCombo, &Options::VideoExportOptions::audioBitrateKbps);
    connect(frameRateController, &ExportFrameRateController::frameRateChanged, this,
            [this](double rate) { workingRecord.frameRate = rate; });
    connect(m_customWidthSpin, &QSpinBox::valueChanged, this, &ExportVideoDialog::takeCustomSize);
    connect(m_customHeightSpin, &QSpinBox::valueChanged, this, &ExportVideoDialog::takeCustomSize);
    connect(m_swapDimensionsButton, &QToolButton::clicked, this, [this] {
        const QSignalBlocker width(m_customWidthSpin);
        const QSignalBlocker height(m_customHeightSpin);
        const int oldWidth = m_customWidthSpin->value();
        m_customWidthSpin->setValue(m_customHeightSpin->value());
        m_customHeightSpin->setValue(oldWidth);
        takeCustomSize();
    });
    connect(m_includeAudioCheck, &QCheckBox::toggled, this, [this](bool on) {
        workingRecord.includeAudio = on;
        updateEnabling();
    });
    const auto contentToggled = [this] {
        workingRecord.contentMode = m_contentWhatYouHearRadio->isChecked() ? 1 : 0;
        updateSourceLabel();
    };
    connect(m_contentEditedFileRadio, &QRadioButton::toggled, this, contentToggled);
    connect(m_contentWhatYouHearRadio, &QRadioButton::toggled, this, contentToggled);
}

void ExportVideoDialog::updateFromSession()
{
    updateSourceLabel();
}

bool ExportVideoDialog::runExport()
{
    if (currentSession == nullptr) {
        QMessageBox::warning(this, tr("Export Video"), tr("There is no open recording to export."));
        return false;
    }
    if (!currentSession->hasExportableVideo()) {
        QMessageBox::warning(this, tr("Export Video"), tr("This session has no video to export."));
        return false;
    }
    const QString path = fileNamesController->outputPath();
    auto* progress = new FileProgressDialog(1, this, true);
    const QByteArray utf8 = IO::normalizeSlashes(path).toUtf8();
    const bool ok = progress->exportVideo(currentSession, utf8.constData(), &workingRecord);
    const bool canceled = progress->isLoadCanceled();
    delete progress;
    if (ok) {
        if (isOpenFolderChecked())
            IO::revealInFinder(path);
        return true;
    }
    if (!canceled)
        PlainTextMessageBox::warning(this, tr("Export Error"), tr("There was an error exporting the video: %1").arg(path));
    return false;
}

void ExportVideoDialog::storeExportSettings()
{
    if (AppEngine* engine = AppEngine::getRegistered())
        engine->getVideoExportOptions() = workingRecord;
}

QString ExportVideoDialog::folderMissingText() const
{
    return tr("Please specify a folder for exporting video.");
}

QString ExportVideoDialog::nameMissingText() const
{
    return tr("Please specify a file name.");
}
