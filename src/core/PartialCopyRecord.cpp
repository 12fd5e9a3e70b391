#include "core/PartialCopyRecord.h"

#include "core/IOTempFiles.h"
#include "core/Logger.h"
#include "core/PrivateFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PartialCopyRecord_detail {

// The first line of every note; a file without it is not a note of this program.
constexpr const char* header = "lumarel partial copy 1";
// A note being written has the hidden name; it gets the visible one only when complete.
constexpr const char* noteSuffix = ".note";
constexpr const char* newSuffix = ".new";

// Both live until the process ends: saves made from the destructors of other static objects (the
// engine saves its caches when it goes) still note their partial copies after this file's statics
// would have been destroyed.
QMutex& folderMutex()
{
    static QMutex* mutex = new QMutex;
    return *mutex;
}

QString& notesFolder()
{
    static QString* folder = new QString;
    return *folder;
}

std::function<QString()>& nameSource()
{
    static auto* source = new std::function<QString()>;
    return *source;
}

QString drawName()
{
    {
        QMutexLocker lock(&folderMutex());
        if (nameSource())
            return nameSource()();
    }
    return QString::fromStdString(IO::randomString(12));
}

QByteArray encodedPath(const QString& path)
{
    return QFile::encodeName(path);
}

// Paths may hold any byte but "/" and NUL, a line break included: each is one Base64 line.
QByteArray noteText(const QString& target, const QString& temp, const struct stat& copy)
{
    QByteArray text(header);
    text += '\n' + encodedPath(target).toBase64() + '\n' + encodedPath(temp).toBase64() + '\n';
    text += QByteArray::number(static_cast<qulonglong>(copy.st_dev)) + ' ' +
            QByteArray::number(static_cast<qulonglong>(copy.st_ino)) + '\n';
    return text;
}

struct Note
{
    QString target;
    QString temp;
    dev_t device = 0;
    ino_t inode = 0;
};

bool parseNote(const QByteArray& text, Note& note)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() < 4 || lines[0] != header)
        return false;
    note.target = QFile::decodeName(QByteArray::fromBase64(lines[1]));
    note.temp = QFile::decodeName(QByteArray::fromBase64(lines[2]));
    const QList<QByteArray> ids = lines[3].split(' ');
    bool deviceOk = false;
    bool inodeOk = false;
    if (ids.size() == 2) {
        note.device = static_cast<dev_t>(ids[0].toULongLong(&deviceOk));
        note.inode = static_cast<ino_t>(ids[1].toULongLong(&inodeOk));
    }
    return deviceOk && inodeOk && QFileInfo(note.target).isAbsolute() && QFileInfo(note.temp).isAbsolute();
}

QByteArray readNote(int descriptor)
{
    QByteArray text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::pread(descriptor, buffer, sizeof buffer, static_cast<off_t>(text.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || text.size() > 65536)
            return text;
        text.append(buffer, static_cast<qsizetype>(got));
    }
}

