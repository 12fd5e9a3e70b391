#pragma once
// ToneGeneratorDialogBase: the "Generate Sound" tool window. It edits the engine's current
// tone-generator record on its tabs -- every stored edit goes straight into the record and the
// engine's live tone player is told at once -- and produces sound in one of two ways:
//  - Generate: the settings become a sound of the chosen duration, inserted at the end of the
//    recording session as one undoable edit; playback of the session starts.
//  - Live ("live playback" checked): the button is Start/Stop; Start makes the engine record from
//    the tone generator while it plays the window's settings, Stop stops the engine.
//
// Non-modal, stays on top, deletes itself when closed, and exists at most once: `instance` is the
// open window (null when there is none), set by the constructor and cleared by the destructor.
// The constructor shows the window.
//
// Profiles: the "Profile:" combo lists the tone-generator profiles of the window's own copy of the
// profile table; choosing one loads it into the record (asking first when both the profile and
// the record carry resonances). The "Manage Profile" menu reloads, saves, renames or copies,
// deletes and protects profiles and opens the profiles window for import and export. Every change
// made through the window is copied back to the process-wide table at once.
//
// Threads: GUI thread only; the engine's record is written without a lock (the live player works
// on its own copy, refreshed through AppEngine::updateTonePlayer).
#include "Engine/audio/RecordingStatusListener.h"
#include "Engine/settings/SchemaTables.h"
#include "dialogs/SchemaEditorBase.h"
#include "dialogs/tonegenerator/ToneGeneratorFundamental.h"
#include "dialogs/tonegenerator/ToneGeneratorModulation.h"
#include "dialogs/tonegenerator/ToneGeneratorResonances.h"
#include "dialogs/tonegenerator/ToneGeneratorSettings.h"
#include "widgets/ModelessDialog.h"

#include <QTimer>

#include <functional>
#include <string>

class CustomTabWidget;
class FontStyleComboBox;
class NumericEditWidget;
class OSXHelpButton;
class QAction;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QVBoxLayout;
namespace Options {
class ToneGeneratorOptions;
}

class ToneGeneratorDialogBase
    : public ModelessDialog,
      public SchemaEditorBase<Options::ToneGeneratorOptions, FontStyleComboBox, ToneGeneratorSchemaManager>,
      public RecordingStatusListener
{
    Q_OBJECT
public:
    explicit ToneGeneratorDialogBase(QWidget* parent);
    ~ToneGeneratorDialogBase() override;

    static ToneGeneratorDialogBase* instance;

    /// Puts the given transport actions (rewind to start, play, stop; the main window's own
    /// objects, so their state and effect stay the main window's) into the window's small tool
    /// bar, with icons of iconSide pixels.
    void setTransportActions(const QList<QAction*>& actions, int iconSide);
    /// Opens the online help of a topic (the application's help page).
    void setHelpOpener(std::function<void(const std::string&)> opener) { helpOpener = std::move(opener); }
    /// What the resonance tab's "Show Vowel Chart" runs.
    void setVowelChartOpener(std::function<void()> opener) { resonancePage.setVowelChartOpener(std::move(opener)); }

    // ---- RecordingStatusListener ----
    void onRecordingStatusChanged(bool recording) override;

    // ---- SchemaEditorBase ----
    /// Publishes the window's profile table to the process-wide one.
    void onSchemaChanged() override;
    void applySchema(const Options::ToneGeneratorOptions& profile) override;
    /// Gives an entry with a description that description as its detail text.
    void onSchemaItemAdded(int row, const std::string& name, const Options::ToneGeneratorOptions& profile) override;

    bool hasLoadedProfile() const { return loadedProfile; }

    bool isLiveRunning() const { return isRunning; }

    // ---- the form ----
    QVBoxLayout* verticalLayout_6 = nullptr;
    CustomTabWidget* m_tabWidget = nullptr;
    QFrame* m_profileFrame = nullptr;
    QLabel* label_profile = nullptr;
    FontStyleComboBox* schemeListCombo = nullptr;
    QPushButton* m_manageProfileButton = nullptr;
    QCheckBox* m_enableTransparency = nullptr;
    QSlider* m_transparencySlider = nullptr;
    QHBoxLayout* m_horizontalLayout_manageProfile = nullptr;
    QVBoxLayout* m_verticalLayout_transparency = nullptr;
    QHBoxLayout* m_horizontalLayout_toolbar = nullptr;
    QHBoxLayout* m_horizontalLayout_buttons = nullptr;
    QLabel* label = nullptr;
    NumericEditWidget* m_duration = nullptr;
    QCheckBox* m_enableLivePlayback = nullptr;
    QPushButton* m_generateButton = nullptr;
    QPushButton* m_helpButtonWin = nullptr;
    OSXHelpButton* m_helpButtonMac = nullptr;
    QMenu* profileMenu = nullptr;
    // Save, Delete and Is read-only are the editor base's saveAction, deleteAction and
    // readOnlyAction, which it enables and checks on each selection.
    QAction* reloadAction = nullptr;
    QAction* renameCopyAction = nullptr;
    QAction* importExportAction = nullptr;

protected:
    void enterEvent(QEnterEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void buildProfileMenu();
    void openHelp();

    /// Loads the tabs and the duration from the record, with isUpdating set meanwhile.
    void loadPages();
    /// Writes the tabs and the duration back into the record.
    void storePages();

    void onHasChanged();
    void onFundamentalFrequencyChanged();
    void onHarmonicsChanged();
    void onDurationChanged();
    /// On the next pass of the event loop the window shrinks to its minimum size hint.
    void scheduleFitToContents();

    void onTransparencyToggled(bool on);
    void onTransparencyChanged(int value);

    void onLivePlaybackClicked();
    void updateGenerateButton();
    void onGenerateClicked();
    void toggleLiveGeneration();
    void generateSound();

    /// Loads a profile into the record and the tabs (the body of applySchema, and "Reload").
    void applyProfile(const Options::ToneGeneratorOptions& profile);
    /// A profile of this name was loaded: "Reload" carries its name; Reload and Rename / Copy on.
    void setReloadProfile(const std::string& name);
    /// Lists the profiles under a "Saved Profiles" first entry and shows that entry.
    void resetProfileCombo();
    void saveProfile();
    void openProfilesWindow();

    bool isRunning = false;
    bool isUpdating = false;
    bool loadedProfile = false;
    Options::ToneGeneratorOptions* toneOptions; ///< the engine's record, not owned
    ToneGeneratorFundamental fundamentalPage;
    ToneGeneratorModulation modulationPage;
    ToneGeneratorResonances resonancePage;
    ToneGeneratorSettings settingsPage;
    QTimer clickGuardTimer;
    std::function<void(const std::string&)> helpOpener;
};
