#pragma once
// The JACK server the test services start is named in LUMAREL_TEST_JACK_SERVER, not in
// JACK_DEFAULT_SERVER: every program that probes audio devices (RtAudio, PortAudio) would otherwise
// connect to it, and one stuck client there stalls them all. A test that needs the server calls
// this first; it points this test process's JACK clients at the server.
#include <QByteArray>
#include <QtGlobal>

inline bool useTestJackServer()
{
    const QByteArray name = qgetenv("LUMAREL_TEST_JACK_SERVER");
    if (name.isEmpty())
        return false;
    qputenv("JACK_DEFAULT_SERVER", name);
    return true;
}
