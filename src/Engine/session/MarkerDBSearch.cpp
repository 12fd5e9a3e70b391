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

const char* const resultOrder = " ORDER BY f.lastaccess DESC, m.startFrame, m.endFrame DESC, m.marker_id";

// The rows of the stored results: their marker ids in result order (at most 250) are found first,
// and only for those the rows are read with their descriptions. Sorting every match with its
// description and path, as one flat statement does, reads the text of each of the many matches of
// a common word and carries it through the sort; this costs more than the search.
std::string storedRows(const std::string& idsInOrder)
{
    return std::string("SELECT f.file_id, f.fullpath, f.filename, m.marker_id, m.startFrame, m.endFrame, "
                       "md.description, m.color, f.samplingrate, f.numframes FROM (") +
           idsInOrder +
           ") x, markers m, files f, marker_desc md WHERE m.marker_id=x.marker_id AND f.file_id=m.file_id AND "
           "md.rowid=m.marker_id" +
           resultOrder;
}

// Marker ids of this database as one JSON array, bound as one parameter (json_each).
std::string jsonArray(const std::vector<int64_t>& ids)
{
    std::string text = "[";
    for (size_t i = 0; i < ids.size(); ++i)
        text += (i ? "," : "") + std::to_string(ids[i]);
    return text + "]";
}

std::vector<int64_t> readIds(SqliteStatement& statement)
{
    std::vector<int64_t> ids;
    while (statement.step())
        ids.push_back(statement.getInt64(0));
    return ids;
}

// The statement for the active files (their markers are the caller's; only their ids are read).
std::string activeStatement(bool descriptions, bool paths)
{
    const std::string order = std::string(resultOrder) + " LIMIT 250";
    if (descriptions && paths)
        return "SELECT m.marker_id FROM temp.tmp_active_files f, temp.tmp_markers m, temp.tmp_marker_desc md WHERE "
               "f.file_id=m.file_id AND m.marker_id=md.rowid AND m.marker_id IN (  SELECT m.marker_id FROM "
               "temp.tmp_active_files f, temp.tmp_markers m, temp.tmp_marker_desc md WHERE f.file_id=m.file_id AND "
               "m.rowid=md.rowid AND md.description MATCH ?                UNION SELECT m.marker_id FROM "
               "temp.tmp_active_files f, temp.tmp_markers m, temp.tmp_file_desc fd WHERE f.file_id=m.file_id AND "
               "f.file_id=fd.rowid AND fd.fullpath MATCH ?  )" + order;
    if (descriptions)
        return "SELECT m.marker_id FROM temp.tmp_active_files f, temp.tmp_markers m, temp.tmp_marker_desc md WHERE "
               "f.file_id=m.file_id AND m.rowid=md.rowid AND md.description MATCH ?" + order;
    return "SELECT m.marker_id FROM temp.tmp_active_files f, temp.tmp_markers m, temp.tmp_file_desc fd WHERE "
           "f.file_id=m.file_id AND f.file_id=fd.rowid AND fd.fullpath MATCH ?" + order;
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

constexpr size_t resultLimit = 250;
// A full-text search that finds fewer matches than this reads them all at once: a rare word.
constexpr int probeMatches = 1000;
// Markers of recent files tested in the first step; each further step tests twice as many.
constexpr size_t firstBatch = 512;
// Markers tested, at most, before the plain statement is used after all.
constexpr size_t walkLimit = 100000;
// Ids closer than this are tested with one id range; a range that spans other files' markers costs
// the full-text index more work, a new range a new query.
constexpr int64_t rangeGap = 256;
constexpr int rangeLimit = 64;
// Paths matching fewer files than this are looked up with the flat statement: sorting those
// files' markers costs less than walking every file by its last access.
constexpr int pathProbeFiles = 64;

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
        std::string active = activeStatement(descriptions, paths);

        std::string query = MarkerSearchQuery::fullTextQuery(searchText);
        const bool like = query.empty();
        if (like) {
            query = MarkerSearchQuery::likePattern(searchText);
            useLike(active);
        }

        {
            SqliteStatement matches(*connection, active);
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
        if (!(flags & (onlyActiveOfFile | skipStored))) {
            // The first results of a search over descriptions and paths are the first of the
            // first results of each (the order is one total order over the markers).
            std::vector<int64_t> ids;
            if (descriptions)
                ids = firstDescriptionMatches(query, like, paths);
            if (paths) {
                const std::vector<int64_t> byPath = firstPathMatches(query, like);
                ids.insert(ids.end(), byPath.begin(), byPath.end());
            }
            const std::string inOrder = "SELECT m.marker_id FROM files f, markers m WHERE f.file_id=m.file_id AND "
                                        "m.marker_id IN (SELECT value FROM json_each(?))" +
                                        std::string(resultOrder) + " LIMIT 250";
            readMarkerRows(storedRows(inOrder).c_str(), result, jsonArray(ids).c_str(), false, -1);
        }
        return static_cast<int>(result.markers.size());
    } catch (const std::exception& e) {
        logErrorf("Error searching markers: %s", e.what());
        return 0;
    }
}

