#pragma once
// FileMarkerData: the marker list of a file, and the "FileMarkers" marker document.
//
// Document form: one "FileMarkers" element carrying the header's attributes (when the list has a
// FileMarkerDBXMLContent header) and one "Marker" child per marker in list order (see FileMarker.h
// for the "Marker" element).
//
// Threads: belongs to its owner's thread; no locking.

#include "Engine/session/FileMarker.h"
#include "Engine/settings/LoadableFromXML.h"

#include <string>
#include <vector>

class FileMarkerDBXMLContent;
class TempIdProvider;

class FileMarkerData : public LoadableFromXML
{
public:
    /// `tempIdProvider`: source of temporary marker ids (not owned; may be null).
    explicit FileMarkerData(TempIdProvider* tempIdProvider = nullptr);
    FileMarkerData(const FileMarkerData&) = delete;
    FileMarkerData& operator=(const FileMarkerData&) = delete;
    ~FileMarkerData() override;

    /// The header's attributes (when there is a header), then one "Marker" child per marker.
    void writeXML(XmlElement element) override;
    /// The header's attributes (when there is a header); then the list is replaced by one marker
    /// per "Marker" child, in document order, read from a default marker (ids 0). Other children
    /// are skipped.
    void readXML(const XmlElement& element) override;
    std::string getElementName() const override;

    std::vector<FileMarker> markers;
    TempIdProvider* tempIds = nullptr;
    /// Set and cleared by FileMarkerDBXMLContent; null when the list has no document header.
    FileMarkerDBXMLContent* header = nullptr;
};
