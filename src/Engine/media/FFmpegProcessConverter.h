#pragma once
// FFmpegProcessConverter: every run of the outside programs "ffmpeg" and "ffprobe".
//
// Finding the tools (toolPath): the program's own tools folder (ffmpegToolFolder(), the
// executable's folder in the installed program) first, then the system's binaries folder
// (ffmpegSystemToolFolder(), "/usr/bin"). No search path and no user setting is consulted.
// Programs are started from an argument list, never through a shell; ffmpeg gets "-nostdin" as its
// first argument and the tools read their standard input from the null device (versionText's
// "-version" run excepted). Input paths reach the tools as absolute
// paths, so no file name is taken for an option or a protocol. Every tool run ends with the
// program (ChildProcessDeath), also when the program is killed or crashes.
//
// Three ways of running a tool:
// - probe runs (ffprobe, the version report): wait at most probeTimeoutMs, then read the output;
// - monitored runs (convertAudioFile, addAudioTrack): a converter object owns the process, hands
//   ffmpeg's progress to a WaveViewLoadListener and takes its cancellation. The calling thread
//   blocks in the process's own waits (no busy loop) and processes its events between them, so
//   the user interface stays alive. The run ends when the tool ends, the user cancels, or the
//   tool writes nothing for stallTimeoutMs;
// - crop detection: started and not waited for; the result arrives through the calling thread's
//   event loop.
// A tool that does not start, is killed by a signal, times out or exits with a non-zero code is a
// failure of the operation. Outputs are written under a private folder beside the target and
// renamed over it only on success, so a failed or cancelled run never touches an existing target.
//
// Units: durations and times in seconds, percentages 0 to 100, bit rates in kbit/s unless named.
// Threads: the static operations run on any thread and block it (crop detection excepted, which
// needs an event loop on its thread); a converter object belongs to the thread of its run.
// Failures are reported through the results and the log, never through messages to the user.

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <set>

class QProcess;
class WaveViewLoadListener;

class FFmpegProcessConverter : public QObject
{
    Q_OBJECT

public:
    /// How long versionText waits for the tool to start and to finish, in milliseconds.
    static constexpr int versionTimeoutMs = 5000;
    /// Longest wait of a probe run and of the version report, in milliseconds (30000).
    static std::atomic<int> probeTimeoutMs;
    /// A monitored run or crop detection whose tool writes nothing for this long (milliseconds) is
    /// stopped and fails (300000). ffmpeg reports progress about twice a second.
    static std::atomic<int> stallTimeoutMs;

    // --- tools -----------------------------------------------------------------------------

    /// The ffmpeg that versionText starts: toolPath(false), or when that finds none, the path in the
    /// tools folder (the system folder when no tools folder is set) that was looked at.
    static QString programPath();
    /// Runs "ffmpeg -version" and returns the first line of its standard output; an error text
    /// beginning with "ffmpeg " and naming the program when it is missing, does not start, does
    /// not finish within versionTimeoutMs, or prints nothing.
    static QString versionText();

    /// Absolute path of ffprobe (probe true) or ffmpeg (false), from the tools folder or the
    /// system folder; empty when neither holds the file.
    static QString toolPath(bool probe);
    /// A file path as the tools get it: absolute, so that no file name is ever read as an option
    /// ("-x.wav", "-") or as one of ffmpeg's protocol prefixes ("pipe:", "concat:").
    static QString toolInputPath(const QString& path);
    /// The ffmpeg report for the start-up log: the quoted path and a line break, then ffmpeg's
    /// banner (standard error of a run without work) and a line break. "ERROR: could not find
    /// ffmpeg exe" when the tool is missing; "ERROR: ffmpeg failed to start: <reason>" and a line
    /// break appended when it does not start or does not end within probeTimeoutMs.
    static QString versionReport();

    /// A converter for one monitored run. `listener` (may be null, not owned) receives the
    /// progress; `duration` (seconds) is the length progress is measured against, 0 for none.
    FFmpegProcessConverter(WaveViewLoadListener* listener, double duration);
    ~FFmpegProcessConverter() override;

    /// Takes one chunk of ffmpeg's "-progress" output (key=value lines). Every complete line
    /// beginning with "out_time_ms" gives the microseconds written; a rise of the rounded
    /// percentage of `duration` reaches the listener with the unrounded percentage, clamped to
    /// 0..100. A line cut between chunks is completed by the next chunk.
    void takeProgressOutput(const QByteArray& chunk);

    // --- probing (ffprobe, one probe run each) ---------------------------------------------

