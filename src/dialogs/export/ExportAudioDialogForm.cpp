// The form of the audio export window: output file group, format and content groups, and the
// bottom row with "keep dialog open", Export Now and the help buttons.
#include "dialogs/SettingsCheckBox.h"
#include "dialogs/export/ExportFormParts.h"
#include "dialogs/export/ExportAudioDialog.h"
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
#include <QVBoxLayout>

using FormNaming::named;

void ExportAudioDialog::buildForm()
{
    setObjectName(QStringLiteral("ExportAudioDialog"));
    setWindowTitle(tr("Export Audio"));
    resize(520, 370);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSizeGripEnabled(true);
    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(12, 8, 12, 8);

    const ExportOutputFileGroup output = ExportOutputFileGroup::build(this, tr("Output Audio File"));
    m_outputFileGroupBox = output.box;
    label_OutputFolder = output.folderLabel;
    label_FileName = output.fileNameLabel;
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
    groupBox_Compression = named(new QGroupBox(tr("Format"), this), "groupBox_Compression");
    auto* formatGrid = new QGridLayout(groupBox_Compression);
    formatGrid->setHorizontalSpacing(12);
    formatGrid->setVerticalSpacing(6);
    label_Format = named(new QLabel(tr("Format:"), groupBox_Compression), "label_Format");
    m_formatCombo = named(new QComboBox(groupBox_Compression), "m_formatCombo");
    m_qualityLabel = named(new QLabel(tr("Quality:"), groupBox_Compression), "m_qualityLabel");
    m_qualityCombo = named(new QComboBox(groupBox_Compression), "m_qualityCombo");
    m_qualityLabel2 = named(new QLabel(tr("Compression:"), groupBox_Compression), "m_qualityLabel2");
    m_qualityCombo2 = named(new QComboBox(groupBox_Compression), "m_qualityCombo2");
    for (QComboBox* combo : {m_formatCombo, m_qualityCombo, m_qualityCombo2})
        combo->setMinimumWidth(160);
    formatGrid->addWidget(label_Format, 0, 0);
    formatGrid->addWidget(m_formatCombo, 0, 1);
    formatGrid->addWidget(m_qualityLabel, 1, 0);
    formatGrid->addWidget(m_qualityCombo, 1, 1);
    formatGrid->addWidget(m_qualityLabel2, 2, 0);
    formatGrid->addWidget(m_qualityCombo2, 2, 1);
    secondRow->addWidget(groupBox_Compression);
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
    secondRow->addWidget(groupBox_Content);
    mainLayout->addLayout(secondRow);

    const ExportButtonRow buttons = ExportButtonRow::build(this);
    m_keepDialogOpen = buttons.keepOpen;
    m_exportNowButton = buttons.exportNow;
    m_helpButtonWin = buttons.helpText;
    m_helpButtonMac = buttons.helpRound;
    QHBoxLayout* bottomRow = buttons.layout;
    mainLayout->addLayout(bottomRow);

    m_formatCombo->setToolTip(tr("Audio file format to export."));
    m_qualityCombo2->setToolTip(tr("FLAC compression level: higher is smaller but slower to encode. It never "
                                   "affects quality (FLAC is lossless)."));
    m_contentEditedFileRadio->setToolTip(
        tr("Export the edited recording exactly as the Save command writes it: original speed, no playback filters."));
    m_contentWhatYouHearRadio->setToolTip(tr("Export the audio as you hear it during playback: the current playback "
                                             "speed and filters (the same audio as Export View as Video)."));
    m_keepDialogOpen->setToolTip(tr("Keep this dialog open after exporting so you can export again."));
    m_exportNowButton->setToolTip(tr("Export the audio now."));
    m_helpButtonWin->setToolTip(tr("Open the online manual for this dialog."));

    QWidget* order[] = {m_outputFolderControl, m_selectOutputFolderControl, m_useRecordingFolderControl,
                        m_openDestFolder,      m_fileNameCtrl,              m_selectFilenameControl,
                        m_useFilenameControl,  m_formatCombo,               m_qualityCombo,
                        m_qualityCombo2,       m_contentEditedFileRadio,    m_contentWhatYouHearRadio,
                        m_keepDialogOpen,      m_exportNowButton,           m_helpButtonWin,
                        m_helpButtonMac};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}