std::vector<int64_t> MarkerDB::firstDescriptionMatches(const std::string& query, bool like, bool pathRequired)
{
    using namespace MarkerDBSearch;
    // A word found in many descriptions is looked for in the most recently used files first,
    // which hold the first results; other words are cheaper to read in one go.
    std::vector<int64_t> ids;
    if (newestDescriptionMatches(query, like, pathRequired, ids))
        return ids;
    SqliteStatement flat(*connection,
                         std::string("SELECT m.marker_id FROM files f, markers m, marker_desc md") +
                             (pathRequired ? ", file_desc fd" : "") +
                             " WHERE f.file_id NOT IN (SELECT file_id FROM temp.tmp_active_files) AND "
                             "f.file_id=m.file_id AND m.rowid=md.rowid AND " +
                             (pathRequired ? "f.file_id=fd.rowid AND " : "") +
                             (like ? "md.description LIKE ? ESCAPE '\\'" : "md.description MATCH ?") + resultOrder +
                             " LIMIT 250");
    flat.bindText(1, query);
    return readIds(flat);
}

std::vector<int64_t> MarkerDB::firstPathMatches(const std::string& query, bool like)
{
    using namespace MarkerDBSearch;
    const std::string condition = like ? "fullpath LIKE ? ESCAPE '\\'" : "fullpath MATCH ?";
    SqliteStatement probe(*connection, "SELECT COUNT(*) FROM (SELECT rowid FROM file_desc WHERE " + condition +
                                           " LIMIT ?)");
    probe.bindText(1, query).bindInt(2, pathProbeFiles);
    const bool fewFiles = probe.executeInt() < pathProbeFiles;
    // Few files: their markers are sorted. Many: the files are walked by their last access (its
    // index gives that order), and only the markers of files as recent as the 250th result are
    // sorted; the statement ends there.
    const std::string files = fewFiles ? "files f, file_desc fd, markers m, marker_desc md WHERE f.file_id=fd.rowid "
                                         "AND fd." + condition + " AND "
                                       : "files f INDEXED BY lastaccess_index CROSS JOIN markers m CROSS JOIN "
                                         "marker_desc md WHERE f.file_id IN (SELECT rowid FROM file_desc WHERE " +
                                             condition + ") AND ";
    SqliteStatement first(*connection, "SELECT m.marker_id FROM " + files +
                                           "f.file_id NOT IN (SELECT file_id FROM temp.tmp_active_files) AND "
                                           "m.file_id=f.file_id AND md.rowid=m.marker_id" +
                                           resultOrder + " LIMIT 250");
    first.bindText(1, query);
    return readIds(first);
}

