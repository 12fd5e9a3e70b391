#pragma once
// A take through the real program on the test display: its main window found, hotkeys given until
// the program's state (ProgramState, read on the private bus the start makes) shows their effect,
// a sine tone played into a sound server's sink (the program's microphone hears it), and the take
// read back from the program's recording file.
//
// The tone is played from the server's sample cache, not streamed: a streaming client that the
// loaded machine runs late leaves gaps the server fills with silence.
#include "DocumentHistory.h"
#include "ProgramEndToEndSound.h"
#include "ProgramRun.h"
#include "TakeKeys.h"
#include "X11Keys.h"
#include "X11Windows.h"
#include "common/ToneFrequency.h"

#include "common/TestWav.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

#include <cmath>
#include <optional>
#include <vector>

class ProgramTake
{
public:
    /// The rate of the tone played into the server.
    static constexpr int rate = 48000;

    explicit ProgramTake(ProgramRun& run) : m_run(run) {}

    /// Starts the program on the display and waits for its window and its new recording's
    /// document, or with `document` for that file opened in it, as the program's state shows them;
    /// null when they do not come.
    QProcess* start(const QString& document = QString())
    {
        ProgramState& state = m_run.state(); // before the start: the program's bus
        QProcess& program = m_run.start(document.isEmpty() ? QStringList() : QStringList{document}, true);
        auto owns = [&](long pid) { return m_run.ownsPid(pid); };
        std::optional<xcb_window_t> found;
        // A program that ended shows no window: the wait stops then (diagnostics() says how).
        ProgramRun::waitUntil(
            [&] { return (found = m_x.findViewable(QStringLiteral("Lumarel"), owns)).has_value() || m_run.ended(); },
            90000);
        if (!found)
            return nullptr;
        m_window = *found;
        const QString name = QFileInfo(document).fileName();
        const bool shown = state.waitFor(
            [&](const ProgramState::Snapshot& s) {
                if (m_run.ended())
                    return true;
                for (const ProgramState::Document& d : s.documents)
                    if (name.isEmpty() || d.name.startsWith(name))
                        return true;
                return false;
            },
            90000, QStringLiteral("the take's document"));
        return shown && !m_run.ended() ? &program : nullptr;
    }

    /// The document the take records into (the one shown whose name starts with `name`, the
    /// first one without), from a snapshot; null when none is shown.
    static const ProgramState::Document* document(const ProgramState::Snapshot& s, const QString& name = QString())
    {
        for (const ProgramState::Document& d : s.documents)
            if (name.isEmpty() || d.name.startsWith(name))
                return &d;
        return nullptr;
    }
    /// Whether a take records into a document shown (its "recording" fact).
    static bool recording(const ProgramState::Snapshot& s) { return TakeKeys::running(s); }

    /// `key` given until the program's state shows a take recording (`recording` true) or none.
    bool pressUntilRecording(const QString& key, bool recording)
    {
        return TakeKeys::pressUntil(m_run.state(), m_keys, m_window, key, recording);
    }
    /// The record key until a take records.
    bool record() { return pressUntilRecording(QStringLiteral("r"), true); }
    /// The stop key until the take has ended.
    bool stop() { return pressUntilRecording(QStringLiteral("shift+space"), false); }
    /// Waits until no take records any more (it ended by itself); false when one still does after
    /// `ms`.
    bool ended(int ms)
    {
        return m_run.state().waitFor([](const ProgramState::Snapshot& s) { return !ProgramTake::recording(s); }, ms,
                                     QStringLiteral("take ended"));
    }

    /// Waits until the take's document is `seconds` long as the program reads out its length:
    /// what is played or sung into it takes its own time.
    bool reaches(double seconds)
    {
        return m_run.state().waitFor(
            [&](const ProgramState::Snapshot& s) {
                return s.documents.size() == 1 &&
                       s.documents.front().facts.number(QStringLiteral("duration")) >= seconds;
            },
            int(seconds * 1000) + 30000, QStringLiteral("take-length"));
    }

    /// Waits until the stopped take is kept: the document's last step is the take itself. False
    /// when it is not after `ms`.
    bool kept(int ms)
    {
        return m_run.state().waitFor(
            [](const ProgramState::Snapshot& s) {
                for (const ProgramState::Document& d : s.documents)
                    if (DocumentHistory::names(d.facts.text(QStringLiteral("undo")), QStringLiteral("Record take")))
                        return true;
                return false;
            },
            ms, QStringLiteral("take kept"));
    }

