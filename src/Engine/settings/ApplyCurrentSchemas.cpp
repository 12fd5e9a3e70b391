#include "Engine/settings/ApplyCurrentSchemas.h"

#include "Engine/settings/ColorGradientModel.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/FontAndColorSchema.h"
#include "Engine/settings/FontTable.h"
#include "Engine/settings/HotkeyTable.h"
#include "Engine/settings/SchemaTables.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToolbarTable.h"

void applyFontAndColorSchema(const FontAndColorSchema& schema, const ColorGradientModel& colorMap)
{
    ColorTable::ColorTableInstance::applyColorOverrides(schema.colors, colorMap.linkedColors);
    FontTable::getInstance() = schema.fonts;
}

void applyCurrentSchemas()
{
    Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();

    if (const ColorGradientModel* map = colorGradientSchemaTable.currentSchema)
        *options.colorGradient = *map;

    if (const FontAndColorSchema* scheme = fontAndColorSchemaTable.currentSchema)
        applyFontAndColorSchema(*scheme, *options.colorGradient);

    if (const Options::AmbitusData* ranges = ambitusDataSchemaTable.currentSchema; ranges && ranges != &currentAmbitusData)
        currentAmbitusData = *ranges;

    if (const HotkeySchema* hotkeys = hotkeySchemaTable.currentSchema)
        HotkeyTable::getInstance() = hotkeys->table;

    if (const ToolbarSchema* toolbars = toolbarSchemaTable.currentSchema)
        ToolbarTable::getInstance() = toolbars->table;
}
