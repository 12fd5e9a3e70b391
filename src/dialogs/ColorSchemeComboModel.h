#pragma once
// ColorSchemeComboModel: fills a ColorSchemeCombo from a working copy of the colour-map table,
// keeps the combo's selection and the copy's current map in step, and emits
// currentSchemeChanged when the user picks another map (and once for the first fill, so that the
// owner applies the map it starts with). The owner reads table.currentName.
//
// It sits in the dialogs layer because its editing base, SchemaEditorBase, does; the combo itself
// is a widget.
//
// Threads: GUI thread only.
#include "dialogs/SchemaEditorBase.h"
#include "widgets/ColorSchemeCombo.h"

#include <QObject>

class ColorSchemeComboModel : public QObject,
                              public SchemaEditorBase<ColorGradientModel, ColorSchemeCombo, ColorGradientSchemaManager>
{
    Q_OBJECT
public:
    /// A copy of the program-wide colour-map table.
    ColorSchemeComboModel();

    /// Fills `target` (its previews read this model's copy), with `currentName` current when the
    /// copy holds it; reports the first selection once.
    void attach(ColorSchemeCombo* target, const std::string& currentName);
    /// Makes `name` current and shows it, without currentSchemeChanged.
    void selectScheme(const std::string& name);

signals:
    void currentSchemeChanged();

public slots:
    void OnCbnSelchangeColorScheme();

protected:
    void applySchema(const ColorGradientModel& record) override;
    void onSchemaChanged() override {}
};
