#pragma once
// AnalyzerViewSettingsParent: the settings sheet's "Analyzer View" page, a heading over a tab
// widget whose tabs are settings pages of their own. The user sees one tab, "Acoustic"; the
// page passes the framework calls (tracking, reload, help) on to the pages on the tab bar and
// applies the Acoustic page, which marks and applies its own changes. The current tab is kept in
// the options' activeAnalyzerViewTab between two openings of the sheet.
//
// Threads: GUI thread only.
#include "dialogs/ColorPanelButton2.h"
#include "dialogs/options/OptionsPage.h"

class AnalyzerOutputOptionsDialog;
class EggSettingsDialog;
class SpectrogramPeaksSettings;
class VibratoSettingsDialog;
class QLabel;
class QTabWidget;

class AnalyzerViewSettingsParent : public OptionsPage
{
    // Its own translation context: without it tr() looks the texts up under the base class.
    Q_OBJECT

public:
    explicit AnalyzerViewSettingsParent(QWidget* parent = nullptr);
    ~AnalyzerViewSettingsParent() override;

    void setTrackModifications(bool on) override;
    std::string getHelpTopic() const override;
    void updateFromOptions() override;
    void OnOK() override;
    /// Colour picks on the Acoustic page's swatches go through the sheet's fonts-and-colours editor.
    void setFontAndColorSchemaEditor(ColorPanelButton2::Editor* editor);

    QLabel* m_titleLabel = nullptr;
    QTabWidget* m_tabWidget = nullptr;
    AnalyzerOutputOptionsDialog* m_acousticSettings = nullptr;
    SpectrogramPeaksSettings* m_peakSettings = nullptr;
    VibratoSettingsDialog* m_vibratoSettings = nullptr;
    EggSettingsDialog* m_eggSettings = nullptr;
};
