#pragma once
// The parts every export window's form shares: the output file group it begins with (the folder
// row with its browse button, the folder options, the file-name row and its option) and the row
// of buttons it ends with. Each window keeps the widgets under its own member names.
#include <QString>

class OSXHelpButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SettingsCheckBox;

struct ExportOutputFileGroup
{
    QGroupBox* box = nullptr;
    QLabel* folderLabel = nullptr;
    QComboBox* folder = nullptr;
    QPushButton* selectFolder = nullptr;
    QCheckBox* useRecordingFolder = nullptr;
    SettingsCheckBox* openFolder = nullptr;
    QLabel* fileNameLabel = nullptr;
    QLineEdit* fileName = nullptr;
    QPushButton* selectFileName = nullptr;
    QCheckBox* useFileName = nullptr;

    /// The group box titled `title` ("Output Audio File"), child of `parent`.
    static ExportOutputFileGroup build(QWidget* parent, const QString& title);
};

struct ExportButtonRow
{
    QHBoxLayout* layout = nullptr;
    SettingsCheckBox* keepOpen = nullptr;
    QPushButton* exportNow = nullptr;
    QPushButton* helpText = nullptr;
    OSXHelpButton* helpRound = nullptr;

    static ExportButtonRow build(QWidget* parent);
};
