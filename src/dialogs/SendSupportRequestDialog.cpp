#include "dialogs/SendSupportRequestDialog.h"

#include "core/Logger.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

SendSupportRequestDialog::SendSupportRequestDialog(QWidget* parent, bool crashMode, const QString& crashReportPath)
    : QDialog(parent)
    , m_crashMode(crashMode)
    , m_crashReportPath(crashReportPath)
{
    setObjectName(QStringLiteral("SendSupportRequestDialog"));
    auto* layout = new QVBoxLayout(this);

    auto* intro = new QLabel(this);
    intro->setWordWrap(true);
    if (crashMode) {
        intro->setText(tr("Lumarel quit unexpectedly. Please describe what you were doing when it "
                          "happened; the crash report and the log file are sent with your description."));
    } else {
        intro->setText(tr("Describe your question or the problem you ran into. The log file and your "
                          "settings are sent with your description."));
    }
    layout->addWidget(intro);

    auto* form = new QFormLayout;
    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("email"));
    form->addRow(tr("Your e-mail address:"), m_email);
    layout->addLayout(form);

    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("description"));
    layout->addWidget(m_description);

    m_attachScreenshot = new QCheckBox(tr("Attach a screenshot"), this);
    m_attachAudio = new QCheckBox(tr("Attach the current audio file"), this);
    m_attachProject = new QCheckBox(tr("Attach the current project"), this);
    m_restartAppAfterCrash = new QCheckBox(tr("Restart app"), this);
    m_restartInSafeMode = new QCheckBox(tr("start in safe mode (reset settings)"), this);
    for (QCheckBox* box : {m_attachScreenshot, m_attachAudio, m_attachProject, m_restartAppAfterCrash, m_restartInSafeMode})
        layout->addWidget(box);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_sendButton = new QPushButton(tr("Send"), this);
    m_sendButton->setDefault(true);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_sendButton);
    layout->addLayout(buttons);

    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_sendButton, &QPushButton::clicked, this, &SendSupportRequestDialog::OnSend);

    if (crashMode) {
        setWindowTitle(tr("Send crash report"));
        // The crashed run's screen, audio and project are gone; the crash report stands for them.
        for (QCheckBox* box : {m_attachScreenshot, m_attachAudio, m_attachProject}) {
            box->setChecked(false);
            box->setVisible(false);
        }
        m_cancelButton->setVisible(false);
        m_restartAppAfterCrash->setChecked(true);
        m_restartInSafeMode->setChecked(false);
    } else {
        setWindowTitle(tr("Send support request"));
        m_restartAppAfterCrash->setVisible(false);
        m_restartInSafeMode->setVisible(false);
    }
}

// The form makes no temporary attachments of its own (sending is not available), and the crash
// report file is never deleted here.
SendSupportRequestDialog::~SendSupportRequestDialog() = default;

void SendSupportRequestDialog::OnSend()
{
    if (m_crashMode) {
        logWarning(QStringLiteral("Sending the crash report '%1' is not available in this build")
                       .arg(m_crashReportPath));
    } else {
        logWarning(QStringLiteral("Sending support requests is not available in this build"));
    }
    accept();
}
