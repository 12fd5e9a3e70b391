#include "platform/audio/PulseConnection.h"

#include <pulse/pulseaudio.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace PulseConnectionDetail {

// ThreadSanitizer runs ignore every call libpulse makes (its static mutexes are published with
// atomics the tool cannot see), the loop's own lock included. These two tell the tool about that
// lock, so that what a request's callback fills on the loop thread is ordered with the caller who
// waits for it under the lock. They do nothing in other builds. One token stands for the locks
// of all loops: a callback must be ordered before it reads which loop its request belongs to.
#if defined(__SANITIZE_THREAD__)
char loopLockToken;
#endif

inline void lockTaken()
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(&loopLockToken);
#endif
}

inline void lockGiven()
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(&loopLockToken);
#endif
}

// A callback runs on the loop thread, which holds the loop's lock throughout.
class InCallback
{
public:
    InCallback() { lockTaken(); }
    ~InCallback() { lockGiven(); }
    InCallback(const InCallback&) = delete;
    InCallback& operator=(const InCallback&) = delete;
};

// The loop's lock for one blocking request.
class LoopLock
{
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : loop(loop)
    {
        pa_threaded_mainloop_lock(loop);
        lockTaken();
    }
    ~LoopLock()
    {
        lockGiven();
        pa_threaded_mainloop_unlock(loop);
    }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* loop;
};

std::string property(pa_proplist* list, const char* key)
{
    const char* value = list ? pa_proplist_gets(list, key) : nullptr;
    return value ? value : "";
}

// What a request's callbacks fill, with the loop to wake.
template <class T>
struct Answer
{
    pa_threaded_mainloop* loop;
    T value{};
    bool ok = false;
};

PulseConnection::SinkInput sinkInputOf(const pa_sink_input_info* info)
{
    return {info->index, info->client, info->owner_module, info->sink,
            property(info->proplist, PA_PROP_APPLICATION_PROCESS_BINARY),
            std::atol(property(info->proplist, PA_PROP_APPLICATION_PROCESS_ID).c_str())};
}

} // namespace PulseConnectionDetail

using namespace PulseConnectionDetail;

struct PulseConnection::Callbacks
{
    static void contextState(pa_context*, void* loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0); }

    static void success(pa_context*, int ok, void* data)
    {
        const InCallback held;
        auto* answer = static_cast<Answer<int>*>(data);
        answer->ok = ok != 0;
        pa_threaded_mainloop_signal(answer->loop, 0);
    }

    static void index(pa_context*, uint32_t idx, void* data)
    {
        const InCallback held;
        auto* answer = static_cast<Answer<uint32_t>*>(data);
        answer->value = idx;
        answer->ok = idx != PA_INVALID_INDEX;
        pa_threaded_mainloop_signal(answer->loop, 0);
    }

    static void server(pa_context*, const pa_server_info* info, void* data)
    {
        const InCallback held;
        auto* answer = static_cast<Answer<ServerInfo>*>(data);
        if (info) {
            answer->value.defaultSinkName = info->default_sink_name ? info->default_sink_name : "";
            answer->value.defaultSourceName = info->default_source_name ? info->default_source_name : "";
            answer->ok = true;
        }
        pa_threaded_mainloop_signal(answer->loop, 0);
    }

    static void client(pa_context*, const pa_client_info* info, int eol, void* data)
    {
        const InCallback held;
        auto* answer = static_cast<Answer<std::vector<Client>>*>(data);
        if (eol) {
            answer->ok = eol > 0;
            pa_threaded_mainloop_signal(answer->loop, 0);
            return;
        }
        Client c;
        c.index = info->index;
        c.binary = property(info->proplist, PA_PROP_APPLICATION_PROCESS_BINARY);
        c.appName = property(info->proplist, PA_PROP_APPLICATION_NAME);
        c.processId = std::atol(property(info->proplist, PA_PROP_APPLICATION_PROCESS_ID).c_str());
        answer->value.push_back(std::move(c));
    }

    static void sink(pa_context*, const pa_sink_info* info, int eol, void* data)
    {
        const InCallback held;
        auto* answer = static_cast<Answer<std::vector<Sink>>*>(data);
        if (eol) {
            answer->ok = eol > 0;
            pa_threaded_mainloop_signal(answer->loop, 0);
            return;
        }
        answer->value.push_back({info->index, info->name ? info->name : "", info->description ? info->description : "",
                                 info->owner_module, static_cast<int>(info->sample_spec.rate),
                                 static_cast<int>(info->sample_spec.channels)});
    }

    static void sinkInput(pa_context*, const pa_sink_input_info* info, int eol, void* data)
    {
        const InCallback held;
        auto* answer = static_cast<Answer<std::vector<SinkInput>>*>(data);
        if (eol) {
            answer->ok = eol > 0;
            pa_threaded_mainloop_signal(answer->loop, 0);
            return;
        }
        answer->value.push_back(sinkInputOf(info));
    }

    static void module(pa_context*, const pa_module_info* info, int eol, void* data)
    {
        const InCallback held;
        auto* answer = static_cast<Answer<std::vector<Module>>*>(data);
        if (eol) {
            answer->ok = eol > 0;
            pa_threaded_mainloop_signal(answer->loop, 0);
            return;
        }
        answer->value.push_back({info->index, info->name ? info->name : "", info->argument ? info->argument : ""});
    }

    static void sourceList(pa_context*, const pa_source_info* info, int eol, void* data)
    {
        const InCallback held;
        auto* answer = static_cast<Answer<std::vector<SourceVolume>>*>(data);
        if (eol) {
            answer->ok = eol > 0;
            pa_threaded_mainloop_signal(answer->loop, 0);
            return;
        }
        answer->value.push_back({info->index, info->name ? info->name : "", info->description ? info->description : "",
                                 static_cast<int>(info->volume.channels), pa_cvolume_max(&info->volume),
                                 info->mute != 0});
    }

    static void source(pa_context*, const pa_source_info* info, int eol, void* data)
    {
        const InCallback held;
        auto* answer = static_cast<Answer<SourceVolume>*>(data);
        if (eol) {
            pa_threaded_mainloop_signal(answer->loop, 0);
            return;
        }
        answer->value.index = info->index;
        answer->value.name = info->name ? info->name : "";
        answer->value.description = info->description ? info->description : "";
        answer->value.channels = info->volume.channels;
        answer->value.maxVolume = pa_cvolume_max(&info->volume);
        answer->value.muted = info->mute != 0;
        answer->ok = true;
    }

    static void event(pa_context*, pa_subscription_event_type_t type, uint32_t idx, void* data)
    {
        const InCallback held;
        auto* self = static_cast<PulseConnection*>(data);
        if (self->eventHandler)
            self->eventHandler(type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK, type & PA_SUBSCRIPTION_EVENT_TYPE_MASK, idx);
    }
};

