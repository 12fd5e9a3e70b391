#pragma once
// A take recorded by hand in an engine without sound hardware: the test is the device and hands
// the recording state its blocks, ticking it after each, as the display does.
#include "SessionTestSupport.h"

#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineStatesRecording.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/audio/RecorderClient.h"
#include "Engine/filestore/RecordingFormat.h"
#include "fakes/FakePlayer.h"

#include <memory>
#include <string>
#include <vector>

class HandRecorder : public RecorderBase
{
public:
    bool testFormat(const FormatRequest&) override { return true; }
    bool isRecording() override { return running; }
    bool start() override { return running = true; }
    void stop(bool) override { running = false; }
    void setClient(RecorderClient* c) override { client = c; }
    RecorderClient* client = nullptr;
    bool running = false;
};

/// Gives `engine` a hand recorder (16-bit mono at 48 kHz) and a fake player, and counts as
/// initialised. Feed the test signal with feed(); frames count on across takes.
class HandRecording
{
public:
    explicit HandRecording(AppEngine& engine) : impl(engine.getImplementation())
    {
        impl->initialized = true;
        impl->filePlayer = std::make_unique<FakePlayer>(&journal);
        recorder = new HandRecorder;
        impl->recorder.reset(recorder);
        impl->recorderAlias = recorder;
        impl->deviceOptions->inputSamplingRate2 = 48000;
        impl->deviceOptions->inputChannelFormat3 = 0;
        impl->deviceOptions->inputBitDepthType = RecordingFormat::BitDepth16;
    }

    AppEngineStates::Recording* state() const { return impl->recordingState; }
    bool recording() const { return impl->currentState == impl->recordingState && recorder->client; }

    /// One block of 800 frames of the test signal, then a tick; once the writer wrote it, another
    /// tick hands it on.
    void feed()
    {
        for (short& v : block)
            v = SessionTestSupport::testSample(fed++, 0);
        recorder->client->onRecordedData(reinterpret_cast<const char*>(block.data()),
                                         static_cast<unsigned>(block.size() * sizeof(short)), 0.0);
        if (state()->tick(impl->getElapsedNanoseconds()) && state()->waitUntilWritten(30000))
            state()->tick(impl->getElapsedNanoseconds());
    }

    AppEngineImplementation* impl;
    HandRecorder* recorder = nullptr;
    std::vector<std::string> journal;
    std::vector<short> block = std::vector<short>(800);
    int fed = 0;
};
