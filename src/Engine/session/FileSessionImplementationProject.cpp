// FileSessionImplementation: saving a document as a project folder and opening one.
//
// A project folder comes from disk and may have been made or changed by anyone: its project.xml
// is read before anything of it is used, and then
//   - an embedded media file is only ever opened inside the folder: a path that is absolute, that
//     leads out of the folder (also through a link), or that names no regular file counts as
//     missing;
//   - file numbers, sizes and placements are range-checked, and the block lists must read only
//     listed files, within their lengths;
//   - an open that fails leaves a new empty document.
// The writer replaces project.xml atomically; a write that fails fails the save and leaves the
// previous project.xml as it was.
#include "Engine/session/FileSessionImplementation.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/session/ProjectFile.h"
#include "core/IOFileContents.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/Logger.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <climits>
#include <cstdlib>
#include <set>

namespace FileSessionProjectDetail {

constexpr int videoRole = 0x10000;

QString lowerSuffix(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).suffix().toLower();
}

/// The absolute path of the regular file `relative` names inside `folder`; empty when the name
/// is empty or absolute, when the file is missing or no regular file, or when it lies outside the
/// folder (links are followed before the test). `why` (when given) then says which, in words that
/// follow "its media file '<name>' ".
std::string fileInside(const std::string& folder, const std::string& relative, QString* why = nullptr)
{
    const auto refuse = [why](const QString& text) {
        if (why != nullptr)
            *why = text;
        return std::string();
    };
    if (relative.empty() || QDir::isAbsolutePath(QString::fromStdString(relative)))
        return refuse(QStringLiteral("is not a name inside the project folder"));
    const QString path = QDir::cleanPath(QString::fromStdString(folder) + QLatin1Char('/') + QString::fromStdString(relative));
    // What the name leads to, looked at without opening it: a folder, a device, a link that
    // loops each get their own reason, not "missing".
    int error = 0;
    const RegularFile::Status status = RegularFile::check(QFile::encodeName(path).constData(), &error);
    if (status == RegularFile::Status::Missing)
        return refuse(QStringLiteral("is missing"));
    if (status != RegularFile::Status::Ok)
        return refuse(QStringLiteral("cannot be read (%1)").arg(IO::unreadableFileText(status, error)));
    const QString base = QFileInfo(QString::fromStdString(folder)).canonicalFilePath();
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (base.isEmpty() || resolved.isEmpty() || !resolved.startsWith(base + QLatin1Char('/')))
        return refuse(QStringLiteral("lies outside the project folder"));
    return QFileInfo(path).absoluteFilePath().toStdString();
}

/// File numbers of a track's store: never negative, below the reference track's number base.
bool validFileNumber(int number)
{
    return number >= 0 && number < FileSessionImplementation::referenceFileNumberBase;
}

/// Whether the numbers of a manifest can be used: at most MediaManifest::maxFiles entries, its
/// loaded and recorded file numbers, its recorded size, and every entry's number (the source
/// record's -1 only for by-reference entries), with no number listed twice.
bool validManifest(const MediaManifest& manifest, QString& why)
{
    if (manifest.files.size() > MediaManifest::maxFiles) {
        // Each entry would hold an open file: thousands of them end in "Too many open files"
        // after minutes of opening, with nothing left for the session record.
        why = QStringLiteral("it lists %1 media files, more than %2").arg(manifest.files.size()).arg(MediaManifest::maxFiles);
        return false;
    }
    if (!validFileNumber(manifest.loadedFile) || !validFileNumber(manifest.recordedFile)) {
        why = QStringLiteral("file number out of range");
        return false;
    }
    if (manifest.recordedSize < 0) {
        why = QStringLiteral("negative recorded size");
        return false;
    }
    std::set<int> numbers;
    for (const MediaManifest::File& file : manifest.files) {
        if (file.reference && file.fileNumber == -1)
            continue;
        if (!validFileNumber(file.fileNumber)) {
            why = QStringLiteral("file number %1 out of range").arg(file.fileNumber);
            return false;
        }
        if (!file.reference && !numbers.insert(file.fileNumber).second) {
            why = QStringLiteral("file number %1 listed twice").arg(file.fileNumber);
            return false;
        }
    }
    return true;
}

