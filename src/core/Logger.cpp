#include "core/Logger.h"

#include "core/IOFiles.h"
#include "core/PrivateFiles.h"

#include <QString>

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace LoggerDetail {

std::atomic<Logger*> current{nullptr};
std::mutex creation;

// Set while this thread is inside Logger::write; a nested log call of the same thread is dropped.
thread_local bool writing = false;

// The tag of each level, written directly before the message.
const char* const tags[8] = {
    "(NoLogging) ", "(Error)   ", "(Warning) ", "(Message) ",
    "(Debug)   ",   "(Graphics)", "(Audio)   ", "(Debug)   ",
};

const char* tagFor(int level)
{
    if (level < 0)
        level = 0;
    if (level > 7)
        level = 7;
    return tags[level];
}

// printf formatting into the fixed 2047-character buffer: at most 2046 characters of text.
constexpr size_t formatBufferSize = 2047;

// The length of the UTF-8 sequence at `i` when it encodes a character that breaks or hides a
// line: U+0085 and the rest of the C1 controls, U+2028, U+2029; else 0.
size_t lineBreakingSequence(const std::string& text, size_t i)
{
    const auto at = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    if (at(i) == 0xC2 && at(i + 1) >= 0x80 && at(i + 1) <= 0x9F)
        return 2;
    if (at(i) == 0xE2 && at(i + 1) == 0x80 && (at(i + 2) == 0xA8 || at(i + 2) == 0xA9))
        return 3;
    return 0;
}

bool needsEscape(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F || lineBreakingSequence(text, i) != 0)
            return true;
    }
    return false;
}

