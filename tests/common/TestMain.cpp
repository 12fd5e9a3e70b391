// Shared test main: gives the process a private HOME, XDG folders and temporary folder (nothing
// touches the real user's files, and nothing a test makes meets another test's) and a fixed set of
// fonts, then creates the Qt application object on the offscreen platform.
//
// The private folder (the root) goes at every end of the process that made it: on return from
// main and on exit() through an at-exit handler, and on a kill or crash through a watcher process
// that waits until the owner and every copy it forked have ended. A test process started by
// another one (a child run of a test) makes its root inside the parent's, so the parent's removal
// takes whatever a killed child left. Before a root goes, the System V shared-memory segments and
// semaphores that the process made and that nobody uses any more are removed too (the kernel
// would keep them after a kill).
#include "ChildEntry.h"
#include "FatalSignalStack.h"
#include "SharedShaderCache.h"
#include "SysvIpcObjects.h"
#include "TestMain.h"
#include "TestPaths.h"
#include "TestRoot.h"

#include <gtest/gtest.h>

#if defined(LUMAREL_TEST_APP_OBJECT) || defined(LUMAREL_TEST_WIDGETS)
#include "rhi/RhiViewport.h"

#include <QApplication>
#endif
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
QString g_root;
std::atomic<int> g_counter{0};

// Read by the at-exit handler: plain values, set once before any thread starts.
std::string g_rootPath;
pid_t g_owner = 0;

// The root of the test process that started this one; children make theirs inside it.
const char* const parentRootVariable = "LUMAREL_TEST_PARENT_ROOT";
// The temporary folder the first test process was given, before it chose a private one; children
// that cannot write in their parent's root make theirs there.
const char* const outerTemporaryVariable = "LUMAREL_TEST_OUTER_TMPDIR";

void setEnv(const char* name, const QString& value)
{
    ::setenv(name, value.toUtf8().constData(), 1);
}

// Copies forked by tests (without exec) run this handler too when they call exit(): only the
// owner removes the root.
void removeRootAtExit()
{
    if (::getpid() == g_owner)
        TestRoot::remove(g_rootPath, g_owner);
}

// Starts the watcher program (TestRootWatcher.cpp), which removes the root once the owner and
// every copy it forked have ended. Must run before any other thread starts.
void startWatcher()
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    // The read end as descriptor 3 of the watcher; dup2 leaves the copy open across the exec.
    ::posix_spawn_file_actions_adddup2(&actions, fds[0], 3);
    const std::string owner = std::to_string(g_owner);
    std::string program = TestPaths::rootWatcherProgram();
    char* arguments[] = {program.data(), g_rootPath.data(), const_cast<char*>(owner.c_str()), nullptr};
    pid_t watcher = 0;
    if (::posix_spawn(&watcher, program.c_str(), &actions, nullptr, arguments, environ) == 0) {
        int status = 0;
        while (::waitpid(watcher, &status, 0) < 0 && errno == EINTR) {
        }
    } else {
        std::fprintf(stderr, "test main: cannot start the folder watcher %s\n", program.c_str());
    }
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    // fds[1] stays open for the life of this process; exec'd children do not inherit it.
}

// Below the parent test's root when there is one and this process may write there, else in the
// temporary folder the first test process was given (for a child run as another user, say; its
// watcher still removes it).
std::string makeRoot()
{
    if (qEnvironmentVariableIsEmpty(outerTemporaryVariable))
        setEnv(outerTemporaryVariable, QDir::tempPath());
    const QString parent = qEnvironmentVariable(parentRootVariable);
    if (!parent.isEmpty()) {
        const std::string base = parent.toStdString() + "/children";
        std::error_code ec;
        fs::create_directory(base, ec);
        std::string path = base + "/lumarel-test-XXXXXX";
        if (::mkdtemp(path.data()) != nullptr)
            return path;
    }
    std::string path = qEnvironmentVariable(outerTemporaryVariable).toStdString() + "/lumarel-test-XXXXXX";
    if (::mkdtemp(path.data()) == nullptr) {
        std::perror("test main: cannot make the private folder");
        std::exit(1);
    }
    return path;
}
}

