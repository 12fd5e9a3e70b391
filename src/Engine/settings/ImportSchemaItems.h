#pragma once
// ImportSchemaItems<Manager>: reads the entries of a schema table element from a settings file
// into a schema table without touching what the table holds. Registered with a Profile, it answers
// for the table's element ("ToneGeneratorOptionsTable" for tone-generator profiles); the profile
// calls readXML with that element while it loads the file.
//
// For each entry element, in document order:
//   - canImport refuses it                  -> its name goes to unsupportedNames;
//   - the table holds one of equal content  -> skippedNames (content hash, whatever the name);
//   - otherwise it is stored without overwriting (a taken name becomes a numbered variant, the
//     stored entry is an editable user entry and becomes current) -> importedNames, with the name
//     as the file holds it. A nameless entry is neither stored nor listed.
// The content index is built once per read, so two equal new entries of one file are both stored.
// Texts (category, description) are taken as written, untranslated: the read runs with the
// settings-loading flag set.
//
// Works for any categorised or flat table; the tone-generator profiles window uses the subclass
// SoundGeneratorProfileImporter.
// Threads: main thread only, like the tables.

#include "Engine/settings/LoadableFromXML.h"
#include "Engine/settings/SchemaContentHash.h"

#include "core/SettingsLoadingFlag.h"

#include <map>
#include <string>
#include <vector>

template <class Manager>
class ImportSchemaItems : public LoadableFromXML
{
public:
    using Record = typename Manager::Record;

    /// `manager` is not owned and must outlive the importer.
    explicit ImportSchemaItems(Manager* manager) : manager(manager) {}
    ~ImportSchemaItems() override = default;

    void readXML(const XmlElement& element) override
    {
        const SettingsLoadingScope userData;
        manager->rebuildContentIndex();
        importedNames.clear();
        skippedNames.clear();
        // A file may hold thousands of entries of one name; each new variant's search goes on
        // where the last one stopped.
        std::map<std::string, long long> nameSearch;
        for (const XmlElement& child : element.childElements(Manager::entryElementName())) {
            const std::string name = child.findAttribute("name").value();
            Record record;
            record.readXML(child);
            if (!canImport(record)) {
                unsupportedNames.push_back(name);
                continue;
            }
            if (manager->contentIndex.count(schemaContentHash(record)) != 0) {
                skippedNames.push_back(name);
                continue;
            }
            std::string storedName = name;
            if (manager->storeSchema(storedName, record, false, &nameSearch))
                importedNames.push_back(name);
        }
    }
    /// An importer writes nothing.
    void writeXML(XmlElement element) override { (void)element; }
    std::string getElementName() const override { return Manager::tableElementName(); }

    /// Whether the program accepts the record; every record here.
    virtual bool canImport(const Record& record)
    {
        (void)record;
        return true;
    }

    Manager* manager = nullptr;
    std::vector<std::string> importedNames;
    std::vector<std::string> skippedNames;
    std::vector<std::string> unsupportedNames;
};
