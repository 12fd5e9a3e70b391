// The SoundFont of the built-in synthesizer: where it is looked for, how a file is verified, and
// the start-up search that hashes on a worker thread.
#include "Engine/generator/FSMidiOutDevice.h"

#include "core/IOFileContents.h"
#include "core/IOFiles.h"
#include "core/Logger.h"
#include "platform/BackgroundThreadPriority.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <atomic>
#include <thread>

namespace FSMidiOutDeviceSoundFontDetail {

struct KnownFont
{
    const char* name;
    int32_t size;
    const char* sha256;
};

// The General MIDI fonts Debian ships (fluid-soundfont-gm and timgm6mb-soundfont); the first is
// the one looked for in the data folders.
constexpr KnownFont knownFonts[] = {
    {"FluidR3_GM.sf2", 148398306, "74594e8f4250680adf590507a306655a299935343583256f3b722c48a1bc1cb0"},
    {"TimGM6mb.sf2", 5969788, "c5378b62028c920cb11e4803327983fee2f2cdff5dc89c708e39da417e51c854"},
};
constexpr const char* debianFontFolder = "/usr/share/sounds/sf2/";

QString& fontPath()
{
    static QString path;
    return path;
}

bool& fontVerified()
{
    static bool verified = false;
    return verified;
}

qint64 modifiedMs(const QFileInfo& info)
{
    return info.lastModified().toMSecsSinceEpoch();
}

// The last file that passed the full check, as the settings remember it.
struct CachedFont
{
    QString path;
    qint64 size = -1;
    qint64 modified = -1;

    static CachedFont read()
    {
        QSettings settings;
        settings.beginGroup("SoundFont");
        return {settings.value("LastPath").toString(), settings.value("LastFileSize", qint64(-1)).toLongLong(),
                settings.value("LastModifiedTime", qint64(-1)).toLongLong()};
    }
    bool matches(const QString& candidate, const QFileInfo& info) const
    {
        return path == candidate && info.size() == size && modifiedMs(info) == modified;
    }
};

void rememberGoodFont(const QString& path)
{
    const QFileInfo info(path);
    QSettings settings;
    settings.beginGroup("SoundFont");
    settings.setValue("LastPath", path);
    settings.setValue("LastFileSize", info.size());
    settings.setValue("LastModifiedTime", modifiedMs(info));
}

void acceptFont(const QString& path, bool cached)
{
    fontPath() = path;
    fontVerified() = true;
    logMessage(cached ? "Soundfont ok (cached)" : "Soundfont ok");
}

// The data-folder candidates first, then Debian's fonts.
QStringList candidates()
{
    const QString shared = FSMidiOutDevice::sharedSoundFontFolder() + FSMidiOutDevice::getSoundFontFileName();
    const QString user = FSMidiOutDevice::userSoundFontFolder() + FSMidiOutDevice::getSoundFontFileName();
    QStringList list{shared};
    if (user != shared)
        list << user;
    for (const KnownFont& font : knownFonts)
        list << QString::fromLatin1(debianFontFolder) + QLatin1String(font.name);
    return list;
}

// Nothing verified: the path becomes the place where the file should be put.
void settleWithoutFont()
{
    fontVerified() = false;
    IO::makePath(FSMidiOutDevice::sharedSoundFontFolder());
    const QFileInfo folder(FSMidiOutDevice::sharedSoundFontFolder());
    const QString shared = FSMidiOutDevice::sharedSoundFontFolder() + FSMidiOutDevice::getSoundFontFileName();
    const QString user = FSMidiOutDevice::userSoundFontFolder() + FSMidiOutDevice::getSoundFontFileName();
    fontPath() = (folder.exists() && folder.isDir() && folder.isWritable()) ? shared : user;
}

// IO::fileHasSizeAndHash, read in pieces so that quitting the program stops a check of the large
// font within one piece instead of waiting for the whole file.
bool hasKnownSizeAndHash(const QString& path, const std::atomic<bool>& cancel)
{
    const QFileInfo info(path);
    const KnownFont* expected = nullptr;
    for (const KnownFont& font : knownFonts)
        if (info.isFile() && info.size() == font.size)
            expected = &font;
    QFile file(path);
    if (expected == nullptr || !file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    while (!file.atEnd()) {
        if (cancel.load())
            return false;
        const QByteArray piece = file.read(1 << 20);
        if (piece.isEmpty())
            break;
        hash.addData(piece);
    }
    return hash.result().toHex() == QByteArray(expected->sha256);
}

// One background search: lives on the main thread as a child of the application object, whose
// destruction cancels and joins the worker.
class BackgroundCheck : public QObject
{
public:
    BackgroundCheck(QStringList remaining, CachedFont cached, void (*whenVerified)())
        : QObject(QCoreApplication::instance()), m_whenVerified(whenVerified)
    {
        m_worker = std::thread([this, remaining = std::move(remaining), cached = std::move(cached)] {
            lowerCurrentThreadPriority();
            int passed = -1;
            bool fromCache = false;
            for (int i = 0; i < remaining.size() && passed < 0 && !m_cancel.load(); ++i) {
                const QFileInfo info(remaining[i]);
                if (!info.isFile())
                    continue;
                fromCache = cached.matches(remaining[i], info);
                if (fromCache || hasKnownSizeAndHash(remaining[i], m_cancel))
                    passed = i;
            }
            if (m_cancel.load())
                return;
            const QString found = passed >= 0 ? remaining[passed] : QString();
            // Written here: storing the settings syncs them to disk, which on a busy disk holds
            // the thread for a tenth of a second, and the window's thread must not wait for it.
            if (!found.isEmpty() && !fromCache)
                rememberGoodFont(found);
            // Queued to this object: dropped with it when the application ends first.
            QMetaObject::invokeMethod(
                this, [this, found, fromCache] { finish(found, fromCache); }, Qt::QueuedConnection);
        });
    }
    ~BackgroundCheck() override
    {
        m_cancel.store(true);
        if (m_worker.joinable())
            m_worker.join();
        if (current() == this)
            current() = nullptr;
    }

    static QPointer<BackgroundCheck>& current()
    {
        static QPointer<BackgroundCheck> check;
        return check;
    }

private:
    void finish(const QString& found, bool fromCache)
    {
        current() = nullptr;
        if (found.isEmpty()) {
            logMessage("No verified sound font found");
            settleWithoutFont();
        } else {
            acceptFont(found, fromCache);
            if (m_whenVerified)
                m_whenVerified();
        }
        deleteLater();
    }

    void (*m_whenVerified)();
    std::atomic<bool> m_cancel{false};
    std::thread m_worker; // last: started once the members it reads exist
};

} // namespace FSMidiOutDeviceSoundFontDetail

using namespace FSMidiOutDeviceSoundFontDetail;

QString FSMidiOutDevice::getSoundFontFileName()
{
    return QString::fromLatin1(knownFonts[0].name);
}

QString FSMidiOutDevice::getSoundFontDigest()
{
    return QString::fromLatin1(knownFonts[0].sha256);
}

QString FSMidiOutDevice::sharedSoundFontFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/SoundFont/";
    const int library = folder.indexOf("/Library");
    if (library >= 0)
        folder = folder.mid(library);
    return folder;
}

