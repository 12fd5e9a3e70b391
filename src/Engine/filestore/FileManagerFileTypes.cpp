// FileManager: the file types of the open and save dialogs and the audio properties of a file.

#include "Engine/filestore/FileManager.h"

#include "Engine/filestore/FlacCodec.h"
#include "Engine/media/FFmpegProcessConverter.h"
#include "core/IOPaths.h"

#include <QString>
#include <QStringList>

#include <set>

namespace FileManagerFileTypesImpl {

QString patterns(const std::set<QString>& suffixes)
{
    QStringList list;
    for (const QString& suffix : suffixes)
        list << QStringLiteral("*.") + suffix.toLower();
    return list.join(QLatin1Char(' '));
}

// Every suffix the store opens: its own, libsndfile's major formats and what ffmpeg imports,
// without the picture and document types the converter also lists.
std::set<QString> openableSuffixes()
{
    std::set<QString> suffixes{"mp3", "wma", "ogg", "oga", "lmv", "hvpr"};
    int count = 0;
    sf_command(nullptr, SFC_GET_FORMAT_MAJOR_COUNT, &count, sizeof(count));
    for (int i = 0; i < count; ++i) {
        SF_FORMAT_INFO info{};
        info.format = i;
        if (sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof(info)) == 0 && info.extension)
            suffixes.insert(QString::fromUtf8(info.extension));
    }
    FFmpegProcessConverter::addSupportedSuffixes(suffixes);
    static const char* const excluded[] = {
        "bmp", "css", "dds",  "doc", "docx", "eps", "exr", "gif", "hdr", "html", "ico", "j2k", "jp2", "jpeg", "jpg",
        "jxl", "ljpg", "mpo", "pam", "pbm", "pcx", "pdf", "pfm", "pgm", "pgmyuv", "phm", "pic", "png", "ppm",
        "psd", "qoi", "rtf", "sgi", "svg", "tga", "tif", "tiff", "txt", "vbn", "webp", "xbm", "xml", "xpm", "xwd"};
    for (const char* suffix : excluded)
        suffixes.erase(QString::fromLatin1(suffix));
    return suffixes;
}

const std::set<QString>& savableSuffixes()
{
    static const std::set<QString> suffixes{"mp3", "wav", "flac", "ogg", "oga"};
    return suffixes;
}

} // namespace FileManagerFileTypesImpl

QString FileManager::fileTypeFilters()
{
    static const QString filters = FileManagerFileTypesImpl::patterns(FileManagerFileTypesImpl::openableSuffixes());
    return filters;
}

QString FileManager::supportedAudioSuffixes(const QString& suffix, bool& isSupported)
{
    static const QString filters = FileManagerFileTypesImpl::patterns(FileManagerFileTypesImpl::savableSuffixes());
    isSupported = FileManagerFileTypesImpl::savableSuffixes().count(suffix) != 0;
    return filters;
}

bool FileManager::getAudioFileInfo(const std::string& path, int& rate, int& channels, int& bits)
{
    rate = channels = bits = 0;
    if (path.empty())
        return false;
    if (IO::fileSuffix(QString::fromStdString(path)).compare(QLatin1String("flac"), Qt::CaseInsensitive) == 0 &&
        readFlacInfo(path, rate, channels, bits))
        return true;
    SoundFile file;
    if (file.open(path, SFM_READ)) {
        rate = file.info.samplerate;
        channels = file.info.channels;
        switch (file.info.format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8: bits = 8; break;
        case SF_FORMAT_PCM_16: bits = 16; break;
        case SF_FORMAT_PCM_24: bits = 24; break;
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT: bits = 32; break;
        case SF_FORMAT_DOUBLE: bits = 64; break;
        default: bits = 0; break;
        }
        if (rate > 0 && channels > 0)
            return true;
    }
    rate = channels = bits = 0;
    return FFmpegProcessConverter::probeAudioInfo(QString::fromStdString(path), rate, channels, bits);
}
