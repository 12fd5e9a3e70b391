#pragma once
// The process-wide log.
//
// One Logger object filters messages by a level, stamps each with the local date and time and a
// level tag, drops an exact repeat of the previous message, writes the line to the log file and,
// when the level is above 3 (Message), echoes it to standard output. Every layer logs through the
// free functions below.
//
// Line format (file and standard output alike), no separators beyond those shown:
//   strftime "%m/%d:%y" + " " + strftime "%H:%M:%S" + ": " + tag + message + "\n"
//   e.g. "03/14:25 09:26:53: (Message) Program started"
// A message is always one line: its control characters are written as escapes ("\n", "\r",
// "\t", "\xHH"; U+0080..U+009F, U+2028 and U+2029 as "\uHHHH"), so a file name or any other
// text from outside can never start a line of its own.
// The file is UTF-8; every opening writes the byte-order mark EF BB BF and then "Program started".
// The file is private to the user (mode 0600). A truncating open keeps the file it replaces as one
// older generation: "<name>.previous<.ext>" beside it ("Lumarel.log" becomes "Lumarel.previous.log",
// replacing the generation before), so the log of a session that crashed survives the next start.
//
// Levels (plain ints) and their tags:
//   0 NoLogging "(NoLogging) "   1 Error "(Error)   "     2 Warning "(Warning) "
//   3 Message   "(Message) "     4 Debug "(Debug)   "     5 Graphics "(Graphics)" (no blank)
//   6 Audio     "(Audio)   "     7 all (Debug, Graphics and Audio) "(Debug)   "
// Filter: Audio (6) passes only at logger level 6 or 7, Graphics (5) only at 5 or 7, any other
// level when the logger level is >= it. Before Logger::open the level is 0: only level-0 messages
// pass, and nothing reaches a file.
//
// Thread contract: any thread may log. Writers are serialised by one non-recursive mutex, so lines
// never interleave. A log call that a thread makes while it is itself inside Logger::write (for
// example a Qt warning raised during the write and routed back here) is dropped, never deadlocks.
// `level` is atomic (relaxed): any thread may read or assign it; a disabled level costs one load
// and one comparison, and logf / the QString forms test it before formatting or converting.
// Every line is flushed when written, so nothing is lost when the process ends abruptly.

#include <atomic>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>

class QString;

// Named values of the plain-int log levels.
namespace LogLevel {
enum : int {
    NoLogging = 0,
    Error = 1,
    Warning = 2,
    Message = 3,
    Debug = 4,
    Graphics = 5,
    Audio = 6,
    All = 7,
};
}

class Logger
{
public:
    // An int that any thread may read and assign without a lock (relaxed atomic). Reads and
    // assignments look like those of a plain int: `log.level = 4; if (log.level > 3) ...`.
    class Level
    {
    public:
        explicit Level(int v = 0) : value(v) {}
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
        operator int() const { return value.load(std::memory_order_relaxed); }
        Level& operator=(int v)
        {
            value.store(v, std::memory_order_relaxed);
            return *this;
        }

    private:
        std::atomic<int> value;
    };

    // Level 0, empty path and last message, no stream. The new object becomes the instance.
    Logger();
    // When this object is the instance, the instance becomes empty again (the next use of
    // instance() creates a fresh one). The process-wide logger itself is never destroyed.
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // The single logger; created on first use (level 0) when none exists.
    static Logger& instance();

    // Stores path and level. When the level is above 0: creates the file's folder, opens the file
    // with mode 0600 (truncated, or appended to when `truncate` is false), writes the byte-order
    // mark and "Program started" at level 3. Truncating first renames an existing file to
    // previousGenerationPath(path). A file that cannot be opened is not reported: later lines are
    // then only filtered and echoed. Changing `level` later never opens or closes the file.
    void open(const char* path, int level, bool truncate);

    // Where a truncating open keeps the file it replaces: ".previous" inserted before the file
    // name's last extension ("a/Lumarel.log" -> "a/Lumarel.previous.log"), or appended when the
    // name has none.
    static std::string previousGenerationPath(const std::string& path);

    // Whether a message of `messageLevel` passes the current level (see the table above).
    bool isEnabled(int messageLevel) const;

    // Writes one line (filter, re-entrance drop, repeat drop, echo, file).
    void write(int messageLevel, const std::string& text);
    void writeText(int messageLevel, const char* text);

    // Flushes the file stream when there is one.
    void flush();

    // The current level (0 to 7); the engine applies its saved setting here and reads it back.
    Level level{0};
    // The log-file path given to open. Written only by open (main thread, at start-up).
    std::string path;

private:
    std::string lastMessage;             // text of the last line written (repeat suppression)
    std::unique_ptr<std::ofstream> stream; // null until open creates one
    std::mutex mutex;                    // serialises writers; guards lastMessage and stream
};

// Level 1 (Error), 2 (Warning), 3 (Message): written through Logger::write.
void logError(const char* text);
void logError(const std::string& text);
void logError(const QString& text);
void logWarning(const char* text);
void logWarning(const std::string& text);
void logWarning(const QString& text);
void logMessage(const char* text);
void logMessage(const std::string& text);
void logMessage(const QString& text);
// Level 4 (Debug): written only when the logger level is above 3.
void logDebug(const char* text);
void logDebug(const std::string& text);
void logDebug(const QString& text);
// Level 5 (Graphics): written only at logger level 5 or 7.
void logGraphics(const char* text);
void logGraphics(const std::string& text);
void logGraphics(const QString& text);
// Level 6 (Audio): written only at logger level 6 or 7.
void logAudio(const char* text);
void logAudio(const std::string& text);
void logAudio(const QString& text);
// Any level, filtered by Logger::isEnabled.
void logAtLevel(int level, const std::string& text);

// printf-style logging. The level is tested before formatting; the text is cut at 2046 characters.
void logf(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// printf-style at level 1 (formatted without a level test first); cut at 2046 characters.
void logErrorf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes at level 1: message + " '" + path + "'  Reason: " + reason. Null texts count as empty.
void logFileError(const char* message, const char* path, const char* reason);

// Flushes the log file.
void flushLog();

// Reports a failure to the user: a modal warning box titled with string-table text 57 ("Error")
// over the main window, shown through the installed ErrorMessagePresenter (which first ends every
// wait cursor). With `log` the text is logged at level 1 first. Without a widget application (or
// without a presenter) nothing is shown, and the text is logged at level 1 when `log` is false, so
// that every such text is logged exactly once. Call on the main thread.
void showErrorMessage(const QString& text, bool log);
void showErrorMessage(const char* text, bool log); // UTF-8
// The current string table's text of the id, shown with `log` true.
void showErrorMessage(int textId);
