// The sample library's media as the build writes them from the project's catalogue: the completed
// catalogue agrees with the files, a second build writes the same bytes, and each signal has the
// length, channels and pitch its description promises.
#include "Engine/generator/SampleMedia.h"

#include "CodecTestSupport.h"
#include "Engine/filestore/SoundFile.h"
#include "common/TestMain.h"
#include "common/TestPaths.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <map>

namespace SampleMediaTest_detail {

struct Media
{
    int channels = 0;
    int rate = 0;
    std::vector<std::vector<double>> channel;
};

Media readMedia(const QString& path)
{
    Media m;
    SoundFile file;
    if (!file.open(path, SFM_READ))
        return m;
    m.channels = file.info.channels;
    m.rate = file.info.samplerate;
    std::vector<double> interleaved(size_t(file.info.frames * file.info.channels));
    const sf_count_t frames = sf_readf_double(file.handle, interleaved.data(), file.info.frames);
    file.close(false);
    m.channel.assign(size_t(m.channels), std::vector<double>(size_t(frames)));
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < m.channels; ++c)
            m.channel[size_t(c)][size_t(i)] = interleaved[size_t(i * m.channels + c)];
    return m;
}

// The fundamental of 40 ms of `v` from `seconds`: the shortest lag whose normalized
// autocorrelation comes within 5 % of the strongest between 80 and 1000 Hz, refined by a parabola.
double pitchAt(const std::vector<double>& v, int rate, double seconds)
{
    const size_t start = size_t(seconds * rate);
    const size_t length = size_t(0.04 * rate);
    const int shortest = rate / 1000;
    const int longest = rate / 80;
    if (start + length + size_t(longest) + 1 > v.size())
        return 0.0;
    std::vector<double> r(size_t(longest) + 2, 0.0);
    for (int lag = shortest - 1; lag <= longest + 1; ++lag) {
        double xy = 0.0, xx = 0.0, yy = 0.0;
        for (size_t i = start; i < start + length; ++i) {
            xy += v[i] * v[i + size_t(lag)];
            xx += v[i] * v[i];
            yy += v[i + size_t(lag)] * v[i + size_t(lag)];
        }
        r[size_t(lag)] = xx > 0.0 && yy > 0.0 ? xy / std::sqrt(xx * yy) : 0.0;
    }
    double best = 0.0;
    for (int lag = shortest; lag <= longest; ++lag)
        best = std::max(best, r[size_t(lag)]);
    for (int lag = shortest; lag <= longest; ++lag) {
        const double a = r[size_t(lag - 1)], b = r[size_t(lag)], c = r[size_t(lag + 1)];
        if (b >= 0.95 * best && b >= a && b >= c) {
            const double d = a - 2.0 * b + c;
            return double(rate) / (lag + (d != 0.0 ? 0.5 * (a - c) / d : 0.0));
        }
    }
    return 0.0;
}

double cents(double hz, double reference)
{
    return 1200.0 * std::log2(hz / reference);
}

double noteHz(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

} // namespace SampleMediaTest_detail

using namespace SampleMediaTest_detail;

