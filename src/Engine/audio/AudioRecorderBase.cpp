#include "Engine/audio/AudioRecorderBase.h"

#include "core/Logger.h"
#include "core/StringTable.h"

bool& noRecordingDeviceMessageShown()
{
    static bool shown = false;
    return shown;
}

void reportNoRecordingDevice(bool quiet)
{
    if (quiet || noRecordingDeviceMessageShown())
        return;
    noRecordingDeviceMessageShown() = true;
    showErrorMessage(StringTable::STR_ERR_NO_RECORDING_DEVICE);
}
