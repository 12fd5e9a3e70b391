#include "core/QuitSignalHandler.h"

#include "core/Logger.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace QuitSignalHandler_detail {

constexpr int quitSignals[] = {SIGTERM, SIGINT};
constexpr int signalCount = sizeof(quitSignals) / sizeof(quitSignals[0]);

// Shared with the signal handler: only the pipe's write end and the first signal's number.
int pipeFds[2] = {-1, -1};
volatile sig_atomic_t firstSignal = 0;

struct sigaction previous[signalCount];
bool replaced[signalCount] = {};

extern "C" void onQuitSignal(int signalNumber)
{
    if (firstSignal != 0) {
        // The orderly end is already under way and a second signal came: the default action
        // (termination) takes over. The signal is blocked while this handler runs and is
        // delivered, with the default action, as soon as it returns.
        ::signal(signalNumber, SIG_DFL);
        ::raise(signalNumber);
        return;
    }
    firstSignal = signalNumber;
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &byte, 1);
    errno = savedErrno;
}

void closePipe()
{
    for (int& fd : pipeFds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace QuitSignalHandler_detail

QuitSignalHandler::QuitSignalHandler(QObject* parent)
    : QObject(parent)
{
    using namespace QuitSignalHandler_detail;
    firstSignal = 0;
    if (pipeFds[0] >= 0 || ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        logErrorf("Could not set up the handling of SIGTERM and SIGINT (errno %d).", errno);
        return;
    }
    m_notifier = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignalHandler::onReadable);

    for (int i = 0; i < signalCount; ++i) {
        struct sigaction current{};
        ::sigaction(quitSignals[i], nullptr, &current);
        if (current.sa_handler == SIG_IGN)
            continue; // started with the signal ignored (nohup, background job): keep it so
        struct sigaction action{};
        action.sa_handler = onQuitSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        replaced[i] = ::sigaction(quitSignals[i], &action, &previous[i]) == 0;
    }
    m_installed = true;
}

QuitSignalHandler::~QuitSignalHandler()
{
    using namespace QuitSignalHandler_detail;
    for (int i = 0; i < signalCount; ++i) {
        if (replaced[i])
            ::sigaction(quitSignals[i], &previous[i], nullptr);
        replaced[i] = false;
    }
    if (!m_installed)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    closePipe();
}

int QuitSignalHandler::receivedSignal()
{
    return QuitSignalHandler_detail::firstSignal;
}

bool QuitSignalHandler::takeSignalBeforeEventLoop()
{
    if (QuitSignalHandler_detail::firstSignal == 0)
        return false;
    // The signal may have come when the window was already up: its end must read in the log like
    // any other signalled end.
    acknowledge();
    return true;
}

int QuitSignalHandler::acknowledge()
{
    using namespace QuitSignalHandler_detail;
    char bytes[16];
    while (pipeFds[0] >= 0 && ::read(pipeFds[0], bytes, sizeof bytes) > 0) {
    }
    // Only the first signal asks for the orderly end; a later one never gets here.
    if (m_notifier)
        m_notifier->setEnabled(false);
    const int signalNumber = firstSignal;
    if (!m_acknowledged)
        logf(LogLevel::Message, "Received signal %d: quitting.", signalNumber);
    m_acknowledged = true;
    return signalNumber;
}

void QuitSignalHandler::onReadable()
{
    emit quitRequested(acknowledge());
}
