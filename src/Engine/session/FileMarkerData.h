#pragma once
// FileMarkerData: the marker list of a file (or the markers of several files gathered by a
// database query), and the "FileMarkers" marker document.
//
// Order: when the list holds one file's markers, index 0 is that file's whole-file marker (colour
// code -2) and stays first; the markers from index 1 on are kept in FileMarker's list order
// (start ascending, longer ranges first, then higher kind). Positions are frames at the file's
// rate; ids are database ids (positive) or temporary ids (negative, from `tempIds`).
//
// Database state: `matchesDatabase` is cleared by every change of the markers and set by the
// metadata database after a successful save; `idTranslation` maps temporary ids to the ids the
// database gave them; `fileInfo` describes the files of markers read from the database.
//
// Document form: one "FileMarkers" element carrying the header's attributes (when the list has a
// FileMarkerDBXMLContent header) and one "Marker" child per marker in list order (see FileMarker.h
// for the "Marker" element).
//
// Threads: belongs to its owner's thread; no locking.

#include "Engine/session/FileMarker.h"
#include "Engine/session/MarkerFileInfo.h"
#include "Engine/settings/LoadableFromXML.h"

#include <map>
#include <string>
#include <vector>

class FileMarkerDBXMLContent;
class FrameNumberFormatter;
class QString;
class SearchHistoryData;
class TempIdProvider;
struct FileMarkerRecord;

/// A view's mapping from frames to pixels: px(frame) = round((frame - firstFrame) * pixelsPerFrame + originX).
struct MarkerPixelMapping
{
    double firstFrame = 0.0;
    double pixelsPerFrame = 1.0;
    double originX = 0.0;
    int toPixel(double frame) const;
};

class SegmentBoundaries;

class FileMarkerData : public LoadableFromXML
{
public:
    /// What hitTest found under the pointer.
    enum HitResult {
        NoHit = 0,
        InsideRange = 1, ///< between the edges of a range marker
        StartEdge = 2,   ///< on a range marker's start edge (x snapped to it)
        EndEdge = 3,     ///< on a range marker's end edge (x snapped to it)
        OnPoint = 5,     ///< on a point marker (x snapped to it)
        OnAutoMiddle = 6 ///< near the middle of an auto marker (x snapped to it)
    };

    /// `tempIdProvider`: source of temporary marker ids (not owned); null uses a process-wide one.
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

    // ---- Adding and removing --------------------------------------------------------------------

    /// Adds a marker over [startTime, endTime] (any unit, `secondsPerFrame` in the same unit) and
    /// returns its id. A marker with exactly that frame range (from index 1 on) is returned instead
    /// of adding a twin. Colour codes -1 (default) and -5 (auto marker) are resolved through the
    /// colour table; other codes are kept. The new marker gets a temporary id, becomes current and
    /// is the only selected marker.
    int64_t addMarker(double startTime, double endTime, double secondsPerFrame, const char* text,
                      int32_t colorCode, int64_t fileId);
    /// Appends a marker read from the database (not sorted, no flag changes). A range marker whose
    /// text begins with "take" or "Aufnahme" becomes an auto marker. Skipped when the kind filter
    /// is on and rejects its kind.
    void addMarkerFromDatabase(int64_t fileId, int64_t markerId, const FrameRange& range,
                               const std::string& text, int32_t colorCode);
    /// When a marker with the record's id exists it becomes current and nothing else changes;
    /// otherwise a marker made from the record is added (sorted) and becomes current. Returns the
    /// record's id.
    int64_t addRecordMarker(const FileMarkerRecord& record);
    /// The list becomes one marker per record, in record order (not sorted), each belonging to
    /// `fileId`; markers kept from before keep their `visible` flag. No current marker.
    void fromRecords(const std::vector<FileMarkerRecord>& records, int64_t fileId);
    /// `out` becomes one record per marker, in list order.
    void toRecords(std::vector<FileMarkerRecord>& out) const;
    /// Copies the markers of `other` in: appended (its whole-file marker excluded; nothing at all
    /// when it is empty) or replacing this list's markers. The taken markers are deselected, get
    /// fresh temporary ids in list order, and the list is sorted.
    void takeMarkers(const FileMarkerData& other, bool append);
    /// Appends, in order, a copy belonging to `fileId` of each marker of `other` that passes the
    /// kind filter (when it is on). Not sorted; no flag changes.
    void appendMarkersOf(int64_t fileId, const FileMarkerData& other);
    /// Sorts the markers from index 1 on.
    void sortMarkers();
    /// Removes the first marker with that id; false when there is none.
    bool removeMarker(int64_t markerId);
    /// Removes every selected marker, keeping the order of the others; whether one was removed.
    bool removeSelected();
    /// The first selected marker absorbs the later selected ones (FileMarker::mergeWith), which
    /// are removed; it stays selected and becomes current. False (nothing changed) with fewer than
    /// two selected markers.
    bool mergeSelected();
    /// Empties the markers and `fileInfo` (`idTranslation` stays); resets the current marker and
    /// the flags.
    void clear();
    /// Gives a marker of this list its database id and file id.
    void setMarkerIds(FileMarker& marker, int64_t markerId, int64_t fileId);
    /// Records that temporary id `tempId` is stored as `databaseId`.
    void setTranslatedId(int64_t tempId, int64_t databaseId) { idTranslation[tempId] = databaseId; }

