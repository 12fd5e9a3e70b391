// FileSessionImplementation: the session record in the marker database and the restore after a
// crash. The first write the database refuses (locked, read-only, full) moves the record to a file
// in the primary track's folder for the rest of the document's life (SessionRecordFile); the same
// content goes there, and the restore reads either the same way.
//
// SessionData XML (root "SessionData", no releaseVersion): "Data" (the primary track's block
// list), "SliderData" (the sliders), then, while the document has a reference track with frames,
// "ReferenceTrack" (attributes "path", "source", "primarySource", "loadedfilenum",
// "recordedfilenum", "recordedfilesize"; child "Data"), and "TrackOffsets" (attribute "unplaced";
// children "Offset" and "Detected", each "role" and "frames"). A two-track document is recorded in
// full: its reference files have rows in the file table too (numbers from
// referenceFileNumberBase), so nothing of it is lost in a crash.
//
// A restore takes only what is safely the crashed document's own: every listed file must exist;
// a temporary file that a session of a running instance (this one included) also lists is refused,
// since closing the restored document would delete it; and every file the block lists read must
// still be listed (a released temporary file is gone). A row's temporary flag is believed only for
// a regular file (no link) whose canonical path lies in the program's own temporary or cache
// folders; any other file is opened as a normal file and never removed. A recorded path that is
// not the file the audio came from makes the next Save ask for a name. While it runs, the new record carries a
// restore attempt, so that a crash during the restore quarantines it instead of making it the next
// start's restore candidate. A failed restore keeps the crashed document's files on disk.
#include "Engine/session/FileSessionImplementation.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/filestore/RecordingTempFolders.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/MarkerDB.h"
#include "Engine/session/SessionRecordFile.h"
#include "Engine/settings/Profile.h"
#include "Engine/settings/ScopedCLocale.h"
#include "core/IO.h"
#include "core/IOPaths.h"
#include "core/Logger.h"
#include "core/ProcessTable.h"

#include <QMutexLocker>

#include <algorithm>
#include <exception>
#include <set>

namespace FileSessionRecordDetail {

struct TrackNumbers
{
    int32_t loaded = 0;
    int32_t recorded = 0;
    int32_t recordedSize = 0;
};

TrackNumbers numbersOf(FileManager& track)
{
    TrackNumbers numbers;
    numbers.loaded = track.getMainFileKey();
    numbers.recorded = track.getRecordingFileKey();
    numbers.recordedSize = track.fileSize(numbers.recorded);
    return numbers;
}

void writeOffsets(XmlElement element, const std::map<int, int>& offsets, const char* name)
{
    for (const auto& [role, frames] : offsets) {
        XmlElement child = element.appendChild(name);
        setXmlInt(child, "role", role);
        setXmlInt(child, "frames", frames);
    }
}

void readOffsets(const XmlElement& element, std::map<int, int>& offsets, const char* name)
{
    offsets.clear();
    for (const XmlElement& child : element.childElements(name)) {
        int role = 0;
        int frames = 0;
        if (getXmlInt(role, child, "role") && getXmlInt(frames, child, "frames"))
            offsets[role] = frames;
    }
}

/// The files of the block lists that `data` keeps (document and command lists).
std::set<int> referencedFiles(DataManager& data)
{
    std::vector<int> files;
    data.getDocument().referencedFiles(files);
    for (auto& entry : data.commandLists())
        entry.second.referencedFiles(files);
    return {files.begin(), files.end()};
}

/// Whether a running instance (this one included) has another session listing `path`.
bool usedByRunningInstance(MarkerDB& database, const std::string& path, int64_t recordId, int64_t ownInstance,
                           const std::vector<qint64>& alive)
{
    std::vector<MarkerDB::AppFileOwner> owners;
    database.getAppFileOwners(path.c_str(), owners);
    for (const MarkerDB::AppFileOwner& owner : owners) {
        if (owner.sessionId == recordId)
            continue;
        if (owner.instanceId == ownInstance || std::find(alive.begin(), alive.end(), owner.instanceId) != alive.end())
            return true;
    }
    return false;
}

/// Whether the restored document's recorded `path` is the file its audio came from: its loaded
/// file, or the media file whose decoded copy (named after it, in the media cache) it loaded.
bool cameFrom(const std::string& path, const std::vector<SessionFileData>& files, int loadedKey,
              const std::string& cacheFolder)
{
    const auto loaded = std::find_if(files.begin(), files.end(),
                                     [loadedKey](const SessionFileData& file) { return file.fileNumber == loadedKey; });
    if (path.empty() || loaded == files.end() || loaded->isTemp)
        return false;
    const std::string own = IO::canonicalFilePath(path);
    if (!own.empty() && own == IO::canonicalFilePath(loaded->fullPath))
        return true;
    const QString copyName = IO::fileName(QString::fromStdString(loaded->fullPath));
    return RecordingTempFolders::isOwnTemporaryFile(loaded->fullPath, {cacheFolder}) &&
           copyName.startsWith(MediaFileCache::cacheBaseName(QString::fromStdString(path)) + QLatin1Char('.'));
}

/// Leaves the restored files of a failed restore on disk when the track closes.
void keepFiles(FileManager& track, const std::vector<SessionFileData>& files)
{
    QMutexLocker lock(track.getMutex());
    for (const SessionFileData& file : files)
        track.findFile(file.fileNumber).deleteOnClose = false;
}

} // namespace FileSessionRecordDetail

