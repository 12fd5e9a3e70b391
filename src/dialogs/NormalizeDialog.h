#pragma once
// NormalizeDialog: asks for the peak level (dB) to which the edit range of a document is scaled,
// shows the present peak, and offers to treat the two channels of a stereo file independently.
// It only asks: the opener runs FileSession::normalize with targetDb and separateChannels after
// the dialog was accepted. Acceptance stores the chosen level as the option "normalizeToDB" and,
// where the choice is the user's own, the checkbox as "normalizeStereoSeparately".
//
// The present peak is read synchronously on the GUI thread while the dialog is built.
// Threads: GUI thread only.
#include "core/FrameRange.h"

#include <QDialog>

class FileSession;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;

class NormalizeDialog : public QDialog
{
    Q_OBJECT
public:
    NormalizeDialog(FileSession* session, QWidget* parent);
    /// Gives the keyboard focus back to the parent.
    ~NormalizeDialog() override;

    /// Saves the window geometry, then closes.
    void done(int result) override;

    FileSession* session;
    /// The selection, or the whole file when nothing is selected (frames).
    FrameRange editRange;
    /// The chosen peak level in dB (set on acceptance).
    double targetDb = 0.0;
    bool separateChannels = false;
    /// Whether the checkbox is written back to the options on acceptance.
    bool storeSeparateChoice = false;

    // The form.
    QLabel* m_timeRangeLabel = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* m_currentAmplitudeCtrl = nullptr;
    QLabel* label_3 = nullptr;
    QComboBox* m_newAmplitudeCtrl = nullptr;
    QCheckBox* m_separateStereoChannelsCheckbox = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

private:
    void buildForm();
    void fill();
    void onAccepted();
};
