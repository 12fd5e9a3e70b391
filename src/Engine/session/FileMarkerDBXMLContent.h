#pragma once
// FileMarkerDBXMLContent: the header of a marker document ("FileMarkers" element): a unique tag of
// the saved document, the computer and the user that saved it, and the save time.
//
// It registers itself with its owner marker list, which then writes and reads these attributes on
// its own "FileMarkers" element; the header unregisters itself when destroyed. A header is tied to
// its owner and cannot be copied.
//
// Threads: belongs to its owner's thread; no locking.

#include "Engine/settings/LoadableFromXML.h"

#include <cstdint>
#include <string>

class FileMarkerData;

class FileMarkerDBXMLContent : public LoadableFromXML
{
public:
    /// Registers with `owner` (when given) as its document header; with `stampNow` calls stamp().
    explicit FileMarkerDBXMLContent(FileMarkerData* owner, bool stampNow = false);
    FileMarkerDBXMLContent(const FileMarkerDBXMLContent&) = delete;
    FileMarkerDBXMLContent& operator=(const FileMarkerDBXMLContent&) = delete;
    ~FileMarkerDBXMLContent() override;

    /// A fresh unique tag and the current time as the save time; computer and user stay.
    void stamp();
    /// The save time as local date and time, "ddd MMM dd HH:mm:ss yyyy" and a line feed.
    std::string saveTimeText() const;

    /// "tag" always, "computer" and "user" when not empty, "saveTime" in decimal.
    void writeXML(XmlElement element) override;
    /// Each attribute that is present replaces its field.
    void readXML(const XmlElement& element) override;
    std::string getElementName() const override;

    /// The owner forgets its header (called by the owner when it is destroyed first).
    void detachOwner() { owner = nullptr; }

    FileMarkerData* owner = nullptr;
    std::string tag;
    std::string computer;
    std::string user;
    int64_t saveTime = 0; ///< seconds since 1970-01-01 UTC
};
