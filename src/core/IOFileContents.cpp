#include "core/IOFileContents.h"

#include "core/AtomicFileReplace.h"
#include "core/Logger.h"
#include "core/NMException.h"
#include "core/StringTable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include <unistd.h>

#include <zlib.h>

namespace IOFileContentsDetail {

const char bom[3] = {'\xEF', '\xBB', '\xBF'};

// The size of each piece that zlib produces at a time.
constexpr size_t zlibBufferSize = 32768;

std::string openForWritingMessage(const std::string& path)
{
    return "ERROR: Could not open file: " + path + " for writing.";
}

std::string writeFailedMessage(const std::string& path)
{
    return "ERROR: Could not write file: " + path + ".";
}

// Logs the failure at error level and reports it to the caller.
[[noreturn]] void fail(const std::string& message, const char* what, const std::string& path, const QString& reason)
{
    logFileError(what, path.c_str(), reason.toUtf8().constData());
    throw IOException(message);
}

// Why the last write, flush or close of `file` failed. A write that stops part way leaves the file
// without an error string, but the failed system call's errno (ENOSPC, EFBIG) is still there.
QString failureReason(const QFileDevice& file, int error)
{
    if (error != 0)
        return qt_error_string(error);
    return file.errorString();
}

// Pushes the file's data to the disk; false with the reason when it may not be there.
bool syncToDisk(const QFileDevice& file, QString& reason)
{
    if (file.handle() < 0 || AtomicFileReplace::syncData(file.handle()))
        return true;
    reason = qt_error_string(errno);
    return false;
}

// Writes every byte of `content` to the descriptor; false with errno set when a write fails
// (ENOSPC and EFBIG show up here, not later).
bool writeAll(int fd, const QByteArray& content)
{
    const char* data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// Writes `content` to a temporary file beside `path` and renames it over `path` only once all of it
// was written and synced; the old file stays as it was when anything fails.
void writeAtomically(const QString& path, const QByteArray& content)
{
    const std::string pathText = path.toStdString();
    AtomicFileReplace out(path);
    errno = 0;
    if (!out.open())
        fail(openForWritingMessage(pathText), "Could not open file for writing", pathText, qt_error_string(errno));
    errno = 0;
    if (!writeAll(out.handle(), content))
        fail(writeFailedMessage(pathText), "Could not write file", pathText, qt_error_string(errno));
    errno = 0;
    if (!out.commit())
        fail(writeFailedMessage(pathText), "Could not write file", pathText, qt_error_string(errno));
}

QByteArray withBom(const QByteArray& utf8)
{
    QByteArray content;
    content.reserve(utf8.size() + 3);
    content.append(bom, 3).append(utf8);
    return content;
}

// Creates or truncates the file and writes the parts one after the other. The old content is gone
// once the file is opened; a failure is still reported, never a cut-off file passed off as written.
void writeInPlace(const char* path, const char* head, qint64 headSize, const std::string& bytes)
{
    const std::string pathText(path ? path : "");
    QFile file(QString::fromUtf8(pathText));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(openForWritingMessage(pathText), "Could not open file for writing", pathText, file.errorString());
    const auto size = static_cast<qint64>(bytes.size());
    errno = 0;
    if (file.write(head, headSize) != headSize || file.write(bytes.data(), size) != size || !file.flush())
        fail(writeFailedMessage(pathText), "Could not write file", pathText, failureReason(file, errno));
    QString reason;
    if (!syncToDisk(file, reason))
        fail(writeFailedMessage(pathText), "Could not write file", pathText, reason);
    file.close();
    if (file.error() != QFileDevice::NoError)
        fail(writeFailedMessage(pathText), "Could not write file", pathText, file.errorString());
}

// Feeds zlib the next piece of the input: zlib counts in 32-bit units.
void refill(z_stream& stream, const std::string& input, size_t& consumed)
{
    if (stream.avail_in != 0 || consumed >= input.size())
        return;
    const size_t piece = std::min<size_t>(input.size() - consumed, UINT_MAX);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data() + consumed));
    stream.avail_in = static_cast<uInt>(piece);
    consumed += piece;
}

