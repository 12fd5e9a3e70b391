// MarkerDB: the marker search across the files open in this run and the stored files.
#include "Engine/session/MarkerDB.h"

#include "Engine/session/FileMarkerData.h"
#include "Engine/session/MarkerSearchQuery.h"
#include "core/Logger.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteStatement.h"

#include <algorithm>
#include <exception>
#include <map>
#include <vector>

namespace MarkerDBSearch {

constexpr int matchDescriptions = 1;
constexpr int matchPaths = 2;
constexpr int onlyActiveOfFile = 4;
constexpr int skipStored = 8;

struct Statements
{
    std::string active;
    std::string stored;
};

Statements statementsFor(bool descriptions, bool paths)
{
    const std::string order = " ORDER BY f.lastaccess DESC, m.startFrame, m.endFrame DESC, m.marker_id LIMIT 250";
    const std::string columns = "SELECT f.file_id, f.fullpath, f.filename, m.marker_id, m.startFrame, m.endFrame, "
                                "md.description, m.color, f.samplingrate, f.numframes ";
    if (descriptions && paths)
        return {"SELECT m.marker_id FROM temp.tmp_active_files f, temp.tmp_markers m, temp.tmp_marker_desc md WHERE "
                "f.file_id=m.file_id AND m.marker_id=md.rowid AND m.marker_id IN (  SELECT m.marker_id FROM "
                "temp.tmp_active_files f, temp.tmp_markers m, temp.tmp_marker_desc md WHERE f.file_id=m.file_id AND "
                "m.rowid=md.rowid AND md.description MATCH ?                UNION SELECT m.marker_id FROM "
                "temp.tmp_active_files f, temp.tmp_markers m, temp.tmp_file_desc fd WHERE f.file_id=m.file_id AND "
                "f.file_id=fd.rowid AND fd.fullpath MATCH ?  )" + order,
                columns + "FROM files f, markers m, marker_desc md, file_desc fd WHERE f.file_id=fd.rowid AND "
                "f.file_id=m.file_id AND m.marker_id=md.rowid AND m.marker_id IN (  SELECT m.marker_id FROM files f, "
                "markers m, marker_desc md WHERE f.file_id NOT IN (SELECT file_id FROM temp.tmp_active_files) AND "
                "f.file_id=m.file_id AND m.rowid=md.rowid AND md.description MATCH ?              UNION  SELECT "
                "m.marker_id FROM files f, file_desc fd, markers m WHERE f.file_id=fd.rowid AND f.file_id=m.file_id "
                "AND f.file_id NOT IN (SELECT file_id FROM temp.tmp_active_files) AND fd.fullpath MATCH ?  )" + order};
    if (descriptions)
        return {"SELECT m.marker_id FROM temp.tmp_active_files f, temp.tmp_markers m, temp.tmp_marker_desc md WHERE "
                "f.file_id=m.file_id AND m.rowid=md.rowid AND md.description MATCH ?" + order,
                columns + "FROM files f, markers m, marker_desc md WHERE f.file_id NOT IN (SELECT file_id FROM "
                "temp.tmp_active_files) AND f.file_id=m.file_id AND m.rowid=md.rowid AND md.description MATCH ?" +
                order};
    return {"SELECT m.marker_id FROM temp.tmp_active_files f, temp.tmp_markers m, temp.tmp_file_desc fd WHERE "
            "f.file_id=m.file_id AND f.file_id=fd.rowid AND fd.fullpath MATCH ?" + order,
            columns + "FROM files f, file_desc fd, markers m, marker_desc md WHERE f.file_id=fd.rowid AND "
            "f.file_id=m.file_id AND m.marker_id=md.rowid AND f.file_id NOT IN (SELECT file_id FROM "
            "temp.tmp_active_files) AND fd.fullpath MATCH ?" + order};
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The substring fallback: the same statements with LIKE in place of the full-text match.
void useLike(std::string& statement)
{
    replaceAll(statement, "md.description MATCH ?", "md.description LIKE ? ESCAPE '\\'");
    replaceAll(statement, "fd.fullpath MATCH ?", "fd.fullpath LIKE ? ESCAPE '\\'");
}

} // namespace MarkerDBSearch

int MarkerDB::searchMarkers(FileMarkerData& active, FileMarkerData& result, const std::string& searchText,
                            int flags, int64_t filterValue)
{
    using namespace MarkerDBSearch;
    if (!connection)
        return 0;
    try {
        // When both lists are one object, clearing the result would take the active markers
        // away before they are matched: work from a copy of them.
        std::vector<FileMarker> activeMarkers = active.markers;
        std::map<int64_t, MarkerFileInfo> activeInfo = active.fileInfo;
        result.clear();
        result.fileInfo = std::move(activeInfo);

        std::vector<const FileMarker*> byId;
        byId.reserve(activeMarkers.size());
        for (const FileMarker& m : activeMarkers)
            byId.push_back(&m);
        std::sort(byId.begin(), byId.end(),
                  [](const FileMarker* a, const FileMarker* b) { return a->markerId < b->markerId; });

        bool descriptions = (flags & matchDescriptions) != 0;
        bool paths = (flags & matchPaths) != 0;
        if (!descriptions && !paths)
            paths = true;
        const bool bindTwice = descriptions && paths;
        Statements statements = statementsFor(descriptions, paths);

        std::string query = MarkerSearchQuery::fullTextQuery(searchText);
        if (query.empty()) {
            query = MarkerSearchQuery::likePattern(searchText);
            useLike(statements.active);
            useLike(statements.stored);
        }

        {
            SqliteStatement matches(*connection, statements.active);
            matches.bindText(1, query);
            if (bindTwice)
                matches.bindText(2, query);
            while (matches.step()) {
                const int64_t id = matches.getInt64(0);
                const auto it = std::lower_bound(byId.begin(), byId.end(), id,
                                                 [](const FileMarker* m, int64_t v) { return m->markerId < v; });
                if (it == byId.end() || (*it)->markerId != id)
                    continue;
                if ((flags & onlyActiveOfFile) && (*it)->fileId != filterValue)
                    continue;
                result.markers.push_back(**it);
            }
        }
        if (!(flags & (onlyActiveOfFile | skipStored)))
            readMarkerRows(statements.stored.c_str(), result, query.c_str(), bindTwice, -1);
        return static_cast<int>(result.markers.size());
    } catch (const std::exception& e) {
        logErrorf("Error searching markers: %s", e.what());
        return 0;
    }
}