using namespace FileSessionRecordDetail;

bool FileSessionImplementation::keepsSessionRecords() const
{
    return engine->getAppInstanceId() != 0;
}

bool FileSessionImplementation::isCrashRestorable() const
{
    if (sessionRecordFile)
        return sessionRecordFile->isWritten();
    return sessionRecordId != 0 && !sessionRecordFailed;
}

std::string FileSessionImplementation::getSessionRecordFilePath() const
{
    return sessionRecordFile ? sessionRecordFile->path() : std::string();
}

void FileSessionImplementation::switchToRecordFile()
{
    if (sessionRecordFile || !keepsSessionRecords())
        return;
    const std::string folder = primaryTrack->getTempFolder();
    if (folder.empty())
        return;
    if (sessionRecordId != 0) {
        // Dropped when the database still lets it: a stale row beside the file would bring the
        // document back twice. One that stays is passed over by the restore (the file names it).
        supersededRecordId = sessionRecordId;
        if (MarkerDB* database = engine->getMarkerDB())
            database->closeFileSession(sessionRecordId);
        sessionRecordId = 0;
    }
    sessionRecordFile = std::make_unique<SessionRecordFile>(folder);
    logf(LogLevel::Warning,
         "The metadata database cannot hold the session record of this document; it is kept in '%s' instead.",
         sessionRecordFile->path().c_str());
    writeRecordFile();
}

void FileSessionImplementation::followRecordingTempFolder()
{
    const std::string base = recordingTempFolder();
    if (!isEmptyDocument() || primaryTrack->keepsTempFolderIn(base))
        return;
    // The record file lies in the store's folder: it is taken out before the folder goes and
    // written anew in the new one.
    const bool hadRecordFile = sessionRecordFile != nullptr;
    sessionRecordFile.reset();
    primaryTrack->moveEmptyTempFolder(base);
    if (hadRecordFile) {
        sessionRecordFile = std::make_unique<SessionRecordFile>(primaryTrack->getTempFolder());
        writeRecordFile();
    }
}

void FileSessionImplementation::writeRecordFile()
{
    if (!sessionRecordFile)
        return;
    SessionRecord record = recordedState;
    record.files.clear();
    for (const auto& entry : recordedFiles)
        record.files.push_back(entry.second);
    record.instanceId = supersededRecordId != 0 ? engine->getAppInstanceId() : 0;
    record.sessionId = supersededRecordId;
    sessionRecordFile->write(record);
}

void FileSessionImplementation::updateRecordedPath(const std::string& path, bool modified)
{
    recordedState.path = path;
    recordedState.modified = modified;
    if (sessionRecordFile) {
        writeRecordFile();
        return;
    }
    if (sessionRecordId == 0)
        return;
    MarkerDB* database = engine->getMarkerDB();
    if (database && !database->updateFileSession(sessionRecordId, modified, path.c_str(), nullptr, 0, 0, 0)) {
        sessionRecordFailed = true;
        switchToRecordFile();
    }
}