/// Whether every block of `data` reads a listed file, within that file's frames as its store
/// reports them after the reopening.
bool blocksFitFiles(FileManager& track, const std::vector<SessionFileData>& files)
{
    QMutexLocker lock(track.getMutex());
    std::set<int> listed;
    for (const SessionFileData& file : files)
        listed.insert(file.fileNumber);
    const BlockList& list = track.getDataManager()->getDocument();
    for (std::size_t i = 0; i < list.blocks.size(); ++i) {
        const Block& block = list.blocks[i];
        const int64_t end = i + 1 < list.blocks.size() ? list.blocks[i + 1].start : list.endFrame;
        const int64_t first = int64_t(block.start) + block.offset;
        if (!listed.count(block.file) || first < 0 || first + (end - block.start) > track.fileSize(block.file))
            return false;
    }
    return true;
}

/// Copies a generated file of a primary track kept by reference into the folder, unless it
/// already is the target; an existing target is replaced.
bool embedFile(const QString& source, const QString& target)
{
    if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
        return true;
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    QFile::remove(target);
    return QFile::copy(source, target);
}

} // namespace FileSessionProjectDetail

namespace ProjectIo = FileSessionProjectDetail;

bool FileSessionImplementation::saveProject(const std::string& folder, WaveViewLoadListener* progress)
{
    if (!primaryTrack || folder.empty())
        return false;
    engine->stopAll(1, true);
    {
        FileSessionOperations::StopAllThreads stopThreads;
        engine->applyToFileSessions(stopThreads, true);
    }

    // The media file the document was converted from is remembered; a sound file the program
    // writes itself (wav, flac) is not a source.
    if (!isProject && !primaryTrack->hasVideo()) {
        const std::string path = projectPath.empty() ? primaryTrack->getFilePath() : projectPath;
        const QString suffix = ProjectIo::lowerSuffix(path);
        if (path.empty() || suffix == QLatin1String("wav") || suffix == QLatin1String("flac")) {
            sourceInfo = SourceInfo();
        } else {
            const MediaManifest::Source source = MediaManifest::Source::of(path);
            sourceInfo = SourceInfo{source.path, source.size, source.modificationTimeMs};
        }
    }

    const int frames = primaryTrack->getFrameCount();
    const int loaded = primaryTrack->getMainFileKey();
    const bool hasReference = referenceTrack && referenceTrack->getFrameCount() > 0;
    const bool byReference = hasReference && !primarySourcePath.empty() && IO::fileExists(primarySourcePath);
    const QString base = QString::fromStdString(folder) + QLatin1Char('/');
    MediaManifest media;

    if (byReference && frames > 0) {
        media.files.emplace_back(loaded, 1, MediaManifest::Source::of(primarySourcePath), folder);
        std::map<int, int> sizes;
        int next = 0;
        {
            QMutexLocker lock(primaryTrack->getMutex());
            primaryTrack->fileSizes(sizes, next);
        }
        for (const auto& entry : sizes) {
            const int number = entry.first;
            const std::string source = primaryTrack->fileName(number);
            if (number == loaded || source.empty())
                continue;
            const std::string name = ProjectFolder::generatedName(number);
            if (!ProjectIo::embedFile(QString::fromStdString(source), base + QString::fromStdString(name))) {
                logError(QStringLiteral("Save Project: could not embed the primary track's generated file '%1'")
                             .arg(QString::fromStdString(source)));
                return false;
            }
            media.files.emplace_back(number, 0, name, true);
        }
        media.loadedFile = media.recordedFile = loaded;
        media.recordedSize = primaryTrack->fileSize(loaded);
        media.samplingRate = primaryTrack->getSampleRate();
    } else if (frames > 0) {
        const QString target = base + QLatin1String(ProjectFolder::audioName);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) ||
            !primaryTrack->saveWavLocked(target.toStdString(), progress))
            return false;
        const int written = primaryTrack->getMainFileKey();
        media.files.emplace_back(written, 1, ProjectFolder::audioName, false);
        media.loadedFile = media.recordedFile = written;
        media.recordedSize = primaryTrack->fileSize(written);
        media.samplingRate = primaryTrack->getSampleRate();
    }
    if (!sourceInfo.path.empty())
        media.files.emplace_back(-1, 1, MediaManifest::Source{sourceInfo.path, sourceInfo.size, sourceInfo.modificationTimeMs},
                                 folder);

    ProjectFile project(primaryTrack->getDataManager(), &sliderData, nullptr);
    project.media = media;
    if (hasReference) {
        const QString target = base + QLatin1String(ProjectFolder::referenceName);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) ||
            !referenceTrack->saveWavLocked(target.toStdString(), progress))
            return false;
        const int number = referenceTrack->getMainFileKey();
        project.referenceMedia.files.emplace_back(number, 1, ProjectFolder::referenceName, false);
        project.referenceMedia.loadedFile = project.referenceMedia.recordedFile = number;
        project.referenceMedia.recordedSize = referenceTrack->fileSize(number);
        project.referenceMedia.samplingRate = referenceTrack->getSampleRate();
        project.referenceAudioData = referenceTrack->getDataManager();
    }
    project.primaryPlacement = getTrackOffset(1);
    project.referencePlacement = hasReference ? getTrackOffset(2) : 0;
    project.videoPlacement = 0;

    const std::string document = folder + ProjectFolder::documentName;
    try {
        QMutexLocker primaryLock(primaryTrack->getMutex());
        project.saveToFile(document.c_str());
    } catch (const std::exception& error) {
        // The previous project.xml stays: the file is replaced only once it is complete.
        logError(QStringLiteral("Save Project: could not write '%1': %2")
                     .arg(QString::fromStdString(document), QString::fromUtf8(error.what())));
        return false;
    }

    {
        QMutexLocker lock(primaryTrack->getMutex());
        primaryTrack->setFilePathOnly(folder);
    }
    projectPath = folder;
    saved = true;
    saveAsRequired = false;
    isProject = true;
    playbackPrepared = false;
    updateRecordedPath(folder, false);
    // Before the engine's first state there is no state to refresh.
    if (engine->getCurrentState())
        engine->refreshState(0);
    return true;
}

