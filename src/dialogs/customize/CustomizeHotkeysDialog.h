#pragma once
// CustomizeHotkeysDialog: the settings-sheet page "Keyboard Shortcuts". It edits the named hotkey
// profiles in a property tree (CustomizeHotkeysCtrl) beside the profile panel and the "Hotkey"
// box (Add Key, Clear Key). Edits go to the page's working copy of the table at once (a read-only
// profile is first copied under a numbered name); OnOK, 500 ms after the last edit, publishes the
// table, copies the current profile's keys into the process-wide hotkey table and asks the
// application to put them on the main window's actions.
//
// Threads: GUI thread only.
#include "Engine/settings/SchemaTables.h"
#include "dialogs/SchemaEditorBase.h"
#include "dialogs/customize/CustomizeUIPropertyCtrl.h"
#include "dialogs/options/OptionsPage.h"

class CustomizeHotkeysCtrl;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class CustomizeHotkeysDialog : public OptionsPage,
                               public CustomizeUIPropertyCtrl::Client,
                               public SchemaEditorBase<HotkeySchema, FontStyleComboBox, HotkeySchemaManager>
{
    Q_OBJECT
public:
    explicit CustomizeHotkeysDialog(QWidget* parent = nullptr);
    ~CustomizeHotkeysDialog() override;

    std::string getHelpTopic() const override;

    void onPropertyChanged(QtProperty* property, const QVariant& value) override;
    void onSchemaChanged() override;
    void applySchema(const HotkeySchema& schema) override;
    void saveTreeState();

    QLabel* m_titleLabel = nullptr;
    CustomizeHotkeysCtrl* m_propertyControl = nullptr;
    QWidget* profilePanel = nullptr;
    FontStyleComboBox* schemeListCombo = nullptr;
    QPushButton* renameCopyButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QCheckBox* isReadOnlyCheckBox = nullptr;
    QGroupBox* groupBox = nullptr;
    QPushButton* addKeyButton = nullptr;
    QPushButton* clearKeyButton = nullptr;

public slots:
    void OnOK() override;
    void OnBnClickedSaveScheme();
    void OnBnClickedDeleteScheme();
    void OnBnClickedReadOnly();
    void OnCbnSelchangeScheme();
    void OnBnClickedClearhotkey();
    void OnBnClickedAddKey();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
};
