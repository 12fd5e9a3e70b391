#include "dialogs/SendSupportRequestDialogForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Ui {

void SendSupportRequestDialog::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("SendSupportRequestDialog"));
    dialog->setSizeGripEnabled(false);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    textLabel = new QLabel(dialog);
    textLabel->setObjectName(QStringLiteral("textLabel"));
    textLabel->setTextFormat(Qt::RichText);
    textLabel->setWordWrap(false);
    // The links are the dialog's own actions, never web addresses.
    textLabel->setOpenExternalLinks(false);
    textLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    verticalLayout->addWidget(textLabel);
    verticalLayout->addItem(new QSpacerItem(20, 6, QSizePolicy::Minimum, QSizePolicy::Fixed));

    gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    label_2 = new QLabel(dialog);
    label_2->setObjectName(QStringLiteral("label_2"));
    nameEdit = new QLineEdit(dialog);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    nameEdit->setMinimumWidth(200);
    label_4 = new QLabel(dialog);
    label_4->setObjectName(QStringLiteral("label_4"));
    emailEdit = new QLineEdit(dialog);
    emailEdit->setObjectName(QStringLiteral("emailEdit"));
    gridLayout->addWidget(label_2, 0, 0);
    gridLayout->addWidget(nameEdit, 0, 1);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    gridLayout->addWidget(label_4, 1, 0);
    gridLayout->addWidget(emailEdit, 1, 1);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    verticalLayout->addLayout(gridLayout);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));

    m_msgLabel = new QLabel(dialog);
    m_msgLabel->setObjectName(QStringLiteral("m_msgLabel"));
    m_msgLabel->setTextFormat(Qt::PlainText);
    verticalLayout->addWidget(m_msgLabel);
    messageEdit = new QPlainTextEdit(dialog);
    messageEdit->setObjectName(QStringLiteral("messageEdit"));
    messageEdit->setMinimumSize(420, 100);
    messageEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    messageEdit->setTabChangesFocus(true);
    verticalLayout->addWidget(messageEdit);

    horizontalLayoutAttachments = new QHBoxLayout;
    horizontalLayoutAttachments->setObjectName(QStringLiteral("horizontalLayoutAttachments"));
    horizontalLayoutAttachments->setSpacing(12);
    m_attachScreenshot = new QCheckBox(dialog);
    m_attachScreenshot->setObjectName(QStringLiteral("m_attachScreenshot"));
    m_attachAudioRecording = new QCheckBox(dialog);
    m_attachAudioRecording->setObjectName(QStringLiteral("m_attachAudioRecording"));
    m_attachProjectFile = new QCheckBox(dialog);
    m_attachProjectFile->setObjectName(QStringLiteral("m_attachProjectFile"));
    horizontalLayoutAttachments->addWidget(m_attachScreenshot);
    horizontalLayoutAttachments->addWidget(m_attachAudioRecording);
    horizontalLayoutAttachments->addWidget(m_attachProjectFile);
    horizontalLayoutAttachments->addStretch(1);
    verticalLayout->addLayout(horizontalLayoutAttachments);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(12);
    m_restartAppAfterCrash = new QCheckBox(dialog);
    m_restartAppAfterCrash->setObjectName(QStringLiteral("m_restartAppAfterCrash"));
    m_restartInSafeMode = new QCheckBox(dialog);
    m_restartInSafeMode->setObjectName(QStringLiteral("m_restartInSafeMode"));
    horizontalLayout->addWidget(m_restartAppAfterCrash);
    horizontalLayout->addWidget(m_restartInSafeMode);
    horizontalLayout->addStretch(1);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    verticalLayout->addWidget(buttonBox);

    QWidget::setTabOrder(nameEdit, emailEdit);
    QWidget::setTabOrder(emailEdit, messageEdit);
    QWidget::setTabOrder(messageEdit, m_attachScreenshot);
    QWidget::setTabOrder(m_attachScreenshot, m_attachAudioRecording);
    QWidget::setTabOrder(m_attachAudioRecording, m_attachProjectFile);

    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void SendSupportRequestDialog::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("SendSupportRequestDialog", text); };
    dialog->setWindowTitle(tr("Send Support Request"));
    label_2->setText(tr("Name:"));
    label_4->setText(tr("Email:"));
    m_msgLabel->setText(tr("Your message (Optional):"));
    m_attachScreenshot->setText(tr("Attach screenshot"));
    m_attachScreenshot->setToolTip(tr("Attach a screenshot of the app's current state."));
    m_attachAudioRecording->setText(tr("Attach visible audio (max 10s)"));
    m_attachAudioRecording->setToolTip(tr("Attaches the visible audio range of the current recording (up to 10 seconds)."));
    m_attachProjectFile->setText(tr("Attach project file"));
    m_attachProjectFile->setToolTip(tr("Attach the current project file (project.xml) describing your edit session."));
    m_restartAppAfterCrash->setText(tr("Restart app"));
    m_restartAppAfterCrash->setToolTip(tr("If checked, the app will be automatically restarted<br/>when this window is closed."));
    m_restartInSafeMode->setText(tr("start in safe mode (reset settings)"));
    m_restartInSafeMode->setToolTip(
        tr("Check this option if the app doesn't start anymore.<br/>\nWhen starting in safe mode, the app will reset most "
           "settings to the default values, and it won't try to reload files from the last session."));
    if (QPushButton* send = buttonBox->button(QDialogButtonBox::Ok))
        send->setText(tr("Send"));
}

} // namespace Ui