bool FileSessionImplementation::openProject(FileSessionViewData& viewData, const std::string& folder,
                                            WaveViewLoadListener* progress)
{
    newFile(viewData);
    if (!primaryTrack)
        return false;
    const QString label = QString::fromStdString(folder);
    auto fail = [&](const QString& why) {
        if (!why.isEmpty())
            logWarning(QStringLiteral("Could not open project '%1': %2").arg(label, why));
        removeReferenceTrack();
        newFile(viewData);
        return false;
    };

    // Everything is read into items of its own first: the tracks take block lists only once the
    // files they read are open, and the document keeps nothing of a project that fails.
    DataManager primaryData(nullptr);
    DataManager referenceData(nullptr);
    SliderData sliders;
    ProjectFile project(&primaryData, &sliders, nullptr);
    project.referenceAudioData = &referenceData;
    removeReferenceTrack();

    const std::string document = folder + ProjectFolder::documentName;
    if (!IO::fileExists(document))
        return fail(QStringLiteral("it has no project.xml"));
    try {
        if (!project.loadFromFile(document.c_str()))
            return fail(QStringLiteral("project.xml cannot be read"));
    } catch (const std::exception& error) {
        logf(LogLevel::Warning, "Could not parse project file '%s': %s", document.c_str(), error.what());
        return fail(QString());
    }
    if (!project.externalMedia.files.empty())
        logf(LogLevel::Warning,
             "Project '%s' carries a second audio track saved in a retired format; opening the primary track only. "
             "Re-add the track and save again.",
             folder.c_str());
    QString why;
    if (!ProjectIo::validManifest(project.media, why))
        return fail(why);

    // The reference track: whatever of its media is there; without any, one track.
    bool referenceLoaded = false;
    bool modified = false;
    if (!project.referenceMedia.files.empty() && ProjectIo::validManifest(project.referenceMedia, why)) {
        std::vector<SessionFileData> files;
        for (const MediaManifest::File& file : project.referenceMedia.files) {
            const std::string path = file.reference ? std::string() : ProjectIo::fileInside(folder, file.path);
            if (!path.empty())
                files.emplace_back(file.fileNumber, path, false);
        }
        // A block list that was not valid reads as empty: the track would otherwise take its
        // first file whole.
        if (!files.empty() && !referenceData.isEmpty()) {
            FileManager* track = getOrCreateReferenceTrack();
            {
                QMutexLocker lock(track->getMutex());
                *track->getDataManager() = referenceData;
            }
            bool added = false;
            referenceLoaded = track->restoreFile(folder, files, project.referenceMedia.loadedFile,
                                                 project.referenceMedia.recordedFile,
                                                 project.referenceMedia.recordedSize, added) &&
                              ProjectIo::blocksFitFiles(*track, files);
        }
        if (!referenceLoaded)
            removeReferenceTrack();
    }

    // The primary track: its embedded files, or -- when it was kept by reference -- the reference
    // track's media as the only track.
    sourceInfo = SourceInfo();
    bool imported = false;
    std::vector<SessionFileData> files;
    for (const MediaManifest::File& file : project.media.files) {
        if (file.reference) {
            if (file.fileNumber == project.media.loadedFile)
                imported = true;
            else
                sourceInfo = SourceInfo{file.srcPath, file.srcSize, file.srcMTime};
            continue;
        }
        QString unusable;
        const std::string path = ProjectIo::fileInside(folder, file.path, &unusable);
        if (path.empty())
            return fail(QStringLiteral("its media file '%1' %2").arg(QString::fromStdString(file.path), unusable));
        files.emplace_back(file.fileNumber, path, false);
    }
    const SourceInfo source = sourceInfo;
    if (!imported) {
        if (!files.empty() && primaryData.isEmpty())
            return fail(QStringLiteral("its block list is not valid"));
        {
            QMutexLocker lock(primaryTrack->getMutex());
            *primaryTrack->getDataManager() = primaryData;
        }
        if (!primaryTrack->restoreFile(folder, files, project.media.loadedFile, project.media.recordedFile,
                                       project.media.recordedSize, modified) ||
            !ProjectIo::blocksFitFiles(*primaryTrack, files))
            return fail(QStringLiteral("its audio does not match its media files"));
    } else {
        logf(LogLevel::Warning,
             "Project '%s': the imported audio track's source file could not be resolved; opening the reference "
             "track as the only track.",
             folder.c_str());
        if (!referenceLoaded)
            return fail(QString());
        files.clear();
        for (const MediaManifest::File& file : project.referenceMedia.files) {
            const std::string path = file.reference ? std::string() : ProjectIo::fileInside(folder, file.path);
            if (!path.empty())
                files.emplace_back(file.fileNumber, path, false);
        }
        {
            QMutexLocker lock(primaryTrack->getMutex());
            QMutexLocker referenceLock(referenceTrack->getMutex());
            *primaryTrack->getDataManager() = *referenceTrack->getDataManager();
        }
        removeReferenceTrack();
        referenceLoaded = false;
        if (!primaryTrack->restoreFile(folder, files, project.referenceMedia.loadedFile,
                                       project.referenceMedia.recordedFile, project.referenceMedia.recordedSize,
                                       modified) ||
            !ProjectIo::blocksFitFiles(*primaryTrack, files))
            return fail(QStringLiteral("its reference audio does not match its media files"));
    }

    // Placements: kept only when every placed track still fits the time line.
    {
        QMutexLocker lock(&offsetMutex);
        trackOffsets.clear();
        trackOffsetsCache.clear();
        offsetsUnplaced = false;
        const int64_t longest =
            std::max<int64_t>(primaryTrack->getFrameCount(), referenceLoaded ? referenceTrack->getFrameCount() : 0);
        const int64_t span = std::llabs(int64_t(project.primaryPlacement)) +
                             (referenceLoaded ? std::llabs(int64_t(project.referencePlacement)) : 0) + longest;
        if (project.placementsSaved && span <= INT_MAX && project.videoPlacement >= -INT_MAX / 2 &&
            project.videoPlacement <= INT_MAX / 2) {
            trackOffsets[1] = project.primaryPlacement;
            trackOffsets[ProjectIo::videoRole] = project.videoPlacement;
            if (referenceLoaded)
                trackOffsets[2] = project.referencePlacement;
        } else {
            offsetsUnplaced = true;
        }
    }

    sourceInfo = source;
    sliderData = sliders;
    setupReferenceTrack();
    placeTracks();
    isProject = true;
    projectPath = folder;
    mediaCacheEntry.setSourcePath(folder.c_str());
    if (!finishOpen(viewData, true, false, modified, progress))
        return fail(QString());
    return true;
}
