// The form of the video export window: the output file group (as in the audio export), video
// settings beside the frame rate, the audio track beside the content choice, and the bottom row.
#include "dialogs/SettingsCheckBox.h"
#include "dialogs/export/ExportFormParts.h"
#include "dialogs/export/ExportVideoDialog.h"
#include "dialogs/options/OSXHelpButton.h"
#include "dialogs/customize/FormNaming.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using FormNaming::named;

namespace {

QGridLayout* groupGrid(QGroupBox* group)
{
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    grid->setContentsMargins(9, 6, 9, 9);
    return grid;
}

QSpinBox* sizeSpin(QWidget* parent, const char* name, int maximum, int value)
{
    auto* spin = named(new QSpinBox(parent), name);
    spin->setMaximumWidth(78);
    spin->setRange(16, maximum);
    spin->setSingleStep(2);
    spin->setValue(value);
    return spin;
}

} // namespace

void ExportVideoDialog::buildForm()
{
    setObjectName(QStringLiteral("ExportVideoDialog"));
    setWindowTitle(tr("Export Video"));
    resize(560, 486);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizeGripEnabled(true);
    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(12, 8, 12, 8);

    const ExportOutputFileGroup output = ExportOutputFileGroup::build(this, tr("Output Video File"));
    m_outputFileGroupBox = output.box;
    m_outputFolderControl = output.folder;
    m_selectOutputFolderControl = output.selectFolder;
    m_useRecordingFolderControl = output.useRecordingFolder;
    m_openDestFolder = output.openFolder;
    m_fileNameCtrl = output.fileName;
    m_selectFilenameControl = output.selectFileName;
    m_useFilenameControl = output.useFileName;
    mainLayout->addWidget(m_outputFileGroupBox);

    auto* secondRow = new QHBoxLayout();
    secondRow->setSpacing(12);
    groupBox_VideoSettings = named(new QGroupBox(tr("Video Settings"), this), "groupBox_VideoSettings");
    QGridLayout* video = groupGrid(groupBox_VideoSettings);
    m_resolutionCombo = named(new QComboBox(groupBox_VideoSettings), "m_resolutionCombo");
    m_resolutionCombo->setMinimumWidth(190);
    video->addWidget(named(new QLabel(tr("Resolution:"), groupBox_VideoSettings), "label_Resolution"), 0, 0);
    video->addWidget(m_resolutionCombo, 0, 1);
    m_customSizeLabel = named(new QLabel(tr("Custom size:"), groupBox_VideoSettings), "m_customSizeLabel");
    auto* sizeRow = new QHBoxLayout();
    sizeRow->setSpacing(6);
    m_customWidthSpin = sizeSpin(groupBox_VideoSettings, "m_customWidthSpin", 7680, 1920);
    label_CustomTimes = named(new QLabel(QStringLiteral("\u00d7"), groupBox_VideoSettings), "label_CustomTimes");
    m_customHeightSpin = sizeSpin(groupBox_VideoSettings, "m_customHeightSpin", 4320, 1080);
    m_swapDimensionsButton = named(new QToolButton(groupBox_VideoSettings), "m_swapDimensionsButton");
    sizeRow->addWidget(m_customWidthSpin);
    sizeRow->addWidget(label_CustomTimes);
    sizeRow->addWidget(m_customHeightSpin);
    sizeRow->addWidget(m_swapDimensionsButton);
    sizeRow->addStretch();
    video->addWidget(m_customSizeLabel, 1, 0);
    video->addLayout(sizeRow, 1, 1);
    m_qualityCombo = named(new QComboBox(groupBox_VideoSettings), "m_qualityCombo");
    m_qualityCombo->setMinimumWidth(190);
    video->addWidget(named(new QLabel(tr("Quality:"), groupBox_VideoSettings), "label_Quality"), 2, 0);
    video->addWidget(m_qualityCombo, 2, 1);
    secondRow->addWidget(groupBox_VideoSettings);

    m_frameRateGroup = named(new QGroupBox(tr("Frame Rate"), this), "m_frameRateGroup");
    QGridLayout* rate = groupGrid(m_frameRateGroup);
    m_framerateSource = named(new QRadioButton(tr("same as source:"), m_frameRateGroup), "m_framerateSource");
    m_sourceFrameRateLabel = named(new QLabel(m_frameRateGroup), "m_sourceFrameRateLabel");
    m_framerateCustom = named(new QRadioButton(tr("custom framerate:"), m_frameRateGroup), "m_framerateCustom");
    m_videoFrameRate = named(new QComboBox(m_frameRateGroup), "m_videoFrameRate");
    m_videoFrameRate->setEditable(true);
    m_videoFrameRate->setMinimumWidth(80);
    rate->addWidget(m_framerateSource, 0, 0);
    rate->addWidget(m_sourceFrameRateLabel, 0, 1);
    rate->addWidget(m_framerateCustom, 1, 0);
    rate->addWidget(m_videoFrameRate, 1, 1);
    secondRow->addWidget(m_frameRateGroup);
    mainLayout->addLayout(secondRow);

    auto* thirdRow = new QHBoxLayout();
    thirdRow->setSpacing(12);
    m_audioGroup = named(new QGroupBox(tr("Audio"), this), "m_audioGroup");
    QGridLayout* audio = groupGrid(m_audioGroup);
    m_includeAudioCheck = named(new QCheckBox(tr("Include audio track"), m_audioGroup), "m_includeAudioCheck");
    m_audioCodecLabel = named(new QLabel(tr("Format:"), m_audioGroup), "m_audioCodecLabel");
    m_audioCodecCombo = named(new QComboBox(m_audioGroup), "m_audioCodecCombo");
    m_audioCodecCombo->setMinimumWidth(150);
    m_audioBitrateLabel = named(new QLabel(tr("Bitrate:"), m_audioGroup), "m_audioBitrateLabel");
    m_audioBitrateCombo = named(new QComboBox(m_audioGroup), "m_audioBitrateCombo");
    m_audioBitrateCombo->setMinimumWidth(150);
    audio->addWidget(m_includeAudioCheck, 0, 0, 1, 2);
    audio->addWidget(m_audioCodecLabel, 1, 0);
    audio->addWidget(m_audioCodecCombo, 1, 1);
    audio->addWidget(m_audioBitrateLabel, 2, 0);
    audio->addWidget(m_audioBitrateCombo, 2, 1);
    thirdRow->addWidget(m_audioGroup);
    groupBox_Content = named(new QGroupBox(tr("Content"), this), "groupBox_Content");
    auto* contentLayout = new QVBoxLayout(groupBox_Content);
    contentLayout->setSpacing(6);
    m_contentEditedFileRadio =
        named(new QRadioButton(tr("Edited file (as saved)"), groupBox_Content), "m_contentEditedFileRadio");
    m_contentEditedFileRadio->setChecked(true);
    m_contentWhatYouHearRadio =
        named(new QRadioButton(tr("What you hear (as played)"), groupBox_Content), "m_contentWhatYouHearRadio");
    contentLayout->addWidget(m_contentEditedFileRadio);
    contentLayout->addWidget(m_contentWhatYouHearRadio);
    contentLayout->addStretch();
    thirdRow->addWidget(groupBox_Content);
    mainLayout->addLayout(thirdRow);

    const ExportButtonRow buttons = ExportButtonRow::build(this);
    m_keepDialogOpen = buttons.keepOpen;
    m_exportNowButton = buttons.exportNow;
    m_helpButtonWin = buttons.helpText;
    m_helpButtonMac = buttons.helpRound;
    QHBoxLayout* bottomRow = buttons.layout;
    mainLayout->addLayout(bottomRow);

    QWidget* order[] = {m_outputFolderControl,   m_selectOutputFolderControl, m_useRecordingFolderControl,
                        m_openDestFolder,        m_fileNameCtrl,              m_selectFilenameControl,
                        m_useFilenameControl,    m_resolutionCombo,           m_customWidthSpin,
                        m_customHeightSpin,      m_swapDimensionsButton,      m_qualityCombo,
                        m_framerateSource,       m_framerateCustom,           m_videoFrameRate,
                        m_includeAudioCheck,     m_audioCodecCombo,           m_audioBitrateCombo,
                        m_contentEditedFileRadio, m_contentWhatYouHearRadio,  m_keepDialogOpen,
                        m_exportNowButton,       m_helpButtonWin,             m_helpButtonMac};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ExportVideoDialog::setToolTips()
{
    m_resolutionCombo->setToolTip(
        tr("Output resolution. Presets scale to the target height, keeping the source aspect ratio."));
    const QString sizeTip = tr("Custom output size. A size whose aspect ratio differs from the source is letterboxed "
                               "(black bars), never stretched.");
    m_customWidthSpin->setToolTip(sizeTip);
    m_customHeightSpin->setToolTip(sizeTip);
    m_swapDimensionsButton->setToolTip(tr("Swap width and height (for vertical video)"));
    m_framerateSource->setToolTip(tr("Keep the source video's own frame rate."));
    m_videoFrameRate->setToolTip(
        tr("Output frame rate. Pick a preset or type one, including fractional rates such as 29.97."));
    m_qualityCombo->setToolTip(tr("Encoder quality preset. Higher is larger but better looking."));
    m_includeAudioCheck->setToolTip(tr("Mux the edited audio into the exported video."));
    m_audioCodecCombo->setToolTip(
        tr("Audio codec for the muxed track: AAC (lossy, smaller file) or ALAC (lossless, larger file)."));
    m_audioBitrateCombo->setToolTip(tr("Bitrate for the muxed AAC audio track (not used for lossless ALAC)."));
    m_contentEditedFileRadio->setToolTip(
        tr("Export the edited video exactly as saved: original speed, no playback filters."));
    m_contentWhatYouHearRadio->setToolTip(tr("Export as you hear it during playback: the current playback speed and "
                                             "filters. The video is re-timed so picture and sound stay in sync."));
    m_keepDialogOpen->setToolTip(tr("Keep this dialog open after exporting so you can export again."));
    m_exportNowButton->setToolTip(tr("Export the video now."));
    m_helpButtonWin->setToolTip(tr("Open the online manual for this dialog."));
}
