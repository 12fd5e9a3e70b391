#pragma once
// A document test's engine on the test sound server: an engine of its own (see SessionFixture)
// whose only input and output is the server's PortAudio device, recording 16-bit mono at kRate,
// with a file player and a PortAudio recorder, waiting. Without a sound server the test is skipped.
#include "engine/SessionTestSupport.h"

#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PortAudioRecorder.h"
#include "LiveAudioSupport.h"
#include "PulsePortAudio.h"
#include "common/MissingService.h"

#include <memory>
#include <string>

class LiveEngineFixture : public SessionTestSupport::SessionFixture
{
protected:
    void SetUp() override
    {
        std::string why;
        const int index = PulsePortAudio::findDevice(&why);
        if (index < 0)
            SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << why;
        startEngine(false);
        impl = engine->getImplementation();
        DeviceOptionsManager& devices = *impl->deviceOptions;
        PulsePortAudio::select(devices, index, PulsePortAudio::input | PulsePortAudio::output,
                               LiveAudioSupport::kRate);
        PulsePortAudio::recordMono16(devices, LiveAudioSupport::kRate);
        impl->filePlayer.reset(DeviceOptionsManager::createPlayer(&devices, &impl->playerMutexes[2], 0, 0));
        impl->recorder = std::make_unique<PortAudioRecorder>(&devices);
        impl->recorderAlias = impl->recorder.get();
        impl->initialized = true;
        impl->switchToState(0);
    }

    void TearDown() override
    {
        if (impl) {
            impl->stopAll(0, false);
            impl->initialized = false;
        }
        SessionFixture::TearDown();
    }

    AppEngineImplementation* impl = nullptr;
};