namespace PulseConnectionDetail {

// Waits (the loop locked) until the operation ends; false when there was none.
bool finish(pa_threaded_mainloop* loop, pa_context* context, pa_operation* operation)
{
    if (!operation)
        return false;
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) {
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) {
            pa_operation_cancel(operation);
            break;
        }
        lockGiven();
        pa_threaded_mainloop_wait(loop);
        lockTaken();
    }
    pa_operation_unref(operation);
    return true;
}

} // namespace PulseConnectionDetail

std::unique_ptr<PulseConnection> PulseConnection::connect(const std::string& clientName, int timeoutMs)
{
    std::unique_ptr<PulseConnection> connection(new PulseConnection);
    connection->mainloop = pa_threaded_mainloop_new();
    if (!connection->mainloop)
        return nullptr;
    connection->context = pa_context_new(pa_threaded_mainloop_get_api(connection->mainloop), clientName.c_str());
    if (!connection->context)
        return nullptr;
    pa_context_set_state_callback(connection->context, &Callbacks::contextState, connection->mainloop);
    if (pa_context_connect(connection->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return nullptr;
    if (pa_threaded_mainloop_start(connection->mainloop) < 0)
        return nullptr;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        pa_context_state_t state;
        {
            LoopLock lock(connection->mainloop);
            state = pa_context_get_state(connection->context);
        }
        if (state == PA_CONTEXT_READY)
            return connection;
        if (!PA_CONTEXT_IS_GOOD(state) || std::chrono::steady_clock::now() >= deadline)
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool PulseConnection::serverAnswers()
{
    return connect("Lumarel probe", 2000) != nullptr;
}

PulseConnection::~PulseConnection()
{
    if (mainloop) {
        if (context) {
            {
                LoopLock lock(mainloop);
                pa_context_set_subscribe_callback(context, nullptr, nullptr);
                pa_context_set_state_callback(context, nullptr, nullptr);
                pa_context_disconnect(context);
            }
        }
        pa_threaded_mainloop_stop(mainloop);
        if (context)
            pa_context_unref(context);
        pa_threaded_mainloop_free(mainloop);
    }
}

bool PulseConnection::isGood() const
{
    LoopLock lock(mainloop);
    return pa_context_get_state(context) == PA_CONTEXT_READY;
}

PulseConnection::ServerInfo PulseConnection::serverInfo()
{
    LoopLock lock(mainloop);
    Answer<ServerInfo> answer{mainloop};
    finish(mainloop, context, pa_context_get_server_info(context, &Callbacks::server, &answer));
    return answer.value;
}

std::vector<PulseConnection::Client> PulseConnection::clients()
{
    LoopLock lock(mainloop);
    Answer<std::vector<Client>> answer{mainloop};
    finish(mainloop, context, pa_context_get_client_info_list(context, &Callbacks::client, &answer));
    return answer.value;
}

std::vector<PulseConnection::Sink> PulseConnection::sinks()
{
    LoopLock lock(mainloop);
    Answer<std::vector<Sink>> answer{mainloop};
    finish(mainloop, context, pa_context_get_sink_info_list(context, &Callbacks::sink, &answer));
    return answer.value;
}

std::vector<PulseConnection::SinkInput> PulseConnection::sinkInputs()
{
    LoopLock lock(mainloop);
    Answer<std::vector<SinkInput>> answer{mainloop};
    finish(mainloop, context, pa_context_get_sink_input_info_list(context, &Callbacks::sinkInput, &answer));
    return answer.value;
}

std::vector<PulseConnection::Module> PulseConnection::modules()
{
    LoopLock lock(mainloop);
    Answer<std::vector<Module>> answer{mainloop};
    finish(mainloop, context, pa_context_get_module_info_list(context, &Callbacks::module, &answer));
    return answer.value;
}

uint32_t PulseConnection::loadModule(const std::string& name, const std::string& argument)
{
    LoopLock lock(mainloop);
    Answer<uint32_t> answer{mainloop, PA_INVALID_INDEX};
    finish(mainloop, context,
           pa_context_load_module(context, name.c_str(), argument.c_str(), &Callbacks::index, &answer));
    return answer.ok ? answer.value : invalidIndex;
}

bool PulseConnection::unloadModule(uint32_t index)
{
    LoopLock lock(mainloop);
    Answer<int> answer{mainloop};
    finish(mainloop, context, pa_context_unload_module(context, index, &Callbacks::success, &answer));
    return answer.ok;
}

bool PulseConnection::moveSinkInput(uint32_t sinkInput, const std::string& sinkName)
{
    LoopLock lock(mainloop);
    Answer<int> answer{mainloop};
    finish(mainloop, context,
           pa_context_move_sink_input_by_name(context, sinkInput, sinkName.c_str(), &Callbacks::success, &answer));
    return answer.ok;
}

std::vector<PulseConnection::SourceVolume> PulseConnection::sources()
{
    LoopLock lock(mainloop);
    Answer<std::vector<SourceVolume>> answer{mainloop};
    finish(mainloop, context, pa_context_get_source_info_list(context, &Callbacks::sourceList, &answer));
    return answer.value;
}

bool PulseConnection::suspendSink(const std::string& sinkName, bool suspend)
{
    LoopLock lock(mainloop);
    Answer<int> answer{mainloop};
    finish(mainloop, context,
           pa_context_suspend_sink_by_name(context, sinkName.c_str(), suspend ? 1 : 0, &Callbacks::success, &answer));
    return answer.ok;
}

bool PulseConnection::sourceVolume(const std::string& name, SourceVolume& out)
{
    LoopLock lock(mainloop);
    Answer<SourceVolume> answer{mainloop};
    finish(mainloop, context, pa_context_get_source_info_by_name(context, name.c_str(), &Callbacks::source, &answer));
    if (answer.ok)
        out = answer.value;
    return answer.ok;
}

bool PulseConnection::setSourceVolume(const std::string& name, int channels, uint32_t volume, bool mute)
{
    if (channels < 1 || channels > int(PA_CHANNELS_MAX))
        return false;
    pa_cvolume levels;
    pa_cvolume_set(&levels, static_cast<unsigned>(channels), volume);
    LoopLock lock(mainloop);
    Answer<int> volumeSet{mainloop};
    finish(mainloop, context,
           pa_context_set_source_volume_by_name(context, name.c_str(), &levels, &Callbacks::success, &volumeSet));
    Answer<int> muteSet{mainloop};
    finish(mainloop, context,
           pa_context_set_source_mute_by_name(context, name.c_str(), mute ? 1 : 0, &Callbacks::success, &muteSet));
    return volumeSet.ok && muteSet.ok;
}

bool PulseConnection::subscribe(EventHandler handler)
{
    LoopLock lock(mainloop);
    eventHandler = std::move(handler);
    pa_context_set_subscribe_callback(context, &Callbacks::event, this);
    Answer<int> answer{mainloop};
    const auto mask = static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE |
                                                          PA_SUBSCRIPTION_MASK_SINK_INPUT | PA_SUBSCRIPTION_MASK_MODULE |
                                                          PA_SUBSCRIPTION_MASK_SERVER);
    finish(mainloop, context, pa_context_subscribe(context, mask, &Callbacks::success, &answer));
    return answer.ok;
}

uint32_t PulseConnection::clientIndex()
{
    LoopLock lock(mainloop);
    return pa_context_get_index(context);
}
