#include "Engine/session/ProjectFile.h"

#include "Engine/session/SliderSetLimits.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlValues.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace ProjectFileDetail {

/// Reads `item` from the child `name` of `parent`, or from an empty element when there is none.
void readItem(LoadableFromXML& item, const XmlElement& parent, const char* name)
{
    if (XmlElement child = parent.findChild(name)) {
        item.readXML(child);
        return;
    }
    const XmlDocument empty(name);
    item.readXML(empty.root());
}

} // namespace ProjectFileDetail

// ---------------------------------------------------------------- MediaManifest

MediaManifest::Source MediaManifest::Source::of(const std::string& path)
{
    Source source;
    source.path = path;
    const QFileInfo info(QString::fromStdString(path));
    if (!path.empty() && info.exists()) {
        source.size = info.size();
        source.modificationTimeMs = info.lastModified().toMSecsSinceEpoch();
    }
    return source;
}

MediaManifest::File::File(int fileNumber, int role, const Source& source, const std::string& projectFolder)
    : fileNumber(fileNumber)
    , role(role)
    , path(ProjectFolder::relativeSourcePath(projectFolder, source.path))
    , readOnly(true)
    , reference(true)
    , srcPath(source.path)
    , srcSize(source.size)
    , srcMTime(source.modificationTimeMs)
{
}

void MediaManifest::readXML(const XmlElement& element)
{
    samplingRate = 0;
    getXmlInt(loadedFile, element, "loadedFile");
    getXmlInt(recordedFile, element, "recordedFile");
    getXmlInt(recordedSize, element, "recordedSize");
    getXmlInt(samplingRate, element, "samplingRate");
    files.clear();
    for (const XmlElement& child : element.childElements("File")) {
        File file;
        getXmlInt(file.fileNumber, child, "fileNumber");
        getXmlInt(file.role, child, "role");
        getXmlNonEmptyString(file.path, child, "path");
        // Written as "1" and "0"; any other number than 0 is true.
        int readOnly = 0;
        int reference = 0;
        getXmlInt(readOnly, child, "readOnly");
        getXmlInt(reference, child, "reference");
        file.readOnly = readOnly != 0;
        file.reference = reference != 0;
        if (file.reference) {
            long long size = 0;
            long long time = 0;
            getXmlNonEmptyString(file.srcPath, child, "srcPath");
            getXmlInt64(size, child, "srcSize");
            getXmlInt64(time, child, "srcMTime");
            file.srcSize = size;
            file.srcMTime = time;
        }
        files.push_back(std::move(file));
    }
}

void MediaManifest::writeXML(XmlElement element)
{
    setXmlInt(element, "loadedFile", loadedFile);
    setXmlInt(element, "recordedFile", recordedFile);
    setXmlInt(element, "recordedSize", recordedSize);
    setXmlInt(element, "samplingRate", samplingRate);
    for (const File& file : files) {
        XmlElement child = element.appendChild("File");
        setXmlInt(child, "fileNumber", file.fileNumber);
        setXmlInt(child, "role", file.role);
        setXmlString(child, "path", file.path);
        setXmlInt(child, "readOnly", file.readOnly ? 1 : 0);
        setXmlInt(child, "reference", file.reference ? 1 : 0);
        if (file.reference) {
            setXmlString(child, "srcPath", file.srcPath);
            setXmlInt64(child, "srcSize", file.srcSize);
            setXmlInt64(child, "srcMTime", file.srcMTime);
        }
    }
}

// ---------------------------------------------------------------- ProjectFile

ProjectFile::ProjectFile(LoadableFromXML* audioData, LoadableFromXML* sliders, LoadableFromXML* markers)
    : audioData(audioData), sliders(sliders), markers(markers)
{
}

XmlElementLimits ProjectFile::elementLimits() const
{
    XmlElementLimits limits;
    limits.groups.push_back(SliderSetLimits::noteElements());
    // "Media", "VideoMedia", "ReferenceAudioMedia" and "ExternalAudioMedia".
    limits.groups.push_back(XmlElementLimits::Group{{"File"}, 4 * MediaManifest::maxFiles, "media file entries"});
    return limits;
}

void ProjectFile::readXML(const XmlElement& element)
{
    using ProjectFileDetail::readItem;
    readItem(media, element, "Media");
    if (audioData)
        readItem(*audioData, element, "AudioData");
    if (sliders)
        readItem(*sliders, element, "Sliders");
    if (markers)
        readItem(*markers, element, "Markers");
    if (videoData)
        readItem(*videoData, element, "VideoData");
    readItem(videoMedia, element, "VideoMedia");
    if (referenceAudioData)
        readItem(*referenceAudioData, element, "ReferenceAudioData");
    readItem(referenceMedia, element, "ReferenceAudioMedia");
    readItem(externalMedia, element, "ExternalAudioMedia");
    int saved = 0;
    const XmlElement placements = element.findChild("StreamPlacements");
    if (placements) {
        getXmlInt(saved, placements, "saved");
        getXmlInt(primaryPlacement, placements, "primary");
        getXmlInt(referencePlacement, placements, "reference");
        getXmlInt(videoPlacement, placements, "video");
    }
    placementsSaved = saved != 0;
}

void ProjectFile::writeXML(XmlElement element)
{
    media.writeXML(element.appendChild("Media"));
    if (audioData)
        audioData->writeXML(element.appendChild("AudioData"));
    if (sliders)
        sliders->writeXML(element.appendChild("Sliders"));
    if (markers)
        markers->writeXML(element.appendChild("Markers"));
    if (videoData) {
        videoData->writeXML(element.appendChild("VideoData"));
        videoMedia.writeXML(element.appendChild("VideoMedia"));
    }
    if (referenceAudioData) {
        referenceAudioData->writeXML(element.appendChild("ReferenceAudioData"));
        referenceMedia.writeXML(element.appendChild("ReferenceAudioMedia"));
    }
    XmlElement placements = element.appendChild("StreamPlacements");
    setXmlInt(placements, "saved", 1);
    setXmlInt(placements, "primary", primaryPlacement);
    setXmlInt(placements, "reference", referencePlacement);
    setXmlInt(placements, "video", videoPlacement);
}

// ---------------------------------------------------------------- folder helpers

namespace ProjectFolder {

std::string generatedName(int fileNumber)
{
    return "media/audio_" + std::to_string(fileNumber) + ".wav";
}

QString volumeRootOf(const QString& path)
{
    QString current = QDir::cleanPath(path);
    if (current.isEmpty())
        return QString();
    for (int step = 0; step < 256; ++step) {
        if (QFileInfo::exists(current)) {
            const QStorageInfo volume(current);
            return volume.isValid() ? volume.rootPath() : QString();
        }
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            break;
        current = parent;
    }
    return QString();
}

std::string relativeSourcePath(const std::string& projectFolder, const std::string& source)
{
    if (projectFolder.empty() || source.empty())
        return std::string();
    const QString folder = QFileInfo(QString::fromStdString(projectFolder)).absoluteFilePath();
    const QString file = QFileInfo(QString::fromStdString(source)).absoluteFilePath();
    const QString folderRoot = volumeRootOf(folder);
    const QString fileRoot = volumeRootOf(file);
    if (!folderRoot.isEmpty() && !fileRoot.isEmpty() && folderRoot != fileRoot)
        return std::string();
    const QString relative = QDir(folder).relativeFilePath(file);
    if (relative.isEmpty() || !QDir::isRelativePath(relative))
        return std::string();
    return relative.toStdString();
}

} // namespace ProjectFolder
