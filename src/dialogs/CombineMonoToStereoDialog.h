#pragma once
// CombineMonoToStereoDialog: picks two of the open documents, one for the left and one for the
// right channel of a stereo file. Both lists show every open document sorted by title, each with
// its sampling rate as a note. OK refuses a pair whose sampling rates differ, and refuses when
// fewer than two documents are open (there is no pair to combine); on acceptance leftSessionId and
// rightSessionId name the two sessions. Building the stereo file is the opener's work.
//
// Built for one modal run. Threads: GUI thread only.
#include "dialogs/FileListUpdater.h"

#include <QDialog>

#include <memory>

class FontStyleComboBox;
class QDialogButtonBox;
class QLabel;

class CombineMonoToStereoDialog : public QDialog
{
public:
    explicit CombineMonoToStereoDialog(QWidget* parent = nullptr);
    ~CombineMonoToStereoDialog() override;

    /// Checks the pair (see above) and closes as accepted when it fits.
    void accept() override;

    /// The chosen sessions; 0 until accepted.
    int leftSessionId = 0;
    int rightSessionId = 0;
    FileListUpdater fileList;

    /// The form's controls (object names as their member names).
    struct Ui
    {
        QLabel* label = nullptr;
        QLabel* label_2 = nullptr;
        FontStyleComboBox* m_leftFile = nullptr;
        QLabel* label_3 = nullptr;
        FontStyleComboBox* m_rightFile = nullptr;
        QDialogButtonBox* buttonBox = nullptr;
    };
    std::unique_ptr<Ui> ui;

private:
    void buildForm();
    void fillLists();
};
