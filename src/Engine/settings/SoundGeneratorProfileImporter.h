#pragma once
// SoundGeneratorProfileImporter: the importer of tone-generator profile files. It refuses profiles
// that carry resonances (applyFormantFilter): this edition does not import them.
//
// Threads: main thread only.

#include "Engine/settings/ImportSchemaItems.h"
#include "Engine/settings/SchemaTables.h"

class SoundGeneratorProfileImporter : public ImportSchemaItems<ToneGeneratorSchemaManager>
{
public:
    using ImportSchemaItems::ImportSchemaItems;
    ~SoundGeneratorProfileImporter() override;

    bool canImport(const Options::ToneGeneratorOptions& profile) override;
};
