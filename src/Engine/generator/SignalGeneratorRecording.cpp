// writeSignalGeneratorRecording: the square and sawtooth signals of SignalGenerator put through a
// document of an engine of its own, so that the file is written by the program's own saving path.
#include "Engine/generator/TestSignals.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/FileManagerCreator.h"
#include "Engine/filestore/FilePair.h"
#include "Engine/filestore/RecordingFormat.h"
#include "Engine/generator/SignalGenerator.h"
#include "Engine/session/FileSession.h"
#include "core/IOFiles.h"

#include <QMutexLocker>

#include <array>
#include <vector>

namespace TestSignals {

namespace {

struct SignalSpec
{
    double amplitude;
    double frequency; // Hz, as SignalGenerator takes it
    double parameter; // duty cycle of a square; a sawtooth sounds frequency x 0.5 / parameter
    bool sawtooth;
};

constexpr std::array<SignalSpec, 10> recordedSignals{{
    {0.25, 110.0, 0.5, false},
    {0.5, 110.0, 0.5, false},
    {0.25, 110.0, 0.1, false},
    {0.5, 110.0, 0.7, false},
    {0.25, 50.0, 0.5, false},
    {0.25, 100.0, 0.5, false},
    {0.25, 200.0, 0.5, false},
    {0.5, 110.0, 0.01, true},
    {0.5, 110.0, 0.1, true},
    {0.5, 110.0, 0.2, true},
}};

constexpr int slotSeconds = 5;   // one signal and its silence
constexpr int signalSeconds = 4;

// Writes every signal into its slot of the saved file; false when the file cannot be written.
bool writeSignals(FileManager& store, int rate)
{
    QMutexLocker lock(store.mutex());
    SoundFile* file = store.getSoundFile(store.getMainFileKey());
    if (!file || !file->isOpen())
        return false;
    // The store keeps a saved file open read-only; it becomes writable the way a save makes it.
    if (!store.findFile(store.getMainFileKey()).reopenForWriting())
        return false;
    std::vector<float> samples(static_cast<size_t>(signalSeconds) * static_cast<size_t>(rate));
    for (size_t k = 0; k < recordedSignals.size(); ++k) {
        const SignalSpec& spec = recordedSignals[k];
        SignalGenerator generator;
        generator.setSignal(spec.frequency, spec.parameter);
        generator.amplitude = spec.amplitude;
        generator.setFormat(rate, 100);
        generator.sawtooth = spec.sawtooth;
        generator.getSamples(samples.data(), static_cast<unsigned>(samples.size()), samples.size());
        const sf_count_t at = static_cast<sf_count_t>(k) * slotSeconds * rate;
        if (sf_seek(file->handle, at, SEEK_SET) != at)
            return false;
        sf_writef_float(file->handle, samples.data(), static_cast<sf_count_t>(samples.size()));
    }
    sf_command(file->handle, SFC_UPDATE_HEADER_NOW, nullptr, 0);
    sf_write_sync(file->handle);
    return true;
}

} // namespace

void writeSignalGeneratorRecording(const std::string& path, int rate)
{
    if (rate <= 0)
        return;
    registerFileManagerCreator();
    // An engine of its own that neither opens devices nor shuts down like the program's: a running
    // program's devices, MIDI and media cache stay untouched. It becomes the registered engine only
    // when none is registered yet.
    AppEngine engine(false, true);
    engine.AppEngineWithMarkerDB(false, nullptr);
    // The document takes the given rate, one channel.
    DeviceOptionsManager& devices = engine.getDeviceOptionsManager();
    devices.inputSamplingRate2 = rate;
    devices.inputChannelFormat3 = RecordingFormat::Mono;

    FileSession* session = engine.createFileSession(true, nullptr, nullptr);
    session->newFile();
    session->insertSilence(double(slotSeconds) * double(recordedSignals.size()));
    // As the other writers of the family do.
    IO::createParentFolder(path.c_str());
    if (!session->renderToFile(path, nullptr, true))
        return;
    FileManager* store = session->getFileManager();
    if (store && writeSignals(*store, rate))
        session->renderToFile(path, nullptr, true);
}

} // namespace TestSignals
