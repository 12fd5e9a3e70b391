#pragma once
// The eight process-wide schema tables, one per record type, and their type names.
//
//   instance (type)                                         record                      listing
//     table element / entry element
//   colorGradientSchemaTable (ColorGradientSchemaManager)   ColorGradientModel          flat
//     "ColorGradientTable" / "ColorGradient"
//   fontAndColorSchemaTable (FontAndColorSchemaManager)     FontAndColorSchema          flat
//     "FontAndColorTable" / "FontAndColorSchema"
//   hotkeySchemaTable (HotkeySchemaManager)                 HotkeySchema                flat
//     "HotkeySchemaTable" / "HotkeySchema"
//   toolbarSchemaTable (ToolbarSchemaManager)               ToolbarSchema               flat
//     "ToolbarSchemaTable" / "ToolbarSchema"
//   ambitusDataSchemaTable (AmbitusDataSchemaManager)       Options::AmbitusData        categorised
//     "AmbitusDataTable" / "AmbitusData"
//   analyzerDataSchemaTable (AnalyzerDataSchemaManager)     Options::AnalyzerData       categorised
//     "AnalyzerDataTable" / "AnalyzerData"
//   settingsSchemaTable (SettingsSchemaManager)             SettingsSchema              categorised
//     "SettingsSchemaTable" / "SettingsSchema"
//   toneGeneratorSchemaTable (ToneGeneratorSchemaManager)   Options::ToneGeneratorOptions  categorised
//     "ToneGeneratorOptionsTable" / "ToneGeneratorOptions"
//
// Admission when a table reads an entry: voice-range charts, analysis presets and settings
// profiles only while visible; the other records always.
//
// Lifetime: static objects, constructed empty (fallbackName "Standard") before main in the order
// above and destroyed after it in reverse order. The application reads them from the built-in
// defaults and the user's settings, writes them back at exit, and assigns accepted editor copies
// to them. Only the voice-range, analysis-preset, tone-generator and settings-profile tables are
// re-translated on a change of the interface language.
// Threads: main thread only.

#include "Engine/settings/AmbitusData.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/FontAndColorSchema.h"
#include "Engine/settings/HotkeySchema.h"
#include "Engine/settings/SchemaManager.h"
#include "Engine/settings/SettingsSchema.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "Engine/settings/ToolbarSchema.h"

using ColorGradientSchemaManager = SchemaManager<ColorGradientModel, IsNotCategorized, TranslateNames>;
using FontAndColorSchemaManager = SchemaManager<FontAndColorSchema, IsNotCategorized, TranslateNames>;
using HotkeySchemaManager = SchemaManager<HotkeySchema, IsNotCategorized, TranslateNames>;
using ToolbarSchemaManager = SchemaManager<ToolbarSchema, IsNotCategorized, TranslateNames>;
using AmbitusDataSchemaManager = SchemaManager<Options::AmbitusData, IsCategorized, TranslateNames>;
using AnalyzerDataSchemaManager = SchemaManager<Options::AnalyzerData, IsCategorized, TranslateNames>;
using SettingsSchemaManager = SchemaManager<SettingsSchema, IsCategorized, TranslateNames>;
using ToneGeneratorSchemaManager = SchemaManager<Options::ToneGeneratorOptions, IsCategorized, TranslateNames>;

extern ColorGradientSchemaManager colorGradientSchemaTable;
extern FontAndColorSchemaManager fontAndColorSchemaTable;
extern HotkeySchemaManager hotkeySchemaTable;
extern ToolbarSchemaManager toolbarSchemaTable;
extern AmbitusDataSchemaManager ambitusDataSchemaTable;
extern AnalyzerDataSchemaManager analyzerDataSchemaTable;
extern SettingsSchemaManager settingsSchemaTable;
extern ToneGeneratorSchemaManager toneGeneratorSchemaTable;

// Every instance is compiled once, in SchemaTables.cpp.
extern template class SchemaManager<ColorGradientModel, IsNotCategorized, TranslateNames>;
extern template class SchemaManager<FontAndColorSchema, IsNotCategorized, TranslateNames>;
extern template class SchemaManager<HotkeySchema, IsNotCategorized, TranslateNames>;
extern template class SchemaManager<ToolbarSchema, IsNotCategorized, TranslateNames>;
extern template class SchemaManager<Options::AmbitusData, IsCategorized, TranslateNames>;
extern template class SchemaManager<Options::AnalyzerData, IsCategorized, TranslateNames>;
extern template class SchemaManager<SettingsSchema, IsCategorized, TranslateNames>;
extern template class SchemaManager<Options::ToneGeneratorOptions, IsCategorized, TranslateNames>;
