#pragma once
// Base of every XML-persisted settings record, settings table, profile and XML document part.
//
// A record reads itself from one element (readXML), writes itself into one element (writeXML) and
// names that element (getElementName). The base turns this into loading from a text or file and
// saving to a text or file, with the format's release version on the root element.
//
// Saved form (saveToString / saveToFile; see XmlDocument.h for the exact layout):
//   <?xml version="1.0" encoding="UTF-8"?>
//   <ElementName [name="..."] record's attributes releaseVersion="7" build="10106">...</ElementName>
// or, with a root name, <Root releaseVersion="7" build="10106"> holding the record's element.
//
// Errors:
//   - loadFromString: a malformed text throws XmlParseError (platform/xml) unchanged; a root
//     "releaseVersion" above 7 throws InvalidXMLException (code 10). Both happen before readXML
//     runs, so the record is unchanged. A reader may throw InvalidXMLException part way.
//   - loadFromFile: a missing or unreadable file answers false; a path that names no regular file
//     (a named pipe, device or folder) throws IOException "ERROR: Could not open file: <path> for
//     reading. It is not a regular file." without waiting on it; a parse error becomes an
//     InvalidXMLException "XML Parsing Error in file '...' at line L, position P:" with an
//     excerpt; an InvalidXMLException from the version check or a reader gets the "Error in file"
//     context. A file larger than the parser's limit (XmlDocument::maxInputBytes, plus room for a
//     byte-order mark) is refused with that parse error's message and an empty excerpt: unread when
//     its size shows it, else once the read passes the limit. A text with more elements than
//     elementLimits() allows is refused as a parse error before any tree is built.
//   - saveToFile: throws IOException when the file cannot be written; the file is replaced
//     atomically, so a failed save leaves the previous file intact.
//
// Texts, paths and names are UTF-8 (zero-terminated or std::string).
// Threads: records are loaded and saved on the main thread. saveToString may also be used on
// another thread for a record that thread owns. loadedReleaseVersion is a plain process-wide value
// of the main thread; mergeMode is the process-wide settings-loading flag (core).

#include "core/BuildVersion.h"
#include "Engine/settings/XmlReleaseVersion.h"
#include "core/SettingsLoadingFlag.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlValues.h"

#include <cstddef>
#include <string>

class LoadableFromXML
{
public:
    /// The format version this program writes and the newest it reads, and the program's build.
    static constexpr int currentReleaseVersion = XmlReleaseVersion::current;
    static constexpr int buildNumber = BuildVersion::build;

    /// Release version of the document being (or last) loaded; 2 at process start.
    /// loadFromString sets it to the root's "releaseVersion" (7 when absent or empty).
    static int loadedReleaseVersion;

    /// While set, a loaded file is laid over the values in memory: records that honour it keep a
    /// value whose attribute is absent and do not reset to defaults first. It is the process-wide
    /// settings-loading flag (isSettingsLoading()/setSettingsLoading()); this name reads and writes
    /// the same flag: `LoadableFromXML::mergeMode = true;`, `if (LoadableFromXML::mergeMode)`.
    struct MergeModeFlag
    {
        operator bool() const { return isSettingsLoading(); }
        MergeModeFlag& operator=(bool on)
        {
            setSettingsLoading(on);
            return *this;
        }
    };
    static MergeModeFlag mergeMode;

    LoadableFromXML() = default;
    LoadableFromXML(const LoadableFromXML&) = default;
    LoadableFromXML& operator=(const LoadableFromXML&) = default;
    virtual ~LoadableFromXML();

    /// Reads the record's fields from its element.
    virtual void readXML(const XmlElement& element) = 0;
    /// Calls readXML and answers true; records kept in lists of mixed tags may look at the tag.
    virtual bool readElement(const XmlElement& element);

    /// Parses `text` (`length` bytes, or up to its terminating zero when 0) and lets the record
    /// read the root, or the root's first child named `childName` (nothing is read when there is
    /// none, and true is still answered). Answers false for an empty text without touching
    /// anything. Throws as described above.
    virtual bool loadFromString(const char* text, const char* childName = nullptr, std::size_t length = 0);
    /// Reads the whole file (UTF-8; a byte-order mark is honoured), calls preprocessText, then
    /// loadFromString. False when the file is missing, unreadable or empty. A file over the size
    /// limit, or a path that names no regular file, throws (see Errors above).
    virtual bool loadFromFile(const char* path, const char* childName = nullptr);
    /// loadFromFile(path) without a child name.
    virtual bool loadFromFileName(const std::string& path);
    /// How many elements a text this record loads may hold (XmlElementLimits, counted before the
    /// tree is built); the base answers the parser's defaults. A record that builds much from
    /// some elements (notes, media files) names them with limits of their own.
    virtual XmlElementLimits elementLimits() const;
    /// Hook on the raw file text before parsing; the base leaves it unchanged.
    virtual void preprocessText(std::string& text);
    /// Loads `path` and answers false. When `path` is missing, unreadable or cannot be opened and a
    /// fallback is given, loads the fallback and answers true (its exceptions propagate). Another
    /// NMException is printed to standard output and answered false.
    virtual bool loadFromFileWithFallback(const char* path, const char* fallbackPath = nullptr);

    /// Writes the record's fields into its element; the base writes nothing.
    virtual void writeXML(XmlElement element);
    /// Replaces `out` by the record as a whole document: the root is `rootName` (then the record's
    /// element is its first child named getElementName()) or the record's own element; `nameValue`
    /// becomes the record element's first attribute "name"; with `withVersion` the root gets
    /// releaseVersion="7" build="10106" after its other attributes.
    virtual void saveToString(std::string& out, bool withVersion = true, const char* rootName = nullptr,
                              const char* nameValue = nullptr);
    /// Creates the containing folder, then writes saveToString(with version) to `path` as UTF-8
    /// with a byte-order mark, atomically. Throws IOException "ERROR: Could not open file: <path>
    /// for writing." when the file cannot be written.
    virtual void saveToFile(const char* path, const char* rootName = nullptr, const char* nameValue = nullptr);

    /// False for records that hold built-in read-only data (the profile then leaves them out).
    virtual bool isWritable() const;
    /// The record's element name; "Element" in the base.
    virtual std::string getElementName() const;
    /// A short text describing the record's current value; empty in the base.
    virtual std::string getDescription() const;

    /// loadFromString(text) that answers false instead of letting any exception out.
    static bool tryLoadFromString(LoadableFromXML& record, const char* text);
};
