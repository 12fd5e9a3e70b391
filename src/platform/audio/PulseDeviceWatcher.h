#pragma once
// PulseDeviceWatcher: the PulseAudio server's events as device changes. It runs
// `pactl subscribe` (an argument list, no shell) and reports each line that announces a new or
// removed sink, source or card, or a change of the server (its default devices). Without pactl or
// a server it logs once and reports nothing. On Linux pactl ends with the program, also when the
// program is killed.
//
// Threads: main thread; the process's output is read on the event loop.

#include "platform/audio/AudioDeviceWatcher.h"

#include <QProcess>

class PulseDeviceWatcher : public AudioDeviceWatcher
{
public:
    PulseDeviceWatcher();
    ~PulseDeviceWatcher() override;

    /// Whether a line of `pactl subscribe` announces a device change.
    static bool isDeviceEvent(const QByteArray& line);

private:
    void readLines();

    QProcess process;
    QByteArray partial;
};
