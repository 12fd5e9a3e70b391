#include "Engine/audio/RtMidiClients.h"

#include "Engine/audio/AlsaErrorLog.h"
#include "Engine/audio/JackMessageLog.h"

#include "core/Logger.h"

#include <RtMidi.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

namespace RtMidiClientsDetail {

/// The API named in LUMAREL_MIDI_API ("jack", "alsa", as RtMidi names them), unspecified when it
/// is not set. On Linux RtMidi's own choice is the ALSA sequencer, and without one it makes no
/// client even where a JACK server runs: this is how a user (or a test) asks for JACK instead. A
/// name RtMidi was not built with is logged and ignored.
int apiFromEnvironment()
{
    const char* name = std::getenv("LUMAREL_MIDI_API");
    if (!name || !*name)
        return RtMidi::UNSPECIFIED;
    const RtMidi::Api api = RtMidi::getCompiledApiByName(name);
    if (api == RtMidi::UNSPECIFIED)
        logf(LogLevel::Error, "LUMAREL_MIDI_API: no MIDI API \"%s\" in this build; RtMidi chooses", name);
    return api;
}

int& chosenApi()
{
    static int api = apiFromEnvironment();
    return api;
}

std::mutex errorMutex;
bool errorSeen = false;

void logRtMidiError(RtMidiError::Type type, const std::string& text, void*)
{
    logError(text);
    if (type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING) {
        std::lock_guard guard(errorMutex);
        errorSeen = true;
    }
}

/// Captures what is printed on std::cerr while it lives and logs it when it ends. std::cerr is
/// process-wide; clients are made on the main thread only, and a line another thread prints
/// meanwhile lands in the log instead of on the terminal.
class CerrCapture
{
public:
    CerrCapture() : m_previous(std::cerr.rdbuf(m_buffer.rdbuf())) {}
    ~CerrCapture()
    {
        std::cerr.rdbuf(m_previous);
        std::istringstream lines(m_buffer.str());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                logError(line);
    }
    CerrCapture(const CerrCapture&) = delete;
    CerrCapture& operator=(const CerrCapture&) = delete;

private:
    std::ostringstream m_buffer;
    std::streambuf* m_previous;
};

template <class Client, class... Args>
Client* createClient(std::string* error, Args... args)
{
    // The ALSA sequencer prints its own failures (no /dev/snd/seq) past RtMidi.
    routeAlsaErrorsToLog();
    routeJackMessagesToLog();
    const std::vector<RtMidi::Api> apis{RtMidi::Api(chosenApi())};
    std::string lastError;
    for (RtMidi::Api api : apis) {
        try {
            std::unique_ptr<Client> client;
            {
                CerrCapture capture;
                client = std::make_unique<Client>(api, args...);
            }
            client->setErrorCallback(&logRtMidiError, nullptr);
            return client.release();
        } catch (const RtMidiError& failure) {
            lastError = failure.getMessage();
            logError(lastError);
        }
    }
    if (error)
        *error = lastError;
    return nullptr;
}

RtMidiClientPtr<RtMidiIn>& sharedMidiIn()
{
    static RtMidiClientPtr<RtMidiIn> holder;
    return holder;
}

std::vector<std::string> readPortNames(RtMidi& client)
{
    std::vector<std::string> names;
    const unsigned count = client.getPortCount();
    for (unsigned port = 0; port < count; ++port)
        names.push_back(client.getPortName(port));
    return names;
}

constexpr int listAttempts = 10;

// Each open that found the list moved underneath it is tried again; a list that changes on every
// try means something keeps adding and removing ports, and the open gives up.
constexpr int openAttempts = 10;

/// Whether the ports up to and including `last` are still those of `before`.
bool samePlaces(const std::vector<std::string>& before, const std::vector<std::string>& now, std::size_t last)
{
    return now.size() > last && std::equal(before.begin(), before.begin() + std::ptrdiff_t(last) + 1, now.begin());
}

// RtMidi keeps its API object and that object's data to itself; both are protected members. A
// pointer to a protected member named through a derived class reads them without copying RtMidi's
// declarations.
struct RtMidiApiOf : RtMidi
{
    static MidiApi* of(RtMidi& client) { return client.*(&RtMidiApiOf::rtapi_); }
};

struct MidiApiDataOf : MidiApi
{
    static void* of(MidiApi& api) { return api.*(&MidiApiDataOf::apiData_); }
};

/// The JACK client under an RtMidi client of the JACK API, null for another API or when it has none
/// (no server). RtMidi's JACK data begins with the client handle, as it has since JACK support came.
void* jackClientOf(RtMidi& client)
{
    MidiApi* api = RtMidiApiOf::of(client);
    if (!api || api->getCurrentApi() != RtMidi::UNIX_JACK)
        return nullptr;
    void* data = MidiApiDataOf::of(*api);
    return data ? *static_cast<void**>(data) : nullptr;
}

using JackClientCall = int (*)(void*);

/// jack_activate or jack_deactivate from the JACK library RtMidi loaded (the engine does not link
/// it); null when it is not loaded.
JackClientCall jackCall(const char* name)
{
    return reinterpret_cast<JackClientCall>(dlsym(RTLD_DEFAULT, name));
}

} // namespace RtMidiClientsDetail