TEST(SampleMedia, TheCompletedCatalogueAgreesWithItsFilesAndASecondBuildWritesTheSameBytes)
{
    const QString templatePath = QString::fromUtf8(TestPaths::sourceFolder()) + "/res/sampleLibrary/catalog.json";
    const QString first = TestEnv::makeTempDir("media1");
    const QString second = TestEnv::makeTempDir("media2");
    QString error;
    ASSERT_TRUE(SampleMedia::writeCatalog(templatePath, first + "/samples", first + "/catalog.json", &error))
        << error.toStdString();
    ASSERT_TRUE(SampleMedia::writeCatalog(templatePath, second + "/samples", second + "/catalog.json", &error))
        << error.toStdString();
    EXPECT_EQ(CodecTestSupport::readBytes(first + "/catalog.json"), CodecTestSupport::readBytes(second + "/catalog.json"));

    const QJsonArray samples = QJsonDocument::fromJson(CodecTestSupport::readBytes(first + "/catalog.json")).object()["samples"].toArray();
    ASSERT_EQ(samples.size(), qsizetype(SampleMedia::ids().size()));
    // id -> channels and seconds.
    const std::map<QString, std::pair<int, double>> expected{{"vowel_a_vibrato", {1, 4.0}}, {"glide_g3_g4", {1, 4.0}},
                                                             {"scale_c4_major", {1, 4.0}},
                                                             {"click_track_latency", {1, 6.0}}, {"vowel_i_egg", {2, 3.0}}};
    for (const QJsonValue& value : samples) {
        const QJsonObject entry = value.toObject();
        const QString id = entry["id"].toString();
        SCOPED_TRACE(id.toStdString());
        ASSERT_EQ(expected.count(id), 1u);
        const QJsonObject media = entry["media"].toObject();
        const QString name = media["url"].toString();
        const QByteArray bytes = CodecTestSupport::readBytes(first + "/samples/" + name);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_EQ(bytes, CodecTestSupport::readBytes(second + "/samples/" + name)) << "the same signal gives the same file";
        EXPECT_EQ(media["bytes"].toDouble(), double(bytes.size()));
        EXPECT_EQ(media["sha256"].toString(),
                  QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
        EXPECT_DOUBLE_EQ(entry["durationSec"].toDouble(), expected.at(id).second);
        const Media m = readMedia(first + "/samples/" + name);
        EXPECT_EQ(m.channels, expected.at(id).first);
        EXPECT_EQ(m.rate, 44100);
        EXPECT_LT(bytes.size(), 1 << 20) << "a small file";
        // The template's texts come through in both languages.
        EXPECT_FALSE(entry["title"].toObject()["de"].toString().isEmpty());
        EXPECT_FALSE(entry["description"].toObject()["en"].toString().isEmpty());
    }

    // A template naming a signal that has no writer fails and says which.
    const QString unknown = TestEnv::makeTempDir("unknown") + "/catalog.json";
    QFile file(unknown);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"samples":[{"id":"opera_aria","media":{"url":"aria.flac"}}]})");
    file.close();
    EXPECT_FALSE(SampleMedia::writeCatalog(unknown, first + "/x", first + "/x.json", &error));
    EXPECT_TRUE(error.contains("opera_aria")) << error.toStdString();
}

// The pitch at steady moments of each voice-like signal, within 10 cents of the note it holds (the
// 40 ms window averages the vibrato's curve at its crest by some 4 cents).
TEST(SampleMedia, EachSignalHoldsItsNotes)
{
    const QString folder = TestEnv::makeTempDir("pitch");
    struct Case
    {
        const char* id;
        int channel;
        double seconds;
        double hz;
    };
    std::vector<Case> cases{
        // The vibrato passes its centre going up at whole cycles.
        {"vowel_a_vibrato", 0, 2.0 / SampleMedia::vibratoRateHz - 0.02, SampleMedia::vibratoCentreHz},
        // At its crest (a quarter cycle on) it stands 50 cents higher.
        {"vowel_a_vibrato", 0, 2.25 / SampleMedia::vibratoRateHz - 0.02,
         SampleMedia::vibratoCentreHz * std::pow(2.0, 50.0 / 1200.0)},
        {"glide_g3_g4", 0, 0.2, noteHz(55)},
        {"glide_g3_g4", 0, 2.0 - 0.02, noteHz(55) * std::sqrt(2.0)}, // halfway in cents
        {"glide_g3_g4", 0, 3.7, noteHz(67)},
        {"vowel_i_egg", 0, 1.5, noteHz(50)},
        {"vowel_i_egg", 1, 1.5, noteHz(50)},
    };
    const std::vector<int> notes = SampleMedia::scaleNotes();
    for (size_t n = 0; n < notes.size(); ++n)
        cases.push_back({"scale_c4_major", 0, 0.5 * double(n) + 0.2, noteHz(notes[n])});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(c.seconds) + " s");
        const QString path = folder + "/" + c.id + ".flac";
        if (!QFile::exists(path)) {
            ASSERT_TRUE(SampleMedia::write(c.id, path.toStdString()));
        }
        const Media m = readMedia(path);
        ASSERT_GT(m.channels, c.channel);
        const double hz = pitchAt(m.channel[size_t(c.channel)], m.rate, c.seconds);
        EXPECT_NEAR(cents(hz, c.hz), 0.0, 10.0) << hz << " Hz, wanted " << c.hz;
    }
    EXPECT_FALSE(SampleMedia::write("opera_aria", (folder + "/aria.flac").toStdString()));
    EXPECT_FALSE(QFile::exists(folder + "/aria.flac"));
}
