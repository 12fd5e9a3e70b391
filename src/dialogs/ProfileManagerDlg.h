#pragma once
// ProfileManagerDlg: the modal dialog in which the user manages the settings profiles: picks a
// profile from the list grouped by category, activates it, creates, renames, copies and deletes
// profiles, marks them read-only, gives a profile a keyboard shortcut that activates it, edits its
// description, chooses which kinds of settings it stores, stores the current application settings
// into it, and exports a profile to a ".lmxp" file or imports one.
//
// The dialog edits its own copy of the settings-profile table (the editor mixin's `table`) and
// publishes it to the global table at "Save profile" and when the dialog finishes, however it
// finishes. Shortcut edits go at once into the process-wide hotkey table and the current hotkey
// scheme (a read-only scheme is forked into a writable copy first).
//
// What the dialog needs of the application (it cannot reach it itself) comes through the
// operations below; without them nothing is applied, stored or saved.
//
// Threads: GUI thread only. Built on the opener's stack for one exec().
#include "dialogs/SchemaEditorBase.h"

#include "Engine/settings/HotkeyTable.h"
#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/SettingsSchema.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class ClickableLabel;
class OSXHelpButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeySequenceEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextEdit;

class ProfileManagerDlg : public QDialog,
                          public SchemaEditorBase<SettingsSchema, FontStyleComboBox, SettingsSchemaManager>
{
    Q_OBJECT
public:
    using Editor = SchemaEditorBase<SettingsSchema, FontStyleComboBox, SettingsSchemaManager>;

    /// The kinds of settings the dialog offers, in list order. "All user settings", the keyboard
    /// shortcuts and the EGG settings are never stored from here.
    static constexpr int offeredContentTypes[] = {1, 3, 12, 2, 4, 0, 11, 9, 10, 13, 14, 7, 5, 15, 17};

    explicit ProfileManagerDlg(QWidget* parent = nullptr);
    ~ProfileManagerDlg() override;

    /// Reads the profile file at `path` into `table` as a read-only profile that becomes current.
    /// A profile of the table with the file's tag is selected instead of storing the file again.
    /// False when the file is missing or unreadable (silently) or cannot be parsed (logged, and
    /// shown in an "Error" box); the table is then unchanged. With `showMessage` a successful import
    /// is confirmed in a "Success" box.
    static bool importProfileFile(const char* path, SettingsSchemaManager& table, bool showMessage);

    // ---- what the dialog needs of the application ----
    /// Applies the profile's settings to the application.
    std::function<void(SettingsSchema& profile)> applyProfile;
    /// Writes the application's current settings of the profile's included kinds into it.
    std::function<void(SettingsSchema& profile)> storeSettingsInProfile;
    /// Saves the user settings file (which holds the profile table).
    std::function<void()> saveUserSettings;
    /// Puts the process-wide hotkey table on the main window's actions.
    std::function<void()> applyHotkeys;
    /// Opens the help at a topic.
    std::function<void(const std::string& topic)> showHelpPage;

    /// Set while the shown profile has a category of its own: checking content rows then leaves
    /// the category box alone.
    bool hasOwnCategory = false;

    // The form's controls (object names as their member names).
    QWidget* m_topProfilesPanel = nullptr;
    QLabel* m_profilesLabel = nullptr;
    FontStyleComboBox* schemeList = nullptr;
    QPushButton* m_activateProfileButton = nullptr;
    QPushButton* createSchemeButton = nullptr;
    QPushButton* saveSchemeButton = nullptr;
    QPushButton* deleteSchemeButton = nullptr;
    QCheckBox* isReadOnlyCheckbox = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* m_newNameLabel = nullptr;
    FontStyleComboBox* m_newProfileCombo = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLineEdit* m_profileName = nullptr;
    QLabel* m_categoryLabel = nullptr;
    QComboBox* m_categoryCtrl = nullptr;
    QLabel* m_descriptionLabel = nullptr;
    QTextEdit* m_descriptionCtrl = nullptr;
    QLabel* m_shortcutLabel = nullptr;
    QKeySequenceEdit* m_hotkey = nullptr;
    QPushButton* m_clearKeyButton = nullptr;
    QLabel* label_6 = nullptr;
    QPushButton* m_importFromFileButton = nullptr;
    QPushButton* m_exportToFileButton = nullptr;
    QListWidget* m_properties = nullptr;
    QLabel* label_9 = nullptr;
    ClickableLabel* m_checkTypesAll = nullptr;
    ClickableLabel* m_checkTypesNone = nullptr;
    QPushButton* m_writeSettingsToProfileButton = nullptr;
    QPushButton* m_helpButtonWin = nullptr;
    OSXHelpButton* m_helpButtonMac = nullptr;

    // ---- handlers of the controls ----
    void onActivate();
    void onWriteSettingsToProfile();
    void onCreateNew();
    void OnBnClickedSaveScheme();
    void onDelete();
    void onReadOnlyToggled(bool checked);
    void OnCbnSelchangeScheme();
    void onHotkeyEdited();
    void onClearKey();
    void onImport();
    void onExport();
    void onContentItemChanged(QListWidgetItem* item);
    void onCheckAll();
    void onCheckNone();
    /// Whatever ended the dialog: a pending description edit is committed, the working copy is
    /// published and the hotkeys are applied again. The user settings file is not written.
    void onFinished(int result);

protected:
    // ---- the editor mixin ----
    void onSchemaChanged() override {}
    void applySchema(const SettingsSchema& profile) override { showProfile(profile); }
    void onNoSchemaSelected() override { onNoProfileSelected(); }
    /// Shows the first line of the profile's description after its name.
    void onSchemaItemAdded(int row, const std::string& name, const SettingsSchema& profile) override;

    /// Commits the description when its box loses the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void retranslateForm();
    void connectControls();

    void showProfile(const SettingsSchema& profile);
    void onNoProfileSelected();
    /// Enables the detail fields by the current profile: editing only for a writable one.
    void updateDetailState();
    void fillContentList(bool resize);
    void addContentItem(int type);
    /// The kinds whose rows are checked.
    std::int64_t collectContentMask() const;
    void setAllContentChecks(bool checked);
    void refreshDefaultCategory();
    void commitDescription();
    /// Puts `hotkeys` into the current hotkey scheme of the global hotkey-scheme table.
    static void commitHotkeyTable(const HotkeyTable::HotkeyTableInstance& hotkeys);
    /// Gives the new current profile the texts the save dialog asked for, then refills the list.
    void takeSavedDetails(const QString& description, const QString& category);
    /// The working copy becomes the global table; the hotkeys are applied again and every options
    /// listener is told.
    void publish();
};