using namespace RtMidiClientsDetail;

void setRtMidiApi(int api)
{
    chosenApi() = api;
}

int rtMidiApi()
{
    return chosenApi();
}

RtMidiOut* createRtMidiOut(const std::string& clientName, std::string* error)
{
    return createClient<RtMidiOut>(error, clientName);
}

RtMidiIn* createRtMidiIn(const std::string& clientName, unsigned queueSizeLimit, std::string* error)
{
    return createClient<RtMidiIn>(error, clientName, queueSizeLimit);
}

RtMidiIn* getRtMidiIn()
{
    RtMidiClientPtr<RtMidiIn>& holder = sharedMidiIn();
    if (!holder)
        holder.reset(createRtMidiIn("RtMidi Input Client", 100));
    return holder.get();
}

void clearRtMidiError()
{
    std::lock_guard guard(errorMutex);
    errorSeen = false;
}

bool rtMidiErrorOccurred()
{
    std::lock_guard guard(errorMutex);
    return errorSeen;
}

std::vector<std::string> rtMidiPortNames(RtMidi& client)
{
    // Every RtMidi call reads the port list anew: a port added or removed while the names are read
    // shifts the later ones, so a port can be missed or read twice. Two equal readings in a row are
    // one list.
    std::vector<std::string> names = readPortNames(client);
    for (int attempt = 0; attempt < listAttempts; ++attempt) {
        std::vector<std::string> again = readPortNames(client);
        if (again == names)
            break;
        names = std::move(again);
    }
    return names;
}

bool openRtMidiPortNamed(RtMidi& client, const std::string& portName, const std::string& ownPortName,
                         const char* kind)
{
    if (portName.empty()) {
        logf(LogLevel::Error, "%s: the chosen port has no name in the device list; nothing opened", kind);
        return false;
    }
    try {
        for (int attempt = 0; attempt < openAttempts; ++attempt) {
            const std::vector<std::string> before = rtMidiPortNames(client);
            const auto found = std::find(before.begin(), before.end(), portName);
            if (found == before.end()) {
                logf(LogLevel::Error, "%s port \"%s\" is not there; nothing opened", kind, portName.c_str());
                return false;
            }
            const std::size_t place = std::size_t(found - before.begin());
            clearRtMidiError();
            client.openPort(unsigned(place), ownPortName);
            if (rtMidiErrorOccurred() || !client.isPortOpen()) {
                closeRtMidiPort(client);
                logf(LogLevel::Error, "%s port \"%s\" could not be opened", kind, portName.c_str());
                return false;
            }
            // RtMidi looked the port up again by its number: the opened port is the named one
            // only while the ports up to it stayed as they were.
            if (samePlaces(before, rtMidiPortNames(client), place))
                return true;
            closeRtMidiPort(client);
            logf(LogLevel::Message, "%s ports changed while \"%s\" was opened; opening it again", kind,
                 portName.c_str());
        }
        logf(LogLevel::Error, "%s ports kept changing; \"%s\" was not opened", kind, portName.c_str());
    } catch (const RtMidiError& failure) {
        // A client without an error callback throws instead of reporting.
        closeRtMidiPort(client);
        logf(LogLevel::Error, "%s port \"%s\": %s", kind, portName.c_str(), failure.getMessage().c_str());
    }
    return false;
}

void closeRtMidiPort(RtMidi& client)
{
    void* jack = jackClientOf(client);
    const JackClientCall deactivate = jack ? jackCall("jack_deactivate") : nullptr;
    const JackClientCall activate = jack ? jackCall("jack_activate") : nullptr;
    if (!deactivate || !activate) {
        client.closePort();
        return;
    }
    deactivate(jack);
    client.closePort();
    // Active again for the next port: RtMidi activates its client only when it makes it.
    activate(jack);
}
