#pragma once
// Real GPU pixels for the render driver and the sinks.
//
// The tests of this executable run on the offscreen platform, where Qt Quick draws with its
// software renderer and no QRhi exists. A pixel test therefore runs itself again in a child
// process on the test display (Xvfb, DISPLAY from the test script) with QT_QPA_PLATFORM=xcb, once
// per Qt Quick backend (QSG_RHI_BACKEND=opengl: llvmpipe; vulkan: lavapipe). In the child the
// test builds its scene in an RhiMdiParentWindow with the program's own QML overlay: one document
// (a session of the engine, its main view and its MultiRhiWindow) in the engine's pane layout,
// laid out by the window's synchronisation over the whole window. It checks regions of the grabbed
// window and saves the grab; the parent then checks that both backends gave the same pixels.
//
//   TEST(Suite, Name)
//   {
//       if (!GpuScene::inChild())
//           return GpuScene::runOnBackends();
//       GpuScene scene(240, 160);
//       ...
//   }
#include "SceneView.h"

#include "app/X11Windows.h"
#include "common/TestMain.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/MdiPaneManager.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "engine/AppEngineStateTestSupport.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiMdiParentWindow.h"
#include "rhi/RhiPrivateApi.h"
#include "rhi/RhiRenderContext.h"
#include "rhi/RhiRenderer.h"
#include "rhi/RhiViewport.h"
#include "common/MissingService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

// A pane that draws through callbacks (render thread, main thread blocked).
class ScenePane : public RhiChildWindow
{
public:
    using Step = std::function<void(RhiRenderContext&)>;
    ScenePane(MultiRhiWindow* owner, const QRect& geometry, Step initialize, Step draw)
        : RhiChildWindow(owner, 0), m_initialize(std::move(initialize)), m_draw(std::move(draw))
    {
        setGeometry(geometry);
    }
    bool rendersWithDrawables() const override { return true; }
    void initializeGraphics(RhiRenderContext& ctx) override
    {
        ++initializations;
        if (m_initialize)
            m_initialize(ctx);
    }
    void registerDrawables(RhiRenderContext& ctx) override
    {
        ++draws;
        if (m_draw)
            m_draw(ctx);
    }

    std::atomic<int> initializations{0};
    std::atomic<int> draws{0};

private:
    Step m_initialize;
    Step m_draw;
};

class GpuScene
{
public:
    static bool inChild() { return qEnvironmentVariableIsSet("LUMAREL_GPU_CHILD"); }
    static QString backend() { return qEnvironmentVariable("QSG_RHI_BACKEND"); }

