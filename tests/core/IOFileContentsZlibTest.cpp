// zlib compression checked against an independent implementation (Python's zlib module).
#include "core/IOFileContents.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <string>
#include <vector>

namespace IOFileContentsZlibTestDetail {

// Python's zlib run once over a batch (starting Python is slow): every "<n>.decompress" file of
// the folder is inflated and every "<n>.compress" file deflated at level 9, into "<file>.out".
bool runPythonZlib(const QString& folder)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("python3"),
                  {QStringLiteral("-c"),
                   QStringLiteral("import zlib,sys,os\n"
                                  "d=sys.argv[1]\n"
                                  "for n in os.listdir(d):\n"
                                  "  p=os.path.join(d,n); b=open(p,'rb').read()\n"
                                  "  if n.endswith('.decompress'): open(p+'.out','wb').write(zlib.decompress(b))\n"
                                  "  elif n.endswith('.compress'): open(p+'.out','wb').write(zlib.compress(b,9))\n"),
                   folder});
    const bool ok = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
                    && process.exitCode() == 0;
    if (!ok)
        ADD_FAILURE() << "python3 failed: " << process.readAll().toStdString();
    return ok;
}

void writeFile(const QString& path, const std::string& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

std::string readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll().toStdString();
}

struct Sample
{
    const char* name;
    std::string bytes;
};

std::vector<Sample> samples()
{
    std::string noise(1 << 20, '\0'); // incompressible: many 32 KiB output pieces
    QRandomGenerator generator(7);
    for (char& c : noise)
        c = char(generator.bounded(256));
    std::string text;
    while (text.size() < 3u * 1024 * 1024)
        text += "<Marker start=\"12345\" end=\"67890\" text=\"vowel a\"/>\n";
    return {{"empty", ""},
            {"short", "voice"},
            {"binary with zeros", std::string("\0\1\2\0\xFF", 5)},
            {"1 MiB noise", noise},
            {"3 MiB repetitive text", text}};
}

} // namespace IOFileContentsZlibTestDetail

TEST(IOFileContentsZlib, RoundTripsAgreeWithAnIndependentInflaterAndDeflater)
{
    using namespace IOFileContentsZlibTestDetail;
    const std::vector<Sample> all = samples();
    const QString dir = TestEnv::makeTempDir(QStringLiteral("zlib"));
    std::vector<std::string> ours(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        ours[i] = "stale";
        ASSERT_TRUE(IO::compressString(all[i].bytes, ours[i])) << all[i].name;
        ASSERT_GE(ours[i].size(), 2u);
        // zlib header: deflate with a 32 KiB window (0x78), level 9 (0xDA).
        EXPECT_EQ(static_cast<unsigned char>(ours[i][0]), 0x78) << all[i].name;
        EXPECT_EQ(static_cast<unsigned char>(ours[i][1]), 0xDA) << all[i].name;
        writeFile(dir + QStringLiteral("/%1.decompress").arg(i), ours[i]);
        writeFile(dir + QStringLiteral("/%1.compress").arg(i), all[i].bytes);
    }
    ASSERT_TRUE(runPythonZlib(dir));

    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(readFile(dir + QStringLiteral("/%1.decompress.out").arg(i)) == all[i].bytes)
            << all[i].name << ": Python inflates our stream to the input";
        std::string inflated = "stale";
        EXPECT_TRUE(IO::uncompressString(readFile(dir + QStringLiteral("/%1.compress.out").arg(i)), inflated))
            << all[i].name;
        EXPECT_TRUE(inflated == all[i].bytes) << all[i].name << ": we inflate Python's stream to the input";
        std::string again;
        EXPECT_TRUE(IO::uncompressString(ours[i], again)) << all[i].name;
        EXPECT_TRUE(again == all[i].bytes) << all[i].name;
    }
}

TEST(IOFileContentsZlib, TruncatedOrDamagedStreamsAnswerFalse)
{
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += std::to_string(i * 7919 % 10007) + ",";
    std::string compressed;
    ASSERT_TRUE(IO::compressString(text, compressed));

    struct Case
    {
        const char* name;
        std::string input;
    };
    std::string flipped = compressed;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5A);
    std::string wrongCheck = compressed;
    wrongCheck.back() = char(wrongCheck.back() ^ 1);
    const Case cases[] = {
        {"last byte cut off", compressed.substr(0, compressed.size() - 1)},
        {"cut in the middle", compressed.substr(0, compressed.size() / 2)},
        {"byte flipped in the data", flipped},
        {"wrong Adler-32 check", wrongCheck},
        {"empty input", ""},
        {"not zlib at all", "plain text, no header"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_FALSE(IO::uncompressString(c.input, out)) << c.name;
        EXPECT_LE(out.size(), text.size()) << c.name;
    }
    // A truncated stream leaves what was inflated before the end.
    std::string partial;
    IO::uncompressString(compressed.substr(0, compressed.size() / 2), partial);
    EXPECT_FALSE(partial.empty());
    EXPECT_EQ(text.compare(0, partial.size(), partial), 0);
}
