#pragma once
// RemoveMarkerFileDialog: asks what to do with one file of the marker list -- remove only its
// entry, or also delete the file on disk -- and records the answer in `choice`. Carrying it out is
// the opener's work, and only after the dialog was accepted. Cancel is the default button, so
// Return with nothing else focused changes nothing.
//
// Built with a parent for one modal run. Threads: GUI thread only.
#include <QDialog>

class QAbstractButton;
class QDialogButtonBox;
class QLabel;
class QPushButton;

class RemoveMarkerFileDialog : public QDialog
{
public:
    RemoveMarkerFileDialog(QWidget* parent, const QString& path);
    ~RemoveMarkerFileDialog() override;

    /// 0 cancelled, 1 remove the list entry only, 2 delete the file on disk.
    unsigned char choice = 0;
    QPushButton* removeEntryButton = nullptr;
    QPushButton* deleteFileButton = nullptr;
    QPushButton* standardCancelButton = nullptr;

    // The form's controls (object names as their member names).
    QLabel* m_msgLabel = nullptr;
    QLabel* m_fileName = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

private:
    void onButtonClicked(QAbstractButton* button);
};
