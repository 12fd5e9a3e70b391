#pragma once
// IppStub: one-time start-up of the signal-processing back end. The engine's constructor calls
// init() before any analysis object exists; it logs, at the message level, which libraries carry
// out the vector operations and the FFTs (plain loops; FFTW and its version).
//
// Threads: main thread, once; later calls return at once (the done flag is not locked).

class IppStub
{
public:
    /// Never fails; only logs.
    static void init();
};
