// The sample catalogue's parsing rules, and the store's presence check, fetch, refetch of a broken
// copy and confinement to its folder, against a local server.
#include "Engine/network/SampleCatalog.h"

#include "common/TestMain.h"
#include "engine/network/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace SampleCatalogTest_detail {

QByteArray catalog(const QJsonArray& samples, const QJsonValue& version = QJsonValue())
{
    QJsonObject root{{"baseUrl", "https://samples.example/sample_files/"}, {"samples", samples}};
    if (!version.isUndefined() && !version.isNull())
        root["catalogVersion"] = version;
    return QJsonDocument(root).toJson();
}

QJsonObject entry(const QString& id, const QString& url, const QJsonValue& title = QJsonObject{{"en", "T"}})
{
    return QJsonObject{{"id", id},
                       {"category", "Cat"},
                       {"title", title},
                       {"media", QJsonObject{{"url", url}, {"bytes", 423835.9}, {"sha256", "ab"}}},
                       {"audioSibling", QJsonValue::Null}};
}

void writeSampleFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(data);
}

} // namespace SampleCatalogTest_detail

using namespace SampleCatalogTest_detail;

TEST(SampleCatalogParsing, EntryRulesVersionsAndLocalization)
{
    SampleCatalog c;
    ASSERT_TRUE(c.loadFromJson(catalog({entry("a", "a.flac"), entry("", "x.flac"), entry("b", ""),
                                        entry("c", "c.ogg", QJsonObject{}), entry("d", "d.m4a", "plain")}),
                               "de"));
    EXPECT_EQ(c.catalogVersion, 0);
    ASSERT_EQ(c.samples.size(), 3);
    EXPECT_EQ(c.samples[0].id, "a");
    EXPECT_EQ(c.samples[0].bytes, 423835);
    EXPECT_EQ(c.samples[1].title, "c.ogg");
    EXPECT_EQ(c.samples[2].title, "d.m4a");
    EXPECT_TRUE(c.samples[0].audioSiblingUrl.isEmpty());

    EXPECT_FALSE(c.loadFromJson(catalog({entry("a", "a.flac")}, 2), "en"));
    EXPECT_EQ(c.catalogVersion, 2);
    EXPECT_TRUE(c.samples.isEmpty());
    EXPECT_FALSE(c.loadFromJson("not json", "en"));

    EXPECT_EQ(SampleCatalog::localizedText(QJsonObject{{"en", "E"}, {"fr", "F"}}, "de"), "E");
    EXPECT_EQ(SampleCatalog::localizedText(QJsonObject{{"it", "I"}, {"fr", "F"}}, "de"), "F");
    EXPECT_EQ(SampleCatalog::localizedText(QJsonObject{{"de", "D"}, {"en", "E"}}, "de"), "D");

    // A missing file leaves what was loaded.
    ASSERT_TRUE(c.loadFromJson(catalog({entry("a", "a.flac")}), "en"));
    EXPECT_FALSE(c.loadFromFile("/nonexistent/catalog.json", "en"));
    EXPECT_EQ(c.samples.size(), 1);
}

TEST(SampleCatalogStore, UrlsAndPathsStayInTheSampleFolder)
{
    SampleCatalog::Sample s;
    s.url = "voice.flac";
    const SampleStore store("https://h.example/sample_files/", "/data/Sample_Files");
    EXPECT_EQ(store.mediaUrl(s).toString(), "https://h.example/sample_files/voice.flac");
    EXPECT_EQ(store.localPath(s), "/data/Sample_Files/voice.flac");
    EXPECT_EQ(SampleStore("https://h.example/sample_files", "/d/").mediaUrl(s).toString(),
              "https://h.example/voice.flac");
    struct Case {
        const char* url;
        const char* path;
    };
    for (const Case& c : {Case{"../../.bashrc", "/data/Sample_Files/.bashrc"},
                          Case{"https://other.example/a/b.ogg", "/data/Sample_Files/b.ogg"},
                          Case{"/etc/passwd", "/data/Sample_Files/passwd"}, Case{"dir/", ""}, Case{"..", ""}}) {
        s.url = c.url;
        EXPECT_EQ(store.localPath(s), c.path) << c.url;
    }
}