void FileSessionImplementation::writeSessionRecord()
{
    if (sessionRecordId == 0 && !sessionRecordFile)
        return;
    MarkerDB* database = engine->getMarkerDB();
    if (!database && !sessionRecordFile)
        return;
    const bool modified = suppressModified ? false : !saved;

    primaryTrack->syncFiles(false, false);
    const bool withReference = referenceTrack && referenceTrack->getFrameCount() > 0;
    if (withReference)
        referenceTrack->syncFiles(false, false);

    std::string text;
    {
        ScopedCLocale numbers;
        XmlDocument document("SessionData");
        XmlElement root = document.root();
        DataManager* data = primaryTrack->getDataManager();
        {
            QMutexLocker lock(primaryTrack->getMutex());
            data->writeXML(root.appendChild(data->getElementName()));
        }
        sliderData.writeXML(root.appendChild(sliderData.getElementName()));
        if (withReference) {
            XmlElement track = root.appendChild("ReferenceTrack");
            const TrackNumbers reference = numbersOf(*referenceTrack);
            setXmlString(track, "path", referenceTrack->getFilePath());
            setXmlString(track, "source", referenceSourcePath);
            setXmlString(track, "primarySource", primarySourcePath);
            setXmlInt(track, "loadedfilenum", reference.loaded);
            setXmlInt(track, "recordedfilenum", reference.recorded);
            setXmlInt(track, "recordedfilesize", reference.recordedSize);
            DataManager* referenceData = referenceTrack->getDataManager();
            QMutexLocker lock(referenceTrack->getMutex());
            referenceData->writeXML(track.appendChild(referenceData->getElementName()));
        }
        XmlElement offsets = root.appendChild("TrackOffsets");
        QMutexLocker lock(&offsetMutex);
        setXmlBool(offsets, "unplaced", offsetsUnplaced);
        writeOffsets(offsets, trackOffsets, "Offset");
        writeOffsets(offsets, trackOffsetsCache, "Detected");
        text = document.toString();
    }
    const TrackNumbers primary = numbersOf(*primaryTrack);
    recordedState.modified = modified;
    recordedState.xml = text;
    recordedState.loadedFileNum = primary.loaded;
    recordedState.recordedFileNum = primary.recorded;
    recordedState.recordedFileSize = primary.recordedSize;
    if (sessionRecordFile) {
        writeRecordFile();
        return;
    }
    if (!database->updateFileSession(sessionRecordId, modified, nullptr, text.c_str(), primary.loaded,
                                     primary.recorded, primary.recordedSize)) {
        sessionRecordFailed = true;
        switchToRecordFile();
    }
}

bool FileSessionImplementation::restoreSession(FileSessionViewData& viewData, int64_t recordId,
                                               WaveViewLoadListener* progress)
{
    MarkerDB* database = engine->getMarkerDB();
    SessionRecord record;
    const bool read = database && database->getFileSessionData(recordId, record.modified, record.path, record.xml,
                                                               record.files, record.loadedFileNum,
                                                               record.recordedFileNum, record.recordedFileSize);
    record.sessionId = recordId;
    return restoreFromRecord(viewData, read ? &record : nullptr, "Session " + std::to_string(recordId),
                             [database, recordId] { database->closeFileSession(recordId); }, progress);
}

bool FileSessionImplementation::restoreSession(FileSessionViewData& viewData, const SessionRecord& record,
                                               const std::string& recordPath, WaveViewLoadListener* progress)
{
    return restoreFromRecord(viewData, &record, "Session record '" + recordPath + "'",
                             [recordPath] { SessionRecordFile::remove(recordPath); }, progress);
}

