#pragma once
// ProjectFile: the document "project.xml" of a project folder -- the lists of media files of the
// primary track (MediaManifest "Media"), of the reference track and of the retired second-track
// form, the items that write themselves into it (the primary track's block list, the note
// sliders, and the reference track's block list when there is one) and the placement of each
// stream on the time axis. FileSessionImplementationProject.cpp writes and reads projects with it.
//
// Folder layout: "project.xml"; "media/audio.wav" (the primary track flattened); "media/audio_<n>.wav"
// (a generated file n of a primary track kept by reference); "media/reference.wav".
//
// Reading is tolerant (a missing element reads as an empty one, a missing attribute keeps its
// default), but bounded: a text with more notes or manifest entries than a project holds is
// refused before its tree is built (elementLimits). What the file says is not trusted: the reader of the folder checks numbers and paths
// before it uses them (see FileSessionImplementationProject.cpp).
//
// Threads: main thread.

#include "Engine/settings/LoadableFromXML.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MediaManifest : public LoadableFromXML
{
public:
    /// A media file outside the folder, as a by-reference entry describes it.
    struct Source
    {
        std::string path;
        int64_t size = 0;               ///< bytes; 0 when the file did not exist
        int64_t modificationTimeMs = 0; ///< ms since 1970; 0 when the file did not exist

        /// The path unchanged; its size and modification time when the file exists, else 0 and 0.
        static Source of(const std::string& path);
    };

    struct File
    {
        File() = default;
        File(int fileNumber, int role, const std::string& path, bool readOnly)
            : fileNumber(fileNumber), role(role), path(path), readOnly(readOnly)
        {
        }
        /// A by-reference entry: read-only, the source's fields, and the path relative to
        /// `projectFolder` (empty when there is none; see relativeSourcePath).
        File(int fileNumber, int role, const Source& source, const std::string& projectFolder);

        int fileNumber = 0; ///< the file's number in the track's store; -1 for the source record
        int role = 0;       ///< 1 the file that holds the track, 0 a generated or recorded file
        std::string path;   ///< relative to the project folder
        bool readOnly = false;
        bool reference = false; ///< outside the folder, described by the source fields
        std::string srcPath;
        int64_t srcSize = 0;
        int64_t srcMTime = 0;

        friend bool operator==(const File&, const File&) = default;
    };

    /// Most entries a manifest may list. A project keeps a file per recorded take or generated
    /// result of its track, some tens in a long session; and every entry holds an open file while
    /// the project is open, of the thousand or so a process may have. 512 is far above the one
    /// and within the other.
    static constexpr std::size_t maxFiles = 512;

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override { return "Media"; }

    std::vector<File> files;
    int loadedFile = 0;
    int recordedFile = 0;
    int recordedSize = 0;
    int samplingRate = 0;
};

class ProjectFile : public LoadableFromXML
{
public:
    /// The items are not owned; `markers` may be null (a document passes none).
    ProjectFile(LoadableFromXML* audioData, LoadableFromXML* sliders, LoadableFromXML* markers);

    void readXML(const XmlElement& element) override;
    void writeXML(XmlElement element) override;
    std::string getElementName() const override { return "LumarelProject"; }
    /// The parser's defaults, and at most SliderSetLimits' notes and the entries of its four
    /// manifests ("File" elements), counted before the document's tree is built.
    XmlElementLimits elementLimits() const override;

    MediaManifest media;
    MediaManifest videoMedia;
    MediaManifest referenceMedia;
    MediaManifest externalMedia; ///< read only: where an earlier format kept a second audio track
    LoadableFromXML* audioData;
    LoadableFromXML* sliders;
    LoadableFromXML* markers;
    LoadableFromXML* videoData = nullptr;
    LoadableFromXML* referenceAudioData = nullptr;
    int primaryPlacement = 0;
    int referencePlacement = 0;
    int videoPlacement = 0;
    bool placementsSaved = false;
};

namespace ProjectFolder {
/// The file inside a project folder that makes it one.
constexpr const char* documentName = "/project.xml";
constexpr const char* audioName = "media/audio.wav";
constexpr const char* referenceName = "media/reference.wav";
/// "media/audio_<n>.wav".
std::string generatedName(int fileNumber);

/// The root of the storage volume of `path`'s nearest existing ancestor (at most 256 steps up);
/// empty when there is none or its volume is not valid.
QString volumeRootOf(const QString& path);
/// The source's path relative to the folder; empty when either is empty, when the two lie on
/// different volumes, or when no relative path results.
std::string relativeSourcePath(const std::string& projectFolder, const std::string& source);
} // namespace ProjectFolder
