// System locations and small platform queries: XDG folders, the recorded program folder, numbers
// at the start of a text, installed memory and the user's date formats.
#include "core/SystemLocations.h"
#include "core/SystemToolsMac.h"
#include "common/TestMain.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdlib>
#include <locale>
#include <stdexcept>

namespace SystemLocationsTest_detail {

// Sets an environment variable for the rest of the scope and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name), had_(qEnvironmentVariableIsSet(name))
    {
        if (had_)
            old_ = qgetenv(name);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (had_)
            ::setenv(name_, old_.constData(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

bool localeInstalled(const char* name)
{
    try {
        std::locale probe(name);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

TEST(SystemLocationsNumbers, LeadingNumber)
{
    struct Case { const char* text; std::optional<int> expected; };
    const Case cases[] = {
        {"42abc", 42}, {"007x", 7}, {"abc", std::nullopt}, {"", std::nullopt},
        {" 4", std::nullopt}, {"-4", std::nullopt}, {"99999999999", 0}, {"2147483647", 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(leadingNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(SystemLocationsFolders, XdgFoldersAndTheDataFolder)
{
    const QString home = QDir::homePath();
    QFile dirs(qEnvironmentVariable("XDG_CONFIG_HOME") + "/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/My Docs\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
               "XDG_VIDEOS_DIR=\"$HOME/Clips\"\n");
    dirs.close();

    EXPECT_EQ(documentsFolder(), home + "/My Docs");
    EXPECT_EQ(documentsFolderStd(), (home + "/My Docs").toStdString());
    EXPECT_EQ(picturesFolder(), home + "/Bilder");
    EXPECT_EQ(picturesFolderStd(), (home + "/Bilder").toStdString());
    EXPECT_EQ(moviesFolder(), home + "/Clips");

    const QString data = appDataFolder();
    EXPECT_TRUE(data.startsWith(qEnvironmentVariable("XDG_DATA_HOME") + "/")) << data.toStdString();
    EXPECT_TRUE(data.endsWith("/Lumarel/")) << data.toStdString();
    EXPECT_EQ(applicationsFolder(), "/Applications");
}

TEST(SystemLocationsFolders, BundlePathAndProgramFolder)
{
    EXPECT_EQ(bundlePath(), QString()) << "empty before the application records it";
    setBundlePath("/opt/lumarel/bin");
    EXPECT_EQ(bundlePath(), "/opt/lumarel/bin");
    setBundlePath(QString());

    EXPECT_EQ(SystemToolsMac::mainBundlePath(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(SystemToolsMac::mainBundleFolder(), QFileInfo(QCoreApplication::applicationDirPath()).absolutePath());
    EXPECT_FALSE(SystemToolsMac::isRunningFromReadOnlyLocation());
}

TEST(SystemLocationsQueries, UserMemoryVersionAndHandle)
{
    {
        ScopedEnv user("USER", "zoë");
        EXPECT_EQ(userName(), QString::fromUtf8("zoë"));
    }
    {
        ScopedEnv user("USER", nullptr);
        EXPECT_EQ(userName(), QString());
    }

    // The installed memory is what the kernel reports as MemTotal.
    QFile meminfo("/proc/meminfo");
    ASSERT_TRUE(meminfo.open(QIODevice::ReadOnly));
    const QList<QByteArray> first = meminfo.readLine().simplified().split(' ');
    ASSERT_EQ(first.value(0), "MemTotal:");
    EXPECT_EQ(physicalMemoryBytes(), first.value(1).toULongLong() * 1024);

    EXPECT_TRUE(isMacOS11OrLater());
    EXPECT_TRUE(isMacOS11OrLater());

    void* handle = sharedNullHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle, sharedNullHandle());
    EXPECT_EQ(*static_cast<std::uintptr_t*>(handle), 0u);
}

TEST(SystemLocationsDates, LocalDateFollowsTheEnvironmentLocale)
{
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 8;
    time.tm_mday = 9;
    time.tm_wday = 3;
    struct Case { const char* locale; const char* expected; };
    const Case cases[] = {
        {"C", "09/09/26"},
        {"xx_NOWHERE.UTF-8", "09/09/26"}, // not installed: the C form instead of an exception
        {"en_US.UTF-8", "09/09/2026"},
        {"de_DE.UTF-8", "09.09.2026"},
    };
    for (const Case& c : cases) {
        if (std::string(c.locale) != "xx_NOWHERE.UTF-8" && !localeInstalled(c.locale))
            continue;
        ScopedEnv all("LC_ALL", c.locale);
        EXPECT_EQ(formatLocalDate(time), c.expected) << c.locale;
    }
}

TEST(SystemLocationsDates, SystemLongDateInEnglish)
{
    // The system locale is read once per process, so the English case runs in a child.
    if (qEnvironmentVariable("LC_ALL") != "en_US.UTF-8") {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "en_US.UTF-8");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SystemLocationsDates.SystemLongDateInEnglish"});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray out = child.readAll();
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
        return;
    }
    EXPECT_EQ(formatSystemLongDate(QDate(2026, 9, 9)), "Wednesday, September 9, 2026");
}

class CountingHook : public SystemToolsMac::FloatingWindowHook {
public:
    void setFloatingWindow(QWidget* widget) override
    {
        ++calls;
        last = widget;
    }
    int calls = 0;
    QWidget* last = reinterpret_cast<QWidget*>(1);
};

TEST(SystemLocationsTools, TrashOfAMissingPathAndTheFloatingWindowHook)
{
    const QString dir = TestEnv::makeTempDir();
    EXPECT_FALSE(SystemToolsMac::moveToTrash(dir + "/missing.wav"));
    EXPECT_FALSE(QFileInfo::exists(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/missing.wav"));

    SystemToolsMac::setFloatingWindow(nullptr); // no hook: nothing happens
    CountingHook hook;
    SystemToolsMac::setFloatingWindowHook(&hook);
    SystemToolsMac::setFloatingWindow(nullptr);
    SystemToolsMac::setFloatingWindowHook(nullptr);
    SystemToolsMac::setFloatingWindow(nullptr);
    EXPECT_EQ(hook.calls, 1);
    EXPECT_EQ(hook.last, nullptr);
}

} // namespace SystemLocationsTest_detail