TEST(SampleCatalogStore, PresenceFetchAndRefetchOfABrokenCopy)
{
    const QString www = TestEnv::makeTempDir("www");
    const QByteArray media(200000, 'm');
    writeSampleFile(www + "/voice.flac", media);
    LocalHttpServer server(www);
    ASSERT_TRUE(server.isRunning());
    const QString folder = TestEnv::makeTempDir("samples");
    const SampleStore store(server.url("/files/"), folder);
    SampleCatalog::Sample s;
    s.url = "voice.flac";
    s.bytes = media.size();
    s.sha256 = QString::fromLatin1(QCryptographicHash::hash(media, QCryptographicHash::Sha256).toHex());

    QString path;
    EXPECT_EQ(store.ensurePresent(s, &path), 1);
    EXPECT_EQ(path, folder + "/voice.flac");
    EXPECT_TRUE(store.isPresent(s));
    EXPECT_EQ(store.ensurePresent(s), 0);

    // Same size, other content: deleted and fetched again.
    QByteArray broken = media;
    broken[5] = 'x';
    writeSampleFile(path, broken);
    EXPECT_FALSE(store.isPresent(s));
    EXPECT_EQ(store.ensurePresent(s), 1);

    // An upper-case digest never matches; the fetched copy is deleted.
    SampleCatalog::Sample upper = s;
    upper.sha256 = s.sha256.toUpper();
    EXPECT_EQ(store.ensurePresent(upper), 2);
    EXPECT_FALSE(QFile::exists(path));

    // Missing on the host, and a transfer that outlasts the whole limit.
    SampleCatalog::Sample missing = s;
    missing.url = "gone.flac";
    EXPECT_EQ(store.ensurePresent(missing), 2);
    EXPECT_FALSE(SampleCatalog::downloadFile(QUrl(server.url("/slow/voice.flac?every=200")), folder + "/slow.flac", 500));
    EXPECT_FALSE(QFile::exists(folder + "/slow.flac"));
}

// A download is written under a name of its own and takes the sample's name only once its size
// and digest are the catalogue's: a copy that does not match is removed with the reason, one that
// breaks off leaves nothing under the sample's name, and a leftover of a run that ended during its
// download never counts as the sample.
TEST(SampleCatalogStore, OnlyACheckedDownloadTakesTheSamplesName)
{
    const QString www = TestEnv::makeTempDir("www");
    const QByteArray media(200000, 'm');
    writeSampleFile(www + "/voice.flac", media);
    LocalHttpServer server(www);
    ASSERT_TRUE(server.isRunning());
    const QString folder = TestEnv::makeTempDir("samples");
    const SampleStore store(server.url("/files/"), folder);
    SampleCatalog::Sample s;
    s.url = "voice.flac";
    s.bytes = media.size();
    s.sha256 = QString::fromLatin1(QCryptographicHash::hash(media, QCryptographicHash::Sha256).toHex());
    const QString path = folder + "/voice.flac";
    EXPECT_EQ(store.downloadPath(s), path + ".download");

    // What a killed run left: an empty file under the download's name. It is no sample, and the
    // next fetch replaces it.
    writeSampleFile(store.downloadPath(s), QByteArray());
    EXPECT_FALSE(store.isPresent(s));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(store.ensurePresent(s), 1);
    EXPECT_TRUE(store.isPresent(s));
    EXPECT_FALSE(QFile::exists(store.downloadPath(s)));

    struct Case
    {
        const char* name;
        QByteArray arrived; // what the download brought
        qint64 bytes;       // the catalogue's size
        const char* why;
    };
    QByteArray other = media;
    other[5] = 'x';
    const Case cases[] = {
        {"other content", other, s.bytes, "its SHA-256 digest is not the catalogue's"},
        {"cut short", media.left(1000), s.bytes, "it has 1000 bytes where the catalogue gives 200000"},
        {"empty", QByteArray(), s.bytes, "it has 0 bytes where the catalogue gives 200000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSampleFile(store.downloadPath(s), c.arrived);
        QString why;
        EXPECT_FALSE(store.adoptDownload(s, &why));
        EXPECT_EQ(why.toStdString(), c.why);
        EXPECT_FALSE(QFile::exists(store.downloadPath(s))) << "what does not match is removed";
        EXPECT_TRUE(store.isPresent(s)) << "the checked copy under the sample's name stays as it was";
    }

    // A fetch of a copy that does not match the catalogue never puts anything under its name.
    SampleCatalog::Sample wrong = s;
    wrong.url = "voice.flac";
    wrong.sha256 = QString(64, QLatin1Char('0'));
    QFile::remove(path);
    EXPECT_EQ(store.ensurePresent(wrong), 2);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(store.downloadPath(wrong)));
}
