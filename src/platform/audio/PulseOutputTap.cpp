#include "platform/audio/PulseOutputTap.h"

#include "platform/audio/PulseConnection.h"

#include <pulse/pulseaudio.h>

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace PulseOutputTapDetail {

constexpr const char* sinkPrefix = "lumarel_tap_";
constexpr uint32_t none = PulseConnection::invalidIndex;

std::atomic<int>& tapCounter()
{
    static std::atomic<int> counter{0};
    return counter;
}

std::string processName(long pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (pid <= 0 || !comm.open(QIODevice::ReadOnly))
        return {};
    return comm.readAll().trimmed().toStdString();
}

// The process id inside a tap sink's name, 0 when it has none.
long ownerOf(const std::string& sinkName)
{
    if (sinkName.rfind(sinkPrefix, 0) != 0)
        return 0;
    return std::atol(sinkName.c_str() + std::char_traits<char>::length(sinkPrefix));
}

bool processExists(long pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

} // namespace PulseOutputTapDetail

using namespace PulseOutputTapDetail;

struct PulseOutputTap::Callbacks
{
    static void streamState(pa_stream*, void* loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0); }

    static void read(pa_stream* s, size_t, void* data)
    {
        auto* self = static_cast<PulseOutputTap*>(data);
        constexpr int channels = 2;
        while (pa_stream_readable_size(s) > 0) {
            const void* bytes = nullptr;
            size_t length = 0;
            if (pa_stream_peek(s, &bytes, &length) < 0 || length == 0)
                return;
            const int frames = static_cast<int>(length / (sizeof(float) * channels));
            // A hole (no data) is dropped; its frames still count for the stream time.
            if (bytes && self->dataHandler)
                self->dataHandler(static_cast<const float*>(bytes), frames, channels, self->framesRead);
            self->framesRead += static_cast<uint64_t>(frames);
            pa_stream_drop(s);
        }
    }

    // A stream opened while the tap runs: moved onto the tap sink when it is one of the tapped.
    static void newSinkInput(pa_context* context, const pa_sink_input_info* info, int eol, void* data)
    {
        if (eol || !info)
            return;
        auto* self = static_cast<PulseOutputTap*>(data);
        if (!self->accepting)
            return; // an answer that arrived after the stop began
        const char* binary = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_BINARY);
        const char* pid = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
        if (info->sink == self->tapSinkIndex ||
            !self->isTapped(binary ? binary : "", pid ? std::atol(pid) : 0, info->client, info->owner_module))
            return;
        {
            std::lock_guard guard(self->movedLock);
            self->moved.push_back({info->index, info->sink});
        }
        if (pa_operation* op = pa_context_move_sink_input_by_name(context, info->index, self->tapSink.c_str(), nullptr, nullptr))
            pa_operation_unref(op);
    }
};

PulseOutputTap::PulseOutputTap() = default;

PulseOutputTap::~PulseOutputTap()
{
    stop();
}

bool PulseOutputTap::isSupported()
{
    return PulseConnection::serverAnswers();
}

bool PulseOutputTap::listApps(std::vector<App>& apps, int& sampleRate)
{
    apps.clear();
    sampleRate = 48000;
    std::unique_ptr<PulseConnection> connection = PulseConnection::connect("Lumarel device list");
    if (!connection)
        return false;
    const std::string defaultSink = connection->serverInfo().defaultSinkName;
    for (const PulseConnection::Sink& sink : connection->sinks()) {
        if (sink.name == defaultSink && sink.rate > 0)
            sampleRate = sink.rate;
    }
    const std::vector<PulseConnection::SinkInput> inputs = connection->sinkInputs();
    const long self = static_cast<long>(::getpid());
    for (const PulseConnection::Client& client : connection->clients()) {
        if (client.processId == self)
            continue;
        App app{client.binary, client.appName, client.processId, processName(client.processId), false};
        for (const PulseConnection::SinkInput& input : inputs)
            app.playing = app.playing || input.client == client.index;
        apps.push_back(std::move(app));
    }
    return true;
}