QString FSMidiOutDevice::userSoundFontFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/SoundFont/";
    if (folder.startsWith("/var/root/"))
        return sharedSoundFontFolder();
    return folder;
}

void FSMidiOutDevice::locateSoundFont()
{
    for (const QString& candidate : candidates())
        if (verifySoundFont(candidate))
            return;
    settleWithoutFont();
}

void FSMidiOutDevice::locateSoundFontInBackground(void (*whenVerified)())
{
    if (QCoreApplication::instance() == nullptr || isSoundFontCheckPending()) {
        if (!isSoundFontCheckPending())
            locateSoundFont();
        return;
    }
    const QStringList list = candidates();
    const CachedFont cached = CachedFont::read();
    for (int i = 0; i < list.size(); ++i) {
        const QFileInfo info(list[i]);
        if (!info.isFile())
            continue;
        logMessage(QString("Verifying soundfont '%1'").arg(list[i]));
        if (cached.matches(list[i], info)) {
            acceptFont(list[i], true);
            return;
        }
        // This one must be hashed: it and the rest are the worker's.
        fontVerified() = false;
        logMessage("Sound font check continues in the background");
        BackgroundCheck::current() = new BackgroundCheck(list.mid(i), cached, whenVerified);
        return;
    }
    settleWithoutFont();
}

bool FSMidiOutDevice::isSoundFontCheckPending()
{
    return !BackgroundCheck::current().isNull();
}

bool FSMidiOutDevice::verifySoundFont(const QString& path)
{
    logMessage(QString("Verifying soundfont '%1'").arg(path));
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    if (CachedFont::read().matches(path, info)) {
        acceptFont(path, true);
        return true;
    }
    for (const KnownFont& font : knownFonts) {
        if (IO::fileHasSizeAndHash(path, font.size, font.sha256)) {
            rememberGoodFont(path);
            acceptFont(path, false);
            return true;
        }
    }
    return false;
}

void FSMidiOutDevice::acceptDownloadedSoundFont(const QString& path)
{
    rememberGoodFont(path);
    acceptFont(path, false);
}

QString FSMidiOutDevice::soundFontPath()
{
    return fontPath();
}

bool FSMidiOutDevice::isSoundFontVerified()
{
    return fontVerified();
}