// Feeds all of `input` through `step` (deflate or inflate with its flush; it is told whether the
// last piece has been handed over) and gathers what it produces into `output`, until `step` stops
// answering Z_OK. Answers zlib's last result.
template <typename Step>
int pump(z_stream& stream, const std::string& input, std::string& output, Step step)
{
    output.clear();
    size_t consumed = 0;
    char buffer[zlibBufferSize];
    int result = Z_OK;
    while (result == Z_OK) {
        refill(stream, input, consumed);
        const bool allHandedOver = consumed >= input.size();
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = step(allHandedOver);
        output.append(buffer, sizeof buffer - stream.avail_out);
    }
    return result;
}

// The bytes of the file at `path` (local 8-bit), at most `maxBytes`. The files built into the
// program (":/res/...") come from its resources, which no one can swap for a pipe; every other
// path is read as a regular file only.
RegularFile::Status readBytes(const char* path, std::size_t maxBytes, std::string& bytes, int& error)
{
    if (path[0] != ':')
        return RegularFile::read(path, maxBytes, bytes, error);
    bytes.clear();
    error = 0;
    QFile resource(QFile::decodeName(path));
    if (!resource.open(QIODevice::ReadOnly))
        return RegularFile::Status::Missing;
    if (resource.size() > qint64(maxBytes))
        return RegularFile::Status::TooLarge;
    const QByteArray data = resource.readAll();
    bytes.assign(data.constData(), std::size_t(data.size()));
    return RegularFile::Status::Ok;
}

// The bytes of a text file as UTF-8 text: decoded as readTextFile decodes (a byte-order mark of
// another Unicode encoding decides, the mark is dropped, bad sequences become U+FFFD), piece by
// piece, so that no UTF-16 copy of the whole file is ever held.
std::string decodeToUtf8(const std::string& bytes)
{
    const QByteArrayView all(bytes.data(), qsizetype(bytes.size()));
    const auto encoding = QStringConverter::encodingForData(all);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8)); // drops an initial mark
    std::string text;
    text.reserve(bytes.size());
    constexpr qsizetype piece = qsizetype(1) << 20;
    for (qsizetype at = 0; at < all.size(); at += piece) {
        const QString decoded = decoder.decode(all.sliced(at, std::min(piece, all.size() - at)));
        const QByteArray utf8 = decoded.toUtf8();
        text.append(utf8.constData(), std::size_t(utf8.size()));
    }
    return text;
}

} // namespace IOFileContentsDetail

namespace IO {

RegularFile::Status readText(const char* path, std::size_t maxBytes, std::string& text, int& error)
{
    text.clear();
    std::string bytes;
    const RegularFile::Status status = IOFileContentsDetail::readBytes(path ? path : "", maxBytes, bytes, error);
    if (status == RegularFile::Status::Ok)
        text = IOFileContentsDetail::decodeToUtf8(bytes);
    return status;
}

bool readTextFile(const QString& path, QString& text, std::size_t maxBytes)
{
    std::string bytes;
    int error = 0;
    if (IOFileContentsDetail::readBytes(QFile::encodeName(path).constData(), maxBytes, bytes, error) !=
        RegularFile::Status::Ok)
        return false;
    const QByteArrayView data(bytes.data(), qsizetype(bytes.size()));
    const auto encoding = QStringConverter::encodingForData(data);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8)); // drops an initial mark
    text = decoder.decode(data);
    return true;
}

bool readTextFile(const char* path, std::string& text, std::size_t maxBytes)
{
    int error = 0;
    return readText(path ? path : "", maxBytes, text, error) == RegularFile::Status::Ok;
}

QString unreadableFileText(RegularFile::Status status, int error)
{
    switch (status) {
    case RegularFile::Status::Ok:
        return QString();
    case RegularFile::Status::Missing: {
        const QString missing = StringTable::text(StringTable::STR_ERR_FILE_NOT_FOUND);
        // Never empty: an empty answer would pass the file as readable.
        return missing.isEmpty() ? qt_error_string(error) : missing;
    }
    case RegularFile::Status::NotRegular:
        return QCoreApplication::translate("FileManager", "It is not a regular file.");
    case RegularFile::Status::TooLarge:
        return StringTable::text(StringTable::STR_ERR_FILE_TOO_LARGE);
    case RegularFile::Status::Refused:
    case RegularFile::Status::ReadFailed:
        break;
    }
    return qt_error_string(error);
}