    /// `seconds` of a sine at `frequency` played into `sink` of the server PULSE_SERVER names.
    static bool playTone(const QString& sink, double frequency, double seconds)
    {
        const QString path = TestEnv::makeTempDir(QStringLiteral("tone")) + QStringLiteral("/tone.wav");
        if (!TestWav::write(path, {.rate = rate, .format = SF_FORMAT_WAV | SF_FORMAT_FLOAT}, int(seconds * rate),
                            [frequency](int i, int) {
                                return static_cast<float>(0.5 * std::sin(2.0 * M_PI * frequency * double(i) / rate));
                            }))
            return false;
        const QString name = QStringLiteral("program-take-tone");
        return pactl({QStringLiteral("upload-sample"), path, name}) &&
               pactl({QStringLiteral("play-sample"), name, sink});
    }

    /// Waits until the server has played the tone playTone started to its end (it no longer
    /// plays it): the microphone has heard all of it. False when it still plays after `ms`.
    static bool tonePlayed(int ms)
    {
        return ProgramRun::waitUntil(
            [] {
                QProcess process;
                process.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
                return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
                       process.exitCode() == 0 &&
                       !process.readAllStandardOutput().contains("media.name = \"program-take-tone\"");
            },
            ms);
    }

    /// A take of the sound file `wav` played into `sink` (from the server's sample cache, so that a
    /// loaded machine leaves no gaps in it): the recording started, the file played, `ms` waited,
    /// the recording stopped and kept, and the whole take shown in the window (the view's key 4,
    /// as a singer looks at a take). False when a step did not take effect.
    bool recordPlayed(const QString& sink, const QString& wav, int ms)
    {
        const QString name = QStringLiteral("program-take-played");
        const qint64 before = cacheBytes();
        if (!record() || !pactl({QStringLiteral("upload-sample"), wav, name}))
            return false;
        // The take runs before the device delivers; on a loaded machine the first half second of
        // the file would be lost. The file plays once the take grows on disk.
        ProgramRun::waitUntil([&] { return cacheBytes() > before + 32768; }, 20000);
        if (!pactl({QStringLiteral("play-sample"), name, sink}))
            return false;
        QThread::msleep(static_cast<unsigned long>(ms));
        if (!stop() || !kept(30000))
            return false;
        return m_keys.focus(m_window) && m_keys.press(m_window, QStringLiteral("4"));
    }

    /// The bytes of the program's own files in its cache folder, where its takes are written (as
    /// hidden files). The rest of the cache folder holds other programs' caches, such as compiled
    /// shaders, which grow as the window first draws something new.
    qint64 cacheBytes() const
    {
        qint64 bytes = 0;
        QDirIterator files(m_run.root() + QStringLiteral("/cache/lumarel"), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            bytes += QFileInfo(files.next()).size();
        return bytes;
    }

    /// The program's take: the longest sound file in its cache folder (mono, as the microphone).
    std::optional<ProgramEndToEndSound::Samples> take() const
    {
        return ProgramEndToEndSound::longestSoundFileIn(m_run.root() + QStringLiteral("/cache"));
    }

    /// Seconds of a mono take in which `frequency` stands out: 100 ms blocks whose energy there is
    /// a hundred times that half an octave away. The program records at its device's rate.
    static double secondsOfTone(const ProgramEndToEndSound::Samples& take, double frequency)
    {
        const std::vector<float>& samples = take.values;
        const double rate = take.rate > 0 ? take.rate : ProgramTake::rate;
        const size_t block = size_t(rate / 10);
        int blocks = 0;
        for (size_t start = 0; start + block <= samples.size(); start += block) {
            const std::vector<float> part(samples.begin() + long(start), samples.begin() + long(start + block));
            const double at = ToneFrequency::power(part, 0, 1, frequency, rate);
            const double beside = ToneFrequency::power(part, 0, 1, frequency * std::sqrt(2.0), rate) + 1e-12;
            blocks += at > 100.0 * beside && at > 1e-3 ? 1 : 0;
        }
        return blocks * 0.1;
    }

    X11Windows& display() { return m_x; }
    xcb_window_t window() const { return m_window; }

    static bool pactl(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral("pactl"), arguments);
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

private:
    ProgramRun& m_run;
    X11Windows m_x;
    X11Keys m_keys;
    xcb_window_t m_window = 0;
};
