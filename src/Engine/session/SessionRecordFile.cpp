#include "Engine/session/SessionRecordFile.h"

#include "core/AtomicFileReplace.h"
#include "core/Logger.h"
#include "core/StaleLockFile.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlValues.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include <sys/stat.h>
#include <unistd.h>

namespace SessionRecordFileDetail {

std::string toXml(const SessionRecord& record)
{
    XmlDocument document("SessionRecord");
    XmlElement root = document.root();
    setXmlString(root, "path", record.path);
    setXmlBool(root, "modified", record.modified);
    setXmlInt(root, "loadedfilenum", record.loadedFileNum);
    setXmlInt(root, "recordedfilenum", record.recordedFileNum);
    setXmlInt(root, "recordedfilesize", record.recordedFileSize);
    setXmlInt(root, "restoreattempts", record.restoreAttempts);
    setXmlInt64(root, "instance", record.instanceId);
    setXmlInt64(root, "session", record.sessionId);
    for (const MarkerDB::SessionFile& file : record.files) {
        XmlElement child = root.appendChild("File");
        setXmlInt(child, "number", file.fileNumber);
        setXmlString(child, "path", file.path);
        setXmlBool(child, "temp", file.isTemp);
    }
    root.appendChild("State").setText(record.xml);
    return document.toString();
}

void fromXml(const XmlDocument& document, SessionRecord& record)
{
    const XmlElement root = document.root();
    if (root.name() != "SessionRecord")
        throw std::runtime_error("the root element is not SessionRecord");
    record = SessionRecord();
    long long instance = 0;
    long long session = 0;
    getXmlNonEmptyString(record.path, root, "path");
    getXmlBool(record.modified, root, "modified");
    getXmlInt(record.loadedFileNum, root, "loadedfilenum");
    getXmlInt(record.recordedFileNum, root, "recordedfilenum");
    getXmlInt(record.recordedFileSize, root, "recordedfilesize");
    getXmlInt(record.restoreAttempts, root, "restoreattempts");
    getXmlInt64(instance, root, "instance");
    getXmlInt64(session, root, "session");
    record.instanceId = instance;
    record.sessionId = session;
    for (const XmlElement& child : root.childElements("File")) {
        MarkerDB::SessionFile file;
        if (!getXmlInt(file.fileNumber, child, "number") || !getXmlNonEmptyString(file.path, child, "path"))
            throw std::runtime_error("a File element without number or path");
        getXmlBool(file.isTemp, child, "temp");
        record.files.push_back(std::move(file));
    }
    if (const XmlElement state = root.findChild("State"))
        record.xml = state.text();
}

} // namespace SessionRecordFileDetail

SessionRecordFile::SessionRecordFile(std::string folder_) : folder(std::move(folder_))
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
}

SessionRecordFile::~SessionRecordFile()
{
    if (lock) {
        remove(path());
        lock->unlock();
    }
}

bool SessionRecordFile::write(const SessionRecord& record)
{
    written = false;
    if (folder.size() <= 1)
        return false;
    if (!lock) {
        auto taken = std::make_unique<QLockFile>(QString::fromStdString(folder + lockName));
        taken->setStaleLockTime(0); // stale only when its holder is gone
        if (!StaleLockFile::take(*taken, 0)) {
            logf(LogLevel::Error, "Could not lock the session record in '%s': %s.", folder.c_str(),
                 StaleLockFile::whyNotTaken(*taken).reason.toUtf8().constData());
            return false;
        }
        lock = std::move(taken);
    }
    written = writeFile(path(), record);
    return written;
}

bool SessionRecordFile::writeFile(const std::string& path, const SessionRecord& record)
{
    std::string text;
    try {
        text = SessionRecordFileDetail::toXml(record);
    } catch (const std::exception& e) {
        logf(LogLevel::Error, "Could not write the session record '%s': %s", path.c_str(), e.what());
        return false;
    }
    const bool ok = AtomicFileReplace::writeWhole(path, text.data(), text.size());
    if (!ok)
        logf(LogLevel::Error, "Could not write the session record '%s': %s", path.c_str(), std::strerror(errno));
    return ok;
}

bool SessionRecordFile::readFile(const std::string& path, SessionRecord& record, std::string& error)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = "not a regular file";
        return false;
    }
    if (status.st_size > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString().toStdString();
        return false;
    }
    const QByteArray bytes = file.read(maxBytes + 1);
    try {
        SessionRecordFileDetail::fromXml(XmlDocument::parse(std::string_view(bytes.constData(), bytes.size())), record);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

std::vector<std::string> SessionRecordFile::find(const std::vector<std::string>& tempFolders)
{
    std::vector<std::string> found;
    for (const std::string& base : tempFolders) {
        if (base.empty())
            continue;
        const QDir dir(QString::fromStdString(base));
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden)) {
            const std::string record = dir.filePath(name).toStdString() + '/' + recordName;
            struct stat status {};
            if (::lstat(record.c_str(), &status) == 0 && S_ISREG(status.st_mode))
                found.push_back(record);
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::unique_ptr<QLockFile> SessionRecordFile::claim(const std::string& recordPath, bool& held)
{
    held = false;
    const std::string folder = recordPath.substr(0, recordPath.rfind('/') + 1);
    // A lock file that names no holder (left by a copy killed while taking it) is cleared: QLockFile
    // would take it for held for good, and the record would never be restored. One that nothing
    // holds and that still cannot be taken (a folder, a read-only folder) would keep the record
    // from every start, so the record is handled without it.
    auto lock = std::make_unique<QLockFile>(QString::fromStdString(folder + lockName));
    lock->setStaleLockTime(0); // stale only when its holder is gone
    if (StaleLockFile::take(*lock, 0))
        return lock;
    const StaleLockFile::Refusal refusal = StaleLockFile::whyNotTaken(*lock);
    held = refusal.inUse;
    if (held) {
        logf(LogLevel::Message, "The session record '%s' is in use: %s.", recordPath.c_str(),
             refusal.reason.toUtf8().constData());
        return nullptr;
    }
    logf(LogLevel::Warning, "Could not take the lock of the session record '%s' (%s); restoring it without the lock.",
         recordPath.c_str(), refusal.reason.toUtf8().constData());
    return lock;
}

void SessionRecordFile::remove(const std::string& recordPath)
{
    if (::unlink(recordPath.c_str()) != 0 && errno != ENOENT)
        logf(LogLevel::Warning, "Could not remove the session record '%s': %s", recordPath.c_str(),
             std::strerror(errno));
}
