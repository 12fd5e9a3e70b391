#pragma once
// StatusbarHost: the main window's status-bar readout of the pane under the pointer (time,
// frequency, note and level), reached through a process-wide pointer that the main window sets
// while it exists (null before and after, and in programs without one: callers skip the readout).
//
// Threads: main thread.

class StatusbarSource;

class StatusbarHost
{
public:
    /// The registered host, or null.
    static StatusbarHost* instance();
    /// Registers `host` (null to unregister).
    static void setInstance(StatusbarHost* host);

    /// Lets `source` fill its hover record and shows the record's non-empty texts; does nothing
    /// while the readout is switched off.
    virtual void showReadout(StatusbarSource* source) = 0;
    /// Empties the frequency, note and level readouts, with `alsoTime` the time too.
    virtual void clearReadout(bool alsoTime) = 0;

    /// Registers a host for the registration's lifetime; at its end the pointer is cleared
    /// unless another host registered meanwhile.
    class Registration
    {
    public:
        explicit Registration(StatusbarHost* host) : m_host(host) { setInstance(host); }
        ~Registration()
        {
            if (instance() == m_host)
                setInstance(nullptr);
        }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        StatusbarHost* m_host;
    };

protected:
    ~StatusbarHost() = default;
};
