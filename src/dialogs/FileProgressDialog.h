#pragma once
// FileProgressDialog: the window-modal progress display of a long file operation (opening,
// saving, exporting, long edits). It is the operation's WaveViewLoadListener: it throttles the
// reports it gets, shows the operation's title, the file name, the current stage, the remaining
// time and a percentage whose precision grows while progress is slow, and turns the user's Cancel
// into a false answer of onLoadProgress and isLoadCanceled.
//
// Operation types: 0 opening (title "Opening file"), 1 saving and exporting ("Saving file"; built
// not cancelable it has neither Cancel nor close button), 4 the self-deleting "Edit file" dialog
// (no close button), 5 to 8 the titled kinds of the media tools; 2 and 3 set up nothing more.
//
// Timing (milliseconds since the current stage started): nothing visible happens during the first
// 1000; then at most one update per 250, and only when the shown percentage changed or 5000
// passed. Each accepted update processes pending events once, which is when Cancel is seen.
//
// Threads: GUI thread only. The file operations run the session's operation synchronously.
#include "Engine/filestore/WaveViewLoadListener.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <string>

class FileSession;
class QLabel;
class QProgressBar;
class QTimer;
namespace Options {
class AudioExportOptions;
class VideoExportOptions;
}

class FileProgressDialog : public QProgressDialog, public WaveViewLoadListener
{
    Q_OBJECT
public:
    /// Hidden until QProgressDialog's minimum duration (500 ms) or the forced show after 1000 ms.
    /// `cancelable` matters only for type 1.
    FileProgressDialog(int type, QWidget* parent, bool cancelable = true);
    ~FileProgressDialog() override;

    // ---- WaveViewLoadListener ----
    bool isLoadCanceled() override { return canceled; }
    void onLoadStartedId(int textId) override;
    /// A new stage: its title becomes the stage text, the cancel flag and the timer restart; with
    /// showZeroNow 0 is shown at once.
    void onLoadStarted(const QString& title, bool showZeroNow) override;
    /// percent done (any value, shown clamped to 0..100); false once the user cancelled.
    bool onLoadProgress(double percent) override;
    /// An extra line under the stage text, shown from the next refresh on.
    void setLoadText(const QString& text) override { loadText = text; }
    /// Accepts (success) or rejects the dialog. It stays hidden from then on, until a new stage
    /// starts.
    void onLoadFinished(bool success) override;

    void setOperationText(const QString& text, bool refresh);
    void resetCanceled() { canceled = false; }

    // ---- file operations: the session's operation with this dialog as its listener ----
    // `utf8Path` is the target (or source) path in UTF-8. Each answers the operation's result.
    bool openFile(FileSession* session, const char* utf8Path, const char* extraText);
    bool saveFile(FileSession* session, const char* utf8Path);
    /// The document as a project folder (FileSession::saveProject; `flag`: copy the source media).
    bool saveProject(FileSession* session, const char* utf8Path, bool flag);
    bool exportAudio(FileSession* session, const char* utf8Path, const Options::AudioExportOptions* options);
    bool exportHeardAudio(FileSession* session, const char* utf8Path, const Options::AudioExportOptions* options);
    bool exportVideo(FileSession* session, const char* utf8Path, const Options::VideoExportOptions* options);

    /// Decimals of the shown percentage (0 to 3; never shrinks).
    int percentDecimals() const { return decimals; }

    /// A show once the work has finished is ignored (see onLoadFinished).
    void setVisible(bool visible) override;

protected:
    /// Milliseconds since the current stage (or file operation) started.
    virtual qint64 elapsedMs() const { return timer.elapsed(); }

private:
    template <class Operation>
    bool runFileOperation(const char* utf8Path, Operation operation);
    void showFileName(const QString& path);
    void refresh(const QString& percentText, int remainingSeconds, double percent);
    void fitWidthTo(const QString& text);
    QString formatPercent(double percent) const;
    QString remainingText(int seconds) const;

    QString title;
    int type = 0;
    bool canceled = false;
    bool finished = false;
    QTimer* forcedShow = nullptr;
    QPointer<QLabel> label;
    QPointer<QProgressBar> bar;
    QString header;
    QString operationText;
    std::string secondsFormat;
    std::string minutesFormat;
    QString loadText;
    QElapsedTimer timer;
    double lastUpdateMs = 0.0;
    QString lastPercentText;
    double lastPercent = -1.0;
    int decimals = 0;
};
