#include "dialogs/NewVersionDialog.h"

#include "Engine/network/NetworkServiceSettings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace NewVersionDialog_detail {

// A link to the web site whose visible text is its host name.
QString siteLink(const QString& address)
{
    const QUrl site(address);
    return QString("<a href=\"%1\">%2</a>").arg(site.toString().toHtmlEscaped(), site.host().toHtmlEscaped());
}

} // namespace NewVersionDialog_detail

using NewVersionDialog_detail::siteLink;

NewVersionDialog::NewVersionDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("NewVersionDialog");
    resize(334, 136);
    setWindowTitle(tr("Check for new version"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName("verticalLayout");
    auto* gridLayout = new QGridLayout();
    gridLayout->setObjectName("gridLayout");
    gridLayout->setVerticalSpacing(15);
    verticalLayout->addLayout(gridLayout);

    m_status = new QLabel(tr("Checking if a new version is available,<br/>please wait..."), this);
    m_status->setObjectName("m_status");
    m_status->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_status->setWordWrap(true);
    gridLayout->addWidget(m_status, 0, 0);

    m_downloadLink = new QLabel(tr("Visit %1 to download the new version.").arg(siteLink(NetworkServiceSettings::webSite())), this);
    m_downloadLink->setObjectName("m_downloadLink");
    m_downloadLink->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_downloadLink->setWordWrap(false);
    m_downloadLink->setOpenExternalLinks(true);
    m_downloadLink->setTextFormat(Qt::RichText);
    gridLayout->addWidget(m_downloadLink, 1, 0);

    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->addStretch();
    cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName("cancelButton");
    horizontalLayout->addWidget(cancelButton);
    horizontalLayout->addStretch();
    gridLayout->addLayout(horizontalLayout, 2, 0);

    QMetaObject::connectSlotsByName(this);
    m_downloadLink->hide();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void NewVersionDialog::on_cancelButton_clicked()
{
    reject();
}

void NewVersionDialog::showResult(int result, const QString& runningVersion, const QString& webSite)
{
    if (!isVisible())
        return;
    switch (result) {
    case 0:
        // A newer build: the form's invitation to download it.
        m_downloadLink->show();
        break;
    case 1:
        m_status->setText(tr("You already have the latest version (%1).").arg(runningVersion));
        cancelButton->setText(tr("Ok"));
        break;
    case 2:
        m_downloadLink->setText(tr("Visit %1 to check for new version manually.").arg(siteLink(webSite)));
        m_downloadLink->show();
        m_status->setText(tr("There was a problem while checking for a new version.\nCheck your internet connection and "
                             "try again."));
        break;
    default:
        break;
    }
}
