#include "Engine/settings/CreatorSlots.h"

namespace CreatorSlotsDetail {

RecordingDestination::Creator* recordingDestinationCreator = nullptr;
ClockDriftGeneratorBase::Creator* clockDriftGeneratorCreator = nullptr;

} // namespace CreatorSlotsDetail

void registerRecordingDestinationCreator(RecordingDestination::Creator* creator)
{
    if (!CreatorSlotsDetail::recordingDestinationCreator)
        CreatorSlotsDetail::recordingDestinationCreator = creator;
}

RecordingDestination* createRecordingDestination(Options::SkarnelOptions* options,
                                                 DeviceOptionsManagerBase* deviceOptions,
                                                 CommandHistory* history)
{
    // Calling without a creator would crash; answer none instead.
    if (!CreatorSlotsDetail::recordingDestinationCreator)
        return nullptr;
    return CreatorSlotsDetail::recordingDestinationCreator->create(options, deviceOptions, history);
}

void registerClockDriftGeneratorCreator(ClockDriftGeneratorBase::Creator* creator)
{
    if (!CreatorSlotsDetail::clockDriftGeneratorCreator)
        CreatorSlotsDetail::clockDriftGeneratorCreator = creator;
}

ClockDriftGeneratorBase* createClockDriftGenerator(const std::string& folder, double durationHours,
                                                   int height, double frameRate, int codec)
{
    if (!CreatorSlotsDetail::clockDriftGeneratorCreator)
        return nullptr;
    return CreatorSlotsDetail::clockDriftGeneratorCreator->create(folder, durationHours, height,
                                                                  frameRate, codec);
}
