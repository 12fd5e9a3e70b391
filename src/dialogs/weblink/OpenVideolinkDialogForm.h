#pragma once
// The form of the web-link dialog: the link with its Paste button, the download folder and the
// file name with their choosers, the status line with the busy indicator, the audio and video
// format lists, the consent box and Open/Cancel. Texts are translated in the context
// "OpenVideolinkDialog".
class BusyIndicator;
class MediaFormatComboBox;
class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace Ui {

class OpenVideolinkDialog
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QVBoxLayout* verticalLayout = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* label = nullptr;
    QLineEdit* m_videoLink = nullptr;
    QPushButton* m_pasteButton = nullptr;
    QLabel* m_folderLabel = nullptr;
    QComboBox* m_outputFolderControl = nullptr;
    QPushButton* m_browseFolderButton = nullptr;
    QLabel* m_fileNameLabel = nullptr;
    QLineEdit* m_fileName = nullptr;
    QPushButton* m_saveAsFileButton = nullptr;
    QHBoxLayout* statusLayout = nullptr;
    QLabel* m_durationLabel = nullptr;
    BusyIndicator* m_busyIndicator = nullptr;
    QLabel* m_audioLabel = nullptr;
    MediaFormatComboBox* m_audioFormats = nullptr;
    QLabel* m_videoLabel = nullptr;
    MediaFormatComboBox* m_videoFormats = nullptr;
    QHBoxLayout* disclaimerLayout = nullptr;
    QCheckBox* m_disclaimerCheckbox = nullptr;
    QLabel* m_disclaimerLabel = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

} // namespace Ui
