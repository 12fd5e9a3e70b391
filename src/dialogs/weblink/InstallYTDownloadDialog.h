#pragma once
// InstallYTDownloadDialog: asks the user to agree to the terms of the web-link downloader (yt-dlp)
// before it is installed and run for the first time. OK is enabled only while the agreement box
// is ticked. The caller runs exec() and stores the answer; this dialog stores nothing.
//
// Threads: GUI thread only.
#include <QDialog>

namespace Ui {
class InstallYTDownloadDialog;
}

class InstallYTDownloadDialog : public QDialog
{
    Q_OBJECT
public:
    explicit InstallYTDownloadDialog(QWidget* parent = nullptr);
    ~InstallYTDownloadDialog() override;

    /// The disclaimer's Markdown as the text browser shows it.
    static QString disclaimerMarkdown();

private:
    void setDisclaimerText();

    Ui::InstallYTDownloadDialog* ui = nullptr;
};