bool PulseOutputTap::isTapped(const std::string& binary, long processId, uint32_t client, uint32_t ownerModule) const
{
    // Streams of modules (loopbacks, this tap's own among them) have no client and stay where
    // they are. (A client's stream is owned by its protocol module: the owner does not tell.)
    (void)ownerModule;
    if (client == none)
        return false;
    if (processId == static_cast<long>(::getpid()))
        return false; // this program's own sound is never tapped
    return systemTap || binary == targetBinary;
}

PulseOutputTap::Result PulseOutputTap::start(const std::string& binary, int rate, DataHandler handler,
                                             std::function<void()> activity, int& tappedProcesses,
                                             std::string& status)
{
    stop();
    tappedProcesses = 0;
    connection = PulseConnection::connect("Lumarel output capture");
    if (!connection) {
        status = "no PulseAudio server";
        return Result::NoServer;
    }
    targetBinary = binary;
    systemTap = binary.empty();
    activityHandler = std::move(activity);
    dataHandler = std::move(handler);
    const auto stamp = [this] {
        if (activityHandler)
            activityHandler();
    };

    if (!systemTap) {
        std::vector<long> processes;
        for (const PulseConnection::Client& client : connection->clients()) {
            if (client.binary == binary && client.processId != static_cast<long>(::getpid()) &&
                std::find(processes.begin(), processes.end(), client.processId) == processes.end())
                processes.push_back(client.processId);
        }
        tappedProcesses = static_cast<int>(processes.size());
        if (processes.empty()) {
            connection.reset();
            return Result::NoProcess;
        }
    }

    defaultSink = connection->serverInfo().defaultSinkName;
    cleanUpStaleTaps(defaultSink);

    tapSink = sinkPrefix + std::to_string(::getpid()) + "_" + std::to_string(++tapCounter());
    const std::string sinkArgs = "sink_name=" + tapSink + " rate=" + std::to_string(rate) +
                                 " channels=2 sink_properties='device.description=\"Lumarel Tap Aggregate\"'";
    sinkModuleIndex = connection->loadModule("module-null-sink", sinkArgs);
    if (sinkModuleIndex == none) {
        status = pa_strerror(pa_context_errno(connection->ctx()));
        stop();
        return Result::SinkFailed;
    }
    stamp();
    for (const PulseConnection::Sink& sink : connection->sinks()) {
        if (sink.name == tapSink)
            tapSinkIndex = sink.index;
    }

    if (defaultSink.empty() || defaultSink == tapSink) {
        status = "no default sink";
        stop();
        return Result::NoDefaultSink;
    }
    const std::string loopbackArgs = "source=" + tapSink + ".monitor sink=" + defaultSink +
                                     " latency_msec=30 source_dont_move=true sink_dont_move=true";
    loopbackModuleIndex = connection->loadModule("module-loopback", loopbackArgs);
    if (loopbackModuleIndex == none) {
        status = pa_strerror(pa_context_errno(connection->ctx()));
        stop();
        return Result::LoopbackFailed;
    }
    stamp();

    // The recording first, then the moves: nothing moved is missed.
    pa_threaded_mainloop* loop = connection->loop();
    pa_threaded_mainloop_lock(loop);
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(rate), 2};
    stream = pa_stream_new(connection->ctx(), "Lumarel output capture", &spec, nullptr);
    bool ready = false;
    if (stream) {
        pa_stream_set_state_callback(stream, &Callbacks::streamState, loop);
        pa_stream_set_read_callback(stream, &Callbacks::read, this);
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(20000, &spec));
        const std::string monitor = tapSink + ".monitor";
        if (pa_stream_connect_record(stream, monitor.c_str(), &attr, PA_STREAM_ADJUST_LATENCY) == 0) {
            for (;;) {
                const pa_stream_state_t state = pa_stream_get_state(stream);
                if (state == PA_STREAM_READY) {
                    ready = true;
                    break;
                }
                if (!PA_STREAM_IS_GOOD(state))
                    break;
                pa_threaded_mainloop_wait(loop);
            }
        }
        if (ready)
            recordRate = static_cast<int>(pa_stream_get_sample_spec(stream)->rate);
        else
            status = pa_strerror(pa_context_errno(connection->ctx()));
    }
    pa_threaded_mainloop_unlock(loop);
    if (!ready) {
        stop();
        return Result::StreamFailed;
    }
    // A new null sink renders its first block at its longest latency (two seconds) before the
    // recording's short one applies: restarting it makes the monitor deliver at once.
    connection->suspendSink(tapSink, true);
    connection->suspendSink(tapSink, false);

    pa_threaded_mainloop_lock(loop);
    accepting = true;
    pa_threaded_mainloop_unlock(loop);
    connection->subscribe([this](int facility, int type, uint32_t index) {
        if (facility != PulseConnection::FacilitySinkInput || type != PulseConnection::EventNew)
            return;
        if (pa_operation* op = pa_context_get_sink_input_info(connection->ctx(), index, &Callbacks::newSinkInput, this))
            pa_operation_unref(op);
    });
    for (const PulseConnection::SinkInput& input : connection->sinkInputs()) {
        if (input.sink == tapSinkIndex || !isTapped(input.binary, input.processId, input.client, input.ownerModule))
            continue;
        if (connection->moveSinkInput(input.index, tapSink)) {
            std::lock_guard guard(movedLock);
            moved.push_back({input.index, input.sink});
        }
    }
    return Result::Started;
}

