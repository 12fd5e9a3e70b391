#pragma once
// Whole-file reading and writing of the IO namespace: text files (UTF-8 with byte-order mark),
// raw byte files, simple number lists, the SHA-256 check of downloaded files and zlib compression
// of byte strings.
//
// Path forms: QString, or UTF-8 in std::string / C strings. A std::string used as file content is a
// byte string. Files are read whole into memory.
//
// Text readers read regular files only (platform/RegularFile.h): a name that leads to a named pipe,
// a device or a folder is refused without being waited on, and a file over the reader's byte limit
// (maxTextFileBytes unless the caller gives its own) is refused while it is read. A name starting
// with ':' is one of the program's built-in resources (":/res/..."), read as such.
//
// Writers: writeTextFile replaces its file atomically (the new content goes to a temporary file in
// the same folder, is flushed and synced to the disk, and only then renamed over the target), so a
// failed write -- a full disk included -- never loses or cuts the old file, and leaves no temporary
// file behind. writeFile and writeFileWithBom write in place: the old content is gone once the file
// is opened. All writers throw IOException when the file cannot be opened for writing, and also
// when writing, flushing, syncing or finishing it fails; each such failure is also logged at error
// level with the path and the system's reason.
//
// Thread contract: no shared state; any thread may call. readConsoleLine reads standard input.

#include "platform/RegularFile.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace IO {

// The text readers' byte limit unless a caller gives its own: the XML parser's limit, which the
// settings, profile and document files that go through these readers must keep anyway.
constexpr std::size_t maxTextFileBytes = std::size_t(64) * 1024 * 1024;

// Reads the regular file at `path` (UTF-8) of at most `maxBytes` bytes and decodes it as text
// (UTF-8 unless a byte-order mark of another Unicode encoding says otherwise; the mark itself is
// dropped; line ends are not converted) into `text`, as UTF-8. Answers Ok or why not, with errno
// in `error`; `text` is emptied first. Costs about twice the file's size in memory at most.
RegularFile::Status readText(const char* path, std::size_t maxBytes, std::string& text, int& error);

// The same decoding into `text` with answer true. When the file is missing, cannot be opened, is
// no regular file or is larger than `maxBytes`: false, `text` untouched.
bool readTextFile(const QString& path, QString& text, std::size_t maxBytes = maxTextFileBytes);
// The same into UTF-8; `text` is always replaced (by an empty text when reading failed).
bool readTextFile(const char* path, std::string& text, std::size_t maxBytes = maxTextFileBytes);

// Why a file could not be read, for the user, from readText's answer: "File does not exist." (or
// the system's text when that is empty), "It is not a regular file.", the string table's text for
// a file that is too large, or the system's text. Empty for Ok.
QString unreadableFileText(RegularFile::Status status, int error);

// Reads the whole file byte for byte into `bytes` and answers true. Throws IOException
// "ERROR: Could not open file: <path> for reading." when it cannot be opened.
bool readFile(const char* path, std::string& bytes);

// One number a line (C locale, blanks around it ignored; a line that is not a number stores 0.0);
// empty lines are skipped. `values` is emptied first. Answers the count stored (0 when the file
// cannot be read).
int readNumbers(const QString& path, std::vector<double>& values);

// One pair a line, "a,b" (blanks around either value ignored; further values ignored). Lines that
// are empty, start with "#", hold fewer than two values or a value that is not a number are
// skipped. Both outputs are emptied first. Answers the number of pairs stored.
int readNumberPairs(const QString& path, std::vector<double>& first, std::vector<double>& second);

// Reads one line of standard input into `buffer` (at least 81 bytes): at most 80 characters, the
// line break not stored, zero-terminated. The rest of a longer line is left for the next call.
// A line that is a single carriage return comes back empty.
void readConsoleLine(char* buffer);

// Writes the byte-order mark and the text as UTF-8, replacing the file atomically. Throws
// IOException "ERROR: Could not open file: <path> for writing." when the file cannot be opened for
// writing (also when its folder does not accept the temporary file), and
// "ERROR: Could not write file: <path>." when writing, flushing, syncing or the final rename fails;
// the old file is then left as it was, byte for byte. Syncs the data: costs a disk flush.
void writeTextFile(const QString& path, const QString& text);
void writeTextFile(const char* path, const std::string& text);
void writeTextFile(const std::string& path, const std::string& text);

// Creates or truncates the file and writes EF BB BF followed by the bytes. Throws IOException
// "ERROR: Could not open file: <path> for writing." when it cannot be opened, and
// "ERROR: Could not write file: <path>." when writing, flushing or syncing fails (the file then
// holds what could be written).
void writeFileWithBom(const char* path, const std::string& bytes);
// The same without the three leading bytes.
void writeFile(const char* path, const std::string& bytes);

// The SHA-256 of the file's content as 64 lowercase hex digits; empty when it cannot be opened.
QString fileSha256Hex(const QString& path);

// False when no file exists at the path or its size differs from `size` (no hashing then);
// otherwise whether fileSha256Hex equals `sha256Hex` exactly (case-sensitive: give it lowercase).
bool fileHasSizeAndHash(const QString& path, int32_t size, const char* sha256Hex);

// Compresses `input` in the zlib format (header and Adler-32) at level 9 into `output`. True when
// the stream was completed; false (output untouched) when the compressor cannot start.
bool compressString(const std::string& input, std::string& output);

// Inflates one complete zlib stream into `output`. True only when the end of the stream was
// reached; truncated or damaged input answers false with `output` holding what was inflated before
// the failure; false with `output` untouched when the decompressor cannot start.
bool uncompressString(const std::string& input, std::string& output);

} // namespace IO
