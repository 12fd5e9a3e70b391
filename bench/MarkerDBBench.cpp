// Metadata database at the size of a large library: registering 100,000 sound files and looking
// them up again, opening (upgrading) a version-10 database that holds 100,000 markers, and
// searching 1,000,000 markers.
#include "Engine/session/FileMarkerData.h"
#include "Engine/session/MarkerDB.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteStatement.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

// Reaches the connection (MarkerDB names this class its friend) to run a bulk load in one
// transaction, as a caller that imports a library would; one commit per file would measure the
// disk's flush time instead of the database.
class MarkerDBTestAccess
{
public:
    static SqliteConnection& connection(MarkerDB& db) { return *db.connection; }
};

namespace MarkerDBBench {

constexpr int kFiles = 100000;
constexpr int kMarkersPerFile = 10; // 10,000 files with 10 markers each in the upgrade case

std::string pathOf(int i)
{
    return "/home/singer/Recordings/" + std::to_string(i % 97) + "/lesson " + std::to_string(i) + ".wav";
}

struct Library
{
    QTemporaryDir dir;
    std::string dbPath = dir.path().toStdString() + "/hvMetaData.db";
    MarkerDB db;
    Library() { db.openOrCreateFileMarkerDB(dbPath.c_str()); }
};

void registerAll(MarkerDB& db)
{
    SqliteConnection& c = MarkerDBTestAccess::connection(db);
    c.execute("BEGIN;");
    for (int i = 0; i < kFiles; ++i)
        db.registerFile(pathOf(i), 44100, 441000, nullptr, false, false);
    c.execute("COMMIT;");
}

// Registration of new files: a path lookup, a stat of the (missing) file, the row, its path entry
// and its whole-file marker.
void BM_RegisterFiles(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto library = std::make_unique<Library>();
        state.ResumeTiming();
        registerAll(library->db);
        state.PauseTiming();
        library.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_RegisterFiles)->Unit(benchmark::kMillisecond)->Iterations(2);

// Looking registered files up by path (normalised on every call).
void BM_GetFileID(benchmark::State& state)
{
    static Library library;
    static bool loaded = false;
    if (!loaded) {
        registerAll(library.db);
        loaded = true;
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(library.db.getFileID(pathOf(i).c_str()));
        i = (i + 7919) % kFiles;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetFileID);

// Statistics over the whole registry (the clean-up dialog's summary).
void BM_DatabaseStats(benchmark::State& state)
{
    static Library library;
    static bool loaded = false;
    if (!loaded) {
        registerAll(library.db);
        loaded = true;
    }
    for (auto _ : state) {
        MarkerDB::DatabaseStats stats;
        benchmark::DoNotOptimize(library.db.getDatabaseStats(stats));
    }
}
BENCHMARK(BM_DatabaseStats)->Unit(benchmark::kMillisecond);

// A version-10 file: FTS4 descriptions and paths, 10,000 files with 10 described markers each.
void writeVersion10(const std::string& path)
{
    SqliteConnection c(path);
    c.execute("CREATE TABLE meta (key TEXT PRIMARY KEY, value INTEGER);"
              "INSERT INTO meta VALUES ('version', 10);"
              "CREATE TABLE files (file_id INTEGER PRIMARY KEY, fullpath TEXT UNIQUE, filename TEXT, size INTEGER, "
              "lastchange INTEGER, lastaccess DATETIME, samplingrate INTEGER, numframes INTEGER, xml TEXT);"
              "CREATE TABLE markers (marker_id INTEGER PRIMARY KEY, file_id INTEGER, startFrame INTEGER, "
              "endFrame INTEGER, color INTEGER, rtfContent BLOB, xml TEXT, "
              "FOREIGN KEY(file_id) REFERENCES files(file_id) ON DELETE CASCADE);"
              "CREATE UNIQUE INDEX full_path_index ON files ( fullpath );"
              "CREATE INDEX lastaccess_index ON files ( lastaccess );"
              "CREATE INDEX fileID_index ON markers ( file_id );"
              "CREATE VIRTUAL TABLE marker_desc USING fts4(description TEXT);"
              "CREATE VIRTUAL TABLE file_desc USING fts4(fullpath TEXT);");
    c.execute("BEGIN;");
    SqliteStatement file(c, "INSERT INTO files (file_id, fullpath, filename, numframes, samplingrate, lastaccess) "
                            "VALUES (?, ?, 'x.wav', 441000, 44100, 2460000)");
    SqliteStatement fileDesc(c, "INSERT INTO file_desc (rowid, fullpath) VALUES (?, ?)");
    SqliteStatement marker(c, "INSERT INTO markers (marker_id, file_id, startFrame, endFrame, color) "
                              "VALUES (?, ?, ?, ?, 0)");
    SqliteStatement desc(c, "INSERT INTO marker_desc (rowid, description) VALUES (?, ?)");
    const int files = kFiles / kMarkersPerFile;
    for (int f = 1; f <= files; ++f) {
        file.bindInt(1, f).bindText(2, pathOf(f)).execute();
        fileDesc.bindInt(1, f).bindText(2, pathOf(f)).execute();
        for (int m = 0; m < kMarkersPerFile; ++m) {
            const int id = (f - 1) * kMarkersPerFile + m + 1;
            marker.bindInt(1, id).bindInt(2, f).bindInt(3, m * 1000).bindInt(4, m * 1000 + 500).execute();
            desc.bindInt(1, id).bindText(2, "Take " + std::to_string(m) + ": vowel \xC3\xBC, crescendo").execute();
        }
    }
    c.execute("COMMIT;");
}

void BM_UpgradeFromVersion10(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString templatePath = dir.path() + QStringLiteral("/template.db");
    writeVersion10(templatePath.toStdString());
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = dir.path() + QStringLiteral("/hvMetaData%1.db").arg(round++);
        QFile::copy(templatePath, path);
        auto db = std::make_unique<MarkerDB>();
        state.ResumeTiming();
        if (!db->openOrCreateFileMarkerDB(path.toStdString().c_str()))
            state.SkipWithError("upgrade failed");
        state.PauseTiming();
        db.reset();
        QFile::remove(path);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_UpgradeFromVersion10)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace MarkerDBBench

// Marker search over a large library: 10,000 stored files with 100 described markers each
// (1,000,000 markers), searched by description, by path, by both, and by a short word that needs
// the substring fallback. Goal: under 50 ms per search.
namespace MarkerSearchBench {

constexpr int kFiles = 10000;
constexpr int kMarkersPerFile = 100;

const char* const kWords[] = {"aria", "scale", "vowel", "crescendo", "vibrato", "breath", "legato", "staccato",
                              "naïve", "passaggio", "belting", "falsetto", "swell", "glissando"};

struct Library
{
    QTemporaryDir dir;
    MarkerDB db;
    FileMarkerData active{&db};

    Library()
    {
        const std::string path = dir.path().toStdString() + "/hvMetaData.db";
        db.openOrCreateFileMarkerDB(path.c_str());
        SqliteConnection& c = MarkerDBTestAccess::connection(db);
        c.execute("BEGIN;");
        SqliteStatement file(c, "INSERT INTO files (file_id, fullpath, filename, numframes, samplingrate, lastaccess) "
                                "VALUES (?, ?, ?, 4410000, 44100, ?)");
        SqliteStatement fileDesc(c, "INSERT INTO file_desc (rowid, fullpath) VALUES (?, ?)");
        SqliteStatement marker(c, "INSERT INTO markers (marker_id, file_id, startFrame, endFrame, color) "
                                  "VALUES (?, ?, ?, ?, 0)");
        SqliteStatement desc(c, "INSERT INTO marker_desc (rowid, description) VALUES (?, ?)");
        for (int f = 1; f <= kFiles; ++f) {
            const std::string name = "lesson " + std::to_string(f) + ".wav";
            const std::string full = "/home/singer/Recordings/" + std::to_string(f % 97) + "/" + name;
            file.bindInt(1, f).bindText(2, full).bindText(3, name).bindDouble(4, 2460000.0 + f).execute();
            fileDesc.bindInt(1, f).bindText(2, full).execute();
            for (int m = 0; m < kMarkersPerFile; ++m) {
                const int id = (f - 1) * kMarkersPerFile + m + 1;
                marker.bindInt(1, id).bindInt(2, f).bindInt(3, m * 1000).bindInt(4, m * 1000 + 500).execute();
                std::string text = "Take " + std::to_string(m) + ": " + kWords[id % 14] + " " + kWords[(id / 14) % 14];
                if (id % 100000 == 7)
                    text += " Rêverie"; // ten markers in the whole library
                desc.bindInt(1, id).bindText(2, text).execute();
            }
        }
        c.execute("COMMIT;");
    }
};

Library& library()
{
    static Library instance;
    return instance;
}

void BM_SearchMarkers(benchmark::State& state, const char* text, int flags)
{
    Library& lib = library();
    FileMarkerData result(&lib.db);
    int found = 0;
    for (auto _ : state)
        found = lib.db.searchMarkers(lib.active, result, text, flags, 0);
    state.counters["found"] = found;
}

BENCHMARK_CAPTURE(BM_SearchMarkers, rare_word, "reverie", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchMarkers, common_word_limit_250, "vibrato", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchMarkers, two_words, "aria legato", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchMarkers, or_words, "falsetto OR glissando", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchMarkers, path, "lesson 4711.wav", 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchMarkers, descriptions_and_paths, "lesson 4711.wav", 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchMarkers, short_word_like_fallback, "ï", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchMarkers, short_word_no_match, "zq", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchMarkers, common_word_descriptions_and_paths, "vibrato", 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchMarkers, or_words_descriptions_and_paths, "falsetto OR glissando", 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchMarkers, word_of_every_marker, "Take", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchMarkers, or_common_words, "vibrato OR aria", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchMarkers, number_in_one_percent, "42:", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchMarkers, path_of_every_file, "Recordings", 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchMarkers, common_path_word, "lesson", 2)->Unit(benchmark::kMillisecond);

} // namespace MarkerSearchBench
