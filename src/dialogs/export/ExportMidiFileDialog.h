#pragma once
// ExportMidiFileDialog: asks where the note sliders go as a MIDI file (the save prompt opens as
// soon as the dialog runs) and whether only the fundamental or also the overtones are written,
// with or without rounding to the nearest piano note. The choices are kept in the options root
// on acceptance only; cancelling any save prompt cancels the whole dialog. The caller writes the
// file.
//
// Threads: GUI thread only.
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

class ExportMidiFileDialog : public QDialog
{
    Q_OBJECT
public:
    /// `view` is the caller's widget; the dialog is made without a parent.
    explicit ExportMidiFileDialog(QWidget* view = nullptr);

    /// The chosen file, forward slashes.
    QString fileName() const;

    QLineEdit* fileNameEdit = nullptr;
    QPushButton* fileNameBrowse = nullptr;
    QComboBox* m_optionsList = nullptr;
    QCheckBox* m_roundToPianoNotesButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

private:
    void buildForm();
    void browse();
    void storeChoices();

    int midiExport = 1;
};
