#pragma once
// FileFormatDialog: shows the audio format of a document (file, sampling rate, bit depth, channel
// format) and lets the user choose a new sampling rate, bit depth and channel format for a
// conversion of its decoded audio into a new document. On acceptance the chosen format is in
// targetRate, targetChannels and targetFormat; carrying the conversion out is the opener's work.
//
// Construction shows the current format only: the three choice lists and their column headings
// start hidden. An opener that offers the choice calls fillChoices and shows them; every change of
// a list updates the OK button ("Convert", enabled only for a different format). OK asks for
// confirmation with a summary of the change and of what the new document leaves behind.
//
// Built with a parent for one modal run; the session must outlive the dialog. Threads: GUI thread
// only.
#include "dialogs/options/RecordingSettingsBase.h"

#include <QDialog>
#include <QStringList>

class FileSession;
class FontStyleComboBox;
class QDialogButtonBox;
class QLabel;

class FileFormatDialog : public QDialog, public RecordingSettingsBase
{
    Q_OBJECT
public:
    FileFormatDialog(QWidget* parent, FileSession* session);
    ~FileFormatDialog() override;

    /// Fills the three choice lists ("no change" first, the current values in bold).
    void fillChoices();
    /// Works out the target format and formatChanged from the choice lists.
    void computeTarget();
    /// "Convert" and enabled when the format changes, else the form's text and disabled.
    void updateAcceptButton();
    /// What a conversion leaves behind: the video, the second audio track, the note sliders, the
    /// edit history (those the document has, in this order).
    QStringList lostContentList() const;

    /// Asks for confirmation; without a change the dialog closes as rejected.
    void accept() override;

    FileSession* session = nullptr;
    QString savedAcceptText;
    int targetRate = 0;
    int targetChannels = 0;
    int targetFormat = 0;
    bool formatChanged = false;

    // The form's controls (object names as their member names).
    QLabel* label = nullptr;
    QLabel* m_fileName = nullptr;
    QLabel* m_currentLabel = nullptr;
    QLabel* m_changeToLabel = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* m_samplingRate = nullptr;
    FontStyleComboBox* m_newSamplingRate = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* m_bits = nullptr;
    FontStyleComboBox* m_newBitDepth = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* m_channels = nullptr;
    FontStyleComboBox* m_newChannelFormat = nullptr;
    QLabel* m_sourceNote = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

private:
    void buildForm();
    /// The store's format; false when it cannot tell.
    bool currentFormat(int& rate, int& channels, int& format) const;
};
