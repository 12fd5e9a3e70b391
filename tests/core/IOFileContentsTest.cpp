// Reading whole files, number lists, standard-input lines and SHA-256 checks.
#include "core/IOFileContents.h"
#include "core/NMException.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdio_ext.h>
#include <unistd.h>

namespace IOFileContentsTestDetail {

QString writeBytes(const QString& name, const QByteArray& bytes)
{
    const QString path = TestEnv::makeTempDir(QStringLiteral("fc")) + QLatin1Char('/') + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// Standard input reads the given bytes while the object lives.
class StdinFrom
{
public:
    explicit StdinFrom(const QByteArray& bytes)
    {
        const QString path = writeBytes(QStringLiteral("stdin.txt"), bytes);
        saved = ::dup(0);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        ::dup2(fd, 0);
        ::close(fd);
        __fpurge(stdin);
        clearerr(stdin);
    }
    ~StdinFrom()
    {
        __fpurge(stdin);
        ::dup2(saved, 0);
        ::close(saved);
        clearerr(stdin);
    }

private:
    int saved = -1;
};

} // namespace IOFileContentsTestDetail

using IOFileContentsTestDetail::writeBytes;

TEST(IOFileContentsRead, TextFileDecodingFollowsTheByteOrderMark)
{
    const QString text = QStringLiteral("Stimme \u00E4\u20AC\r\nzweite Zeile\n");
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const auto utf16 = [&](QSysInfo::Endian order) {
        QByteArray b = order == QSysInfo::LittleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
        for (QChar c : text) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
            b.append(order == QSysInfo::LittleEndian ? lo : hi).append(order == QSysInfo::LittleEndian ? hi : lo);
        }
        return b;
    };
    QByteArray utf32le("\xFF\xFE\x00\x00", 4);
    for (char32_t c : text.toUcs4())
        utf32le.append(char(c & 0xFF)).append(char((c >> 8) & 0xFF)).append(char((c >> 16) & 0xFF)).append('\0');
    const Case cases[] = {
        {"UTF-8 without mark", text.toUtf8()},
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"UTF-16LE", utf16(QSysInfo::LittleEndian)},
        {"UTF-16BE", utf16(QSysInfo::BigEndian)},
        {"UTF-32LE", utf32le},
    };
    for (const Case& c : cases) {
        const QString path = writeBytes(QStringLiteral("t.txt"), c.bytes);
        QString q;
        EXPECT_TRUE(IO::readTextFile(path, q)) << c.name;
        EXPECT_EQ(q, text) << c.name << ": decoded, mark dropped, line ends kept";
        std::string s = "old";
        EXPECT_TRUE(IO::readTextFile(path.toUtf8().constData(), s)) << c.name;
        EXPECT_EQ(s, text.toStdString()) << c.name;
    }
}

TEST(IOFileContentsRead, UnreadableTextFileKeepsOrEmptiesTheOutput)
{
    const QString folder = TestEnv::makeTempDir();
    for (const QString& path : {folder + QStringLiteral("/missing.txt"), folder}) {
        QString q = QStringLiteral("kept");
        EXPECT_FALSE(IO::readTextFile(path, q));
        EXPECT_EQ(q, QStringLiteral("kept"));
        std::string s = "replaced";
        EXPECT_FALSE(IO::readTextFile(path.toUtf8().constData(), s));
        EXPECT_EQ(s, "");
    }
}

TEST(IOFileContentsRead, RawFileByteForByteOrIOException)
{
    const QByteArray bytes("\x00\xFF\xFE\x80zlib\n\r\x00", 11);
    const QString path = writeBytes(QStringLiteral("raw.bin"), bytes);
    std::string out;
    EXPECT_TRUE(IO::readFile(path.toUtf8().constData(), out));
    EXPECT_EQ(out, bytes.toStdString());

    const std::string missing = (TestEnv::makeTempDir() + QStringLiteral("/none.bin")).toStdString();
    try {
        IO::readFile(missing.c_str(), out);
        FAIL() << "no exception";
    } catch (const IOException& e) {
        EXPECT_EQ(std::string(e.what()), "ERROR: Could not open file: " + missing + " for reading.");
    }
}