// One message is one line: a name or text from outside with a line feed in it could otherwise
// add lines that look like the program's own. Control characters become C-style escapes
// (\n, \r, \t, \xHH) and the Unicode line breakers \uHHHH; everything else stays as it is.
std::string escapeControls(const std::string& text)
{
    if (!needsEscape(text))
        return text;
    std::string out;
    out.reserve(text.size() + 16);
    char hex[8];
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else if (const size_t length = lineBreakingSequence(text, i)) {
            const unsigned code = length == 2 ? static_cast<unsigned char>(text[i + 1])
                                              : 0x2000u + static_cast<unsigned char>(text[i + 2]) - 0x80u;
            std::snprintf(hex, sizeof hex, "\\u%04X", code);
            out += hex;
            i += length - 1;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace LoggerDetail

Logger::Logger()
{
    LoggerDetail::current.store(this, std::memory_order_release);
}

Logger::~Logger()
{
    Logger* self = this;
    LoggerDetail::current.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

Logger& Logger::instance()
{
    Logger* logger = LoggerDetail::current.load(std::memory_order_acquire);
    if (logger)
        return *logger;
    std::lock_guard<std::mutex> lock(LoggerDetail::creation);
    logger = LoggerDetail::current.load(std::memory_order_acquire);
    if (!logger)
        logger = new Logger(); // becomes the instance; lives until the process ends
    return *logger;
}

void Logger::open(const char* filePath, int newLevel, bool truncate)
{
    path = filePath ? filePath : "";
    level = newLevel;
    if (newLevel <= 0)
        return;

    IO::createParentFolder(path.c_str());
    // The replaced file stays as the older generation (rename replaces the one before it); a file
    // that another process still writes to goes on growing there, it is never cut.
    if (truncate)
        std::rename(path.c_str(), previousGenerationPath(path).c_str());
    PrivateFiles::makePrivateFile(path);
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Always in append mode, also after the truncation: another running copy that continues
        // this file writes at its end, and a copy that wrote at its own offset would write over
        // that copy's lines (each line goes out in one write, which an append keeps whole).
        if (truncate)
            std::ofstream(path, std::ios::out | std::ios::binary | std::ios::trunc).close();
        auto file = std::make_unique<std::ofstream>();
        file->open(path, std::ios::out | std::ios::binary | std::ios::app);
        // A failed open leaves the stream in its failed state, which swallows every later line.
        static const char bom[3] = {'\xEF', '\xBB', '\xBF'};
        file->write(bom, sizeof bom);
        file->flush();
        stream = std::move(file);
    }
    write(LogLevel::Message, "Program started");
}

std::string Logger::previousGenerationPath(const std::string& filePath)
{
    const std::string::size_type slash = filePath.find_last_of('/');
    const std::string::size_type nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string::size_type dot = filePath.find_last_of('.');
    // A dot that starts the name (a hidden file) is not an extension.
    if (dot == std::string::npos || dot <= nameStart)
        return filePath + ".previous";
    return filePath.substr(0, dot) + ".previous" + filePath.substr(dot);
}

bool Logger::isEnabled(int messageLevel) const
{
    const int current = level;
    switch (messageLevel) {
    case LogLevel::Audio:
        return current == LogLevel::Audio || current == LogLevel::All;
    case LogLevel::Graphics:
        return current == LogLevel::Graphics || current == LogLevel::All;
    default:
        return current >= messageLevel;
    }
}

void Logger::write(int messageLevel, const std::string& text)
{
    if (!isEnabled(messageLevel))
        return;
    if (LoggerDetail::writing)
        return;
    LoggerDetail::writing = true;

    // Both stamps are taken before the lock, so stamps of different threads may be out of order
    // within the same second.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char timeText[64];
    char dateText[64];
    std::strftime(timeText, sizeof timeText, "%H:%M:%S", &local);
    std::strftime(dateText, sizeof dateText, "%m/%d:%y", &local);

    {
        std::lock_guard<std::mutex> lock(mutex);
        if (text != lastMessage) {
            std::string line;
            line.reserve(32 + text.size());
            line.append(dateText).append(" ").append(timeText).append(": ");
            line.append(LoggerDetail::tagFor(messageLevel)).append(LoggerDetail::escapeControls(text)).append("\n");
            if (level > LogLevel::Message) {
                std::fwrite(line.data(), 1, line.size(), stdout);
                std::fflush(stdout);
            }
            lastMessage = text;
            if (stream) {
                stream->write(line.data(), static_cast<std::streamsize>(line.size()));
                stream->flush();
            }
        }
    }
    LoggerDetail::writing = false;
}

void Logger::writeText(int messageLevel, const char* text)
{
    write(messageLevel, std::string(text ? text : ""));
}

void Logger::flush()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (stream)
        stream->flush();
}

// ---- free functions -------------------------------------------------------------------------

void logError(const char* text) { Logger::instance().writeText(LogLevel::Error, text); }
void logError(const std::string& text) { Logger::instance().write(LogLevel::Error, text); }
void logError(const QString& text) { logAtLevel(LogLevel::Error, text.toStdString()); }

void logWarning(const char* text) { Logger::instance().writeText(LogLevel::Warning, text); }
void logWarning(const std::string& text) { Logger::instance().write(LogLevel::Warning, text); }
void logWarning(const QString& text) { logAtLevel(LogLevel::Warning, text.toStdString()); }

void logMessage(const char* text) { Logger::instance().writeText(LogLevel::Message, text); }
void logMessage(const std::string& text) { Logger::instance().write(LogLevel::Message, text); }
void logMessage(const QString& text) { logAtLevel(LogLevel::Message, text.toStdString()); }

void logDebug(const char* text)
{
    Logger& log = Logger::instance();
    if (log.level > LogLevel::Message)
        log.writeText(LogLevel::Debug, text);
}
void logDebug(const std::string& text)
{
    Logger& log = Logger::instance();
    if (log.level > LogLevel::Message)
        log.write(LogLevel::Debug, text);
}

// The QString forms of the verbose levels test the level before converting the text.
namespace LoggerDetail {
void writeQString(int level, const QString& text)
{
    Logger& log = Logger::instance();
    if (log.isEnabled(level))
        log.write(level, text.toStdString());
}
} // namespace LoggerDetail

void logDebug(const QString& text) { LoggerDetail::writeQString(LogLevel::Debug, text); }

void logGraphics(const char* text) { Logger::instance().writeText(LogLevel::Graphics, text); }
void logGraphics(const std::string& text) { Logger::instance().write(LogLevel::Graphics, text); }
void logGraphics(const QString& text) { LoggerDetail::writeQString(LogLevel::Graphics, text); }

void logAudio(const char* text) { Logger::instance().writeText(LogLevel::Audio, text); }
void logAudio(const std::string& text) { Logger::instance().write(LogLevel::Audio, text); }
void logAudio(const QString& text) { LoggerDetail::writeQString(LogLevel::Audio, text); }

void logAtLevel(int level, const std::string& text)
{
    Logger& log = Logger::instance();
    if (log.isEnabled(level))
        log.write(level, text);
}

void logf(int level, const char* format, ...)
{
    Logger& log = Logger::instance();
    if (!log.isEnabled(level))
        return;
    char buffer[LoggerDetail::formatBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    log.writeText(level, buffer);
}

void logErrorf(const char* format, ...)
{
    char buffer[LoggerDetail::formatBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    Logger::instance().writeText(LogLevel::Error, buffer);
}

void logFileError(const char* message, const char* path, const char* reason)
{
    std::string text(message ? message : "");
    text.append(" '").append(path ? path : "").append("'  Reason: ").append(reason ? reason : "");
    Logger::instance().write(LogLevel::Error, text);
}

void flushLog()
{
    Logger::instance().flush();
}
