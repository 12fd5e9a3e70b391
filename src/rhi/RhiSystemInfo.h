#pragma once
// The one-time description of the graphics device and the swap chain in the log, written by the
// first renderer synchronisation of the process.
//
// logRhiInfo: backend, driver, the 48 QRhi features, 15 resource limits, 14 texture formats,
// coordinate conventions, sample counts, uniform-buffer alignment, memory statistics and the Qt
// version, as one Message-level text. Qt 6.4's QRhi knows features 1 to 35 and limits 1 to 14 and
// has no pipeline-creation timing: the later features are written as " no" (never asked, since
// 6.4's backends cannot answer them), the later limit and the timing as "n/a".
// logSwapchainInfo: the requested surface format and the swap chain Qt Quick made.
//
// Threads: render thread (during the synchronisation).
#include <QString>

class QQuickWindow;
class QRhi;

class RhiSystemInfo
{
public:
    /// Logs rhiInfoText at the Message level; with a null QRhi logs at the Error level
    /// "no valid QRhi instance available for SystemInfo::logRhiInfo".
    static void logRhiInfo(QRhi* rhi);
    /// Logs swapchainInfoText at the Message level; nothing for a null window.
    static void logSwapchainInfo(QQuickWindow* window);

    static QString rhiInfoText(QRhi* rhi);
    static QString swapchainInfoText(QQuickWindow* window);
};
