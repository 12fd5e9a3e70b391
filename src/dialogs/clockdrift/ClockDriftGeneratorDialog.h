#pragma once
// ClockDriftGeneratorDialog: the settings of a clock-drift reference (a clip whose clock face shows
// the exact frame and a click track with a marker of its own pitch every second), the file names it
// gets and rough estimates of its frames, size and generation time. No generator is part of this
// system: "Generate" answers with a warning and the dialog stays open. Remembers its output folder
// and geometry.
//
// GUI thread only.

#include "Engine/audio/ClockDriftSettings.h"

#include <QDialog>

class NumericEditWidget;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ClockDriftGeneratorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ClockDriftGeneratorDialog(QWidget* parent = nullptr);

    /// The settings the controls describe now.
    ClockDriftSettings settings() const;
    QString resultPath() const { return result; }

    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void updateEstimate();
    void browse();
    void generate();
    void showElided(QLabel* label, const QString& full);

    QLabel* m_introLabel = nullptr;
    QComboBox* m_duration = nullptr;
    QGroupBox* m_videoGroup = nullptr;
    QComboBox* m_resolution = nullptr;
    QComboBox* m_frameRate = nullptr;
    QComboBox* m_codec = nullptr;
    NumericEditWidget* m_videoStart = nullptr;
    QGroupBox* m_audioGroup = nullptr;
    QLabel* m_audioFormatLabel = nullptr;
    NumericEditWidget* m_audioStart = nullptr;
    QGroupBox* m_outputGroup = nullptr;
    QLineEdit* m_folder = nullptr;
    QPushButton* m_browseButton = nullptr;
    QLabel* m_videoFileName = nullptr;
    QLabel* m_videoFileCaption = nullptr;
    QLabel* m_audioFileName = nullptr;
    QLabel* m_audioFileCaption = nullptr;
    QGroupBox* m_estimateGroup = nullptr;
    QLabel* m_frames = nullptr;
    QLabel* m_fileSize = nullptr;
    QLabel* m_generationTime = nullptr;
    QLabel* m_estimateNote = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;

    QString videoName;
    QString audioName;
    QString result;
};
