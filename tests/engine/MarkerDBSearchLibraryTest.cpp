// Marker search in a library with many matches: the stored results, found in the most recently used
// files first, are exactly those of one flat statement over all matches, in its order -- for
// descriptions, paths and both, also when files share an access time across the 250th result, when
// a recent file's markers lie apart from each other by id, when a file is open in this run, when
// recent files lack their path entry or a marker its description entry, and for the substring
// fallback.
#include "MarkerDBOpenTestSupport.h"

#include "Engine/session/FileMarkerData.h"
#include "Engine/session/MarkerSearchQuery.h"
#include "common/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MarkerDBTestSupport;

namespace MarkerDBSearchLibraryTests {

constexpr int kFiles = 100;
constexpr int kMarkersPerFile = 80;

struct Library : ::testing::Test
{
    std::string dbPath = freshPath();
    MarkerDB db;
    FileMarkerData active{&db};

    SqliteConnection& raw() { return MarkerDBTestAccess::connection(db); }

    void SetUp() override
    {
        ASSERT_TRUE(db.openOrCreateFileMarkerDB(dbPath.c_str()));
        SqliteConnection& c = raw();
        c.execute("BEGIN;");
        SqliteStatement file(c, "INSERT INTO files (file_id, fullpath, filename, numframes, samplingrate, lastaccess) "
                                "VALUES (?, ?, 'x.wav', 100000, 44100, ?)");
        SqliteStatement fileDesc(c, "INSERT INTO file_desc (rowid, fullpath) VALUES (?, ?)");
        SqliteStatement marker(c, "INSERT INTO markers (marker_id, file_id, startFrame, endFrame, color) VALUES (?, ?, ?, "
                                  "?, 0)");
        SqliteStatement desc(c, "INSERT INTO marker_desc (rowid, description) VALUES (?, ?)");
        const char* words[] = {"vibrato", "legato", "Vibrato lento"};
        int64_t id = 1;
        auto addMarkers = [&](int f, int from, int to) {
            for (int m = from; m < to; ++m, ++id) {
                // Start frames interleave across files; some ranges share a start.
                marker.bindInt64(1, id).bindInt(2, f).bindInt(3, (m / 2) * 1000 + f).bindInt(4, (m / 2) * 1000 + f + m % 7)
                    .execute();
                desc.bindInt64(1, id).bindText(2, "Take " + std::to_string(m) + ": " + words[(m + f) % 3]).execute();
            }
        };
        for (int f = 1; f <= kFiles; ++f) {
            // Access times out of the order of the ids; files 20 to 27 share one, recent enough
            // that the 250th result falls among them.
            const double time = f >= 20 && f < 28 ? 2461000.0 : 2460000.0 + (f * 17) % kFiles;
            file.bindInt(1, f).bindText(2, "/lib/" + std::to_string(f) + ".wav").bindDouble(3, time).execute();
            fileDesc.bindInt(1, f).bindText(2, "/lib/" + std::to_string(f) + ".wav").execute();
            addMarkers(f, 0, kMarkersPerFile / 2);
        }
        // The second half of each file's markers came later: each recent file's ids lie in two runs.
        for (int f = 1; f <= kFiles; ++f)
            addMarkers(f, kMarkersPerFile / 2, kMarkersPerFile);
        // Entries a damaged or half-written library may lack: the path entries of most recent files
        // (their markers are found by description alone, and not at all when the path is part of
        // the search) and one recent marker's description entry (never found).
        for (int f : {20, 21, 22, 24, 25})
            c.execute("DELETE FROM file_desc WHERE rowid=" + std::to_string(f));
        c.execute("DELETE FROM marker_desc WHERE rowid=" + std::to_string(25 * (kMarkersPerFile / 2) + 1)); // file 26's first
        c.execute("COMMIT;");
        // Open in this run: its stored markers are not among the stored results.
        db.activateFile(23);
    }

