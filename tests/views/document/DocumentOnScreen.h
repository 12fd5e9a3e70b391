#pragma once
// A document view on the real GPU window under the test display, as the program shows one: a
// two-second sung tone (220 Hz with falling harmonics and a slow vibrato) written as a WAV file in
// a temporary folder and opened by the view's session, placed by the engine's pane layout over the
// whole window, and driven by the window's frame loop with continuous updates on, so that every
// swapped frame runs the engine's tick as in the program. Waveform, time ruler, spectrogram and
// spectrum are shown side by side.
//
// Use it in the GPU child only (GpuScene::inChild).
#include "DocumentViewFixture.h"
#include "rhi/GpuScene.h"

#include "engine/SessionTestSupport.h"

#include "views/document/TarveloView.h"
#include "views/frequency/FrequencyView.h"

#include <cmath>
#include <memory>

namespace DocumentOnScreenDetail {

inline short voice(int frame, int)
{
    const double t = frame / 48000.0;
    const double phase = 2.0 * M_PI * (220.0 * t + 2.0 * std::sin(2.0 * M_PI * 5.0 * t) / (2.0 * M_PI));
    double v = 0.0;
    for (int h = 1; h <= 8; ++h)
        v += std::sin(h * phase) / (h * h);
    return static_cast<short>(std::lrint(12000.0 * v));
}

} // namespace DocumentOnScreenDetail

struct DocumentOnScreen
{
    /// Sets the options before the view exists; `start` then shows the document.
    DocumentOnScreen()
    {
        DocumentViewSetup::showSideBySide(engine.handle->getOptions());
    }

    ~DocumentOnScreen()
    {
        // The window first: its QRhi goes and the panes drop their resources through their hooks;
        // then the view deletes the panes.
        window.reset();
        view.reset();
        if (session != nullptr)
            engine.handle->closeFileSession(session);
    }

    /// Opens the tone in a new view on a window of `width` × `height` and waits until the view
    /// laid its panes out. False (with a message) when it did not.
    ::testing::AssertionResult start(int width = 1000, int height = 640)
    {
        window = std::make_unique<RhiMdiParentWindow>(&engine.handle->getPaneLayout());
        window->resize(width, height);
        view = std::make_unique<TarveloView>(nullptr, nullptr);
        session = view->session();
        if (session == nullptr)
            return ::testing::AssertionFailure() << "no session";
        const std::string path =
            (TestEnv::makeTempDir(QStringLiteral("doc")) + QStringLiteral("/voice.wav")).toStdString();
        if (!SessionTestSupport::writeWav(path, 1, 96000, DocumentOnScreenDetail::voice))
            return ::testing::AssertionFailure() << "could not write " << path;
        if (!session->openFile(path, nullptr, std::string()))
            return ::testing::AssertionFailure() << "could not open " << path;
        engine.handle->getPaneLayout().addItem(session->getSessionId());

        QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(), [this] { ++swapped; },
                         Qt::DirectConnection);
        window->setRenderingEnabled(true);
        window->setContinuousUpdates(true);
        if (!GpuScene::waitFor([&] { return window->isExposed() && swapped >= 2; }, 20000))
            return ::testing::AssertionFailure() << "no frame";
        // The window's synchronisation placed the session; the view laid its panes out.
        if (!GpuScene::waitFor([&] { return view->secondaryAnalyzer() != nullptr; }, 10000))
            return ::testing::AssertionFailure() << "no layout";
        frames(10);
        return ::testing::AssertionSuccess();
    }

    /// Lets `n` more frames (and so engine ticks) pass.
    void frames(int n)
    {
        const int seen = swapped;
        GpuScene::waitFor([&] { return swapped >= seen + n; }, 5000);
    }

    /// A point of a pane in the window's logical pixels (the pane's geometry is in device pixels).
    QPoint logical(RhiChildWindow* pane, QPointF fraction) const
    {
        const QRect g = pane->geometry();
        const double ratio = window->devicePixelRatio();
        return QPoint(int((g.left() + fraction.x() * g.width()) / ratio),
                      int((g.top() + fraction.y() * g.height()) / ratio));
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<RhiMdiParentWindow> window;
    std::unique_ptr<TarveloView> view;
    FileSession* session = nullptr;
    std::atomic<int> swapped{0};
};