bool writeAll(int descriptor, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(descriptor, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
    return true;
}

// Removes the partial copy a stale note names, when it is still that copy. Never follows a link.
bool removeNotedCopy(const Note& note, const QString& notePath)
{
    const QFileInfo target(note.target);
    const QFileInfo temp(note.temp);
    struct stat st {};
    if (::lstat(encodedPath(note.temp).constData(), &st) != 0)
        return false; // committed or removed before the run ended: nothing is left
    const bool ours = temp.absolutePath() == target.absolutePath() &&
                      PartialCopyRecord::matchesPattern(temp.fileName(), target.fileName()) && S_ISREG(st.st_mode) &&
                      st.st_uid == ::geteuid() && st.st_dev == note.device && st.st_ino == note.inode;
    if (!ours) {
        logMessage(QStringLiteral("The note '%1' names '%2', which is not the partial copy it noted; the file is kept.")
                       .arg(notePath, note.temp));
        return false;
    }
    if (::unlink(encodedPath(note.temp).constData()) != 0) {
        logMessage(QStringLiteral("Could not remove the partial copy '%1' of an interrupted save: %2")
                       .arg(note.temp, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    logMessage(QStringLiteral("Removed the partial copy '%1' that an interrupted save of '%2' left behind.")
                   .arg(note.temp, note.target));
    return true;
}

} // namespace PartialCopyRecord_detail

using namespace PartialCopyRecord_detail;

void PartialCopyRecord::setFolder(const QString& folder)
{
    QString clean = folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!clean.isEmpty() && !PrivateFiles::makePrivateFolder(clean)) {
        logMessage(QStringLiteral("Could not make the folder '%1' for the notes of partial copies.").arg(clean));
        clean.clear();
    }
    QMutexLocker lock(&folderMutex());
    notesFolder() = clean;
}

QString PartialCopyRecord::folder()
{
    QMutexLocker lock(&folderMutex());
    return notesFolder();
}

PartialCopyRecord::~PartialCopyRecord()
{
    release();
}

bool PartialCopyRecord::note(const QString& targetPath, const QString& tempPath, int descriptor)
{
    release();
    const QString notes = folder();
    struct stat copy {};
    if (notes.isEmpty() || descriptor < 0 || ::fstat(descriptor, &copy) != 0)
        return false;
    const QByteArray text = noteText(targetPath, tempPath, copy);
    // Another writer can hold the name drawn: a copy forked from this process repeats its draws,
    // and another run may draw the same. A few tries find a free one.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = drawName();
        const QString fresh = notes + QStringLiteral("/.") + name + QLatin1String(newSuffix);
        const int created =
            ::open(encodedPath(fresh).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (created < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const QString done = notes + QLatin1Char('/') + name + QLatin1String(noteSuffix);
        // The lock comes first: a sweep that opens the note from now on finds it held. It stays with
        // the open file under its second name. A link, unlike a rename, never replaces another
        // writer's note of that name, which would leave that writer's copy unnoted.
        const bool written = ::flock(created, LOCK_EX | LOCK_NB) == 0 && writeAll(created, text);
        const bool linked = written && ::link(encodedPath(fresh).constData(), encodedPath(done).constData()) == 0;
        const int error = errno;
        (void)::unlink(encodedPath(fresh).constData());
        if (linked) {
            fd = created;
            notePath = done;
            return true;
        }
        ::close(created);
        if (!written || error != EEXIST)
            return false;
    }
    return false;
}

void PartialCopyRecord::release()
{
    if (fd < 0)
        return;
    // Unlinked while still locked: a sweep never takes the lock of a note that is still there.
    (void)::unlink(encodedPath(notePath).constData());
    ::close(fd);
    fd = -1;
    notePath.clear();
}

int PartialCopyRecord::sweep(const QString& inFolder)
{
    const QString notes = folder();
    if (notes.isEmpty())
        return 0;
    const QString only = inFolder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(inFolder).absoluteFilePath());
    int removed = 0;
    const QStringList entries =
        QDir(notes).entryList({QStringLiteral("*") + QLatin1String(noteSuffix), QStringLiteral(".*") + QLatin1String(newSuffix)},
                              QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        const QString path = notes + QLatin1Char('/') + entry;
        const int descriptor = ::open(encodedPath(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (descriptor < 0)
            continue;
        struct stat st {};
        // A held lock is a save in progress; a note without links was released in the meantime.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || ::fstat(descriptor, &st) != 0 || st.st_nlink == 0 ||
            !S_ISREG(st.st_mode)) {
            ::close(descriptor);
            continue;
        }
        Note note;
        const bool parsed = entry.endsWith(QLatin1String(noteSuffix)) && parseNote(readNote(descriptor), note);
        if (parsed && !only.isEmpty() && QFileInfo(note.temp).absolutePath() != only) {
            ::close(descriptor);
            continue;
        }
        if (parsed && removeNotedCopy(note, path))
            ++removed;
        // A note written only in part (its writer ended before it was complete) names nothing.
        if (parsed || only.isEmpty())
            (void)::unlink(encodedPath(path).constData());
        ::close(descriptor);
    }
    return removed;
}

void PartialCopyRecord::setNameSourceForTesting(std::function<QString()> source)
{
    QMutexLocker lock(&folderMutex());
    nameSource() = std::move(source);
}

bool PartialCopyRecord::matchesPattern(const QString& tempName, const QString& targetName)
{
    static const QRegularExpression suffix(QStringLiteral("^[A-Za-z0-9]{6}$"));
    const QString prefix = QLatin1Char('.') + targetName + QLatin1Char('.');
    return !targetName.isEmpty() && tempName.size() == prefix.size() + 6 && tempName.startsWith(prefix) &&
           suffix.match(QStringView(tempName).mid(prefix.size())).hasMatch();
}