    // The stored results as one flat statement gives them: flags 1 descriptions, 2 paths, 3 both.
    std::vector<int64_t> flatStatement(int flags, const std::string& query, bool like)
    {
        const std::string order = " ORDER BY f.lastaccess DESC, m.startFrame, m.endFrame DESC, m.marker_id LIMIT 250";
        const std::string description = like ? "md.description LIKE ? ESCAPE '\\'" : "md.description MATCH ?";
        const std::string path = like ? "fd.fullpath LIKE ? ESCAPE '\\'" : "fd.fullpath MATCH ?";
        std::string statement;
        if (flags == 3)
            statement = "SELECT m.marker_id FROM files f, markers m, marker_desc md, file_desc fd WHERE "
                        "f.file_id=fd.rowid AND f.file_id=m.file_id AND m.marker_id=md.rowid AND m.marker_id IN ( "
                        "SELECT m.marker_id FROM files f, markers m, marker_desc md WHERE f.file_id NOT IN (SELECT "
                        "file_id FROM temp.tmp_active_files) AND f.file_id=m.file_id AND m.rowid=md.rowid AND " +
                        description +
                        " UNION SELECT m.marker_id FROM files f, file_desc fd, markers m WHERE f.file_id=fd.rowid AND "
                        "f.file_id=m.file_id AND f.file_id NOT IN (SELECT file_id FROM temp.tmp_active_files) AND " +
                        path + " )" + order;
        else if (flags == 1)
            statement = "SELECT m.marker_id FROM files f, markers m, marker_desc md WHERE f.file_id NOT IN (SELECT "
                        "file_id FROM temp.tmp_active_files) AND f.file_id=m.file_id AND m.rowid=md.rowid AND " +
                        description + order;
        else
            statement = "SELECT m.marker_id FROM files f, file_desc fd, markers m, marker_desc md WHERE "
                        "f.file_id=fd.rowid AND f.file_id=m.file_id AND m.marker_id=md.rowid AND f.file_id NOT IN "
                        "(SELECT file_id FROM temp.tmp_active_files) AND " +
                        path + order;
        SqliteStatement s(raw(), statement);
        s.bindText(1, query);
        if (flags == 3)
            s.bindText(2, query);
        std::vector<int64_t> ids;
        while (s.step())
            ids.push_back(s.getInt64(0));
        return ids;
    }

    std::vector<int64_t> search(const std::string& text, int flags)
    {
        FileMarkerData result(&db);
        db.searchMarkers(active, result, text, flags, 0);
        std::vector<int64_t> ids;
        for (const FileMarker& m : result.markers)
            ids.push_back(m.markerId);
        return ids;
    }
};

TEST_F(Library, ResultsAndOrderAreThoseOfTheFlatStatement)
{
    LogCapture log(LogLevel::Error);
    struct Case
    {
        const char* text;
        int flags;
        size_t atLeast; // results the case must find, so that it tests the order of a full page
    };
    const Case cases[] = {
        // Descriptions: common words, both of two words, either of two, a word of every marker,
        // the substring fallback, nothing.
        {"vibrato", 1, 250}, {"legato", 1, 250}, {"Vibrato lento", 1, 250}, {"vibrato OR legato", 1, 250},
        {"lento", 1, 250}, {"Take", 1, 250}, {"vi", 1, 250}, {"o", 1, 250}, {"no such words", 1, 0}, {"zz", 1, 0},
        // Paths: a word of every path (many files: walked by access time), of a few paths (sorted),
        // of one path, the substring fallback.
        {"lib", 2, 250}, {".wav", 2, 250}, {"/lib/2", 2, 250}, {"/lib/27.wav", 2, 80}, {"/2", 2, 250}, {"zz", 2, 0},
        // Both: description words, path words, one of each, and words found in neither.
        {"vibrato", 3, 250}, {"vibrato OR legato", 3, 250}, {"lib", 3, 250}, {"/lib/2", 3, 250},
        {"lento OR 27.wav", 3, 250}, {"Take 5", 3, 250}, {"vi", 3, 250}, {"no such words", 3, 0}, {"zz", 3, 0}};
    for (const Case& c : cases) {
        const std::string fullText = MarkerSearchQuery::fullTextQuery(c.text);
        const bool like = fullText.empty();
        const std::vector<int64_t> expected =
            flatStatement(c.flags, like ? MarkerSearchQuery::likePattern(c.text) : fullText, like);
        const std::vector<int64_t> got = search(c.text, c.flags);
        EXPECT_EQ(got, expected) << c.text << ", flags " << c.flags;
        EXPECT_GE(got.size(), c.atLeast) << c.text << ", flags " << c.flags;
    }
    EXPECT_TRUE(log.lines(QStringLiteral("(Error)")).isEmpty()) << log.text().toStdString();
}

} // namespace MarkerDBSearchLibraryTests
