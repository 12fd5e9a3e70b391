#include "dialogs/ColorSchemeComboModel.h"

ColorSchemeComboModel::ColorSchemeComboModel() : SchemaEditorBase(colorGradientSchemaTable) {}

void ColorSchemeComboModel::attach(ColorSchemeCombo* target, const std::string& currentName)
{
    combo = target;
    table.setCurrentSchema(currentName);
    target->schemeTable = &table;
    fillSchemaCombo(true);
    connect(target, &QComboBox::currentIndexChanged, this, &ColorSchemeComboModel::OnCbnSelchangeColorScheme);
}

void ColorSchemeComboModel::selectScheme(const std::string& name)
{
    const QSignalBlocker blocker(this);
    table.setCurrentSchema(name);
    fillSchemaCombo(true);
}

void ColorSchemeComboModel::OnCbnSelchangeColorScheme()
{
    onSchemaSelected(false);
}

void ColorSchemeComboModel::applySchema(const ColorGradientModel& record)
{
    (void)record;
    emit currentSchemeChanged();
}
