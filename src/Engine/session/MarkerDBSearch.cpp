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

const char* const resultOrder = " ORDER BY f.lastaccess DESC, m.startFrame, m.endFrame DESC, m.marker_id";

// The stored markers' statement: the matching marker ids in result order (at most 250) are found
// first, and only for those the rows are read with their descriptions. Sorting every match with
// its description and path, as one flat statement does, reads the text of each of the many
// matches of a common word and carries it through the sort; this costs more than the search.
std::string storedRows(const std::string& idsInOrder)
{
    return std::string("SELECT f.file_id, f.fullpath, f.filename, m.marker_id, m.startFrame, m.endFrame, "
                       "md.description, m.color, f.samplingrate, f.numframes FROM (") +
           idsInOrder +
           ") x, markers m, files f, marker_desc md WHERE m.marker_id=x.marker_id AND f.file_id=m.file_id AND "
           "md.rowid=m.marker_id" +
           resultOrder;
}

Statements statementsFor(bool descriptions, bool paths)
{
    const std::string order = std::string(resultOrder) + " LIMIT 250";
    const std::string ids = "SELECT m.marker_id ";
    if (descriptions && paths)
        return {"SELECT m.marker_id FROM temp.tmp_active_files f, temp.tmp_markers m, temp.tmp_marker_desc md WHERE "
                "f.file_id=m.file_id AND m.marker_id=md.rowid AND m.marker_id IN (  SELECT m.marker_id FROM "
                "temp.tmp_active_files f, temp.tmp_markers m, temp.tmp_marker_desc md WHERE f.file_id=m.file_id AND "
                "m.rowid=md.rowid AND md.description MATCH ?                UNION SELECT m.marker_id FROM "
                "temp.tmp_active_files f, temp.tmp_markers m, temp.tmp_file_desc fd WHERE f.file_id=m.file_id AND "
                "f.file_id=fd.rowid AND fd.fullpath MATCH ?  )" + order,
                ids + "FROM files f, markers m, marker_desc md, file_desc fd WHERE f.file_id=fd.rowid AND "
                "f.file_id=m.file_id AND m.marker_id=md.rowid AND m.marker_id IN (  SELECT m.marker_id FROM files f, "
                "markers m, marker_desc md WHERE f.file_id NOT IN (SELECT file_id FROM temp.tmp_active_files) AND "
                "f.file_id=m.file_id AND m.rowid=md.rowid AND md.description MATCH ?              UNION  SELECT "
                "m.marker_id FROM files f, file_desc fd, markers m WHERE f.file_id=fd.rowid AND f.file_id=m.file_id "
                "AND f.file_id NOT IN (SELECT file_id FROM temp.tmp_active_files) AND fd.fullpath MATCH ?  )" + order};
    if (descriptions)
        return {"SELECT m.marker_id FROM temp.tmp_active_files f, temp.tmp_markers m, temp.tmp_marker_desc md WHERE "
                "f.file_id=m.file_id AND m.rowid=md.rowid AND md.description MATCH ?" + order,
                ids + "FROM files f, markers m, marker_desc md WHERE f.file_id NOT IN (SELECT file_id FROM "
                "temp.tmp_active_files) AND f.file_id=m.file_id AND m.rowid=md.rowid AND md.description MATCH ?" +
                order};
    return {"SELECT m.marker_id FROM temp.tmp_active_files f, temp.tmp_markers m, temp.tmp_file_desc fd WHERE "
            "f.file_id=m.file_id AND f.file_id=fd.rowid AND fd.fullpath MATCH ?" + order,
            ids + "FROM files f, file_desc fd, markers m, marker_desc md WHERE f.file_id=fd.rowid AND "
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
        const bool like = query.empty();
        if (like) {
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
        if (!(flags & (onlyActiveOfFile | skipStored))) {
            // A word found in many descriptions is looked for in the most recently used files
            // first, which hold the first results; other searches read all matches in one go.
            const bool newestFirst = descriptions && !paths && readNewestDescriptionMatches(query, like, result);
            if (!newestFirst)
                readMarkerRows(storedRows(statements.stored).c_str(), result, query.c_str(), bindTwice, -1);
        }
        return static_cast<int>(result.markers.size());
    } catch (const std::exception& e) {
        logErrorf("Error searching markers: %s", e.what());
        return 0;
    }
}

bool MarkerDB::readNewestDescriptionMatches(const std::string& query, bool like, FileMarkerData& result)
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
    // first 250 of these. The ids are numbers of this database, bound as one JSON array.
    std::string ids = "[";
    for (size_t i = 0; i < matches.size(); ++i)
        ids += (i ? "," : "") + std::to_string(matches[i]);
    ids += "]";
    const std::string idsInOrder = "SELECT m.marker_id FROM files f, markers m WHERE f.file_id NOT IN (SELECT file_id "
                                   "FROM temp.tmp_active_files) AND f.file_id=m.file_id AND m.marker_id IN (SELECT "
                                   "value FROM json_each(?))" +
                                   std::string(resultOrder) + " LIMIT 250";
    readMarkerRows(storedRows(idsInOrder).c_str(), result, ids.c_str(), false, -1);
    return true;
}
