// Marker search: the user's words become a bound full-text query (or a LIKE pattern for short
// words) and never SQL; prefix, OR and multi-word forms, accent folding, the substring fallback,
// the flags and the order of the results; hostile texts give results or nothing, never an error.
#include "MarkerDBOpenTestSupport.h"

#include "Engine/session/FileMarkerData.h"
#include "Engine/session/MarkerSearchQuery.h"
#include "common/LogCapture.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <set>
#include <string>

using namespace MarkerDBTestSupport;

namespace MarkerDBSearchTests {

TEST(MarkerSearchQueryText, WordsBecomeQuotedTermsOrAnEscapedPattern)
{
    struct Case
    {
        const char* text;
        const char* fullText; // "" means the LIKE fallback is used
        const char* like;
    };
    const Case cases[] = {
        {"ab Main OR take*", "\"Main\" OR \"take\"", "%ab Main OR take*%"},
        {"OR take", "\"take\"", "%OR take%"},                     // an operator first is dropped
        {"main AND NOT take OR", "\"main\" NOT \"take\"", nullptr}, // the later of two counts, a last one is dropped
        {"AND ab", "", "%AND ab%"},                               // nothing usable: whole text as one substring
        {"  C4 ab\t\n", "", "%C4 ab%"},
        {"say\"hi", "\"say\"\"hi\"", nullptr},                    // quotes doubled inside the term
        {"**ab** abc*", "\"abc\"", nullptr},                      // stars do not count as characters
        {"Über café", "\"Über\" \"café\"", nullptr},
        {"日本語", "\"日本語\"", nullptr},                         // three characters, nine bytes
        {"日本", "", "%日本%"},
        {"5% _ \\", "", "%5\\% \\_ \\\\%"},                        // %, _ and \ match themselves
        {"", "", "%%"},
        {"NEAR(ab cd)", "\"NEAR(ab\" \"cd)\"", nullptr},
        {"description:take", "\"description:take\"", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkerSearchQuery::fullTextQuery(c.text), c.fullText) << c.text;
        if (c.like) {
            EXPECT_EQ(MarkerSearchQuery::likePattern(c.text), c.like) << c.text;
        }
    }
}

struct MarkerSearch : ::testing::Test
{
    std::string dbPath = freshPath();
    QString dir = TestEnv::makeTempDir(QStringLiteral("search"));
    MarkerDB db;
    FileMarkerData active{&db};
    int64_t alpha = 0, beta = 0, open = 0;

    void SetUp() override
    {
        ASSERT_TRUE(db.openOrCreateFileMarkerDB(dbPath.c_str()));
        alpha = store("Lesson Alpha.wav", {{100, "Über die Höhe"}, {50, "take one main"}, {70, "C4 ab"},
                                           {80, "100% sure"}, {90, "snake_case"}, {95, "back\\slash"},
                                           {60, "vowel a"}});
        beta = store("Lesson Beta.wav", {{10, "vowel b"}, {20, "main take two"}, {30, "日本語の声 🎤"}});
        db.deactivateFile(alpha);
        db.deactivateFile(beta);
        raw().execute("UPDATE files SET lastaccess=2 WHERE file_id=" + std::to_string(alpha));
        raw().execute("UPDATE files SET lastaccess=1 WHERE file_id=" + std::to_string(beta));
        // A file open in this run: its markers live in the open-file tables and in `active`.
        open = store("Open Gamma.wav", {{5, "vowel open"}, {7, "take open"}}, &active);
        db.saveTempMarkers(open, active);
    }
    SqliteConnection& raw() { return MarkerDBTestAccess::connection(db); }

