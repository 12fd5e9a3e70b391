#include "dialogs/weblink/InstallYTDownloadDialog.h"

#include "dialogs/weblink/InstallYTDownloadDialogForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace InstallYTDownloadDialog_detail {
const char* const projectAddress = "https://github.com/yt-dlp/yt-dlp";
const char* const readMeAddress = "https://github.com/yt-dlp/yt-dlp#readme";
const char* const supportedSitesAddress = "https://github.com/yt-dlp/yt-dlp/blob/master/supportedsites.md";
} // namespace InstallYTDownloadDialog_detail

using namespace InstallYTDownloadDialog_detail;

void Ui::InstallYTDownloadDialog::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("InstallYTDownloadDialog"));
    dialog->resize(692, 555);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_textBrowser = new QTextBrowser(dialog);
    m_textBrowser->setObjectName(QStringLiteral("m_textBrowser"));
    // Links go to the system's browser; the dialog itself never navigates away from the text.
    m_textBrowser->setOpenLinks(true);
    m_textBrowser->setOpenExternalLinks(true);
    verticalLayout->addWidget(m_textBrowser, 1);
    m_checkbox = new QCheckBox(dialog);
    m_checkbox->setObjectName(QStringLiteral("m_checkbox"));
    verticalLayout->addWidget(m_checkbox);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttonBox);

    dialog->setWindowTitle(QCoreApplication::translate("InstallYTDownloadDialog", "Enable video downloader"));
    m_checkbox->setText(QCoreApplication::translate("InstallYTDownloadDialog", "I understand and agree to these terms."));
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

InstallYTDownloadDialog::InstallYTDownloadDialog(QWidget* parent) : QDialog(parent), ui(new Ui::InstallYTDownloadDialog)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setDisclaimerText();
    setMinimumSize(600, 400);
    QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    ok->setEnabled(false);
    connect(ui->m_checkbox, &QCheckBox::clicked, ok, &QPushButton::setEnabled);
}

InstallYTDownloadDialog::~InstallYTDownloadDialog()
{
    delete ui;
}

QString InstallYTDownloadDialog::disclaimerMarkdown()
{
    const QString body =
        QCoreApplication::translate(
            "InstallYTDownloadDialog",
            "When you open web links for media content, %3 will automatically install and run **YT-DLP**, an "
            "external command-line program from %1. This tool enables downloading audio and video files from "
            "[supported sites]%2.\n\nTervane Software is not affiliated with yt-dlp and makes no claims or guarantees "
            "about its availability, functionality, security, or safety. **For your protection**, yt-dlp runs in a "
            "sandboxed environment with restricted system access.\n\n**By proceeding, you acknowledge and agree "
            "that:**\n\n* You will use this program at your own risk, including but not limited to potential risks of "
            "computer damage, data loss, or security breaches.\n\n* Some video hosting websites may prohibit "
            "downloading content in their terms of service. You assume full responsibility for checking and "
            "complying with such terms, as well as complying with all applicable laws in your jurisdiction.\n\n* "
            "Tervane Software shall not be liable for any direct, indirect, incidental, special, or consequential "
            "damages arising from your use of yt-dlp or downloaded content.")
            .arg(QStringLiteral("[%1](%2)").arg(QLatin1String(projectAddress), QLatin1String(readMeAddress)),
                 QStringLiteral("(%1)").arg(QLatin1String(supportedSitesAddress)), QStringLiteral("Lumarel"));
    return QStringLiteral("<h1 align=\"center\">%1</h1>\n\n%2")
        .arg(QCoreApplication::translate("InstallYTDownloadDialog", "Disclaimer"), body);
}

void InstallYTDownloadDialog::setDisclaimerText()
{
    ui->m_textBrowser->setMarkdown(disclaimerMarkdown());
}