void PulseOutputTap::cleanUpStaleTaps(const std::string& fallbackSink)
{
    const std::vector<PulseConnection::Sink> sinks = connection->sinks();
    const std::vector<PulseConnection::Module> modules = connection->modules();
    for (const PulseConnection::Sink& sink : sinks) {
        const long owner = ownerOf(sink.name);
        if (owner <= 0 || processExists(owner))
            continue;
        for (const PulseConnection::SinkInput& input : connection->sinkInputs()) {
            if (input.sink == sink.index && input.client != none)
                connection->moveSinkInput(input.index, fallbackSink);
        }
        const std::string monitor = "source=" + sink.name + ".monitor";
        for (const PulseConnection::Module& module : modules) {
            if (module.name == "module-loopback" && module.argument.find(monitor + " ") != std::string::npos &&
                connection->unloadModule(module.index) && activityHandler)
                activityHandler();
        }
        if (sink.ownerModule != none && connection->unloadModule(sink.ownerModule) && activityHandler)
            activityHandler();
    }
}

void PulseOutputTap::moveBack()
{
    std::vector<Moved> streams;
    {
        std::lock_guard guard(movedLock);
        streams.swap(moved);
    }
    if (streams.empty())
        return;
    const std::vector<PulseConnection::Sink> sinks = connection->sinks();
    for (const PulseConnection::SinkInput& input : connection->sinkInputs()) {
        if (input.sink != tapSinkIndex)
            continue;
        for (const Moved& entry : streams) {
            if (entry.sinkInput != input.index)
                continue;
            std::string target = defaultSink;
            for (const PulseConnection::Sink& sink : sinks) {
                if (sink.index == entry.originalSink)
                    target = sink.name;
            }
            connection->moveSinkInput(input.index, target);
        }
    }
}

void PulseOutputTap::unloadModules()
{
    if (loopbackModuleIndex != none) {
        connection->unloadModule(loopbackModuleIndex);
        loopbackModuleIndex = none;
        if (activityHandler)
            activityHandler();
    }
    if (sinkModuleIndex != none) {
        connection->unloadModule(sinkModuleIndex);
        sinkModuleIndex = none;
        if (activityHandler)
            activityHandler();
    }
}

void PulseOutputTap::stop()
{
    if (!connection)
        return;
    // No more moves from the loop's thread, then no more data.
    pa_threaded_mainloop_lock(connection->loop());
    accepting = false;
    pa_threaded_mainloop_unlock(connection->loop());
    connection->subscribe(nullptr);
    if (stream) {
        pa_threaded_mainloop_lock(connection->loop());
        pa_stream_set_read_callback(stream, nullptr, nullptr);
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        stream = nullptr;
        pa_threaded_mainloop_unlock(connection->loop());
    }
    moveBack();
    unloadModules();
    tapSinkIndex = none;
    tapSink.clear();
    recordRate = 0;
    framesRead = 0;
    connection.reset();
}
