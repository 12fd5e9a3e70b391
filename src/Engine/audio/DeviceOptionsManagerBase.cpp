#include "Engine/audio/DeviceOptionsManagerBase.h"

int channelCountForFormat(int channelFormat)
{
    static constexpr int counts[] = {1, 2, 1, 1};
    return channelFormat >= 0 && channelFormat < 4 ? counts[channelFormat] : 2;
}

int DeviceOptionsManagerBase::getInputChannelCount() const
{
    return channelCountForFormat(getInputChannelFormat());
}

int DeviceOptionsManagerBase::getPortAudioOutputDevice(int& /*hostApiType*/, int /*which*/) const
{
    return -1;
}
