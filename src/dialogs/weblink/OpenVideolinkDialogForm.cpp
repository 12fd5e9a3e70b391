#include "dialogs/weblink/OpenVideolinkDialogForm.h"

#include "widgets/BusyIndicator.h"
#include "widgets/MediaFormatComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace OpenVideolinkDialogForm_detail {
template <class W>
W* formNamed(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
} // namespace OpenVideolinkDialogForm_detail

using namespace OpenVideolinkDialogForm_detail;

void Ui::OpenVideolinkDialog::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("OpenVideolinkDialog"));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->resize(916, 440);
    dialog->setSizeGripEnabled(true);
    verticalLayout = formNamed(new QVBoxLayout(dialog), "verticalLayout");
    gridLayout = formNamed(new QGridLayout(), "gridLayout");
    verticalLayout->addLayout(gridLayout);

    label = formNamed(new QLabel(dialog), "label");
    m_videoLink = formNamed(new QLineEdit(dialog), "m_videoLink");
    m_pasteButton = formNamed(new QPushButton(dialog), "m_pasteButton");
    gridLayout->addWidget(label, 0, 0);
    gridLayout->addWidget(m_videoLink, 0, 1);
    gridLayout->addWidget(m_pasteButton, 0, 2);

    m_folderLabel = formNamed(new QLabel(dialog), "m_folderLabel");
    m_outputFolderControl = formNamed(new QComboBox(dialog), "m_outputFolderControl");
    m_outputFolderControl->setEditable(true);
    m_outputFolderControl->setInsertPolicy(QComboBox::NoInsert);
    m_outputFolderControl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_browseFolderButton = formNamed(new QPushButton(dialog), "m_browseFolderButton");
    m_browseFolderButton->setMaximumWidth(30);
    gridLayout->addWidget(m_folderLabel, 1, 0);
    gridLayout->addWidget(m_outputFolderControl, 1, 1);
    gridLayout->addWidget(m_browseFolderButton, 1, 2);

    m_fileNameLabel = formNamed(new QLabel(dialog), "m_fileNameLabel");
    m_fileName = formNamed(new QLineEdit(dialog), "m_fileName");
    m_saveAsFileButton = formNamed(new QPushButton(dialog), "m_saveAsFileButton");
    m_saveAsFileButton->setMaximumWidth(30);
    gridLayout->addWidget(m_fileNameLabel, 2, 0);
    gridLayout->addWidget(m_fileName, 2, 1);
    gridLayout->addWidget(m_saveAsFileButton, 2, 2);

    statusLayout = formNamed(new QHBoxLayout(), "statusLayout");
    m_durationLabel = formNamed(new QLabel(dialog), "m_durationLabel");
    m_durationLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_busyIndicator = formNamed(new BusyIndicator(dialog), "m_busyIndicator");
    statusLayout->addWidget(m_durationLabel, 1);
    statusLayout->addWidget(m_busyIndicator);
    gridLayout->addLayout(statusLayout, 3, 1, 1, 2);

    m_audioLabel = formNamed(new QLabel(dialog), "m_audioLabel");
    m_audioFormats = formNamed(new MediaFormatComboBox(dialog), "m_audioFormats");
    gridLayout->addWidget(m_audioLabel, 4, 0);
    gridLayout->addWidget(m_audioFormats, 4, 1, 1, 2);
    m_videoLabel = formNamed(new QLabel(dialog), "m_videoLabel");
    m_videoFormats = formNamed(new MediaFormatComboBox(dialog), "m_videoFormats");
    gridLayout->addWidget(m_videoLabel, 5, 0);
    gridLayout->addWidget(m_videoFormats, 5, 1, 1, 2);
    gridLayout->setColumnStretch(1, 1);

    verticalLayout->addStretch(1);
    disclaimerLayout = formNamed(new QHBoxLayout(), "disclaimerLayout");
    m_disclaimerCheckbox = formNamed(new QCheckBox(dialog), "m_disclaimerCheckbox");
    m_disclaimerLabel = formNamed(new QLabel(dialog), "m_disclaimerLabel");
    m_disclaimerLabel->setTextFormat(Qt::RichText);
    disclaimerLayout->addWidget(m_disclaimerCheckbox);
    disclaimerLayout->addWidget(m_disclaimerLabel, 1);
    verticalLayout->addLayout(disclaimerLayout);

    buttonBox = formNamed(new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, dialog), "buttonBox");
    verticalLayout->addWidget(buttonBox);

    QWidget::setTabOrder(m_videoLink, m_pasteButton);
    QWidget::setTabOrder(m_pasteButton, m_outputFolderControl);
    QWidget::setTabOrder(m_outputFolderControl, m_browseFolderButton);
    QWidget::setTabOrder(m_browseFolderButton, m_fileName);
    QWidget::setTabOrder(m_fileName, m_saveAsFileButton);
    retranslateUi(dialog);
}

void Ui::OpenVideolinkDialog::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("OpenVideolinkDialog", text); };
    dialog->setWindowTitle(tr("Open Web Link"));
    label->setText(tr("Video Link (URL):"));
    m_pasteButton->setText(tr("Paste Link"));
    m_folderLabel->setText(tr("Save into local folder:"));
    m_browseFolderButton->setText(QStringLiteral("..."));
    m_fileNameLabel->setText(tr("File Name:"));
    m_saveAsFileButton->setText(QStringLiteral("..."));
    m_durationLabel->setText(tr("Duration"));
    m_audioLabel->setText(tr("Audio:"));
    m_videoLabel->setText(tr("Video:"));
    m_disclaimerLabel->setText(tr("I have read the <a href=\"#disclaimer\">disclaimer</a> about opening video links."));
}
