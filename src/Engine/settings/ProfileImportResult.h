#pragma once
// Tone-generator profile files (".lmxp"): a settings document whose root "Harvelin" holds one
// "ToneGeneratorOptionsTable" with one "ToneGeneratorOptions" element (attribute "name") per
// profile. Any settings file that holds such a table -- a whole user settings file included --
// imports the same way.
//
// ProfileImportResult collects the outcome of importing one or more files; importProfileFile adds
// one file to it. A file that cannot be read, is not well-formed, has another root or a newer
// release version adds one line "File '<path>': <message>" to `errors` and counts nothing
// (profiles stored before a failure part way stay stored); the caller goes on with its next file.
// A file without the table, or with an empty one, adds nothing at all.
//
// writeProfileFile exports chosen profiles; the settings layer's exceptions (NMException) pass to
// the caller.
//
// Threads: main thread only.

#include "Engine/settings/SchemaTables.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

struct ProfileImportResult
{
    int imported = 0;
    int skipped = 0;
    int unsupported = 0;
    /// The stored profiles' names as their files hold them, in file order.
    std::vector<std::string> importedNames;
    /// One line per file that failed to load.
    QStringList errors;
};

/// Imports the profiles of the file at `path` into `manager` (the process-wide tone-generator
/// profile table unless given) and adds the outcome to `result`.
void importProfileFile(const QString& path, ProfileImportResult& result,
                       ToneGeneratorSchemaManager& manager = toneGeneratorSchemaTable);

/// Writes the profiles of `names` that `manager` holds, in that order, to a profile file at `path`
/// (atomically). Throws NMException when the file cannot be written.
void writeProfileFile(const std::vector<std::string>& names, const QString& path,
                      ToneGeneratorSchemaManager& manager = toneGeneratorSchemaTable);
