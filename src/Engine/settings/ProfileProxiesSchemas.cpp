#include "Engine/settings/ProfileProxiesSchemas.h"

#include "Engine/settings/ApplyCurrentSchemas.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToolbarTable.h"
#include "core/StringTable.h"

namespace ProfileProxies {

std::string importedSchemaName()
{
    const QString text = tableText(StringTable::STR_IMPORTED_PROFILE);
    // Without a string table the name would be empty, which no schema may have.
    return text.isEmpty() ? std::string("Imported Profile") : text.toStdString();
}

// ---- FontAndColorSchemeProxy ----

FontAndColorSchemeProxy::FontAndColorSchemeProxy(FontAndColorSchemaManager* table, Options::SkarnelOptions* options)
    : SchemaManagerProxy(table, &ownSchema)
    , options(options)
{
}

FontAndColorSchemeProxy::~FontAndColorSchemeProxy() = default;

void FontAndColorSchemeProxy::afterRead()
{
    applyFontAndColorSchema(ownSchema, *options->colorGradient);
}

// ---- ToolbarSchemeProxy ----

ToolbarSchemeProxy::ToolbarSchemeProxy(ToolbarSchemaManager* table)
    : SchemaManagerProxy(table, &ownSchema)
{
}

ToolbarSchemeProxy::~ToolbarSchemeProxy() = default;

void ToolbarSchemeProxy::afterRead()
{
    ToolbarTable& live = ToolbarTable::getInstance();
    if (&live != &ownSchema.table)
        live = ownSchema.table;
}

} // namespace ProfileProxies
