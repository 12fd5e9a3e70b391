#pragma once
// QuitSignalHandler: turns SIGTERM and SIGINT into an orderly end of the program. The first signal
// is handed to the main thread's event loop, where quitRequested is emitted, so the program can end
// the way closing its window does (settings saved, records closed, exit code 0). A second signal
// while the first is still being handled ends the process at once, with the signal's default
// action, so a program stuck in its shutdown can always be stopped.
//
// How: the signal handler only writes one byte into a pipe (async-signal-safe); a QSocketNotifier
// on the pipe's read end runs on the thread that created the handler.
//
// One instance at a time (the handler state is process-wide). Construction installs the handlers
// for SIGTERM and SIGINT (a signal ignored at start, as nohup does for SIGINT, stays ignored);
// destruction restores the previous dispositions.
//
// Threads: construct, use and destroy on the main thread, after the application object exists
// and before its event loop runs. The signal handler itself may run on any thread.

#include <QObject>

class QSocketNotifier;

class QuitSignalHandler : public QObject
{
    Q_OBJECT
public:
    explicit QuitSignalHandler(QObject* parent = nullptr);
    ~QuitSignalHandler() override;

    QuitSignalHandler(const QuitSignalHandler&) = delete;
    QuitSignalHandler& operator=(const QuitSignalHandler&) = delete;

    /// False when the pipe or the handlers could not be set up (the signals then keep their
    /// previous behaviour).
    bool isInstalled() const { return m_installed; }
    /// The first quit signal received so far (SIGTERM or SIGINT), 0 when none. Also true for a
    /// signal whose notification has not reached the event loop yet, so code that runs before
    /// the event loop can see it.
    static int receivedSignal();
    /// For the start-up, just before the event loop would run: whether a quit signal has come.
    /// When it has, it is logged as the event loop would log it, and the event loop will not
    /// emit quitRequested for it: the caller skips the loop and ends the program.
    bool takeSignalBeforeEventLoop();

signals:
    /// Emitted once, on the main thread, for the first SIGTERM or SIGINT.
    void quitRequested(int signalNumber);

private:
    void onReadable();
    /// Drains the pipe, stops the notifier and logs the first signal (once); returns its number.
    int acknowledge();

    QSocketNotifier* m_notifier = nullptr;
    bool m_installed = false;
    bool m_acknowledged = false;
};
