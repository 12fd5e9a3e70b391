// One selection drag in the spectrogram, as the program gets it: a document view with a 20-second
// sung tone on the GPU window (offscreen, never shown), the engine in its waiting state, a press on
// the spectrogram, then pointer moves sent to the GPU window, back and forth over the middle half
// of the pane, and the release. Each move takes the whole road: the window's grab, the document
// view's state, the pane's state machine, the selection into the document's time model and the
// view update pass that tells the document's panes.
//
// Prints the moves, the processor time (user + system, getrusage), moves per processor second,
// the wall time and the process's peak resident memory on one line.
//
//   lumarel_drag_bench [moves]          (default 20000)
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*dragMoves*' lumarel_drag_bench 2000
//     gives the instructions of the moves alone (divide Ir by the moves).
#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiMdiParentWindow.h"
#include "views/document/TarveloView.h"
#include "views/frequency/FrequencyView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int sampleRate = 48000;
constexpr int seconds = 20;

void put16(QByteArray& out, int v)
{
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

void put32(QByteArray& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xff));
}

/// 220 Hz with falling harmonics and a slow vibrato, 16-bit mono.
bool writeTone(const QString& path)
{
    const int frames = sampleRate * seconds;
    QByteArray wav;
    wav.append("RIFF");
    put32(wav, std::uint32_t(36 + 2 * frames));
    wav.append("WAVEfmt ");
    put32(wav, 16);
    put16(wav, 1);
    put16(wav, 1);
    put32(wav, sampleRate);
    put32(wav, 2 * sampleRate);
    put16(wav, 2);
    put16(wav, 16);
    wav.append("data");
    put32(wav, std::uint32_t(2 * frames));
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / sampleRate;
        const double phase = 2.0 * M_PI * 220.0 * t + 2.0 * std::sin(2.0 * M_PI * 5.0 * t);
        double v = 0.0;
        for (int h = 1; h <= 8; ++h)
            v += std::sin(h * phase) / (h * h);
        put16(wav, int(std::lrint(12000.0 * v)));
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

long peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void send(QWindow* window, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

/// The timed part: `moves` pointer moves with the button held, back and forth along `path`.
__attribute__((noinline)) void dragMoves(QWindow* window, const std::vector<QPoint>& path, int moves)
{
    const int n = int(path.size());
    for (int i = 0; i < moves; ++i) {
        const int k = i % (2 * n - 2);
        send(window, QEvent::MouseMove, path[std::size_t(k < n ? k : 2 * n - 2 - k)], Qt::LeftButton);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int moves = argc > 1 ? std::max(10, std::atoi(argv[1])) : 20000;
    QTemporaryDir home;
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    AppEngine engine(false, true);
    engine.AppEngineWithMarkerDB(false, nullptr);
    engine.getImplementation()->switchToState(0);
    Options::SkarnelOptions& options = engine.getOptions();
    options.analyzerDisplayMode = 3; // spectrogram and spectrum
    options.lockSelection2 = false;  // a press in the spectrogram starts a selection

    const QString path = home.path() + QStringLiteral("/tone.wav");
    if (!writeTone(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    int status = 0;
    {
        auto window = std::make_unique<RhiMdiParentWindow>(&engine.getPaneLayout());
        window->resize(1200, 800);
        auto view = std::make_unique<TarveloView>(nullptr, nullptr);
        FileSession* session = view->session();
        if (session == nullptr || !session->openFile(path.toStdString(), nullptr, std::string())) {
            std::fprintf(stderr, "could not open the tone\n");
            return 1;
        }
        engine.getPaneLayout().addItem(session->getSessionId());
        // The pane layout as the window's synchronisation would place the one document.
        session->setUICursorState(QRect(0, 0, 1199, 799), true, true, 0);
        RhiChildWindow* spectrogram = view->primaryAnalyzer();
        if (spectrogram == nullptr) {
            std::fprintf(stderr, "no spectrogram pane\n");
            return 1;
        }
        const QRect g = spectrogram->geometry();
        std::vector<QPoint> along;
        for (int x = g.left() + g.width() / 4; x <= g.left() + 3 * g.width() / 4; x += 3)
            along.emplace_back(x, g.top() + g.height() / 2);

        send(window.get(), QEvent::MouseMove, along.front(), Qt::NoButton);
        send(window.get(), QEvent::MouseButtonPress, along.front(), Qt::LeftButton);
        dragMoves(window.get(), along, 50); // the drag starts; the first moves build what stays
        QCoreApplication::processEvents();

        QElapsedTimer wall;
        const double cpu0 = cpuSeconds();
        wall.start();
        dragMoves(window.get(), along, moves);
        const double cpu = cpuSeconds() - cpu0;
        const double wallSeconds = double(wall.nsecsElapsed()) * 1e-9;
        send(window.get(), QEvent::MouseButtonRelease, along.back(), Qt::NoButton);
        QCoreApplication::processEvents();

        const FrameRange s = session->getViewData().timeSelection.getSelection();
        if (s.isEmpty()) {
            std::fprintf(stderr, "the drag selected nothing\n");
            status = 1;
        }
        std::printf("moves %d  cpu %.3f s  moves/cpu-s %.0f  us/move %.2f  wall %.3f s  max-rss %ld KiB  "
                    "selection %d..%d\n",
                    moves, cpu, cpu > 0.0 ? moves / cpu : 0.0, cpu * 1e6 / moves, wallSeconds, peakRssKiB(),
                    s.start, s.end);
        view.reset();
        window.reset();
        engine.closeFileSession(session);
    }
    engine.deleteImplementation();
    return status;
}
