#pragma once
// SaveNamedSchema: one schema record under a name, written as its table's element holding just
// that entry -- what a settings file exported from a single schema contains:
//   <AmbitusDataTable><AmbitusData name="My chart" .../></AmbitusDataTable>
// The record need not be an entry of the table; the table only names the elements and writes.
// Reading does nothing: such files are read through the table itself.
//
// Threads: main thread only, like the tables.

#include "Engine/settings/LoadableFromXML.h"

#include <string>

class SchemaManagerBase;

class SaveNamedSchema : public LoadableFromXML
{
public:
    /// Neither `manager` nor `schema` is owned; both must outlive this object.
    SaveNamedSchema(SchemaManagerBase* manager, std::string name, const LoadableFromXML* schema);
    ~SaveNamedSchema() override;

    void readXML(const XmlElement& element) override;
    /// Appends the entry element (attribute "name", then the record's own content).
    void writeXML(XmlElement element) override;
    /// The table element name of the manager.
    std::string getElementName() const override;

    SchemaManagerBase* manager = nullptr;
    std::string name;
    const LoadableFromXML* schema = nullptr;
};
