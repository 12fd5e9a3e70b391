#include "FatalSignalStack.h"

#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

namespace {

constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
alignas(16) char alternateStack[64 * 1024]; // the main thread's overflow still gets a stack

void writeText(const char* text)
{
    const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

const char* signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "?";
    }
}

void onFatalSignal(int signalNumber)
{
    // Async-signal-safe: write, backtrace (warmed up at install), signal, raise.
    writeText("\n*** fatal signal ");
    writeText(signalName(signalNumber));
    writeText(" in the test process; its stack:\n");
    void* frames[64];
    const int count = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
    std::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

} // namespace

namespace FatalSignalStack {

void install()
{
    void* warmUp[2];
    ::backtrace(warmUp, 2); // loads the unwinder now, not inside the handler
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof(alternateStack);
    ::sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int s : fatalSignals)
        ::sigaction(s, &action, nullptr);
}

} // namespace FatalSignalStack
