#pragma once
// RhiViewport: the full-window Qt Quick item (QML type "RhiViewport" 1.0, module "RhiViewport")
// that hooks the GPU window's render loop. It paints no scene-graph node: its RhiRenderer draws
// the frame's drawables in the window's main render pass, beneath the QML content.
//
// It also notices the loss of the graphics device and drives the recovery: while the device is
// lost nothing asks for frames, so the recovery pump forces continuous updates (the scene's
// FrameAnimation follows `enableContinuousUpdates`) and counts 250 ms ticks until a
// synchronisation finds a device again; then it keeps frames coming for 12 more ticks while the
// drawables are rebuilt. It gives up after 120 ticks of lost device. A display change starts the
// same 12-tick settling as a probe, so that a device that goes away with a display is noticed.
//
// Threads: the item, its properties, the timer and the pump live on the main thread. sync and
// cleanup run on the render thread while the main thread is blocked; what they ask of the main
// thread (pump start, restore) is queued. The device-lost flag is the only field both threads use
// outside the blocked synchronisation (atomic).
#include <QQuickItem>
#include <QTimer>

#include <atomic>
#include <vector>

class QQuickWindow;
class RhiRenderer;

class RhiViewport : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool enableContinuousUpdates READ enableContinuousUpdates WRITE setEnableContinuousUpdates NOTIFY
                   enableContinuousUpdatesChanged)
    Q_PROPERTY(int frameCount READ frameCount WRITE setFrameCount NOTIFY frameCountChanged)

public:
    /// Interval of the recovery timer (ms), ticks of lost device before giving up, ticks of
    /// settling after the device came back or during a display probe.
    static constexpr int recoveryIntervalMs = 250;
    static constexpr int maxRecoveryAttempts = 120;
    static constexpr int settleTicks = 12;

    /// Every constructed viewport (main thread).
    static std::vector<RhiViewport*> s_viewports;

    explicit RhiViewport(QQuickItem* parent = nullptr);
    ~RhiViewport() override;

    /// Registers the QML type "RhiViewport" 1.0 under the name "RhiViewport" (also making
    /// "RhiViewport*" and "QQmlListProperty<RhiViewport>" known as meta types), once per process.
    /// Returns the QML type id.
    static int registerQmlType();
    /// Sets the default surface format the GPU window needs (OpenGL 3.3 core: at the 2.0 default,
    /// QRhi's OpenGL backend reports no instancing and the sinks' instanced draws stay blank).
    /// Call before the application object exists.
    static void setDefaultSurfaceFormat();

    /// True while the requested or the forced flag is set.
    bool enableContinuousUpdates() const { return m_requested || m_forced; }
    void setEnableContinuousUpdates(bool enable);
    int frameCount() const { return m_frameCount; }
    void setFrameCount(int count);

    void connectToWindow(QQuickWindow* window);

    // ---- render thread ----
    void sync();
    void cleanup();

    // ---- main thread: recovery pump and display-change probe ----
    void startRecoveryPump();
    void onDeviceRestored();
    void finishRecoveryPump();
    void onRecoveryTick();
    void probeDisplayChange();
    static void probeAllDisplayChanges();

    bool isDeviceLost() const { return m_deviceLost.load(); }
    bool isRecoveryTimerRunning() const { return m_recoveryTimer.isActive(); }
    int recoveryAttempts() const { return m_attempts; }
    int remainingSettleTicks() const { return m_settleTicks; }

signals:
    void enableContinuousUpdatesChanged();
    void frameCountChanged();

protected:
    void componentComplete() override;
    void releaseResources() override;

private:
    void forceContinuousUpdates();
    void releaseForce();
    void requestWindowUpdate();
    void scheduleRendererCleanup();

    bool m_requested = false;
    bool m_forced = false;
    int m_frameCount = 0;
    RhiRenderer* m_renderer = nullptr;
    std::atomic<bool> m_deviceLost{false};
    QTimer m_recoveryTimer;
    int m_attempts = 0;
    int m_settleTicks = 0;
};
