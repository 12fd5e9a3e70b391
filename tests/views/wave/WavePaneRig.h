#pragma once
// A document with a known recording for the waveform and time-ruler pane tests: an engine with
// fake states (so cursor and selection requests run without devices), a sine opened from a WAV
// file, the window's pane geometry given to the session as the document view's layout would, and
// the view update pass run on demand.
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "common/TestMain.h"

#include <QString>

#include <cmath>
#include <string>

namespace WavePaneRig {

/// A sine of `periodFrames` frames at about half full scale (16-bit), on every channel.
inline short sine(int frame, int, int periodFrames)
{
    return static_cast<short>(std::lrint(16000.0 * std::sin(2.0 * M_PI * frame / periodFrames)));
}

class Document
{
public:
    /// `frames` frames at 48 kHz of a sine with the given period, `channels` channels.
    explicit Document(int frames = 48000, int channels = 1, int periodFrames = 480)
    {
        fakes = engine.useFakeStates();
        engine.engine->switchToState(0);
        const QString folder = TestEnv::makeTempDir(QStringLiteral("wave"));
        path = (folder + QStringLiteral("/sine.wav")).toStdString();
        ok = SessionTestSupport::writeWav(path, channels, frames,
                                          [periodFrames](int f, int c) { return sine(f, c, periodFrames); });
        options().windowLayout.showStereoChannelsSeparately = channels == 2;
        session = engine.handle->createFileSession(true, nullptr, nullptr);
        ok = ok && session->openFile(path, nullptr, std::string());
    }
    ~Document() { engine.handle->closeFileSession(session); }

    /// The layout of a document view whose frequency views show `columns` columns.
    void layout(int columns)
    {
        FileSessionImplementation::ViewGeometry sizes;
        sizes.columns = columns;
        session->getImplementation()->setViewGeometry(session->getViewData(), sizes);
        update();
    }
    /// The view update pass, as a frame would run it.
    void update() { session->getViewData().timeRulerEvents.update(false); }

    Options::SkarnelOptions& options() { return engine.handle->getOptions(); }
    FileSessionViewData& view() { return session->getViewData(); }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::array<FakeAppEngineState*, 3> fakes{};
    std::string path;
    FileSession* session = nullptr;
    bool ok = false;
};

} // namespace WavePaneRig
