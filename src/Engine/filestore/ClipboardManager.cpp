#include "Engine/filestore/ClipboardManager.h"
#include "Engine/filestore/SoundFile.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/RecordingFormat.h"
#include "Engine/filestore/TempFileWriter.h"
#include "core/Logger.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QMimeData>
#include <QUuid>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ClipboardManagerDetail {

constexpr int chunkFrames = 4096;
/// Room for the WAV header beyond the 144 bytes of the size formula: a float WAV with a comment
/// carries fact, PEAK and LIST chunks that need more, and a header cut short would lose audio.
constexpr int64_t headerRoom = 4096;
constexpr int maxRate = 768000;

QClipboard* systemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace ClipboardManagerDetail

ClipboardManager::ClipboardManager() : io(VirtualIOData::callbacks()), data(std::make_unique<VirtualIOData>()) {}

ClipboardManager::~ClipboardManager()
{
    file.close(true);
}

uint64_t ClipboardManager::newClipboardToken()
{
    return static_cast<uint64_t>(qHash(QUuid::createUuid(), 0));
}

uint64_t ClipboardManager::tokenOf(const QByteArray& bytes)
{
    uint64_t value = 0;
    if (bytes.size() >= static_cast<qsizetype>(sizeof value))
        std::memcpy(&value, bytes.constData() + bytes.size() - sizeof value, sizeof value);
    return value;
}

void ClipboardManager::clearClipboard()
{
    if (QClipboard* clipboard = ClipboardManagerDetail::systemClipboard())
        clipboard->clear();
}

bool ClipboardManager::hasClipboardAudio(uint64_t* tokenOut)
{
    QClipboard* clipboard = ClipboardManagerDetail::systemClipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    if (!mime || !mime->hasFormat(QString::fromLatin1(mimeType)))
        return false;
    if (tokenOut)
        *tokenOut = tokenOf(mime->data(QString::fromLatin1(mimeType)));
    return true;
}

QByteArray ClipboardManager::makeClipboardData(FileManager& source, int start, int end, uint64_t newToken,
                                               const std::string& comment)
{
    if (start == end)
        return {};
    int rate = 0;
    int channels = 0;
    int bits = 16;
    bool isFloat = false;
    if (!source.getFormat(rate, channels, &bits, &isFloat) || channels <= 0)
        return {};
    const int64_t size = static_cast<int64_t>(comment.size()) +
                         (static_cast<int64_t>(end) - start) * channels * 4 + 144;
    if (static_cast<uint64_t>(size) > static_cast<uint64_t>(maxClipboardBytes))
        return {};

    QByteArray bytes(static_cast<qsizetype>(size + ClipboardManagerDetail::headerRoom), '\0');
    std::memcpy(bytes.data() + bytes.size() - sizeof newToken, &newToken, sizeof newToken);
    // The WAV may use everything but the token.
    VirtualIOData target{0, 0, static_cast<int64_t>(bytes.size()) - static_cast<int64_t>(sizeof newToken), bytes.data()};
    SF_VIRTUAL_IO callbacks = VirtualIOData::callbacks();
    SoundFile wav;
    wav.info.samplerate = rate;
    wav.info.channels = channels;
    wav.info.format = wavFormatForBitDepth(bitDepthFromBits(isFloat ? 32 : bits));
    if (!wav.openVirtual(&callbacks, SFM_WRITE, &target)) {
        logf(LogLevel::Error, "Could not open soundfile for clipboard: %s", SoundFile::lastOpenError());
        return {};
    }
    std::vector<float> buffer(static_cast<size_t>(ClipboardManagerDetail::chunkFrames) * channels);
    for (int pos = start; pos < end;) {
        const int n = std::min(ClipboardManagerDetail::chunkFrames, end - pos);
        source.readFrames(buffer.data(), pos, n, false, false);
        TempFileWriter::append(wav, buffer.data(), n);
        pos += n;
    }
    sf_set_string(wav.handle, SF_STR_COMMENT, comment.c_str());
    wav.close(true);
    return bytes;
}

bool ClipboardManager::copyToClipboard(FileManager& source, int start, int end, uint64_t* tokenOut,
                                       const std::string& comment)
{
    QClipboard* clipboard = ClipboardManagerDetail::systemClipboard();
    if (clipboard)
        clipboard->clear();
    if (start == end || !clipboard)
        return false;
    const uint64_t newToken = newClipboardToken();
    if (tokenOut)
        *tokenOut = newToken;
    QByteArray bytes = makeClipboardData(source, start, end, newToken, comment);
    if (bytes.isEmpty())
        return false;
    auto* mime = new QMimeData();
    mime->setData(QString::fromLatin1(mimeType), bytes);
    clipboard->setMimeData(mime);
    return true;
}

bool ClipboardManager::open()
{
    QClipboard* clipboard = ClipboardManagerDetail::systemClipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    if (!mime || !mime->hasFormat(QString::fromLatin1(mimeType)))
        return false;
    return openData(mime->data(QString::fromLatin1(mimeType)));
}

bool ClipboardManager::openData(const QByteArray& clipboardBytes)
{
    file.close(true);
    if (clipboardBytes.isEmpty() || clipboardBytes.size() > maxClipboardBytes) {
        logWarning("Clipboard audio refused: empty or too large.");
        return false;
    }
    bytes = clipboardBytes;
    bytes.detach();
    token = tokenOf(bytes);
    *data = VirtualIOData{0, bytes.size(), bytes.size(), bytes.data()};
    file.resetInfo();
    if (!file.openVirtual(&io, SFM_READ, data.get())) {
        logf(LogLevel::Error, "Could not open soundfile from clipboard: %s", SoundFile::lastOpenError());
        return false;
    }
    const SF_INFO& info = file.info;
    const int type = info.format & SF_FORMAT_TYPEMASK;
    const bool wavFamily = type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX || type == SF_FORMAT_RF64;
    if (!wavFamily || info.channels < 1 || info.channels > 2 || info.samplerate < 1 || info.samplerate > ClipboardManagerDetail::maxRate ||
        info.frames < 0 || info.frames >= (int64_t{1} << 31)) {
        logf(LogLevel::Warning, "Clipboard audio refused: format 0x%x, %i channels, %i Hz, %lli frames.",
             info.format, info.channels, info.samplerate, static_cast<long long>(info.frames));
        file.close(true);
        return false;
    }
    return true;
}

std::string ClipboardManager::comment() const
{
    const char* text = file.handle ? sf_get_string(file.handle, SF_STR_COMMENT) : nullptr;
    return text ? std::string(text) : std::string();
}

int64_t ClipboardManager::writeToFile(SoundFile& destination)
{
    if (!file.handle || destination.info.channels != file.info.channels)
        return 0;
    std::vector<float> buffer(static_cast<size_t>(ClipboardManagerDetail::chunkFrames) * file.info.channels);
    int64_t copied = 0;
    while (copied < file.info.frames) {
        const sf_count_t want = std::min<int64_t>(ClipboardManagerDetail::chunkFrames, file.info.frames - copied);
        const sf_count_t got = sf_readf_float(file.handle, buffer.data(), want);
        // A header that claims more frames than the data holds ends the copy at the real end.
        if (got <= 0)
            break;
        const int written = TempFileWriter::append(destination, buffer.data(), static_cast<int>(got));
        copied += written;
        if (written < got)
            break;
    }
    if (destination.handle) {
        sf_command(destination.handle, SFC_UPDATE_HEADER_NOW, nullptr, SF_FALSE);
        sf_write_sync(destination.handle);
    }
    return copied;
}
