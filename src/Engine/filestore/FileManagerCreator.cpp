#include "Engine/filestore/FileManagerCreator.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/settings/CreatorSlots.h"

RecordingDestination* FileManagerCreator::create(Options::SkarnelOptions* options,
                                                 DeviceOptionsManagerBase* deviceOptions, CommandHistory* history)
{
    auto* store = new FileManager(deviceOptions, history);
    if (options)
        store->setOptions(options);
    return store;
}

void registerFileManagerCreator()
{
    static FileManagerCreator creator;
    registerRecordingDestinationCreator(&creator); // keeps an earlier registration
}