    /// The format's duration and the first video stream's presence and size. `duration` is set
    /// to 0 and `hasVideo` to false first; width and height are written only when found.
    /// True when ffprobe answered with a JSON object.
    static bool probeVideo(const QString& path, double& duration, bool& hasVideo, int& width, int& height);
    /// The media cache's name for probeVideo.
    static bool probeMediaInfo(const QString& path, double& duration, bool& hasVideo, int& width, int& height)
    {
        return probeVideo(path, duration, hasVideo, width, height);
    }
    /// probeVideo with only the duration kept.
    static bool probeDuration(const QString& path, double& duration);
    /// The first audio stream's sample rate (Hz), channel count and bits per sample (0 when not
    /// told); all 0 first. True when the rate or the channel count is above 0.
    static bool probeAudioStream(const QString& path, int& sampleRate, int& channels, int& bitsPerSample);
    /// The length of the only audio stream in its sample frames as a file of the MP4 family
    /// (QuickTime, MP4, M4A, 3GP) declares it (its edit list leaves out the encoder's delay and
    /// padding), when the file counts that stream's time in its own sample frames (time base
    /// 1/sample rate). False, `frames` 0, for other containers, files with several audio streams,
    /// other time bases, or when the file does not say.
    static bool probeDeclaredAudioFrames(const QString& path, qint64& frames);
    /// The audio-file property reader's name for probeAudioStream.
    static bool probeAudioInfo(const QString& path, int& sampleRate, int& channels, int& bitsPerSample)
    {
        return probeAudioStream(path, sampleRate, channels, bitsPerSample);
    }
    /// ffprobe's key=value report of the container and the first video stream, trimmed; empty on
    /// failure.
    static QString videoStreamReport(const QString& path);
    /// A translated multi-line summary of the container and its streams (video streams only with
    /// `includeVideo`) for display; empty on failure.
    static QString mediaInfoText(const QString& path, bool includeVideo);
    /// The clockwise turn (0, 90, 180 or 270 degrees) that shows the first video stream upright,
    /// from its display matrix or its "rotate" tag. False, `degrees` untouched, when neither says.
    static bool probeRotation(const QString& path, double& degrees);

    // --- audio conversion (monitored ffmpeg run) -------------------------------------------

    /// Converts the media file `input` into `output` (format from the output's extension, steered
    /// by `extraArguments`, which are placed right after the input). `duration` is the input's
    /// length in seconds for progress (0 or less: unknown). True when ffmpeg ended with exit code
    /// 0 and the output replaced the target; on false an existing `output` is left as it was.
    static bool convertAudioFile(const QString& input, const QString& output, WaveViewLoadListener* listener,
                                 const QStringList& extraArguments, double duration);
    /// The MP3 quality option as one text "<option> <value>": "-q:a <quality - 1>", or
    /// "-b:a 320k" for quality 0.
    static QString mp3QualityArgument(int quality);

    // --- video operations --------------------------------------------------------------------

    /// Writes `output`: the video stream of `videoPath` copied, the audio of `audioPath` encoded
    /// with `audioCodec` (an ffmpeg codec name) at `bitRateKbps` (0 or less: the codec's choice).
    /// `duration` (seconds) measures the progress; 0 probes the video for it. True when ffmpeg
    /// ended with exit code 0; on false nothing is left at `output` that was not there before.
    static bool addAudioTrack(const QString& videoPath, const QString& audioPath, const QString& audioCodec,
                              const QString& output, WaveViewLoadListener* listener, int bitRateKbps,
                              double duration);
    /// addAudioTrack with the codec "aac".
    static bool addAudioTrack(const QString& videoPath, const QString& audioPath, const QString& output,
                              WaveViewLoadListener* listener, int bitRateKbps, double duration);
    /// addAudioTrack with the codec's own bit rate and a probed duration.
    static bool addAudioTrack(const QString& videoPath, const QString& audioPath, const QString& output,
                              const QString& audioCodec, WaveViewLoadListener* listener);

    /// Runs ffmpeg's crop detection (`limit`, `rounding`; rounding below 3 becomes 2) over the
    /// first `maxSeconds` of the video (0 or less: all of it) without waiting. `callback` is
    /// called once on this thread: with the picture rectangle without black borders, or with an
    /// invalid QRect when the tool or file is missing (before this returns), the tool fails, or
    /// it finds no borders to report.
    static void detectCrop(const QString& path, std::function<void(QRect)> callback, int limit, int rounding,
                           double maxSeconds);

    /// Inserts the extensions (lower case, without dot) of the files offered for import through
    /// ffmpeg into `extensions`.
    static void addImportableExtensions(std::set<QString>& extensions);
    /// The file store's name for addImportableExtensions.
    static void addSupportedSuffixes(std::set<QString>& extensions) { addImportableExtensions(extensions); }

private:
    // How a monitored run ended.
    enum class RunEnd { Succeeded, Failed, Cancelled };

    // Reads the process's standard output into takeProgressOutput.
    void onStandardOutput();
    // Starts `program` with `arguments` and waits for its end, pumping this thread's events,
    // checking the listener's cancellation and the stall limit. `onStandardError` (may be empty)
    // runs whenever standard error has data; without it standard error is discarded.
    RunEnd runMonitored(const QString& program, const QStringList& arguments,
                        const std::function<void()>& onStandardError);

    QProcess* process;              ///< owned as a child of this object
    WaveViewLoadListener* listener; ///< not owned, may be null
    double duration;                ///< seconds; 0 switches progress off
    int lastPercent = 0;            ///< last rounded percentage handed out
    QByteArray pendingLine;         ///< start of a progress line whose end has not arrived yet

};
