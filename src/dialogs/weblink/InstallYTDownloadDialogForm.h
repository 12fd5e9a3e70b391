#pragma once
// The form of the downloader consent dialog: the disclaimer, the agreement box and OK/Cancel.
// Texts are translated in the context "InstallYTDownloadDialog".
class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QTextBrowser;
class QVBoxLayout;

namespace Ui {

class InstallYTDownloadDialog
{
public:
    void setupUi(QDialog* dialog);

    QVBoxLayout* verticalLayout = nullptr;
    QTextBrowser* m_textBrowser = nullptr;
    QCheckBox* m_checkbox = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

} // namespace Ui
