#include "platform/crash/CrashCapture.h"

#include <QFile>

#include <csignal>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace CrashCaptureDetail {

constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int signalCount = sizeof(crashSignals) / sizeof(crashSignals[0]);
constexpr int altStackBytes = 64 * 1024;
constexpr int maxFrames = 64;

// Everything the handler touches, prepared before any crash.
char restartPath[CrashCapture::maxPathBytes + 1];
char reportPath[CrashCapture::maxPathBytes + 1];
char reportTempPath[CrashCapture::maxPathBytes + 1];
char version[64];
char crashArgument[] = "--crash";
char* restartArgv[] = {restartPath, crashArgument, nullptr};
alignas(16) char altStack[altStackBytes];
struct sigaction previous[signalCount];
volatile sig_atomic_t armed = 0;
volatile sig_atomic_t handling = 0;

void copyCut(char* dest, const QByteArray& source, int capacity)
{
    const int n = std::min<int>(static_cast<int>(source.size()), capacity - 1);
    std::memcpy(dest, source.constData(), static_cast<size_t>(n));
    dest[n] = '\0';
    dest[capacity - 1] = '\0';
}

// --- async-signal-safe output ---
void writeText(int fd, const char* text)
{
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

void writeNumber(int fd, unsigned long long value, int base)
{
    char digits[32];
    int i = 0;
    do {
        const int d = static_cast<int>(value % static_cast<unsigned>(base));
        digits[i++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
        value /= static_cast<unsigned>(base);
    } while (value != 0 && i < 31);
    char out[34];
    int o = 0;
    if (base == 16) {
        out[o++] = '0';
        out[o++] = 'x';
    }
    while (i > 0)
        out[o++] = digits[--i];
    out[o] = '\0';
    writeText(fd, out);
}

void writeSigned(int fd, long long value)
{
    if (value < 0) {
        writeText(fd, "-");
        writeNumber(fd, static_cast<unsigned long long>(-(value + 1)) + 1, 10);
    } else {
        writeNumber(fd, static_cast<unsigned long long>(value), 10);
    }
}

const char* signalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

void writeReport(int sig, siginfo_t* info)
{
    if (reportPath[0] == '\0')
        return;
    const int fd = ::open(reportTempPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    writeText(fd, CrashCapture::reportMagic);
    writeText(fd, "signal: ");
    writeSigned(fd, sig);
    writeText(fd, " (");
    writeText(fd, signalName(sig));
    writeText(fd, ")\ncode: ");
    writeSigned(fd, info ? info->si_code : 0);
    writeText(fd, "\naddress: ");
    writeNumber(fd, info ? reinterpret_cast<unsigned long long>(info->si_addr) : 0ULL, 16);
    writeText(fd, "\npid: ");
    writeSigned(fd, ::getpid());
    writeText(fd, "\ntime: ");
    writeSigned(fd, static_cast<long long>(::time(nullptr)));
    writeText(fd, "\nversion: ");
    writeText(fd, version);
    writeText(fd, "\nbacktrace:\n");
    void* frames[maxFrames];
    const int count = ::backtrace(frames, maxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    ::fsync(fd);
    ::close(fd);
    ::rename(reportTempPath, reportPath);
}

void onCrash(int sig, siginfo_t* info, void*)
{
    if (handling)
        ::_exit(128 + sig);
    handling = 1;
    writeReport(sig, info);
    if (restartPath[0] != '\0') {
        pid_t child;
        ::posix_spawn(&child, restartPath, nullptr, nullptr, restartArgv, environ);
    }
    ::_exit(128 + sig);
}

} // namespace CrashCaptureDetail

using namespace CrashCaptureDetail;

namespace CrashCapture {

bool arm(const QByteArray& restart, const QByteArray& report, const QByteArray& programVersion)
{
    copyCut(restartPath, restart, sizeof(restartPath));
    copyCut(reportPath, report, sizeof(reportPath));
    copyCut(reportTempPath, report.isEmpty() ? QByteArray() : report + ".tmp", sizeof(reportTempPath));
    copyCut(version, programVersion, sizeof(version));

    // backtrace() loads its unwinder lazily (with allocation) on first use: do that now, not in
    // the handler.
    void* warmUp[2];
    ::backtrace(warmUp, 2);

    stack_t stack{};
    stack.ss_sp = altStack;
    stack.ss_size = sizeof(altStack);
    if (::sigaltstack(&stack, nullptr) != 0)
        return false;

    struct sigaction action{};
    action.sa_sigaction = onCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < signalCount; ++i) {
        if (::sigaction(crashSignals[i], &action, armed ? nullptr : &previous[i]) != 0) {
            disarm();
            return false;
        }
    }
    armed = 1;
    return true;
}

void disarm()
{
    for (int i = 0; i < signalCount; ++i) {
        struct sigaction dfl{};
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        ::sigaction(crashSignals[i], armed ? &previous[i] : &dfl, nullptr);
    }
    armed = 0;
}

bool isArmed()
{
    return armed != 0;
}

QByteArray loadPendingReport(const QByteArray& path)
{
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = file.readAll();
    return bytes.startsWith(reportMagic) ? bytes : QByteArray();
}

bool hasPendingReport(const QByteArray& path)
{
    return QFile::exists(QFile::decodeName(path));
}

void purgePendingReport(const QByteArray& path)
{
    QFile::remove(QFile::decodeName(path));
    QFile::remove(QFile::decodeName(path + ".tmp"));
}

} // namespace CrashCapture