TEST(IOFileContentsNumbers, OneNumberPerLineNonNumbersGiveZero)
{
    const QString path = writeBytes(QStringLiteral("n.txt"), "1\nabc\n 2.5 \r\n\n");
    std::vector<double> values{9.0, 9.0, 9.0, 9.0, 9.0};
    EXPECT_EQ(IO::readNumbers(path, values), 3);
    EXPECT_EQ(values, (std::vector<double>{1.0, 0.0, 2.5}));

    EXPECT_EQ(IO::readNumbers(TestEnv::makeTempDir() + QStringLiteral("/none"), values), 0);
    EXPECT_TRUE(values.empty());
}

TEST(IOFileContentsNumbers, PairsSkipCommentsIncompleteAndNonNumericLines)
{
    const QString path = writeBytes(QStringLiteral("p.txt"), "# frequency, gain\n 1.5 ,  2 \n3,x\n4,5,6\n\n");
    std::vector<double> a{7.0};
    std::vector<double> b{7.0, 7.0};
    EXPECT_EQ(IO::readNumberPairs(path, a, b), 2);
    EXPECT_EQ(a, (std::vector<double>{1.5, 4.0}));
    EXPECT_EQ(b, (std::vector<double>{2.0, 5.0}));

    EXPECT_EQ(IO::readNumberPairs(TestEnv::makeTempDir() + QStringLiteral("/none"), a, b), 0);
    EXPECT_TRUE(a.empty() && b.empty());
}

TEST(IOFileContentsConsole, LinesOfAtMost80CharactersFromStandardInput)
{
    const QByteArray input = QByteArray("first\n") + QByteArray(85, 'x') + "\n\r\nlast without line break";
    IOFileContentsTestDetail::StdinFrom redirect(input);
    const std::vector<std::string> expected{"first", std::string(80, 'x'), std::string(5, 'x'), "",
                                            "last without line break", ""};
    for (const std::string& line : expected) {
        char buffer[81 + 8];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        IO::readConsoleLine(buffer);
        EXPECT_EQ(std::string(buffer), line);
        EXPECT_EQ(buffer[81], '#') << "nothing written past the 81 bytes";
    }
}

TEST(IOFileContentsHash, Sha256AgreesWithTheSha256sumProgram)
{
    QByteArray bytes(200000, '\0');
    QRandomGenerator generator(12345);
    for (char& c : bytes)
        c = char(generator.bounded(256));
    const QString path = writeBytes(QStringLiteral("download.bin"), bytes);

    QProcess sum;
    sum.start(QStringLiteral("sha256sum"), {path});
    ASSERT_TRUE(sum.waitForFinished(60000));
    ASSERT_EQ(sum.exitCode(), 0);
    const QString expected = QString::fromLatin1(sum.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
    ASSERT_EQ(expected.size(), 64);

    EXPECT_EQ(IO::fileSha256Hex(path), expected);
    EXPECT_TRUE(IO::fileSha256Hex(TestEnv::makeTempDir() + QStringLiteral("/none")).isEmpty());

    const QByteArray lower = expected.toLatin1();
    const QByteArray upper = expected.toUpper().toLatin1();
    struct Case
    {
        const char* name;
        QString path;
        int32_t size;
        const char* hash;
        bool result;
    };
    const Case cases[] = {
        {"size and lowercase hash", path, 200000, lower.constData(), true},
        {"uppercase hash", path, 200000, upper.constData(), false},
        {"other size", path, 199999, lower.constData(), false},
        {"missing file", path + QStringLiteral(".x"), 200000, lower.constData(), false},
        {"null hash", path, 200000, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IO::fileHasSizeAndHash(c.path, c.size, c.hash), c.result) << c.name;
}
