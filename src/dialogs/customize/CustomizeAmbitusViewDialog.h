#pragma once
// CustomizeAmbitusViewDialog: the settings-sheet page "Fundamental Ranges". It edits the
// voice-range profiles (categorised, named Options::AmbitusData records): the schema panel, a
// "Show in list" box that hides a profile or a whole category from the voice-range view's list,
// the "Range" buttons (Add, Remove, Move up, Move down) and the profile's property tree.
//
// Edits go into the page's working copy of the table at once (a read-only profile is first copied
// under a numbered name); OnOK, 500 ms after the last edit, publishes the table, makes its current
// profile the one the voice-range view draws, and tells the views.
//
// Threads: GUI thread only.
#include "Engine/settings/SchemaTables.h"
#include "dialogs/SchemaEditorBase.h"
#include "dialogs/customize/CustomizeUIPropertyCtrl.h"
#include "dialogs/options/OptionsPage.h"

class CustomizeAmbitusDataCtrl;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class CustomizeAmbitusViewDialog : public OptionsPage,
                                   public CustomizeUIPropertyCtrl::Client,
                                   public SchemaEditorBase<Options::AmbitusData, FontStyleComboBox, AmbitusDataSchemaManager>
{
    Q_OBJECT
public:
    explicit CustomizeAmbitusViewDialog(QWidget* parent = nullptr);
    ~CustomizeAmbitusViewDialog() override;

    std::string getHelpTopic() const override;
    void updateFromOptions() override;

    void onSchemaChanged() override;
    void applySchema(const Options::AmbitusData& profile) override;
    // CustomizeUIPropertyCtrl::Client
    void onPropertyChanged(QtProperty* property, const QVariant& value) override;
    void onPropertiesRebuilt() override;
    void onSelectionChanged(QtProperty* property) override;

    /// Enables the range buttons for the tree's current item.
    void updateRangeButtons();
    void saveTreeState();
    void restoreTreeState();

    QLabel* m_titleLabel = nullptr;
    QLabel* m_hideCategoryLabel = nullptr;
    CustomizeAmbitusDataCtrl* m_propertyControl = nullptr;
    QWidget* profilePanel = nullptr;
    FontStyleComboBox* schemeListCombo = nullptr;
    QPushButton* renameCopyButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QCheckBox* isReadOnlyCheckBox = nullptr;
    QCheckBox* isVisibleCheckBox = nullptr;
    QGroupBox* groupBox = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* moveUpButton = nullptr;
    QPushButton* moveDownButton = nullptr;

public slots:
    void OnOK() override;
    void OnCancel();
    void OnBnClickedSaveScheme();
    void OnBnClickedDeleteScheme();
    void OnBnClickedReadOnly();
    void OnCbnSelchangeScheme();
    void OnBnClickedAdd();
    void OnBnClickedRemove();
    void OnBnClickedMovedown();
    void OnBnClickedMoveup();
    void OnBnClickedVisible();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
    /// Stores the tree's profile as the current one (forking a read-only one) and shows it.
    void storeEditedProfile();
    /// The range whose group row is the tree's current item; -1 when it is another row.
    int currentRangeGroup() const;
    void selectRangeGroup(int index);
    void moveRange(int from, int to);

    bool m_rebuildPending = false;
};