namespace TestEnv {
QString root() { return g_root; }

QString makeTempDir(const QString& hint)
{
    const QString p = g_root + QStringLiteral("/work/") + hint + QString::number(g_counter++);
    QDir().mkpath(p);
    return p;
}

QString fixture(const QString& name)
{
    return QString::fromUtf8(TestPaths::fixturesFolder()) + QLatin1Char('/') + name;
}

const char* sourcePath(const char* relative)
{
    // Interned so callers may keep the pointer in constants initialised before main.
    static std::mutex lock;
    static std::list<std::string> texts;
    const std::lock_guard<std::mutex> guard(lock);
    return texts.emplace_back(std::string(TestPaths::sourceFolder()) + '/' + relative).c_str();
}

bool runningAsRoot() { return ::geteuid() == 0; }

std::string sysvObjectsRecord(const std::string& root) { return TestRoot::sysvObjectsRecord(root); }
}

int main(int argc, char** argv)
{
    // The temporary folder itself must not depend on HOME, which is replaced below.
    FatalSignalStack::install();
    const bool startedByATest = !qEnvironmentVariableIsEmpty(parentRootVariable);
    g_rootPath = makeRoot();
    g_owner = ::getpid();
    if (qEnvironmentVariableIsEmpty("LUMAREL_KEEP_TEST_HOME")) {
        startWatcher();
        std::atexit(removeRootAtExit);
    }
    SysvIpcObjects::recordCreatedIn(TestEnv::sysvObjectsRecord(g_rootPath));
    g_root = QString::fromStdString(g_rootPath);
    setEnv(parentRootVariable, g_root);
    for (const char* sub : {"home", "config", "data", "cache", "state", "runtime", "work"})
        QDir().mkpath(g_root + QLatin1Char('/') + QLatin1String(sub));
    QFile::setPermissions(g_root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setEnv("HOME", g_root + QStringLiteral("/home"));
    setEnv("XDG_CONFIG_HOME", g_root + QStringLiteral("/config"));
    setEnv("XDG_DATA_HOME", g_root + QStringLiteral("/data"));
    setEnv("XDG_CACHE_HOME", g_root + QStringLiteral("/cache"));
    SharedShaderCache::useInThisProcess(g_root + QStringLiteral("/cache"));
    setEnv("XDG_STATE_HOME", g_root + QStringLiteral("/state"));
    // Keep the real runtime folder when a sound server or bus lives there (set by the test script).
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        setEnv("XDG_RUNTIME_DIR", g_root + QStringLiteral("/runtime"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A fixed set of fonts for this process and the programs it starts, whatever else the machine
    // has installed (see cmake/LumarelTestFonts.cmake). A test process started by another keeps
    // the configuration its parent gave it.
    if ((!startedByATest || qEnvironmentVariableIsEmpty("FONTCONFIG_FILE")) &&
        QFileInfo::exists(QString::fromUtf8(TestPaths::fontConfigFile())))
        ::setenv("FONTCONFIG_FILE", TestPaths::fontConfigFile(), 1);

    // Temporary files, the table of running copies and Qt's key files stay inside this test's
    // folder; the program copies a test starts inherit it.
    QDir().mkpath(g_root + QStringLiteral("/tmp"));
    setEnv("TMPDIR", g_root + QStringLiteral("/tmp"));
    // A table of running copies for this test process alone, under a key of its own too.
    setEnv("LUMAREL_PROCESS_TABLE_KEY", QStringLiteral("lumarel-processtable-") + QFileInfo(g_root).fileName());

    ::testing::InitGoogleTest(&argc, argv);
    // Child entry points run only when a parent test starts them: a listing of the tests, which
    // ctest's test discovery reads, leaves them out.
    if (GTEST_FLAG_GET(list_tests))
        GTEST_FLAG_SET(filter, ChildEntry::withoutChildEntries(GTEST_FLAG_GET(filter)));

    std::unique_ptr<QCoreApplication> app;
#if defined(LUMAREL_TEST_APP_OBJECT) || defined(LUMAREL_TEST_WIDGETS)
    // As the program does: the GPU window's surface format before the application object.
    RhiViewport::setDefaultSurfaceFormat();
#endif
#if defined(LUMAREL_TEST_APP_OBJECT)
    app.reset(createTestApplicationObject(argc, argv));
#elif defined(LUMAREL_TEST_WIDGETS)
    app = std::make_unique<QApplication>(argc, argv);
#else
    app = std::make_unique<QCoreApplication>(argc, argv);
#endif
    QCoreApplication::setOrganizationName(QStringLiteral("Tervane Software"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumarel"));

    const int result = RUN_ALL_TESTS();
#if defined(LUMAREL_TEST_APP_OBJECT)
    destroyTestApplicationObject(app.release());
#endif
    return result;
}
