// A document view on the real GPU window under the test display: a recording shown as waveform,
// spectrogram and spectrum side by side, laid out by the view itself from the pane manager's
// placement. The grab is saved (LUMAREL_DOC_PNG names a copy to look at).
#include "rhi/GpuScene.h"

#include "engine/SessionTestSupport.h"

#include "Engine/settings/ColorTable.h"
#include "views/document/TarveloView.h"
#include "views/frequency/FrequencyView.h"

#include <cmath>

namespace TarveloViewScreenshotTests {

// A sung-like tone: 220 Hz with falling harmonics and a slow vibrato, two seconds.
short voice(int frame, int)
{
    const double t = frame / 48000.0;
    const double phase = 2.0 * M_PI * (220.0 * t + 2.0 * std::sin(2.0 * M_PI * 5.0 * t) / (2.0 * M_PI));
    double v = 0.0;
    for (int h = 1; h <= 8; ++h)
        v += std::sin(h * phase) / (h * h);
    return static_cast<short>(std::lrint(12000.0 * v));
}

TEST(TarveloViewScreenshot, WaveformSpectrogramAndSpectrumSideBySide)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL();

    AppEngineStateTestSupport::EngineUnderTest engine;
    Options::SkarnelOptions& options = engine.handle->getOptions();
    options.analyzerDisplayMode = 3;
    options.windowLayout = Options::WindowLayout();
    // Waveform, time ruler with its amplitude scale, analyzer time and intensity scales, frequency
    // scales.
    options.windowLayout.windowVisibility.setBits((1u << 2) | (1u << 3) | (1u << 5) | (1u << 6) | (1u << 7) |
                                                  (1u << 15));
    auto window = std::make_unique<RhiMdiParentWindow>(&engine.handle->getPaneLayout());
    window->resize(1000, 640);
    auto view = std::make_unique<TarveloView>(nullptr, nullptr);
    FileSession* session = view->session();
    ASSERT_NE(session, nullptr);
    const std::string path = (TestEnv::makeTempDir(QStringLiteral("doc")) + QStringLiteral("/voice.wav")).toStdString();
    ASSERT_TRUE(SessionTestSupport::writeWav(path, 1, 96000, voice));
    ASSERT_TRUE(session->openFile(path, nullptr, std::string()));
    engine.handle->getPaneLayout().addItem(session->getSessionId());

    std::atomic<int> swapped{0};
    QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(), [&swapped] { ++swapped; },
                     Qt::DirectConnection);
    window->setRenderingEnabled(true);
    ASSERT_TRUE(GpuScene::waitFor([&] { return window->isExposed() && swapped >= 2; }, 20000)) << "no frame";
    // The window's synchronisation placed the session; the view laid its panes out.
    ASSERT_TRUE(GpuScene::waitFor([&] { return view->secondaryAnalyzer() != nullptr; }, 10000)) << "no layout";
    const int seen = swapped;
    GpuScene::waitFor([&] { return swapped >= seen + 10; }, 5000);

    const QImage image = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    GpuScene::save(image);
    if (qEnvironmentVariableIsSet("LUMAREL_DOC_PNG"))
        image.save(qEnvironmentVariable("LUMAREL_DOC_PNG"));

    // Side by side from left to right: frequency scale, spectrogram, handle, spectrum; the
    // waveform above the spectrogram, the time ruler along the bottom.
    const QRect primary = view->primaryAnalyzer()->geometry();
    const QRect secondary = view->secondaryAnalyzer()->geometry();
    RhiChildWindow* wave = view->paneOfItem(52);
    RhiChildWindow* ruler = view->paneOfItem(6);
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(ruler, nullptr);
    EXPECT_LT(primary.right(), secondary.left());
    EXPECT_LT(wave->geometry().bottom(), primary.top());
    EXPECT_GT(ruler->geometry().top(), primary.bottom());
    const QRect window0(QPoint(0, 0), window->size() * window->devicePixelRatio() - QSize(1, 1));
    for (const QRect& r : {primary, secondary, wave->geometry(), ruler->geometry()})
        EXPECT_TRUE(window0.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();

    // The waveform pane shows its background and the tone's trace.
    const QColor background = ColorTable::getColor(31); // "Waveform Background"
    const QRect w = wave->geometry();
    int traced = 0;
    for (int x = w.left() + 5; x < w.right() - 5; x += 7) {
        const QRgb p = image.pixel(x, w.center().y());
        traced += std::abs(qRed(p) - background.red()) + std::abs(qGreen(p) - background.green()) > 30;
    }
    EXPECT_GT(traced, 10) << "the waveform crosses its centre line";

    // The window first: its QRhi goes and the panes drop their resources through their hooks;
    // then the view deletes the panes.
    window.reset();
    view.reset();
    engine.handle->closeFileSession(session);
}

} // namespace TarveloViewScreenshotTests
