#pragma once
// RecordingSettingsParent: the "Recording" page of the settings sheet: the page heading and a tab
// widget with the one tab "Audio", the RecordingSettingsDialog. It passes the page operations on
// to that tab (tracking, reloading, applying, and the check before the sheet closes) and
// remembers the current tab across openings of the sheet.
//
// Threads: GUI thread only.
#include "dialogs/options/OptionsPage.h"

class DeviceOptionsDialogParent;
class QLabel;
class QTabWidget;
class RecordingSettingsDialog;

class RecordingSettingsParent : public OptionsPage
{
    Q_OBJECT
public:
    /// `sheet` gives the device options; `parent` is the QWidget parent (the sheet itself).
    explicit RecordingSettingsParent(DeviceOptionsDialogParent* sheet, QWidget* parent = nullptr);
    /// Stores the current tab for the next opening.
    ~RecordingSettingsParent() override;

    void setTrackModifications(bool on) override;
    void updateFromOptions() override;
    std::string getHelpTopic() const override;

    /// The "Audio" tab (the sheet registers it as a device-options listener).
    RecordingSettingsDialog* audioPage() const { return m_audioPage; }

    QLabel* m_titleLabel = nullptr;
    QTabWidget* m_tabWidget = nullptr;

public slots:
    void OnOK() override;
    bool OnKillActive() override;

private:
    RecordingSettingsDialog* m_audioPage = nullptr;
};
