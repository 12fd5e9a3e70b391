// The facade's device and power operations (the work is in AppEngineImplementationTransport.cpp).
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"

void AppEngine::onDeviceChange(bool manual)
{
    if (impl)
        impl->handleDeviceChange(manual);
}

void AppEngine::openMidi(bool reopen, bool fontInBackground)
{
    if (impl)
        impl->openMidi(reopen, fontInBackground);
}

void AppEngine::reopenMidi()
{
    if (impl)
        impl->openMidi(false);
}

void AppEngine::reopenMidiOutDevice()
{
    if (impl)
        impl->reopenMidiOutDevice();
}

void AppEngine::setPlaybackVolume(float gain)
{
    if (impl)
        impl->setPlaybackVolume(gain);
}

void AppEngine::stopTonePlayback()
{
    if (impl)
        impl->stopTonePlayback();
}

void AppEngine::onSuspend()
{
    if (impl)
        impl->onSuspend();
}

void AppEngine::onResume()
{
    if (impl)
        impl->onResume();
}

void AppEngine::onDisplayOff()
{
    if (impl)
        impl->onDisplayOff();
}

void AppEngine::onDisplayOn()
{
    if (impl)
        impl->onDisplayOn();
}

void AppEngine::beginSleepBlock()
{
    if (impl)
        impl->beginSleepBlock();
}

void AppEngine::endSleepBlock()
{
    if (impl)
        impl->endSleepBlock();
}

bool AppEngine::isSleepBlocked() const
{
    return impl && impl->isSleepBlocked();
}
