#pragma once
// The form of the support-request dialog: the header text with its links, name and e-mail
// fields, the message editor, the attachment boxes, the crash-restart boxes and the Send/Cancel
// buttons. Texts are translated in the context "SendSupportRequestDialog".
class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;

namespace Ui {

class SendSupportRequestDialog
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QVBoxLayout* verticalLayout = nullptr;
    QLabel* textLabel = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLabel* label_4 = nullptr;
    QLineEdit* emailEdit = nullptr;
    QLabel* m_msgLabel = nullptr;
    QPlainTextEdit* messageEdit = nullptr;
    QHBoxLayout* horizontalLayoutAttachments = nullptr;
    QCheckBox* m_attachScreenshot = nullptr;
    QCheckBox* m_attachAudioRecording = nullptr;
    QCheckBox* m_attachProjectFile = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QCheckBox* m_restartAppAfterCrash = nullptr;
    QCheckBox* m_restartInSafeMode = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

} // namespace Ui
