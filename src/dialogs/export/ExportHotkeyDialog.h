#pragma once
// ExportHotkeyDialog: the notice that the image export settings were saved and which key captures
// a new image from now on, with the choice whether the mouse cursor is included. It stores
// nothing; the caller reads isCaptureCursorChecked after it closed.
//
// Threads: GUI thread only.
#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;

class ExportHotkeyDialog : public QDialog
{
    Q_OBJECT
public:
    ExportHotkeyDialog(QWidget* parent, const QString& hotkeyText, bool captureCursor);

    bool isCaptureCursorChecked() const;

    QLabel* label = nullptr;
    QCheckBox* m_captureCursorControl = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
