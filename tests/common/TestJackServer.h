#pragma once
// The JACK server the test services start is named in LUMAREL_TEST_JACK_SERVER, not in
// JACK_DEFAULT_SERVER: every program that probes audio devices (RtAudio, PortAudio) would otherwise
// connect to it, and one stuck client there stalls them all. A test that needs the server calls
// this first, before it makes any JACK client; it points this test process's JACK clients at the
// server.
//
// The tests take turns on the server: JACK's client library (1.9.21) can crash a process that
// removes a port of its own while processes of other clients of the same server add and remove
// theirs (seen with RtMidi alone: an input port closed while other processes open and close
// clients). The first call waits for the lock file the services name in LUMAREL_TEST_JACK_LOCK and
// holds it until the process ends, so one test process at a time uses the server.
#include <QByteArray>
#include <QtGlobal>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

inline bool useTestJackServer()
{
    const QByteArray name = qgetenv("LUMAREL_TEST_JACK_SERVER");
    if (name.isEmpty())
        return false;
    static const int lock = [] {
        const QByteArray path = qgetenv("LUMAREL_TEST_JACK_LOCK");
        if (path.isEmpty())
            return -1;
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0)
            while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
            }
        return fd; // closed, and so released, when the process ends
    }();
    (void)lock;
    qputenv("JACK_DEFAULT_SERVER", name);
    return true;
}