bool readFile(const char* path, std::string& bytes)
{
    const std::string pathText(path ? path : "");
    QFile file(QString::fromUtf8(pathText));
    if (!file.open(QIODevice::ReadOnly))
        throw IOException("ERROR: Could not open file: " + pathText + " for reading.");
    const QByteArray data = file.readAll();
    bytes.assign(data.constData(), static_cast<size_t>(data.size()));
    return true;
}

int readNumbers(const QString& path, std::vector<double>& values)
{
    values.clear();
    QString text;
    if (!readTextFile(path, text))
        return 0;
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    values.reserve(static_cast<size_t>(lines.size()));
    for (const QString& line : lines)
        values.push_back(line.toDouble()); // blanks around the number ignored; no number gives 0
    return static_cast<int>(values.size());
}

int readNumberPairs(const QString& path, std::vector<double>& first, std::vector<double>& second)
{
    first.clear();
    second.clear();
    QString text;
    if (!readTextFile(path, text))
        return 0;
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    first.reserve(static_cast<size_t>(lines.size()));
    second.reserve(static_cast<size_t>(lines.size()));
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (parts.size() < 2)
            continue;
        bool okA = false;
        bool okB = false;
        const double a = parts[0].trimmed().toDouble(&okA);
        const double b = parts[1].trimmed().toDouble(&okB);
        if (okA && okB) {
            first.push_back(a);
            second.push_back(b);
        }
    }
    return static_cast<int>(first.size());
}

void readConsoleLine(char* buffer)
{
    constexpr int maxCharacters = 80;
    int count = 0;
    int c = 0;
    while (count < maxCharacters && (c = std::getchar()) != EOF && c != '\n')
        buffer[count++] = static_cast<char>(c);
    buffer[count] = '\0';
    if (count == 1 && buffer[0] == '\r')
        buffer[0] = '\0';
}

void writeTextFile(const QString& path, const QString& text)
{
    IOFileContentsDetail::writeAtomically(path, IOFileContentsDetail::withBom(text.toUtf8()));
}

void writeTextFile(const char* path, const std::string& text)
{
    writeTextFile(std::string(path ? path : ""), text);
}

void writeTextFile(const std::string& path, const std::string& text)
{
    const QByteArray utf8(text.data(), static_cast<qsizetype>(text.size()));
    IOFileContentsDetail::writeAtomically(QString::fromStdString(path), IOFileContentsDetail::withBom(utf8));
}

void writeFileWithBom(const char* path, const std::string& bytes)
{
    IOFileContentsDetail::writeInPlace(path, IOFileContentsDetail::bom, 3, bytes);
}

void writeFile(const char* path, const std::string& bytes)
{
    IOFileContentsDetail::writeInPlace(path, "", 0, bytes);
}

QString fileSha256Hex(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(file.readAll());
    return QString::fromLatin1(hash.result().toHex());
}

bool fileHasSizeAndHash(const QString& path, int32_t size, const char* sha256Hex)
{
    const QFileInfo info(path);
    if (!info.exists() || info.size() != size)
        return false;
    return fileSha256Hex(path) == QLatin1String(sha256Hex ? sha256Hex : "");
}

bool compressString(const std::string& input, std::string& output)
{
    z_stream stream{};
    if (deflateInit(&stream, 9) != Z_OK)
        return false;
    const int result = IOFileContentsDetail::pump(stream, input, output, [&](bool allHandedOver) {
        return deflate(&stream, allHandedOver ? Z_FINISH : Z_NO_FLUSH);
    });
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

bool uncompressString(const std::string& input, std::string& output)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    const int result = IOFileContentsDetail::pump(stream, input, output,
                                                  [&](bool) { return inflate(&stream, Z_NO_FLUSH); });
    inflateEnd(&stream);
    return result == Z_STREAM_END;
}

} // namespace IO
