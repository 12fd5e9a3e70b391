#include "Engine/filestore/FilePair.h"

#include "Engine/filestore/FilePairListener.h"
#include "core/IOFiles.h"
#include "core/Logger.h"

#include <QRegularExpression>
#include <QString>

namespace FilePairImpl {

// libsndfile logs a chunk it does not know as "*** abcd : 12 (unknown marker)"; rewriting the
// header of such a file would drop the chunk.
const QRegularExpression& unknownMarkerPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\*\*\*\s\w{4}\s:\s\d+\s\(unknown marker\)$)"),
                                            QRegularExpression::MultilineOption);
    return pattern;
}

} // namespace FilePairImpl

FilePair::FilePair(int key_, FilePairListener* listener_) : listener(listener_), key(key_) {}

FilePair::~FilePair()
{
    close();
}

QString FilePair::unknownHeaderLine(const std::string& logText)
{
    return FilePairImpl::unknownMarkerPattern().match(QString::fromStdString(logText)).captured(0);
}

void FilePair::enableClipping(SoundFile& handle)
{
    if (handle.isOpen())
        sf_command(handle.handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

bool FilePair::open(const std::string& newPath, int mode, const SF_INFO* info, bool deleteWhenClosed)
{
    close();
    deleteOnClose = deleteWhenClosed;
    kept = mode == SFM_READ;
    converted = false;
    // SoundFile::open zeroes the info of an open handle only; the pair is closed here, so the
    // info given is what libsndfile sees.
    file.resetInfo();
    if (info)
        file.info = *info;
    const bool opened = file.open(newPath, mode);
    if (opened) {
        enableClipping(file);
        path = newPath;
        listener->fileOpened(*this);
    }
    return opened;
}

void FilePair::close()
{
    listener->fileClosed(*this);
    const bool wasOpen = file.isOpen();
    file.close(true);
    playbackFile.close(true);
    if (deleteOnClose && wasOpen && !path.empty())
        IO::removeFile(path);
    path.clear();
    deleteOnClose = false;
    converted = false;
    databaseId = -1;
}

void FilePair::sync(bool reopenPlayback, bool closePlayback)
{
    if (closePlayback)
        playbackFile.close(true);
    if (!file.isOpen())
        return;
    if (!kept) {
        sf_command(file.handle, SFC_UPDATE_HEADER_NOW, nullptr, 0);
        sf_write_sync(file.handle);
    }
    if (reopenPlayback) {
        if (playbackFile.open(path, SFM_READ))
            enableClipping(playbackFile);
        else
            logFileError("Could not sync playbackfile:", path.c_str(), SoundFile::lastOpenError());
    }
}

bool FilePair::reopenForWriting()
{
    if (!kept || !file.isOpen())
        return true;

    // The header is checked through a read-only handle: closing a read-write handle makes
    // libsndfile rewrite the header, which would already drop the chunk the check protects.
    SoundFile probe;
    if (!probe.open(path, SFM_READ)) {
        logFileError("Could not open file for writing:", path.c_str(), SoundFile::lastOpenError());
        return false;
    }
    const QString unknownHeader = unknownHeaderLine(probe.getLogInfo());
    if (!unknownHeader.isEmpty()) {
        logMessage(QStringLiteral("Found unknown header: '%1'. Opening file as read-only.").arg(unknownHeader));
        return false;
    }
    // Only now try a writing handle, so a file that cannot be written keeps its read-only one.
    if (!probe.open(path, SFM_RDWR)) {
        logFileError("Could not open file for writing:", path.c_str(), SoundFile::lastOpenError());
        return false;
    }
    probe.close(true);
    file.close(true);
    if (file.open(path, SFM_RDWR)) {
        enableClipping(file);
        return true;
    }
    // It could be opened for writing a moment ago; should that fail now, keep the file readable
    // rather than leave the pair without its main handle.
    logFileError("Could not open file for writing:", path.c_str(), SoundFile::lastOpenError());
    if (file.open(path, SFM_READ))
        enableClipping(file);
    return false;
}
