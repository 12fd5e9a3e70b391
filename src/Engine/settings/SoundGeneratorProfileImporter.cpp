#include "Engine/settings/SoundGeneratorProfileImporter.h"

SoundGeneratorProfileImporter::~SoundGeneratorProfileImporter() = default;

bool SoundGeneratorProfileImporter::canImport(const Options::ToneGeneratorOptions& profile)
{
    return !profile.applyFormantFilter;
}