    int64_t store(const char* name, std::vector<std::pair<int, const char*>> markers, FileMarkerData* keep = nullptr)
    {
        const QString path = dir + QLatin1Char('/') + QString::fromUtf8(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("data");
        f.close();
        FileMarkerData local(&db);
        FileMarkerData& list = keep ? *keep : local;
        int64_t id = db.registerFileAtPath(path.toUtf8().constData(), 1000, 1000, nullptr, true);
        db.getMarkers(id, list);
        for (const auto& [start, text] : markers)
            list.markers.emplace_back(id, list.tempIds->nextTempId(), FrameRange(start, start + 5), text, 0, false);
        db.updateFileInfo(id, path.toUtf8().constData(), 1000, 1000, "", list);
        return id;
    }

    std::vector<std::string> texts(const std::string& search, int flags = 1, int64_t filter = 0)
    {
        FileMarkerData result(&db);
        const int n = db.searchMarkers(active, result, search, flags, filter);
        EXPECT_EQ(n, static_cast<int>(result.markers.size()));
        std::vector<std::string> out;
        for (const FileMarker& m : result.markers)
            out.push_back(m.text);
        return out;
    }
    using Texts = std::vector<std::string>;
};

TEST_F(MarkerSearch, PrefixOrMultiWordAccentsAndShortWords)
{
    struct Case
    {
        const char* search;
        std::set<std::string> found;
    };
    const Case cases[] = {
        {"tak*", {"take open", "take one main", "main take two"}},        // a prefix is a substring
        {"Höhe OR snake", {"Über die Höhe", "snake_case"}},
        {"take main", {"take one main", "main take two"}},               // all words, any order
        {"take NOT main", {"take open"}},
        {"take zzz", {}},
        {"uber", {"Über die Höhe"}},                                     // accents and case folded
        {"HÖHE", {"Über die Höhe"}},
        {"日本語", {"日本語の声 🎤"}},
        {"C4 ab", {"C4 ab"}},                                            // short words: one substring
        {"%", {"100% sure"}},                                            // matches itself only
        {"_", {"snake_case"}},
        {"\\", {"back\\slash"}},
        {"e_c", {"snake_case"}},
    };
    for (const Case& c : cases) {
        const Texts got = texts(c.search);
        EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), c.found) << c.search;
        EXPECT_EQ(got.size(), c.found.size()) << c.search;
    }
}

TEST_F(MarkerSearch, ActiveMarkersFirstThenStoredByLastAccessAndStart)
{
    EXPECT_EQ(texts("vowel"), (Texts{"vowel open", "vowel a", "vowel b"}));
    EXPECT_EQ(texts("vowel", 1 | 8), (Texts{"vowel open"}));           // stored files skipped
    EXPECT_EQ(texts("vowel", 1 | 4, open), (Texts{"vowel open"}));
    EXPECT_EQ(texts("vowel", 1 | 4, open + 100), Texts{});

    // Flags 0 search the paths: every marker of the matching file, the whole-file marker first.
    const Texts beta = texts("Beta", 0);
    EXPECT_EQ(beta, (Texts{"", "vowel b", "main take two", "日本語の声 🎤"}));
    EXPECT_EQ(texts("Beta", 2), beta);
    // Both: descriptions or paths.
    const Texts both = texts("Gamma OR snake", 1 | 2);
    EXPECT_EQ(both, (Texts{"", "vowel open", "take open", "snake_case"}));

    // The active list may be the result list.
    FileMarkerData& same = active;
    EXPECT_EQ(db.searchMarkers(same, same, "take", 1, 0), 3);
    EXPECT_EQ(same.markers.front().text, "take open");
}

TEST_F(MarkerSearch, HostileTextsGiveResultsOrNothingNeverAnError)
{
    LogCapture log(LogLevel::Error);
    const std::string hostile[] = {
        "\"",
        "\"\"\"",
        "\"take",
        "take\" OR \"1\"=\"1",
        "(take",
        "take)",
        "NEAR(take main)",
        "NEAR(\"take\" \"main\", 2)",
        "description:take",
        "{description fullpath}: take",
        "- take",
        "^take",
        "take + main",
        "take AND",
        "OR AND NOT",
        "*",
        "***",
        "%%%",
        "___",
        "\\\\\\",
        "'; DROP TABLE markers; --",
        "' OR 1=1 --",
        "x' ESCAPE 'x",
        std::string("ta\0ke", 5),
        std::string(10000, '('),
        std::string(10000, '"'),
        std::string(10000, '%'),
        std::string(10000, '\\'),
        [] { std::string s; for (int i = 0; i < 3334; ++i) s += "_% "; return s; }(),
        [] { std::string s; for (int i = 0; i < 5000; ++i) s += "\xF0\x9F\x8E\xA4 "; return s; }(),
        [] { std::string s; for (int i = 0; i < 10000; ++i) s += "\xF0\x9F\x8E\xA4"; return s; }(),
    };
    for (const std::string& text : hostile)
        for (const int flags : {0, 1, 3}) {
            FileMarkerData result(&db);
            const int n = db.searchMarkers(active, result, text, flags, 0);
            EXPECT_EQ(n, static_cast<int>(result.markers.size())) << text.substr(0, 40);
        }
    EXPECT_TRUE(log.lines(QStringLiteral("(Error)")).isEmpty()) << log.text().toStdString();
    // Nothing was changed by any of them.
    EXPECT_EQ(raw().executeInt("SELECT COUNT(*) FROM markers"), 15);
}

} // namespace MarkerDBSearchTests
