// Marker search in a library with many matches: the stored results, found in the most recently used
// files first, are exactly those of one flat statement over all matches, in its order -- also
// when files share an access time across the 250th result, when a recent file's markers lie apart
// from each other by id, when a file is open in this run, and for the substring fallback.
#include "MarkerDBOpenTestSupport.h"

#include "Engine/session/FileMarkerData.h"
#include "Engine/session/MarkerSearchQuery.h"
#include "common/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MarkerDBTestSupport;

namespace MarkerDBSearchLibraryTests {

constexpr int kFiles = 40;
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
        c.execute("COMMIT;");
        // Open in this run: its stored markers are not among the stored results.
        db.activateFile(23);
    }

    // The stored results as one flat statement gives them.
    std::vector<int64_t> flatStatement(const std::string& query, bool like)
    {
        const std::string condition = like ? "md.description LIKE ? ESCAPE '\\'" : "md.description MATCH ?";
        SqliteStatement s(raw(), "SELECT m.marker_id FROM files f, markers m, marker_desc md WHERE f.file_id NOT IN "
                                 "(SELECT file_id FROM temp.tmp_active_files) AND f.file_id=m.file_id AND "
                                 "m.rowid=md.rowid AND " +
                                     condition +
                                     " ORDER BY f.lastaccess DESC, m.startFrame, m.endFrame DESC, m.marker_id "
                                     "LIMIT 250");
        s.bindText(1, query);
        std::vector<int64_t> ids;
        while (s.step())
            ids.push_back(s.getInt64(0));
        return ids;
    }

    std::vector<int64_t> search(const std::string& text)
    {
        FileMarkerData result(&db);
        db.searchMarkers(active, result, text, 1, 0);
        std::vector<int64_t> ids;
        for (const FileMarker& m : result.markers)
            ids.push_back(m.markerId);
        return ids;
    }
};

TEST_F(Library, ResultsAndOrderAreThoseOfTheFlatStatement)
{
    LogCapture log(LogLevel::Error);
    for (const char* text : {"vibrato", "legato", "Vibrato lento", "vibrato OR legato", "lento", "Take", "vi", "o",
                             "no such words", "zz"}) {
        const std::string fullText = MarkerSearchQuery::fullTextQuery(text);
        const bool like = fullText.empty();
        const std::vector<int64_t> expected =
            flatStatement(like ? MarkerSearchQuery::likePattern(text) : fullText, like);
        const std::vector<int64_t> got = search(text);
        EXPECT_EQ(got, expected) << text;
        if (std::string(text) == "vibrato" || std::string(text) == "vi") {
            EXPECT_EQ(got.size(), 250u) << text << ": more than 250 matches";
        }
    }
    EXPECT_TRUE(log.lines(QStringLiteral("(Error)")).isEmpty()) << log.text().toStdString();
}

} // namespace MarkerDBSearchLibraryTests
