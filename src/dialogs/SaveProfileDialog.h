#pragma once
// SaveProfileDialog: the dialog behind the main window's "Save Profile..." command. The user names
// a settings profile (types a new name, or picks an existing profile from the list grouped by
// category), ticks the kinds of settings it shall hold and presses "Write application settings to
// profile..": the profile is stored in the dialog's copy of the settings-profile table, the
// application writes its current settings of the ticked kinds into it, and the copy is published
// (assigned to the global table, the options listeners told, the user settings file saved).
// "Advanced Profile Settings..." stores the profile without writing settings and closes the
// dialog with advancedRequested set: the opener then runs the profile manager.
//
// A name taken by a writable profile overwrites that profile's settings, kinds and marks; it keeps
// its own category and description. A name taken by a read-only profile is never overwritten: the profile is stored under the next
// free numbered name (after a "Profile Name Conflict" note, or proposed at once when the
// read-only profile was picked from the list). The name field never stays blank: it is refilled
// with a free default name. Closing the dialog otherwise publishes and stores nothing.
//
// What the dialog needs of the application (it cannot reach it itself) comes through the
// operations below; without them nothing is written into the profile and nothing is saved.
//
// Threads: GUI thread only. Built on the opener's stack for one exec().
#include "dialogs/SchemaEditorBase.h"

#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/SettingsSchema.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class OSXHelpButton;
class QDialogButtonBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class SaveProfileDialog : public QDialog,
                          public SchemaEditorBase<SettingsSchema, FontStyleComboBox, SettingsSchemaManager>
{
    Q_OBJECT
public:
    using Editor = SchemaEditorBase<SettingsSchema, FontStyleComboBox, SettingsSchemaManager>;

    /// The kinds of settings the dialog offers, in list order. Toolbars, keyboard shortcuts, the
    /// outer window layout, pointer and selection, the EGG settings and "All user settings" are
    /// never stored from here.
    static constexpr int offeredContentTypes[] = {1, 3, 12, 2, 4, 0, 11, 9, 10, 13, 14, 7};

    explicit SaveProfileDialog(QWidget* parent = nullptr);
    ~SaveProfileDialog() override;

    // ---- what the dialog needs of the application ----
    /// Writes the application's current settings of the profile's included kinds into it.
    std::function<void(SettingsSchema& profile)> storeSettingsInProfile;
    /// Saves the user settings file (which holds the profile table).
    std::function<void()> saveUserSettings;
    /// Opens the help at a topic.
    std::function<void(const std::string& topic)> showHelpPage;

    /// Copies the profile into editedSchema and shows its check marks.
    void showProfile(const SettingsSchema& profile);

    /// The profile being prepared: its included mask is what the check marks show; its other
    /// fields are those of the profile last shown.
    SettingsSchema editedSchema;
    /// Set when the dialog closed through "Advanced Profile Settings...".
    bool advancedRequested = false;

    // The form's controls (object names as their member names).
    QLabel* label = nullptr;
    FontStyleComboBox* schemeList = nullptr;
    QFrame* frame = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* label_6 = nullptr;
    QListWidget* m_properties = nullptr;
    QPushButton* m_advancedButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QWidget* helpButtonMacContainer = nullptr;
    OSXHelpButton* helpButtonMac = nullptr;

public slots:
    /// A profile was picked from the list: its name (trimmed; a free numbered name for a read-only
    /// profile) goes into the name field and its check marks are shown.
    void OnCbnSelchangeScheme();
    /// Stores the profile without writing settings and closes the dialog for the profile manager.
    void OnBnClickedAdvanced();
    /// Removes blanks at either end of the name field's text.
    void trimProfileName();
    /// Stores the profile with the current settings, confirms and closes the dialog.
    void OnBnClickedWriteSettingsToProfile();
    /// Publishes the working copy without saving the user settings file.
    void saveData();
    /// A check mark changed; the marks are read when the profile is stored.
    void OnNMClickProperties(QListWidgetItem* item);
    /// Refills a name field that trims to nothing with the default name.
    void ensureProfileNameNotEmpty(const QString& text);
    void OnShowHelp();

protected:
    // ---- the editor mixin ----
    void onSchemaChanged() override {}
    void applySchema(const SettingsSchema& profile) override { showProfile(profile); }
    /// Shows the first line of the profile's description after its name.
    void onSchemaItemAdded(int row, const std::string& name, const SettingsSchema& profile) override;

private:
    void buildForm();
    void retranslateForm();
    /// Stores editedSchema under the typed name in the working copy (with the application's
    /// settings when `writeSettings`) and publishes the copy. False when nothing could be stored.
    bool storeProfile(bool writeSettings);
    void fillContentList();
    void addContentItem(int type);
    /// The kinds whose rows are checked.
    std::int64_t collectContentMask() const;
    /// "User Profile", or the first free numbered variant of it.
    std::string defaultProfileName() const;
    /// The working copy becomes the global table; every options listener is told.
    void publish();
};
