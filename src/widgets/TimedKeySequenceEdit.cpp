#include "widgets/TimedKeySequenceEdit.h"

#include "widgets/EditDelays.h"

#include <QAbstractEventDispatcher>
#include <QKeyEvent>
#include <QTimerEvent>

#include <algorithm>

TimedKeySequenceEdit::TimedKeySequenceEdit(QWidget* parent) : TimedKeySequenceEdit(QKeySequence(), parent) {}

TimedKeySequenceEdit::TimedKeySequenceEdit(const QKeySequence& keySequence, QWidget* parent)
    : QKeySequenceEdit(keySequence, parent), endDelay(std::min(EditDelays::scaled(qtEndDelayMs), qtEndDelayMs))
{
    endTimer.setSingleShot(true);
    connect(&endTimer, &QTimer::timeout, this, &TimedKeySequenceEdit::endRecording);
}

void TimedKeySequenceEdit::keyReleaseEvent(QKeyEvent* event)
{
    QKeySequenceEdit::keyReleaseEvent(event);
    // Qt (re)starts its end after the release of the last key pressed; a shorter delay ends the
    // recording first.
    if (endDelay >= qtEndDelayMs || pendingQtEnd() == 0)
        return;
    if (endDelay == 0)
        endRecording();
    else
        endTimer.start(endDelay);
}

int TimedKeySequenceEdit::pendingQtEnd() const
{
    const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread());
    if (dispatcher == nullptr)
        return 0;
    for (const QAbstractEventDispatcher::TimerInfo& timer : dispatcher->registeredTimers(const_cast<TimedKeySequenceEdit*>(this)))
        if (timer.interval == qtEndDelayMs)
            return timer.timerId;
    return 0;
}

void TimedKeySequenceEdit::endRecording()
{
    endTimer.stop();
    if (const int id = pendingQtEnd(); id != 0) {
        QTimerEvent end(id);
        timerEvent(&end);
    }
}
