#pragma once
// PulseConnection: one connection to the PulseAudio server (PipeWire's PulseAudio server too)
// over libpulse's threaded main loop, with blocking forms of the requests the device layer needs:
// server facts, clients, sinks, sink inputs, sources and their volumes, loading and unloading
// modules, moving streams, and a subscription to the server's events.
//
// The server is the one libpulse finds by itself (PULSE_SERVER, the session's runtime folder);
// connect never spawns a server. Every request waits for the server's answer; a connection that
// breaks makes every later request fail (false, empty answers).
//
// Threads: the blocking requests on any one thread at a time (not on the loop's own thread). The
// subscription callback and the callbacks of streams created on the connection run on the loop's
// thread; inside them only the *Locked forms and the stream calls may be used.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct pa_context;
struct pa_threaded_mainloop;

class PulseConnection
{
public:
    static constexpr uint32_t invalidIndex = 0xFFFFFFFFu;

    struct ServerInfo
    {
        std::string defaultSinkName;
        std::string defaultSourceName;
    };
    struct Client
    {
        uint32_t index = invalidIndex;
        std::string binary;  // application.process.binary
        std::string appName; // application.name
        long processId = 0;  // application.process.id, 0 when unknown
    };
    struct Sink
    {
        uint32_t index = invalidIndex;
        std::string name;
        std::string description;
        uint32_t ownerModule = invalidIndex;
        int rate = 0;
        int channels = 0;
    };
    struct SinkInput
    {
        uint32_t index = invalidIndex;
        uint32_t client = invalidIndex;      // invalidIndex for streams of modules
        uint32_t ownerModule = invalidIndex;
        uint32_t sink = invalidIndex;
        std::string binary;  // application.process.binary of the stream (its client's)
        long processId = 0;  // application.process.id, 0 when unknown
    };
    struct Module
    {
        uint32_t index = invalidIndex;
        std::string name;
        std::string argument;
    };
    struct SourceVolume
    {
        uint32_t index = invalidIndex;
        std::string name;
        std::string description;
        int channels = 0;
        uint32_t maxVolume = 0; // the loudest channel, in the server's units (normal = 0x10000)
        bool muted = false;
    };

    /// The server's event kinds the subscription reports (facility, as libpulse numbers them).
    enum Facility : int { FacilitySink = 0, FacilitySource = 1, FacilitySinkInput = 2, FacilityModule = 4,
                          FacilityClient = 5, FacilityServer = 7 };
    enum EventType : int { EventNew = 0, EventChange = 0x10, EventRemove = 0x20 };
    /// facility, type, index; called on the loop's thread.
    using EventHandler = std::function<void(int facility, int type, uint32_t index)>;

    /// Connects (at most `timeoutMs`); null when no server answers. `clientName` is the
    /// application.name the server shows.
    static std::unique_ptr<PulseConnection> connect(const std::string& clientName, int timeoutMs = 3000);
    /// Whether a server answers now (a short-lived connection).
    static bool serverAnswers();
    ~PulseConnection();

    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    bool isGood() const;
    ServerInfo serverInfo();
    std::vector<Client> clients();
    std::vector<Sink> sinks();
    std::vector<SinkInput> sinkInputs();
    std::vector<Module> modules();
    /// Loads a module with its argument text; its index, or invalidIndex on failure.
    uint32_t loadModule(const std::string& name, const std::string& argument);
    bool unloadModule(uint32_t index);
    bool moveSinkInput(uint32_t sinkInput, const std::string& sinkName);
    /// Suspends (true) or resumes (false) a sink.
    bool suspendSink(const std::string& sinkName, bool suspend);
    /// Every source with its volume and mute.
    std::vector<SourceVolume> sources();
    /// The source's volume and mute; a name of "@DEFAULT_SOURCE@" means the default source.
    bool sourceVolume(const std::string& name, SourceVolume& out);
    /// Sets every channel of the source to `volume` (server units) and its mute flag.
    bool setSourceVolume(const std::string& name, int channels, uint32_t volume, bool mute);
    /// Subscribes to sink, source, sink-input, module and server events (replacing the handler).
    bool subscribe(EventHandler handler);

    /// The client index of this connection.
    uint32_t clientIndex();

    // For streams made on the connection (PulseCaptureStream): the loop and the context.
    pa_threaded_mainloop* loop() const { return mainloop; }
    pa_context* ctx() const { return context; }

private:
    PulseConnection() = default;
    struct Callbacks;

    pa_threaded_mainloop* mainloop = nullptr;
    pa_context* context = nullptr;
    EventHandler eventHandler;
};
