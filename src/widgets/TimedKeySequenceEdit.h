#pragma once
// TimedKeySequenceEdit: a QKeySequenceEdit whose recording of a key combination ends after the
// edit delay (EditDelays) instead of always after Qt's own second. The delay is read when the
// editor is made. Shorter delays end the recording through Qt's own end (the editor's timer
// event), so the key sequence, keySequenceChanged and editingFinished are those of a plain
// QKeySequenceEdit; Qt's second stays the longest end.
//
// Threads: GUI thread only.
#include <QKeySequenceEdit>
#include <QTimer>

class TimedKeySequenceEdit : public QKeySequenceEdit
{
    Q_OBJECT
public:
    explicit TimedKeySequenceEdit(QWidget* parent = nullptr);
    explicit TimedKeySequenceEdit(const QKeySequence& keySequence, QWidget* parent = nullptr);

    /// How long after the last key the recording ends, in ms.
    int endDelayMs() const { return endDelay; }

    /// Qt's own end of a recording, in ms.
    static constexpr int qtEndDelayMs = 1000;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    /// The id of Qt's pending end of the recording (a timer of this editor), 0 when none runs.
    int pendingQtEnd() const;
    void endRecording();

    int endDelay = qtEndDelayMs;
    QTimer endTimer;
};
