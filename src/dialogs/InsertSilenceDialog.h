#pragma once
// InsertSilenceDialog: asks for a length of silence and, on OK, inserts it at the session's play
// cursor as one undoable edit ("Insert silence at ..."). It opens with the length used last (the
// option insertSilenceLength, seconds, saved with the user's settings) and stores the new one there,
// where the repeat command (Reinsert Silence) also takes it from. Cancel or closing the window
// inserts nothing and leaves the stored length as it was.
//
// The duration field shows the length as a time of day after today's midnight ("hh'h'mm'm'ss's'.zzz");
// an entry it cannot take is corrected to the nearest valid time.
//
// Built on the caller's stack for one modal run. Threads: GUI thread only.
#include <QDateTime>
#include <QDialog>

class FileSession;
class QDateTimeEdit;
class QDialogButtonBox;
class QLabel;

class InsertSilenceDialog : public QDialog
{
public:
    /// `session` is not owned and must outlive the dialog.
    InsertSilenceDialog(FileSession* session, QWidget* parent = nullptr);
    ~InsertSilenceDialog() override;

    /// The length the field shows, in seconds.
    double lengthSeconds() const;

    // The form's controls (object names as their member names).
    QLabel* label = nullptr;
    QDateTimeEdit* m_durationCtrl = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

private:
    void insertSilence();

    FileSession* m_session;
    QDateTime m_timeBase;
};
