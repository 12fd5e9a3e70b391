// The format half of the web-link dialog: kinds, column texts, sizes, the preferred rows and the
// format selector, on small format lists as yt-dlp writes them.
#include "dialogs/weblink/WebLinkFormats.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace WebLinkFormats;

namespace WebLinkFormatsTest_detail {

QJsonArray formats(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).array();
}

QJsonObject format(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

} // namespace WebLinkFormatsTest_detail

using namespace WebLinkFormatsTest_detail;

TEST(WebLinkFormats, KindsAndColumns)
{
    EXPECT_EQ(formatKind(format(R"({"vcodec":"none","acodec":"none"})")), 0);
    EXPECT_EQ(formatKind(format(R"({"acodec":"opus"})")), 0);
    EXPECT_EQ(formatKind(format(R"({"vcodec":"avc1","acodec":"none"})")), 1);
    EXPECT_EQ(formatKind(format(R"({"vcodec":"avc1","acodec":"mp4a"})")), 2);
    EXPECT_EQ(formatKind(format(R"({"vcodec":"None","acodec":""})")), 1) << "codec names compare case-sensitively";

    EXPECT_EQ(audioFormatColumns(format(
                  R"({"format_id":"140","ext":"m4a","acodec":"mp4a.40.2","vcodec":"none","asr":44100,"abr":129.5,)"
                  R"("filesize":3221225472,"format_note":"medium"})")),
              QStringList({"140", "m4a", "Medium", "44.1 kHz", "mp4a.40.2", "130 kbps", "3.0 GB"}));
    EXPECT_EQ(videoFormatColumns(format(R"({"format_id":"18","ext":"mp4","acodec":"mp4a","vcodec":"avc1",)"
                                        R"("width":640,"height":360,"fps":29.97,"tbr":500.4,"filesize_approx":1536})")),
              QStringList({"18", "mp4 (with audio)", "640x360", "30.0", "avc1", "500 kbps", "~1.5 KB"}));
    EXPECT_EQ(videoFormatColumns(format(R"({"format_id":"x","vcodec":"vp9","width":null,"height":720,"fps":null})")),
              QStringList({"x", "", "", "", "vp9", "", ""}));

    const struct
    {
        const char* json;
        const char* quality;
    } qualities[] = {{R"({"format_note":"ULTRALOW"})", "Low"},    {R"({"format_note":"tiny"})", "Low"},
                     {R"({"format_note":"Medium, DRC"})", "Medium"}, {R"({"abr":95.9})", "Low"},
                     {R"({"tbr":96})", "Medium"},                    {R"({"abr":192,"tbr":10})", "High"},
                     {R"({"abr":null})", ""}};
    for (const auto& q : qualities)
        EXPECT_EQ(audioQualityText(format(q.json)), QString(q.quality)) << q.json;

    EXPECT_EQ(byteSizeText(512), "512.0 B");
    EXPECT_EQ(byteSizeText(1536), "1.5 KB");
    EXPECT_EQ(byteSizeText(qint64(2048) * 1024 * 1024 * 1024), "2048.0 GB");
    EXPECT_EQ(formatFileSize(format(R"({"filesize":null,"filesize_approx":null})")), -1);
}

TEST(WebLinkFormats, PreferredRows)
{
    const QJsonArray videos = formats(R"([
        {"format_id":"720","vcodec":"avc1","acodec":"none","height":720,"tbr":9000},
        {"format_id":"1080a","vcodec":"avc1","acodec":"none","height":1080,"tbr":2000},
        {"format_id":"1080b","vcodec":"vp9","acodec":"none","height":1080,"tbr":3000},
        {"format_id":"2160","vcodec":"vp9","acodec":"none","height":2160,"tbr":20000},
        {"format_id":"18","vcodec":"avc1","acodec":"mp4a","height":1080,"tbr":99999}])");
    EXPECT_EQ(preferredVideoFormatId(videos, 1080, "x+y"), "1080b");
    EXPECT_EQ(preferredVideoFormatId(videos, 0, "x+y"), "1080b") << "a stored height below 1 acts as 1080";
    EXPECT_EQ(preferredVideoFormatId(videos, 480, ""), "720") << "the lowest above the limit when none fits";
    const QJsonArray tall = formats(R"([
        {"format_id":"2160","vcodec":"vp9","acodec":"none","height":2160},
        {"format_id":"1440","vcodec":"vp9","acodec":"none","height":1440}])");
    EXPECT_EQ(preferredVideoFormatId(tall, 1080, ""), "1440");
    EXPECT_EQ(preferredVideoFormatId(formats("[]"), 1080, "137+140"), "137");
    EXPECT_EQ(bestVideoOnlyFormatId(videos), "2160");
    EXPECT_EQ(bestVideoOnlyFormatId(formats(R"([{"format_id":"18","vcodec":"avc1","acodec":"mp4a"}])")), "");

    const QJsonArray audios = formats(R"([
        {"format_id":"a1","acodec":"opus","vcodec":"none","tbr":100},
        {"format_id":"a2","acodec":"opus","vcodec":"none","abr":160},
        {"format_id":"a3","acodec":"mp4a","vcodec":"none","abr":160},
        {"format_id":"a4","acodec":"mp4a","filesize":999999},
        {"format_id":"18","acodec":"mp4a","vcodec":"avc1","abr":999}])");
    EXPECT_EQ(preferredAudioFormatId(audios, "137+a1"), "a1") << "yt-dlp's own audio choice first";
    EXPECT_EQ(preferredAudioFormatId(audios, "18"), "a4");
    EXPECT_EQ(preferredAudioFormatId(formats(R"([{"format_id":"a2","acodec":"opus","abr":160},
        {"format_id":"a3","acodec":"mp4a","abr":160}])"),
                                     ""),
              "a2")
        << "ties keep the earlier format";
    EXPECT_EQ(defaultVideoFormatId("137+140"), "137");
    EXPECT_EQ(defaultAudioFormatId("137+140"), "140");
    EXPECT_EQ(defaultAudioFormatId("18"), "");
    EXPECT_EQ(formatHeight(videos, "720"), 720);
    EXPECT_EQ(formatHeight(videos, "nope"), 0);
    EXPECT_EQ(formatExtension(videos, ""), "");
}

TEST(WebLinkFormats, SelectorsAndExpectedSizes)
{
    const QJsonArray list = formats(R"([
        {"format_id":"137","vcodec":"avc1","acodec":"none"},
        {"format_id":"140","vcodec":"none","acodec":"mp4a"},
        {"format_id":"251","vcodec":"none","acodec":"opus"},
        {"format_id":"18","vcodec":"avc1","acodec":"mp4a"}])");
    const QMap<QString, qint64> sizes{{"137", 5000}, {"140", 700}, {"18", 900}};
    const struct
    {
        const char* video;
        const char* audio;
        const char* selector;
        qint64 size;
    } cases[] = {
        {"137", "140", "137/bv*,140/ba", 5700}, {"", "251", "251/ba/b[height<=480]/b", 0},
        {"18", "18", "18/b", 900},              {"137", "18", "137/bv*,ba", 5000},
        {"", "18", "ba/b[height<=480]/b", -7},  {"", "", "ba/b[height<=480]/b", -7},
    };
    for (const auto& c : cases) {
        qint64 size = -7;
        EXPECT_EQ(formatSelector(list, sizes, c.video, c.audio, &size), QString(c.selector)) << c.video << c.audio;
        EXPECT_EQ(size, c.size) << c.video << "+" << c.audio;
    }
}
