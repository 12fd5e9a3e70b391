#include "Engine/settings/SchemaTables.h"

template class SchemaManager<ColorGradientModel, IsNotCategorized, TranslateNames>;
template class SchemaManager<FontAndColorSchema, IsNotCategorized, TranslateNames>;
template class SchemaManager<HotkeySchema, IsNotCategorized, TranslateNames>;
template class SchemaManager<ToolbarSchema, IsNotCategorized, TranslateNames>;
template class SchemaManager<Options::AmbitusData, IsCategorized, TranslateNames>;
template class SchemaManager<Options::AnalyzerData, IsCategorized, TranslateNames>;
template class SchemaManager<SettingsSchema, IsCategorized, TranslateNames>;
template class SchemaManager<Options::ToneGeneratorOptions, IsCategorized, TranslateNames>;

// Constructed in this order before main, destroyed in reverse order after it.
ColorGradientSchemaManager colorGradientSchemaTable;
FontAndColorSchemaManager fontAndColorSchemaTable;
HotkeySchemaManager hotkeySchemaTable;
ToolbarSchemaManager toolbarSchemaTable;
AmbitusDataSchemaManager ambitusDataSchemaTable;
AnalyzerDataSchemaManager analyzerDataSchemaTable;
SettingsSchemaManager settingsSchemaTable;
ToneGeneratorSchemaManager toneGeneratorSchemaTable;