    // ---- Looking up -----------------------------------------------------------------------------

    /// The first marker with that id, or null.
    FileMarker* findMarker(int64_t markerId);
    /// The information of a file, or a shared empty one.
    const MarkerFileInfo& fileInfoFor(int64_t fileId) const;
    /// The same number of markers, pairwise equal (FileMarker::operator==) in list order.
    bool equals(const FileMarkerData& other) const;
    /// Whether any marker is selected (`atLeastTwo`: whether two or more are; not cached).
    bool hasSelection(bool atLeastTwo = false);

    // ---- Selection --------------------------------------------------------------------------------

    void setCurrentMarkerId(int64_t markerId) { currentMarkerId = markerId; }
    /// Every marker is selected exactly when its id is `markerId`, which becomes current.
    void selectOnly(int64_t markerId);
    void deselectAll();
    /// Selects or deselects the first marker with that id; the whole-file marker never is.
    void setSelected(int64_t markerId, bool on);
    /// Every marker is selected exactly when its id is in `sortedIds` (ascending).
    void selectIds(const std::vector<int64_t>& sortedIds);
    /// Marks the first marker with that id (the whole-file marker included) for comparison.
    void setCompare(int64_t markerId, bool on);
    /// Steps the selection back: `position` < 0 from the current marker to the one before it (or
    /// itself when first); otherwise to the last marker starting before `position` (frames), or
    /// the current one when there is none. Returns the new current marker, or null.
    FileMarker* selectPrevious(int position);
    /// Steps the selection on: `position` < 0 from the current marker to the one after it (or
    /// itself when last; the first marker without a current one); otherwise to the first marker
    /// starting after `position`, null when there is none (the former current marker stays
    /// deselected). Returns the new current marker, or null.
    FileMarker* selectNext(int position);
    /// With a kind filter, every marker's `visible` becomes whether the filter shows its kind
    /// (whether or not the filter is on); without one nothing changes.
    void refreshVisibility();
    /// The take boundaries the auto markers make: `boundaries` is cleared, gets the start of every
    /// auto marker in list order and, when above 0, the end of the last one, and is rebuilt (its
    /// own range ends join the sorted list then).
    void collectTakeBoundaries(SegmentBoundaries& boundaries) const;

    // ---- Texts ------------------------------------------------------------------------------------

    /// The marker's range as a time text in the unit its file's information picked (seconds per
    /// frame from fileInfoFor, whole seconds when `precise` is false, else 2 decimals and the
    /// unit letter).
    std::string fileRangeTimeText(const FileMarker& marker, bool precise) const;

    /// The marker under pixel `x` of a view showing frames [visibleStart, visibleEnd). Point
    /// markers win over ranges; an auto marker is hit only near its middle (twice the tolerance).
    /// On a hit `hit` is the marker and `x` may be snapped to the edge or point that was hit.
    /// `tolerance` in pixels; by default the note sliders' hit tolerance.
    HitResult hitTest(int64_t visibleStart, int64_t visibleEnd, const MarkerPixelMapping& mapping, int& x,
                      FileMarker*& hit, int tolerance = -1);

    std::vector<FileMarker> markers;
    TempIdProvider* tempIds = nullptr;
    /// Set and cleared by FileMarkerDBXMLContent; null when the list has no document header.
    FileMarkerDBXMLContent* header = nullptr;
    /// The list equals what the database holds for it.
    bool matchesDatabase = true;
    /// Temporary id -> database id, filled when the database stores markers.
    std::map<int64_t, int64_t> idTranslation;
    /// File id -> information, filled by the database reader.
    std::map<int64_t, MarkerFileInfo> fileInfo;
    /// Id of the current marker; 0 when none.
    int64_t currentMarkerId = 0;
    /// Markers taken from the database must pass `kindFilter`.
    bool kindFilterOn = false;
    /// Decides per marker kind whether it is shown (not owned; may be null).
    const SearchHistoryData* kindFilter = nullptr;

private:
    /// Selects `target` and makes it the current marker (the stepping functions' common end).
    FileMarker* makeCurrent(FileMarker* target);
    bool passesKindFilter(int kind) const;
    void markChanged();

    bool selectionCacheValid = true;
    bool anySelected = false;
};
