#include "core/IOTempFiles.h"

#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <set>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace IOTempFilesTestDetail {

// Points the system temporary folder (TMPDIR) at a scratch folder while the test runs.
class TempDirOverride
{
public:
    TempDirOverride()
        : saved(qgetenv("TMPDIR"))
        , folder(TestEnv::makeTempDir(QStringLiteral("tmp")))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TempDirOverride()
    {
        if (saved.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", saved);
    }
    const QByteArray saved;
    const QString folder;
};

struct stat statOf(const QString& path)
{
    struct stat st{};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

QString makeFolder(const QString& hint, mode_t mode)
{
    const QString dir = TestEnv::makeTempDir(hint);
    ::chmod(QFile::encodeName(dir).constData(), mode);
    return dir;
}

} // namespace IOTempFilesTestDetail

using IOTempFilesTestDetail::makeFolder;
using IOTempFilesTestDetail::statOf;
using IOTempFilesTestDetail::TempDirOverride;

TEST(IOTempFilesFolders, SystemTemporaryFolderInBothForms)
{
    TempDirOverride tmp;
    EXPECT_EQ(IO::tempPath(), tmp.folder);
    EXPECT_EQ(IO::tempPathStd(), tmp.folder.toStdString() + "/");
}

TEST(IOTempFilesFolders, PrivateFolderIsThisUsersAndMode0700)
{
    TempDirOverride tmp;
    const QString fixed = tmp.folder + QStringLiteral("/lumarel-%1").arg(::geteuid());
    QDir().mkpath(fixed);
    ::chmod(QFile::encodeName(fixed).constData(), 0755); // a looser mode is tightened
    EXPECT_EQ(IO::privateTempPath(), fixed);
    const struct stat st = statOf(fixed);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST(IOTempFilesFolders, PrivateFolderNameHeldByALinkOrAnotherUserIsNotUsed)
{
    TempDirOverride tmp;
    const QString fixed = tmp.folder + QStringLiteral("/lumarel-%1").arg(::geteuid());
    const QString elsewhere = TestEnv::makeTempDir(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QFile::link(elsewhere, fixed));

    const QString chosen = IO::privateTempPath();
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_NE(chosen, fixed);
    EXPECT_TRUE(chosen.startsWith(fixed + QStringLiteral("-"))) << chosen.toStdString();
    EXPECT_EQ(statOf(chosen).st_mode & 07777, 0700u);
    EXPECT_EQ(IO::privateTempPath(), chosen) << "the replacement stays the same for the process";
    const QString name = IO::makeTempFileName();
    EXPECT_TRUE(name.startsWith(chosen + QStringLiteral("/"))) << name.toStdString();

    if (TestEnv::runningAsRoot()) {
        TempDirOverride other;
        const QString foreign = other.folder + QStringLiteral("/lumarel-%1").arg(::geteuid());
        QDir().mkpath(foreign);
        ::chmod(QFile::encodeName(foreign).constData(), 0700);
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        const QString replacement = IO::privateTempPath();
        EXPECT_TRUE(replacement.startsWith(foreign + QStringLiteral("-"))) << replacement.toStdString();
        EXPECT_EQ(statOf(replacement).st_uid, ::geteuid());
    }
}

TEST(IOTempFilesNames, WithoutTemplateAFreeHiddenNameInThePrivateFolder)
{
    TempDirOverride tmp;
    const QRegularExpression hidden(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    const QString q = IO::makeTempFileName();
    const QString s = QString::fromStdString(IO::makeTempFileName(nullptr));
    for (const QString& name : {q, s}) {
        EXPECT_EQ(QFileInfo(name).path(), IO::privateTempPath());
        EXPECT_TRUE(hidden.match(QFileInfo(name).fileName()).hasMatch()) << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(name)) << "the name is free for the caller";
    }
    EXPECT_NE(q, s);
}

TEST(IOTempFilesNames, TemplateInAMissingFolderGivesEmptyTexts)
{
    QString fileName = QStringLiteral("previous");
    EXPECT_TRUE(IO::makeTempFile(TestEnv::makeTempDir() + QStringLiteral("/missing/XXXXXX.wav"), &fileName).isEmpty());
    EXPECT_TRUE(fileName.isEmpty());
    EXPECT_TRUE(IO::makeTempFileName((TestEnv::makeTempDir() + QStringLiteral("/missing/x")).toUtf8().constData()).empty());
}

TEST(IOTempFilesNames, InAFolderOnlyThisUserWritesTheNameIsReleased)
{
    const QString dir = makeFolder(QStringLiteral("own"), 0755);
    struct Case
    {
        QString templateName;
        QString pattern;
    };
    const Case cases[] = {
        {dir + QStringLiteral("/XXXXXX.wav"), QStringLiteral("^[A-Za-z0-9]{6}\\.wav$")},
        {dir + QStringLiteral("/take"), QStringLiteral("^take\\.[A-Za-z0-9]{6}$")},
        {dir + QStringLiteral("/cache.XXXXXXXX"), QStringLiteral("^cache\\.[A-Za-z0-9]{8}$")},
    };
    for (const Case& c : cases) {
        QString fileName;
        const QString path = IO::makeTempFile(c.templateName, &fileName);
        EXPECT_EQ(QFileInfo(path).path(), dir);
        EXPECT_EQ(QFileInfo(path).fileName(), fileName);
        EXPECT_TRUE(QRegularExpression(c.pattern).match(fileName).hasMatch()) << fileName.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    // A relative template is taken in the current working folder.
    const QString savedCwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir));
    const std::string relative = IO::makeTempFileName("rec.XXXXXX");
    QDir::setCurrent(savedCwd);
    EXPECT_EQ(QFileInfo(QString::fromStdString(relative)).path(), dir);
}

TEST(IOTempFilesNames, InAFolderOthersMayWriteTheNameStaysClaimedByAPrivateFile)
{
    for (mode_t mode : {mode_t(01777), mode_t(0775)}) {
        const QString dir = makeFolder(QStringLiteral("shared"), mode);
        const QString path = IO::makeTempFile(dir + QStringLiteral("/XXXXXX.wav"));
        ASSERT_FALSE(path.isEmpty());
        const struct stat st = statOf(path);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << "mode " << std::oct << mode;
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(st.st_uid, ::geteuid());
    }
}

TEST(IOTempFilesNames, ConcurrentCallersNeverGetTheSameName)
{
    const QString shared = makeFolder(QStringLiteral("shared"), 01777);
    const QString own = makeFolder(QStringLiteral("own"), 0700);
    constexpr int threads = 8;
    constexpr int perThread = 150;
    QMutex mutex;
    QStringList sharedNames;
    QStringList ownNames;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < perThread; ++i) {
                const QString a = IO::makeTempFile(shared + QStringLiteral("/XXXXXX.tmp"));
                const QString b = IO::makeTempFile(own + QStringLiteral("/XXXXXX.tmp"));
                QMutexLocker lock(&mutex);
                sharedNames << a;
                ownNames << b;
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    EXPECT_EQ(QSet<QString>(sharedNames.begin(), sharedNames.end()).size(), threads * perThread);
    EXPECT_EQ(QSet<QString>(ownNames.begin(), ownNames.end()).size(), threads * perThread);
    EXPECT_EQ(QDir(shared).entryList(QDir::Files | QDir::Hidden).size(), threads * perThread)
        << "every name in the shared folder is held by its own file";
    EXPECT_TRUE(QDir(own).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(IOTempFilesUniqueFolder, CreatesANewTenCharacterFolderWithItsParents)
{
    const QString parent = TestEnv::makeTempDir() + QStringLiteral("/not/yet");
    const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]{10}$"));
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const std::string path = IO::makeUniqueFolder(parent.toUtf8().constData());
        ASSERT_EQ(path.back(), '/');
        const QString folder = QString::fromStdString(path).chopped(1);
        EXPECT_EQ(QFileInfo(folder).path(), parent);
        EXPECT_TRUE(name.match(QFileInfo(folder).fileName()).hasMatch()) << path;
        EXPECT_TRUE(QFileInfo(folder).isDir());
        seen.insert(path);
    }
    EXPECT_EQ(seen.size(), 20u);
}

TEST(IOTempFilesRandom, LettersAndDigitsOfTheWholeAlphabet)
{
    EXPECT_EQ(IO::randomString(0), "");
    EXPECT_EQ(IO::randomString(-4), "");
    std::set<std::string> strings;
    std::set<char> characters;
    for (int i = 0; i < 2000; ++i) {
        const std::string s = IO::randomString(10);
        ASSERT_EQ(s.size(), 10u);
        strings.insert(s);
        characters.insert(s.begin(), s.end());
    }
    EXPECT_EQ(strings.size(), 2000u) << "calls within one clock tick differ";
    // 20000 draws: each of the 62 characters appears (a missing one has probability ~1e-135).
    EXPECT_EQ(characters.size(), 62u);
    for (char c : characters)
        EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << c;
}

TEST(IOTempFilesUuid, BracedLowercaseVersion4AndBytesInTextOrder)
{
    const QRegularExpression form(
        QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\}$"));
    const std::string a = uuidString();
    EXPECT_EQ(a.size(), 38u);
    EXPECT_TRUE(form.match(QString::fromStdString(a)).hasMatch()) << a;
    EXPECT_NE(uuidString(), a);

    unsigned char bytes[16];
    uuidBytes(bytes);
    const std::string text = uuidStringFromBytes(bytes);
    EXPECT_TRUE(form.match(QString::fromStdString(text)).hasMatch()) << text;
    std::string hex;
    for (char c : text) {
        if (c != '{' && c != '}' && c != '-')
            hex += c;
    }
    EXPECT_EQ(hex, QByteArray(reinterpret_cast<const char*>(bytes), 16).toHex().toStdString());

    const unsigned char known[16] = {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0x4d, 0xef,
                                     0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    EXPECT_EQ(uuidStringFromBytes(known), "{12345678-9abc-4def-8001-020304050607}");
}

TEST(IOTempFilesTime, MillisecondsSinceTheEpoch)
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const int64_t now = IO::currentTimeMs();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}