bool MarkerDB::newestDescriptionMatches(const std::string& query, bool like, bool pathRequired,
                                        std::vector<int64_t>& ids)
{
    using namespace MarkerDBSearch;
    const std::string condition = like ? "description LIKE ? ESCAPE '\\'" : "description MATCH ?";
    if (!like) {
        // The first matches by id tell how common the word is: with probeMatches of them among
        // the first n ids, some 250 of them lie among 250 n / probeMatches markers.
        SqliteStatement probe(*connection, "SELECT rowid FROM marker_desc WHERE " + condition + " LIMIT ?");
        probe.bindText(1, query).bindInt(2, probeMatches);
        int found = 0;
        int64_t lastId = 0;
        while (probe.step()) {
            ++found;
            lastId = probe.getInt64(0);
        }
        if (found < probeMatches || double(lastId) * resultLimit / probeMatches > double(walkLimit))
            return false;
    }

    // The stored markers, the most recently used files first (their access-time index and the
    // markers' file index; no sort).
    SqliteStatement walk(*connection, "SELECT m.marker_id, f.lastaccess FROM files f, markers m WHERE f.file_id NOT "
                                      "IN (SELECT file_id FROM temp.tmp_active_files) AND m.file_id=f.file_id ORDER BY "
                                      "f.lastaccess DESC");
    SqliteStatement inRange(*connection,
                            "SELECT rowid FROM marker_desc WHERE " + condition + " AND rowid BETWEEN ? AND ?");
    inRange.bindText(1, query);
    std::vector<int64_t> batch;
    std::vector<int64_t> matches;
    int ranges = 0;
    auto testBatch = [&]() {
        std::sort(batch.begin(), batch.end());
        for (size_t first = 0; first < batch.size();) {
            size_t last = first;
            while (last + 1 < batch.size() && batch[last + 1] - batch[last] <= rangeGap)
                ++last;
            if (++ranges > rangeLimit)
                return false;
            inRange.bindInt64(2, batch[first]).bindInt64(3, batch[last]);
            while (inRange.step()) {
                const int64_t id = inRange.getInt64(0);
                if (std::binary_search(batch.begin() + first, batch.begin() + last + 1, id))
                    matches.push_back(id);
            }
            inRange.reset();
            first = last + 1;
        }
        batch.clear();
        return true;
    };

    size_t batchSize = firstBatch;
    size_t walked = 0;
    bool enough = false;
    std::string groupTime; // access time of the file walked last, as text
    while (walk.step()) {
        std::string time = walk.getText(1);
        // Files as recent as the last one taken may still hold earlier results (the order goes on
        // by start frame across them), so such a group is taken whole. Texts that are equal for
        // distinct values only make the group larger.
        if (enough && time != groupTime)
            break;
        groupTime = std::move(time);
        batch.push_back(walk.getInt64(0));
        if (++walked > walkLimit)
            return false;
        if (!enough && batch.size() >= batchSize) {
            if (!testBatch())
                return false;
            batchSize *= 2;
            enough = matches.size() >= resultLimit;
        }
    }
    if (!testBatch())
        return false;

    // Every match of a file used more recently than the files not walked is among `matches`, and
    // at least 250 of them when the walk stopped early: the first 250 in result order are the
    // first 250 of these -- unless the path entries some of them need are missing, and fewer
    // remain than the walk counted on.
    SqliteStatement first(*connection, std::string("SELECT m.marker_id FROM files f, markers m") +
                                           (pathRequired ? ", file_desc fd WHERE f.file_id=fd.rowid AND " : " WHERE ") +
                                           "f.file_id=m.file_id AND m.marker_id IN (SELECT value FROM "
                                           "json_each(?))" +
                                           resultOrder + " LIMIT 250");
    first.bindText(1, jsonArray(matches));
    ids = readIds(first);
    if (enough && ids.size() < resultLimit) {
        ids.clear();
        return false;
    }
    return true;
}
