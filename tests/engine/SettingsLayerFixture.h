#pragma once
// The settings records of the whole layer that exist so far, registered with one profile the way
// the application's start-up registers them, and the start-up and exit steps on that profile:
// built-in defaults applied to every record, the user's file laid over them with the
// settings-loading flag set, a copy without document writing every writable record at exit.
// Shared by the defaults, round-trip and fuzz tests. Each layer owns its records, so a test can
// model a restart by building a second layer; nothing process-wide is registered.
#include "common/TestMain.h"
#include "Engine/generator/FormantPathNode.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/ExpansionState.h"
#include "Engine/settings/FrequencyConverter.h"
#include "Engine/settings/ImageExportOptions.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/Profile.h"
#include "Engine/settings/RulerData.h"
#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/SearchHistoryData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "core/SettingsLoadingFlag.h"

#include <QFile>
#include <QString>

#include <string>
#include <vector>

namespace SettingsLayerFixture {

/// The built-in defaults as the engine's resources hold them.
inline constexpr const char* defaultsResource = ":/res/DefaultSettings.hv";
/// The same file in the repository (the resource is compiled from it).
inline const char* const defaultsSource = TestEnv::sourcePath("res/DefaultSettings.hv");
inline const char* const fragmentsFolder = TestEnv::sourcePath("res/defaults-fragments");

/// The root's children of the built-in defaults, in their order.
inline const std::vector<std::string>& defaultsElementOrder()
{
    static const std::vector<std::string> names = {
        "AmbitusDataTable", "AnalysisViewDataTable", "AnalysisViewData", "AnalyzerData", "AnalyzerDataTable",
        "AnalyzerDisplayType", "ColorGradientTable", "DeviceOptions", "DisplayData", "FontAndColorTable",
        "Freq", "HotkeySchemaTable", "ImageExport", "IPAChartTable", "LinLog",
        "Options", "SliderData", "SettingsSchemaTable", "ToolbarSchemaTable", "ToneGeneratorOptionsTable"};
    return names;
}

/// The whole file as bytes; empty when it cannot be read.
inline std::string readFileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}

class SettingsLayer
{
public:
    ColorGradientSchemaManager colorMaps;
    FontAndColorSchemaManager fontsAndColors;
    HotkeySchemaManager hotkeys;
    ToolbarSchemaManager toolbars;
    AmbitusDataSchemaManager voiceRanges;
    AnalyzerDataSchemaManager analyzerPresets;
    SettingsSchemaManager settingsSchemas;
    ToneGeneratorSchemaManager toneGeneratorProfiles;
    /// The options root; not the process-wide one, so layers stay independent.
    Options::SkarnelOptions options{false};
    /// The root's own display type (registered, as the application registers it).
    Options::AnalyzerDisplayType& displayType = *options.analyzerDisplayType;
    Options::ImageExportOptions imageExport;
    FrequencyConverter freq;
    /// The engine's frequency scale ("LinLog").
    LinLogConverter linLog{16.0};
    /// The engine's tone-generator options as the tone generator edits them.
    Options::ToneGeneratorOptions toneGenerator;
    /// The engine's rulers shared by all documents ("RulerData").
    RulerData rulers;
    Profile profile;

    SettingsLayer()
    {
        for (LoadableFromXML* record : records())
            profile.addItem(record);
    }
    SettingsLayer(const SettingsLayer&) = delete;
    SettingsLayer& operator=(const SettingsLayer&) = delete;

    /// The records in the order the application registers them. The vowel-chart table of the
    /// defaults is no profile item: nothing reads it, so it stays an entry without a record.
    std::vector<LoadableFromXML*> records()
    {
        return {&options,
                &options.windowLayout,
                &options.eggDisplaySettings,
                &options.vibratoDisplaySettings,
                &options.analyzerData,
                &options.lmOptions,
                options.colorGradient.get(),
                options.analyzerDisplayType.get(),
                &colorMaps,
                &voiceRanges,
                &analyzerPresets,
                &fontsAndColors,
                &hotkeys,
                &toolbars,
                &freq,
                &linLog,
                &imageExport,
                &toneGenerator,
                &toneGeneratorProfiles,
                &rulers,
                options.searchHistory.get(),
                options.expansionState.get(),
                &settingsSchemas};
    }
    /// Calls `visit` with each schema table (typed, so it can reach the table's members).
    template <class Visit>
    void forEachTable(Visit&& visit)
    {
        visit(colorMaps);
        visit(fontsAndColors);
        visit(hotkeys);
        visit(toolbars);
        visit(voiceRanges);
        visit(analyzerPresets);
        visit(settingsSchemas);
        visit(toneGeneratorProfiles);
    }

    /// Start-up, first half: the built-in defaults, read like any settings file and applied to
    /// every record with the settings-loading flag clear. Answers what loadFromFile answered.
    bool loadDefaults(const char* path = defaultsResource)
    {
        SettingsLoadingScope defaultsMode(false);
        if (!profile.loadFromFile(path))
            return false;
        profile.applyItems(true);
        return true;
    }
    /// Start-up, second half: the user's file over the defaults, applied only to the records whose
    /// elements it holds, with the settings-loading flag set. False when there is no such file.
    bool loadUserFile(const std::string& path)
    {
        SettingsLoadingScope userMode(true);
        if (!profile.loadFromFile(path.c_str()))
            return false;
        profile.applyItems(false);
        return true;
    }
    /// Exit: a copy of the profile without its document stores every writable record into a
    /// fresh document, which is saved as the user's file.
    void saveUserFile(const std::string& path)
    {
        Profile copy(profile, false);
        copy.storeItems(true, true);
        copy.saveToFile(path.c_str());
    }
};

} // namespace SettingsLayerFixture