    /// Parent side: runs the current test in a child per backend; each must pass and save its
    /// grab, and the grabs must agree (every channel within 2 levels: the two rasterisers differ at
    /// most in the rounding of blended and filtered values).
    /// `extraEnvironment`: "NAME=value" entries for both children (a display scale, say).
    /// `tolerance`: the largest channel difference the grabs may show.
    static void runOnBackends(const QStringList& extraEnvironment = {}, int tolerance = 2)
    {
        if (!displayAvailable())
            SKIP_OR_FAIL_WITHOUT(MissingService::display) << "no test display (DISPLAY unset or not reachable)";
        const QString out = TestEnv::makeTempDir(QStringLiteral("gpu"));
        QImage grabs[2];
        const QString backends[2] = {QStringLiteral("opengl"), QStringLiteral("vulkan")};
        for (int i = 0; i < 2; ++i) {
            ASSERT_NO_FATAL_FAILURE(runChild(backends[i], extraEnvironment, out));
            grabs[i] = QImage(out + QLatin1Char('/') + backends[i] + QStringLiteral(".png"));
            ASSERT_FALSE(grabs[i].isNull()) << backends[i].toStdString() << " saved no grab";
        }
        ASSERT_EQ(grabs[0].size(), grabs[1].size());
        const QImage a = grabs[0].convertToFormat(QImage::Format_RGB32);
        const QImage b = grabs[1].convertToFormat(QImage::Format_RGB32);
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                    std::abs(qBlue(p) - qBlue(q)) > tolerance) {
                    if (differing++ == 0)
                        first = QPoint(x, y);
                }
            }
        }
        EXPECT_EQ(differing, 0) << "OpenGL and Vulkan grabs differ, first at " << first.x() << "," << first.y();
    }

    /// Parent side, for tests of the frame loop rather than of pixels: one child on OpenGL
    /// (llvmpipe), which must pass; nothing is compared.
    static void runOnOpenGL(const QStringList& extraEnvironment = {})
    {
        if (!displayAvailable())
            SKIP_OR_FAIL_WITHOUT(MissingService::display) << "no test display (DISPLAY unset or not reachable)";
        runChild(QStringLiteral("opengl"), extraEnvironment, TestEnv::makeTempDir(QStringLiteral("gpu")));
    }

    /// Runs the current test in a child on the test display with the given backend.
    static void runChild(const QString& backendName, const QStringList& extraEnvironment, const QString& out)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString filter = QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QSG_RHI_BACKEND"), backendName);
        env.insert(QStringLiteral("QSG_INFO"), QStringLiteral("1"));
        env.insert(QStringLiteral("LUMAREL_GPU_CHILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("LUMAREL_GPU_OUT"), out);
        for (const QString& entry : extraEnvironment)
            env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        bool finished = false;
        QString output;
        // Xvfb now and then refuses a connection made while other clients close theirs; the
        // child then ends before its test began and is started again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            child.start(QCoreApplication::applicationFilePath(), {filter});
            finished = child.waitForFinished(240000);
            output = QString::fromLocal8Bit(child.readAll());
            if (!output.contains(QStringLiteral("could not connect to display")))
                break;
            QThread::msleep(200);
        }
        ASSERT_TRUE(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
            << backendName.toStdString() << " child failed:\n"
            << output.toStdString();
        ASSERT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test")))
            << backendName.toStdString() << " child ran no test:\n"
            << output.toStdString();
    }

    /// Whether the test display answers. A connection made right after other clients closed
    /// theirs (the previous child) is sometimes refused by Xvfb, so a refusal is retried.
    static bool displayAvailable()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            return false;
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (X11Windows().available())
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    GpuScene(int width, int height)
    {
        engine.handle->getOptions().analyzerDisplayType->setWriteCursorInfo(true);
        window = std::make_unique<RhiMdiParentWindow>(&engine.handle->getPaneLayout());
        window->resize(width, height);
        session = engine.handle->createFileSession(true, nullptr, "scene");
        document = std::make_unique<MultiRhiWindow>(window.get(), &view, session);
        view.document = document.get();
        session->setMainView(&view);
        engine.handle->getPaneLayout().addItem(session->getSessionId());
        QObject::connect(window.get(), &QQuickWindow::frameSwapped, window.get(), [this] { ++swapped; },
                         Qt::DirectConnection);
    }

    ~GpuScene()
    {
        // The window first: its QRhi goes, and the panes' sinks drop their resources through their
        // hooks; then the document window deletes the panes, and the session goes.
        window.reset();
        document.reset();
        session->setMainView(nullptr);
        engine.handle->closeFileSession(session);
    }

    ScenePane* addPane(const QRect& geometry, ScenePane::Step initialize, ScenePane::Step draw)
    {
        return new ScenePane(document.get(), geometry, std::move(initialize), std::move(draw));
    }

    /// Shows the window and waits for its first frames; checks the backend is the one asked for.
    void show()
    {
        window->setRenderingEnabled(true);
        ASSERT_TRUE(waitFor([this] { return window->isExposed() && swapped >= 2; }, 20000))
            << "no frame on the display";
        QRhi* rhi = RhiRenderer::rhiOf(window.get());
        ASSERT_NE(rhi, nullptr);
        const QRhi::Implementation expected = backend() == QStringLiteral("vulkan") ? QRhi::Vulkan : QRhi::OpenGLES2;
        ASSERT_EQ(rhi->backend(), expected);
    }

    RhiViewport* viewport() const { return window->rootObject()->findChild<RhiViewport*>(QStringLiteral("viewport")); }

    /// Renders a frame and reads it back.
    QImage grab() { return window->grabWindow().convertToFormat(QImage::Format_RGB32); }

    /// Saves the grab for the parent's comparison of the backends.
    static void save(const QImage& image)
    {
        ASSERT_TRUE(image.save(qEnvironmentVariable("LUMAREL_GPU_OUT") + QLatin1Char('/') + backend() +
                               QStringLiteral(".png")));
    }

    /// Runs the event loop until `done` holds or `timeoutMs` passed.
    template <typename Done>
    static bool waitFor(Done done, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    AppEngineStateTestSupport::EngineUnderTest engine;
    std::unique_ptr<RhiMdiParentWindow> window;
    FileSession* session = nullptr;
    SceneView view;
    std::unique_ptr<MultiRhiWindow> document;
    std::atomic<int> swapped{0};
};

/// Every pixel of `region` (window pixels) is within `tolerance` of `color` in each channel.
inline void expectRegion(const QImage& image, const QRect& region, QColor color, int tolerance = 2,
                         const char* what = "")
{
    int wrong = 0;
    QPoint first;
    QRgb seen = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - color.red()) > tolerance || std::abs(qGreen(p) - color.green()) > tolerance ||
                std::abs(qBlue(p) - color.blue()) > tolerance) {
                if (wrong++ == 0) {
                    first = QPoint(x, y);
                    seen = p;
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0) << what << ": " << wrong << " pixels of (" << region.left() << "," << region.top() << " "
                        << region.width() << "x" << region.height() << ") differ from (" << color.red() << ","
                        << color.green() << "," << color.blue() << "); first at " << first.x() << "," << first.y()
                        << " is (" << qRed(seen) << "," << qGreen(seen) << "," << qBlue(seen) << ")";
}

/// The window's clear colour beneath the panes (colour-table entry 69, Scale Background).
inline QColor sceneBackground()
{
    return QColor(0x46, 0x46, 0x46);
}
