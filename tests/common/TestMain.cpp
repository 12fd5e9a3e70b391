// Shared test main: gives the process a private HOME and XDG folders (nothing touches the real
// user's files), then creates the Qt application object on the offscreen platform.
#include "TestMain.h"

#include <gtest/gtest.h>

#include <QApplication>
#if defined(LUMAREL_TEST_APP_OBJECT) || defined(LUMAREL_TEST_WIDGETS)
#include "rhi/RhiViewport.h"
#endif
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <cstdlib>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {
QString g_root;
std::atomic<int> g_counter{0};

void setEnv(const char* name, const QString& value)
{
    ::setenv(name, value.toUtf8().constData(), 1);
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
    return QStringLiteral(LUMAREL_TEST_FIXTURES_DIR) + QLatin1Char('/') + name;
}

const char* sourcePath(const char* relative)
{
    // Interned so callers may keep the pointer in constants initialised before main.
    static std::mutex lock;
    static std::list<std::string> texts;
    const std::lock_guard<std::mutex> guard(lock);
    return texts.emplace_back(std::string(LUMAREL_TEST_SOURCE_DIR) + '/' + relative).c_str();
}

bool runningAsRoot() { return ::geteuid() == 0; }
}

int main(int argc, char** argv)
{
    // The temporary folder itself must not depend on HOME, which is replaced below.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/lumarel-test-XXXXXX"));
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("LUMAREL_KEEP_TEST_HOME"));
    g_root = dir.path();
    for (const char* sub : {"home", "config", "data", "cache", "state", "runtime", "work"})
        QDir().mkpath(g_root + QLatin1Char('/') + QLatin1String(sub));
    QFile::setPermissions(g_root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setEnv("HOME", g_root + QStringLiteral("/home"));
    setEnv("XDG_CONFIG_HOME", g_root + QStringLiteral("/config"));
    setEnv("XDG_DATA_HOME", g_root + QStringLiteral("/data"));
    setEnv("XDG_CACHE_HOME", g_root + QStringLiteral("/cache"));
    setEnv("XDG_STATE_HOME", g_root + QStringLiteral("/state"));
    // Keep the real runtime folder when a sound server or bus lives there (set by the test script).
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        setEnv("XDG_RUNTIME_DIR", g_root + QStringLiteral("/runtime"));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    ::testing::InitGoogleTest(&argc, argv);

    std::unique_ptr<QCoreApplication> app;
#if defined(LUMAREL_TEST_APP_OBJECT) || defined(LUMAREL_TEST_WIDGETS)
    // As the program does: the GPU window's surface format before the application object.
    RhiViewport::setDefaultSurfaceFormat();
#endif
#if defined(LUMAREL_TEST_APP_OBJECT)
    // The application object is the program's own; its shared segments and temporary files stay
    // inside this test's folder.
    QDir().mkpath(g_root + QStringLiteral("/tmp"));
    setEnv("TMPDIR", g_root + QStringLiteral("/tmp"));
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
