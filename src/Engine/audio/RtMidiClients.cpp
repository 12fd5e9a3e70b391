#include "Engine/audio/RtMidiClients.h"

#include "Engine/audio/AlsaErrorLog.h"
#include "Engine/audio/JackMessageLog.h"

#include "core/Logger.h"

#include <RtMidi.h>

#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>

namespace RtMidiClientsDetail {

int& chosenApi()
{
    static int api = RtMidi::UNSPECIFIED;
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

std::unique_ptr<RtMidiIn>& sharedMidiIn()
{
    static std::unique_ptr<RtMidiIn> holder;
    return holder;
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
    std::unique_ptr<RtMidiIn>& holder = sharedMidiIn();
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
