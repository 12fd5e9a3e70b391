// The GPU window's per-frame overlay synchronisation: both pane slots with 16 waveform lane
// headers each, a read-out of two lines and an empty-video hint per slot, pushed into the QML
// models as the end of every frame does. Reports the time per frame (µs) and the model signals
// an unchanged frame emits (there should be none: QML re-reads nothing then).
#include "BenchEngineMain.h"

#include "Engine/audio/AppEngine.h"
#include "rhi/LaneHeaderModel.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/OverlayDataModel.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiMdiParentWindow.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int lanesPerSlot = 16;

void collectFrame(RhiMdiParentWindow& window, RhiChildWindow* pane)
{
    window.beginOverlayCollection();
    for (int slot = 0; slot < 2; ++slot) {
        for (int lane = 0; lane < lanesPerSlot; ++lane) {
            RhiMdiParentWindow::LaneHeader header;
            header.labelRect = QRect(QPoint(40, 20 + lane * 60), QPoint(899, 37 + lane * 60));
            header.badgeRect = QRect(QPoint(40, 20 + lane * 60), QPoint(119, 37 + lane * 60));
            header.hasLabel = true;
            header.hasBadge = lane == 0;
            header.channelLabel = 1 + lane % 2;
            header.fileName = QStringLiteral("take %1.wav").arg(lane / 2 + 1);
            header.isActive = lane < 2;
            header.hasOffset = lane >= 2;
            header.offsetText = QStringLiteral("%1.0 s").arg(lane);
            header.slot = slot;
            window.addLaneHeader(header);
        }
        window.addOverlayText(0, QPoint(10, 10), QStringLiteral("Cursor: 440.0 Hz"), pane, 0, slot);
        window.addOverlayText(0, QPoint(10, 30), QStringLiteral("A4 +0 cents"), pane, 0, slot);
        window.addOverlayText(2, QPoint(0, 0), QStringLiteral("No video"), pane, 0, slot);
    }
}

void BM_OverlaySyncFrame(benchmark::State& state)
{
    RhiMdiParentWindow window(nullptr);
    window.resize(1920, 1080);
    MultiRhiWindow document(&window, nullptr, nullptr);
    auto* pane = new RhiChildWindow(&document, 1);
    pane->setGeometry(QRect(QPoint(0, 0), QPoint(639, 359)));

    int emitted = 0;
    for (int slot = 0; slot < 2; ++slot) {
        QObject::connect(window.laneHeaderData(slot), &LaneHeaderModel::changed, [&] { ++emitted; });
        for (OverlayDataModel* model : {window.overlayData(slot), window.videoPlaceholderData(slot)}) {
            QObject::connect(model, &OverlayDataModel::textChanged, [&] { ++emitted; });
            QObject::connect(model, &OverlayDataModel::clipRectChanged, [&] { ++emitted; });
            QObject::connect(model, &OverlayDataModel::visibleChanged, [&] { ++emitted; });
        }
    }
    // The first frame fills the models; the measured frames change nothing.
    collectFrame(window, pane);
    window.synchronizeOverlayModels();
    emitted = 0;
    for (auto _ : state) {
        collectFrame(window, pane);
        window.synchronizeOverlayModels();
        window.synchronizePipOverlays();
        window.synchronizeVideoControls();
    }
    state.counters["model signals/unchanged frame"] =
        double(emitted) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["lane headers"] = 2 * lanesPerSlot;
}
BENCHMARK(BM_OverlaySyncFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchEngineMain::run(argc, argv);
}
