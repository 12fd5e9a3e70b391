#include "Engine/audio/AppEngineStatesWaiting.h"

#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/session/FileSessionOperations.h"
#include "core/MainApp.h"

namespace AppEngineStates {

Waiting::Waiting(AppEngineImplementation* engine) : AppEngineState(engine) {}

bool Waiting::enter()
{
    AppEngineImplementation* engine = getEngine();
    // The recorder delivers to this state again (a failed or finished take left it elsewhere).
    if (RecorderBase* recorder = engine->recorderAlias) {
        recorder->stop(false);
        recorder->setClient(this);
    }
    if (engine->hasCurrentFileSession()) {
        FileSessionOperations::SetUseHoverCursor hover;
        engine->applyToFileSessions(hover, true);
    }
    return true;
}

void Waiting::onRecordCommand()
{
    getEngine()->startRecording();
}

RecordingFormat* Waiting::getRecordingFormat()
{
    AppEngineImplementation* engine = getEngine();
    DeviceOptionsManager& devices = *engine->deviceOptions;
    if (engine->recorderAlias)
        devices.applyRecorderFormats(*engine->recorderAlias);
    recordingFormat.set(devices.getInputSamplingRate(), devices.getInputBitDepthType(), devices.getInputChannelCount(),
                        devices.getInputChannelFormat());
    recordingFormat.setChannelFormat(devices.getInputChannelFormat());
    return &recordingFormat;
}

void Waiting::onVisibleRangeChanged()
{
    if (MainApp* app = getEngine()->mainApp)
        app->setContinuousRendering(true);
}

bool Waiting::tick(int64_t nanoseconds)
{
    (void)nanoseconds;
    return false;
}

void Waiting::onRecordedData(const char* bytes, unsigned byteCount, double streamTime)
{
    (void)bytes;
    (void)byteCount;
    (void)streamTime;
}

} // namespace AppEngineStates
