#pragma once
// ColorSchemeDialog: the settings-sheet page "Colormap Editor". It edits the named colour maps
// (the gradient's stops and colours or its generator, the interpolation, the linked interface
// colours) beside the spectrogram's displayed dynamic range and its shaded relief.
//
// Every edit is made on the gradient editor's model first and then committed to the page's
// working copy of the colour-map table (gradientChanged). Built-in maps are read-only: the first
// edit of one stores the edited map as a numbered copy, which becomes current and is listed;
// later edits change that copy in place. The working copy, the map in use, the interface colours
// and the dynamic range reach the program only in OnOK (500 ms after the last edit, or when the
// sheet closes). The shaded relief is the exception: it applies at once.
//
// Threads: GUI thread only.
#include "Engine/filestore/CustomUIListener.h"
#include "Engine/settings/OutputZoomListener.h"
#include "Engine/settings/SchemaTables.h"
#include "dialogs/SchemaEditorBase.h"
#include "dialogs/customize/CustomizeUIPropertyCtrl.h"
#include "dialogs/options/OptionsPage.h"
#include "widgets/ColorGradientEditor.h"
#include "widgets/ColorSchemeCombo.h"

class ColorSchemeLinkedColors;
class ColorSchemeSettingsPage;
class CustomizeLinkedColorsCtrl;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

class ColorSchemeDialog : public OptionsPage,
                          public ColorGradientEditor::Listener,
                          public SchemaEditorBase<ColorGradientModel, ColorSchemeCombo, ColorGradientSchemaManager>,
                          public CustomizeUIPropertyCtrl::Client,
                          public CustomUIListener,
                          public Options::OutputZoomListener
{
    Q_OBJECT
public:
    explicit ColorSchemeDialog(QWidget* parent = nullptr);
    ~ColorSchemeDialog() override;

    std::string getHelpTopic() const override;
    /// Reloads only the dynamic range (what onOutputZoomChanged does).
    void updateFromOptions() override;

    // ColorGradientEditor::Listener: commits the editor's model to the working copy.
    void gradientChanged() override;
    // SchemaEditorBase
    void applySchema(const ColorGradientModel& record) override;
    void onSchemaChanged() override;
    // CustomizeUIPropertyCtrl::Client: a linked colour was edited.
    void onPropertyChanged(QtProperty* property, const QVariant& value) override;
    // CustomUIListener
    void customUIChanged() override;
    // Options::OutputZoomListener
    void onOutputZoomChanged() override;

    ColorGradientEditor* gradientEditor() const { return m_colorGradientEditor; }
    ColorSchemeSettingsPage* settingsTab() const { return m_settingsTab; }
    CustomizeLinkedColorsCtrl* linkedColorsCtrl() const;
    QTabWidget* tabWidget() const { return m_tabWidget; }

    QLabel* m_titleLabel = nullptr;
    ColorGradientEditor* m_colorGradientEditor = nullptr;
    QGroupBox* groupBox = nullptr;
    ColorSchemeCombo* schemeList = nullptr;
    QPushButton* saveSchemeButton = nullptr;
    QPushButton* deleteSchemeButton = nullptr;
    QCheckBox* isReadOnlyCheckBox = nullptr;
    QTabWidget* m_tabWidget = nullptr;

public slots:
    void OnOK() override;
    void OnBnClickedSpaceEvenly();
    void OnBnClickedReverseOrder();
    void OnBnClickedColorSaveScheme();
    void OnBnClickedDeleteColorScheme();
    void OnBnClickedReadOnly();
    void OnCbnSelchangeColorScheme();
    void OnCancel();
    void OnBnClickedInterpolateColors();
    void onChangeColorMapTop2(double value);
    void onChangeColorMapRange2(double value);

private slots:
    void onUseFunctionClicked();
    void onGeneratorParamsChanged();
    void onShadedReliefClicked();

private:
    void buildForm();
    void initialize();
    void saveViewState();
    /// The current fonts-and-colours schema's colours (the linked colours' fallback).
    static const ColorTable::ColorTableInstance& schemaColors();

    ColorSchemeSettingsPage* m_settingsTab = nullptr;
    ColorSchemeLinkedColors* m_linkedColors = nullptr;
};
