#pragma once
// CustomizeFontsAndColorsDialog: the settings-sheet page "Fonts and Colors". It edits the named
// fonts-and-colours schemas (the interface's colours, line widths and fonts) in a property tree
// beside the schema panel. Edits go to the page's working copy of the schema table; a read-only
// schema is first copied under a numbered name. OnOK publishes the table, rebuilds the live
// colour table (schema colours under the current colour map's linked colours) and font table,
// and tells every CustomUIListener.
//
// An edit starts from the current schema, so the colours and fonts the tree does not show keep
// their values.
//
// Threads: GUI thread only.
#include "Engine/settings/SchemaTables.h"
#include "dialogs/SchemaEditorBase.h"
#include "dialogs/customize/CustomizeUIPropertyCtrl.h"
#include "dialogs/options/OptionsPage.h"

class CustomizeFontsAndColorsCtrl;
class QCheckBox;
class QLabel;
class QPushButton;

class CustomizeFontsAndColorsDialog : public OptionsPage,
                                      public CustomizeUIPropertyCtrl::Client,
                                      public SchemaEditorBase<FontAndColorSchema, FontStyleComboBox, FontAndColorSchemaManager>
{
    Q_OBJECT
public:
    explicit CustomizeFontsAndColorsDialog(QWidget* parent = nullptr);
    ~CustomizeFontsAndColorsDialog() override;

    std::string getHelpTopic() const override;
    /// Takes the program-wide table again when its current schema is another one.
    void updateFromOptions() override;

    void onSchemaChanged() override;
    void applySchema(const FontAndColorSchema& schema) override;
    void onPropertyChanged(QtProperty* property, const QVariant& value) override;
    void saveTreeState();

    QLabel* m_titleLabel = nullptr;
    CustomizeFontsAndColorsCtrl* m_propertyControl = nullptr;
    QWidget* profilePanel = nullptr;
    FontStyleComboBox* schemeListCombo = nullptr;
    QPushButton* renameCopyButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QCheckBox* isReadOnlyCheckBox = nullptr;

public slots:
    void OnOK() override;
    void OnBnClickedSaveScheme();
    void OnBnClickedDeleteScheme();
    void OnBnClickedReadOnly();
    void OnCbnSelchangeScheme();
    void OnPropertyChanged(QtProperty* property, const QVariant& value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildForm();
};