bool FileSessionImplementation::restoreFromRecord(FileSessionViewData& viewData, const SessionRecord* crashed,
                                                  const std::string& label, const std::function<void()>& takeOver,
                                                  WaveViewLoadListener* progress)
{
    MarkerDB* database = engine->getMarkerDB();
    // A crash from here on must not make this document's own record the next start's candidate.
    if (database && sessionRecordId != 0)
        database->incrementSessionRestoreAttempts(sessionRecordId);
    recordedState.restoreAttempts = 1;
    newFile(viewData);
    if (!crashed)
        return false;

    bool modified = crashed->modified;
    const std::string& path = crashed->path;
    const std::string& xml = crashed->xml;
    const std::vector<MarkerDB::SessionFile>& files = crashed->files;
    const int32_t loaded = crashed->loadedFileNum;
    const int32_t recorded = crashed->recordedFileNum;
    const int32_t recordedSize = crashed->recordedFileSize;
    const int64_t recordId = crashed->sessionId;
    const char* const name = label.c_str();

    std::vector<qint64> alive;
    ProcessTable(0, false, false).activeIds(alive, ProcessTable::aliveMs);
    std::vector<SessionFileData> primaryFiles;
    std::vector<SessionFileData> referenceFiles;
    const std::vector<std::string> temporaryFolders = ownTemporaryFolders();
    for (const MarkerDB::SessionFile& file : files) {
        if (!IO::fileExists(file.path)) {
            logf(LogLevel::Message, "%s cannot be restored: '%s' is missing.", name, file.path.c_str());
            return false;
        }
        if (file.isTemp && database &&
            usedByRunningInstance(*database, file.path, recordId, engine->getAppInstanceId(), alive)) {
            logf(LogLevel::Message, "%s cannot be restored: '%s' belongs to a running instance.", name,
                 file.path.c_str());
            return false;
        }
        // The restored document removes a temporary file when it closes: a row that calls a file
        // temporary is believed only for a file of the program's own temporary folders, never for
        // one of the user's files that a damaged or foreign row names.
        const bool isTemp = file.isTemp && RecordingTempFolders::isOwnTemporaryFile(file.path, temporaryFolders);
        if (file.isTemp && !isTemp)
            logf(LogLevel::Message, "%s lists '%s' as temporary, but it is not in a temporary folder: it is kept.", name,
                 file.path.c_str());
        const SessionFileData restored(file.fileNumber >= referenceFileNumberBase
                                           ? file.fileNumber - referenceFileNumberBase
                                           : file.fileNumber,
                                       file.path, isTemp);
        (file.fileNumber >= referenceFileNumberBase ? referenceFiles : primaryFiles).push_back(restored);
    }

    // The block lists are read into data managers of their own first: the track's own data
    // manager only takes lists over files it already has, and those are reopened below.
    DataManager primaryData(nullptr);
    DataManager referenceData(nullptr);
    XmlDocument document;
    if (!xml.empty()) {
        try {
            ScopedCLocale numbers;
            document = XmlDocument::parse(xml);
            if (document.root().name() != "SessionData")
                throw std::runtime_error("the root element is not SessionData");
            Profile profile;
            profile.addItem(&sliderData);
            profile.addItem(&primaryData);
            profile.readProfile(document.root(), true);
            if (XmlElement reference = document.root().findChild("ReferenceTrack"))
                if (XmlElement data = reference.findChild(referenceData.getElementName()))
                    referenceData.readXML(data);
        } catch (const std::exception& e) {
            logf(LogLevel::Warning, "Could not parse xml content of session: '%s'", e.what());
            return false;
        }
    }
    auto listed = [](const std::vector<SessionFileData>& list, int key) {
        return std::any_of(list.begin(), list.end(), [key](const SessionFileData& f) { return f.fileNumber == key; });
    };
    for (const auto& [data, list] : {std::pair{&primaryData, &primaryFiles}, std::pair{&referenceData, &referenceFiles}})
        for (int key : referencedFiles(*data))
            if (!listed(*list, key)) {
                logf(LogLevel::Message, "%s cannot be restored: its audio reads file %i, which was released.", name, key);
                return false;
            }

    {
        QMutexLocker lock(primaryTrack->getMutex());
        *primaryTrack->getDataManager() = primaryData;
    }
    bool added = false;
    if (!primaryTrack->restoreFile(path, primaryFiles, loaded, recorded, recordedSize, added)) {
        keepFiles(*primaryTrack, primaryFiles);
        return false;
    }
    modified = modified || added;

    if (XmlElement reference = document.isEmpty() ? XmlElement() : document.root().findChild("ReferenceTrack");
        reference && !referenceFiles.empty()) {
        FileManager* track = getOrCreateReferenceTrack();
        int32_t refLoaded = 0, refRecorded = 0, refSize = 0;
        std::string refPath, source, primarySource;
        getXmlInt(refLoaded, reference, "loadedfilenum");
        getXmlInt(refRecorded, reference, "recordedfilenum");
        getXmlInt(refSize, reference, "recordedfilesize");
        getXmlNonEmptyString(refPath, reference, "path");
        getXmlNonEmptyString(source, reference, "source");
        getXmlNonEmptyString(primarySource, reference, "primarySource");
        {
            QMutexLocker lock(track->getMutex());
            *track->getDataManager() = referenceData;
        }
        bool referenceAdded = false;
        if (!track->restoreFile(refPath, referenceFiles, refLoaded, refRecorded, refSize, referenceAdded)) {
            keepFiles(*primaryTrack, primaryFiles);
            keepFiles(*track, referenceFiles);
            return false;
        }
        modified = modified || referenceAdded;
        setSourcePaths(primarySource, source);
        setupReferenceTrack();
    }
    if (XmlElement offsets = document.isEmpty() ? XmlElement() : document.root().findChild("TrackOffsets")) {
        QMutexLocker lock(&offsetMutex);
        bool unplaced = false;
        getXmlBool(unplaced, offsets, "unplaced");
        offsetsUnplaced = unplaced;
        readOffsets(offsets, trackOffsets, "Offset");
        readOffsets(offsets, trackOffsetsCache, "Detected");
    }
    placeTracks();

    takeOver();
    if (!finishOpen(viewData, true, false, modified, progress)) {
        keepFiles(*primaryTrack, primaryFiles);
        if (referenceTrack)
            keepFiles(*referenceTrack, referenceFiles);
        return false;
    }
    if (database && sessionRecordId != 0)
        database->resetSessionRestoreAttempts(sessionRecordId);
    recordedState.restoreAttempts = 0;
    writeRecordFile();
    // A recorded path that is not where the audio came from (a changed or damaged row) is never a
    // save target the user did not choose.
    if (!path.empty() && !cameFrom(path, primaryFiles, loaded, engine->getMediaCache().folder().toStdString())) {
        saveAsRequired = true;
        logf(LogLevel::Message, "%s: '%s' is not the file the document came from; saving asks for a name.", name,
             path.c_str());
    }
    return true;
}
