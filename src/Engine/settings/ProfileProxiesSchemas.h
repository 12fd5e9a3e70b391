#pragma once
// Profile proxies over schema tables: in a settings profile, the element of a schema table stands
// for the choice of its current schema, and for a schema the user made, the schema itself.
//
// Element (the table's element name, e.g. "ColorGradientTable"):
//   <ColorGradientTable current="name">        the table's current schema name (always written)
//     <ColorGradient .../>                     the current schema, only when it is not built-in
//   </ColorGradientTable>
// Reading without the embedded schema selects "current" in the table (a name the table does not
// hold changes nothing) and applies the table's current schema to the target. Reading with it
// lets the target read it and stores a copy under the name "Imported Profile" in the table
// (storeImportedSchema, protecting read-only schemas), which becomes current. The description is
// the table's current schema name.
//
// Instances:
//   ColorGradientSchemaProxy  colour maps -> the options root's ColorGradientModel
//   AmbitusDataSchemaProxy    voice ranges -> the live voice-range record (currentAmbitusData)
//   FontAndColorSchemeProxy   font-and-colour schemes -> a schema of its own, then applied to the
//                             current colour table (with the colour map's linked colours) and
//                             the current font table
//   ToolbarSchemeProxy        toolbar layouts -> a schema of its own, whose rows then go to the
//                             process-wide ToolbarTable
// The proxies point to their table and target (not owned); the last two own their schema.
//
// Threads: main thread only.

#include "Engine/settings/LoadableFromXML.h"
#include "Engine/settings/SchemaTables.h"

#include <string>

namespace Options {
class SkarnelOptions;
}

namespace ProfileProxies {

/// The name under which imported schemas are stored: the string table's "Imported Profile" (the
/// English text while no string table is installed).
std::string importedSchemaName();

template <class Table, class Schema>
class SchemaManagerProxy : public LoadableFromXML
{
public:
    SchemaManagerProxy(Table* table, Schema* target) : table(table), target(target) {}
    ~SchemaManagerProxy() override = default;

    void readXML(const XmlElement& element) override
    {
        const std::string importName = importedSchemaName();
        const std::string current = element.findAttribute("current").value();
        const XmlElement embedded = element.findChild(Table::entryElementName());
        if (embedded.isNull()) {
            table->setCurrentSchema(current);
            if (table->currentSchema && table->currentSchema != target)
                *target = *table->currentSchema;
        } else {
            target->readXML(embedded);
            storeImportedSchema(*table, importName, *target, true);
        }
        afterRead();
    }

    void writeXML(XmlElement element) override
    {
        setXmlString(element, "current", table->currentName);
        Schema* schema = table->currentSchema ? table->currentSchema : target;
        if (!schema || schema->isDefault)
            return;
        schema->writeXML(element.getOrCreateChild(Table::entryElementName()));
    }

    std::string getElementName() const override { return Table::tableElementName(); }
    std::string getDescription() const override { return table->currentName; }

    /// Stores a copy of `schema` under `name` and makes it current. When the table holds that
    /// name and (protectReadOnly is false or the held schema is read-only), the copy goes under
    /// makeUniqueName(name) instead, so a read-only schema is never overwritten.
    static void storeImportedSchema(Table& table, std::string name, const Schema& schema, bool protectReadOnly)
    {
        const auto held = table.schemas.find(name);
        if (held != table.schemas.end() && (!protectReadOnly || held->second.readOnly))
            name = table.makeUniqueName(name);
        Schema& entry = table.schemas[name];
        if (&entry != &schema)
            entry = schema;
        table.setCurrentSchema(name);
    }

protected:
    /// Runs after every read; the font-and-colour and toolbar proxies apply their schema here.
    virtual void afterRead() {}

    Table* table;   // not owned
    Schema* target; // not owned
};

using ColorGradientSchemaProxy = SchemaManagerProxy<ColorGradientSchemaManager, ColorGradientModel>;
using AmbitusDataSchemaProxy = SchemaManagerProxy<AmbitusDataSchemaManager, Options::AmbitusData>;

class FontAndColorSchemeProxy : public SchemaManagerProxy<FontAndColorSchemaManager, FontAndColorSchema>
{
public:
    /// `options` gives the colour map whose linked colours are laid over the scheme's colours.
    FontAndColorSchemeProxy(FontAndColorSchemaManager* table, Options::SkarnelOptions* options);
    ~FontAndColorSchemeProxy() override;

    const FontAndColorSchema& schema() const { return ownSchema; }

protected:
    void afterRead() override;

private:
    Options::SkarnelOptions* options; // not owned
    FontAndColorSchema ownSchema;
};

class ToolbarSchemeProxy : public SchemaManagerProxy<ToolbarSchemaManager, ToolbarSchema>
{
public:
    explicit ToolbarSchemeProxy(ToolbarSchemaManager* table);
    ~ToolbarSchemeProxy() override;

    const ToolbarSchema& schema() const { return ownSchema; }

protected:
    void afterRead() override;

private:
    ToolbarSchema ownSchema;
};

} // namespace ProfileProxies
